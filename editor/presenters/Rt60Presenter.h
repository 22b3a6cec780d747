#pragma once

#include "editor/presenters/IPresenter.h"
#include "editor/views/ILabel.h"
#include "plugin/core/IProcessor.h"
#include "plugin/core/values/IPinger.h"

#include <memory>
#include <string>

namespace fenvox::reverb::core
{
/** Shows the current engine's reverb time on a label at every ping; without an engine the label
    keeps its last text. */
class Rt60Presenter final : public IPresenter, public IPinger::Listener
{
public:
    Rt60Presenter (std::unique_ptr<ILabel> label, IPinger& pinger, IProcessor& processor);
    ~Rt60Presenter() override;

private:
    void onPing() override;

    std::unique_ptr<ILabel> label;
    IPinger& pinger;
    IProcessor& processor;
};

/** Seconds with exactly two decimals and a point, then " s": 1.5 gives "1.50 s". */
std::string formatSeconds (double seconds);
} // namespace fenvox::reverb::core
