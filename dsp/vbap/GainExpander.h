#pragma once

namespace fenvox::kdsp::vbap
{
/** Maps a value to an extra gain that grows with its square beyond 70. */
class IGainExpander
{
public:
    virtual ~IGainExpander() = default;

    virtual float expand (float value) const = 0;
};

/** 0 up to 70, then 10 x ((value - 70) / 30)^2: 10 at 100. */
class GainExpander final : public IGainExpander
{
public:
    float expand (float value) const override;
};
} // namespace fenvox::kdsp::vbap
