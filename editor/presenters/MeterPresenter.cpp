/*
 * Pulls a reading from the source on each ping and pushes it to the meter.
 */
#include "editor/presenters/MeterPresenter.h"

#include <utility>

namespace fenvox::reverb::core
{
MeterPresenter::MeterPresenter (std::unique_ptr<IMeter> meter_, IPinger& pinger_, LevelSource levelSource_)
    : meter (std::move (meter_)), pinger (pinger_), levelSource (std::move (levelSource_))
{
    // Runs before registering, so if the source throws, no listener is left on the pinger.
    onPing();
    pinger.addListener (this);
}

MeterPresenter::~MeterPresenter()
{
    pinger.removeListener (this);
}

void MeterPresenter::onPing()
{
    const auto reading = levelSource();
    meter->setLevel (reading.level);
    meter->setClipping (reading.peak > 0.0f);
    meter->setPeak (reading.peak);
}
} // namespace fenvox::reverb::core
