#pragma once

#include "plugin/core/IFactory.h"
#include "plugin/core/values/IBoolValue.h"
#include "plugin/core/values/IChoiceValue.h"
#include "plugin/core/values/IPinger.h"
#include "plugin/data/ReverbBundleInfo.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace fenvox::reverb::core
{
/** True when the host's rate, rounded to single precision, is exactly one of the bundle's, the
    block size is a positive power of two and the data are complete. */
bool isProcessingSupported (float sampleRate,
                            const ReverbBundleInfo& bundleInfo,
                            std::int64_t blockSize,
                            bool dataComplete);

/** Zeroes sampleCount samples of each of the channels; a negative count does nothing. */
void clearChannels (float* const* channels, std::uint64_t channelCount, std::int64_t sampleCount);

/** Keeps the processor's ready flag: set while the support check passed, the bundle has entries
    and the selected reverb is one of them. It re-evaluates on every "reverb" change and every
    1000 ms. The "reverb" view reads the tree's stored copy, which the framework writes after it
    has notified, so the evaluation made at a change still sees the previous index and the next
    ping brings the flag up to date. Nothing is evaluated before the first update. */
class ProcessGatekeeper final : public IChoiceValue<std::uint64_t>::Listener, public IPinger::Listener
{
public:
    ProcessGatekeeper (std::atomic<bool>* readyFlag,
                       const ReverbBundleInfo& bundleInfo,
                       std::unique_ptr<IChoiceValue<std::uint64_t>> reverbChoice,
                       IFactory& factory,
                       IBoolValue* supportedValue);
    ~ProcessGatekeeper() override;

    ProcessGatekeeper (const ProcessGatekeeper&) = delete;
    ProcessGatekeeper& operator= (const ProcessGatekeeper&) = delete;

    /** Reads the tree, so it allocates; not for the audio thread. */
    bool evaluate() const;
    void update();
    /** The evaluation for a selected index the caller has read (the parameter's own value, which
        is current where the tree's copy may lag), stored in the flag and returned. Real-time safe;
        for a host rendering offline, whose message thread may not run during the render. */
    bool updateFor (std::uint64_t selectedIndex) noexcept;

    void onValueChanged (std::uint64_t newIndex) override;
    void onPing() override;

private:
    std::atomic<bool>* readyFlag;
    std::unique_ptr<IPinger> pinger;
    const ReverbBundleInfo& bundleInfo;
    std::unique_ptr<IChoiceValue<std::uint64_t>> reverbChoice;
    IBoolValue& supportedValue;
};
} // namespace fenvox::reverb::core
