#pragma once

namespace fenvox::reverb::core
{
/** Marker for the objects that tie views to values, parameters or timers; their owners only hold
    and destroy them. */
class IPresenter
{
public:
    virtual ~IPresenter() = default;
};
} // namespace fenvox::reverb::core
