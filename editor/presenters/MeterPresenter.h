#pragma once

#include "editor/presenters/IPresenter.h"
#include "editor/views/IMeter.h"
#include "plugin/core/values/IPinger.h"
#include "plugin/engine/Level.h"

#include <functional>
#include <memory>

namespace fenvox::reverb::core
{
/** Shows a level source on a meter, once when made and then on every ping. A peak strictly above
    0 dB shows as clipping. */
class MeterPresenter final : public IPresenter, public IPinger::Listener
{
public:
    using LevelSource = std::function<engine::Level()>;

    /** Throws std::bad_function_call when the source is empty. */
    MeterPresenter (std::unique_ptr<IMeter> meter, IPinger& pinger, LevelSource levelSource);
    ~MeterPresenter() override;

private:
    void onPing() override;

    std::unique_ptr<IMeter> meter;
    IPinger& pinger;
    LevelSource levelSource;
};
} // namespace fenvox::reverb::core
