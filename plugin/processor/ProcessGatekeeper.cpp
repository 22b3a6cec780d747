/*
 * Works out whether processing may run and publishes the answer in an atomic flag that the caller
 * supplies. The class combines the supported value with the selected index, and refreshes the flag
 * when the choice changes, on each ping, or at once through updateFor. The free functions stand
 * apart from that state: one tests a host's settings, the other silences buffers.
 */
#include "plugin/processor/ProcessGatekeeper.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace fenvox::reverb::core
{
namespace
{
    // The supported value is bound to a reference in the initialiser list, so null must be caught
    // before the constructor body runs.
    IBoolValue& required (IBoolValue* value)
    {
        if (value == nullptr)
            throw std::invalid_argument ("ProcessGatekeeper: missing flag, choice or supported value");
        return *value;
    }
} // namespace

bool isProcessingSupported (float sampleRate,
                            const ReverbBundleInfo& bundleInfo,
                            std::int64_t blockSize,
                            bool dataComplete)
{
    const auto rate = static_cast<double> (sampleRate);
    const auto& rates = bundleInfo.sampleRates;
    // Whole rates such as 44100 are exact in a float, so widening keeps them equal to the listed
    // rate.
    if (std::find (rates.begin(), rates.end(), rate) == rates.end())
        return false;
    // A power of two has a single bit set: 512 & 511 is 0, but 480 & 479 is 448 and is refused.
    if (blockSize <= 0 || (blockSize & (blockSize - 1)) != 0)
        return false;
    return dataComplete;
}

void clearChannels (float* const* channels, std::uint64_t channelCount, std::int64_t sampleCount)
{
    if (sampleCount <= 0)
        return;
    for (std::uint64_t channel = 0; channel < channelCount; ++channel)
        std::fill_n (channels[channel], sampleCount, 0.0f);
}

ProcessGatekeeper::ProcessGatekeeper (std::atomic<bool>* flag,
                                      const ReverbBundleInfo& info,
                                      std::unique_ptr<IChoiceValue<std::uint64_t>> choice,
                                      IFactory& factory,
                                      IBoolValue* supported)
    : readyFlag (flag),
      pinger (factory.createPinger (1000)),
      bundleInfo (info),
      reverbChoice (std::move (choice)),
      supportedValue (required (supported))
{
    if (readyFlag == nullptr || reverbChoice == nullptr)
        throw std::invalid_argument ("ProcessGatekeeper: missing flag, choice or supported value");
    // Registered after the checks, since a constructor that throws never reaches the destructor
    // that unregisters.
    reverbChoice->addListener (this);
    pinger->addListener (this);
}

ProcessGatekeeper::~ProcessGatekeeper()
{
    reverbChoice->removeListener (this);
    pinger->removeListener (this);
}

bool ProcessGatekeeper::evaluate() const
{
    if (bundleInfo.entries.empty() || ! supportedValue.get())
        return false;
    return reverbChoice->get() < bundleInfo.entries.size();
}

void ProcessGatekeeper::update()
{
    readyFlag->exchange (evaluate());
}

// Applies the same test as evaluate, but to the caller's index, so reverbChoice is not read.
bool ProcessGatekeeper::updateFor (std::uint64_t selectedIndex) noexcept
{
    const bool ready = ! bundleInfo.entries.empty() && supportedValue.get()
                       && selectedIndex < bundleInfo.entries.size();
    readyFlag->exchange (ready);
    return ready;
}

void ProcessGatekeeper::onValueChanged (std::uint64_t)
{
    // A host may change "reverb" inside its process call; the evaluation allocates, and a failure
    // there must not reach the host. The next ping evaluates again.
    try
    {
        update();
    }
    catch (...)
    {
    }
}

void ProcessGatekeeper::onPing()
{
    update();
}
} // namespace fenvox::reverb::core
