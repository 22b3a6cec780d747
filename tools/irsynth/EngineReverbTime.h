#pragma once

#include "plugin/data/ReverbIrData.h"

#include <array>
#include <vector>

namespace fenvox::irsynth
{
/** What a listener hears of a set of responses: the impulse response of the reverb engine built
    from them, wet only, at neutral decay and size, and its reverb time.

    At neutral decay the engine fades the late part by a further 60 dB over its length, so the
    response rings shorter than the late part alone. The impulse enters both inputs once the
    engine has shaped its late part, and the response is as long as the late part plus its onset. */
class EngineReverbTime
{
public:
    /** earlyLatePercent: the balance of the mix (50 is the plug-in's default, 100 the late part alone). */
    static std::array<std::vector<float>, 2>
    impulseResponse (const reverb::ReverbIrData& data, double sampleRate, float earlyLatePercent);

    /** T30 in ms of that response below 20 kHz, mean of both output channels. */
    static double measureMs (const reverb::ReverbIrData& data, double sampleRate, float earlyLatePercent);

    /** The rt60Ms that makes the engine's read-out at neutral decay, 1 / (1 / rt60 + 1 / late
        length), equal a heard reverb time; 0 when the late part is not longer than that time. */
    static double rt60ForReadOutMs (double heardMs, double lateLengthMs) noexcept;
};
} // namespace fenvox::irsynth
