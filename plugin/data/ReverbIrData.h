#pragma once

#include <array>
#include <vector>

namespace fenvox::reverb
{
/** One impulse-response pair: channel 0 (left) and channel 1 (right). */
using IrChannelPair = std::array<std::vector<float>, 2>;

/** What a reverb engine is built from: the early pairs first and second, the late pair third, the
    reverb time of the responses and the delay of both channel chains. Each vector holds the sample
    count of its response; all six are empty when the reverb's file could not be loaded. */
struct ReverbIrData
{
    IrChannelPair first;
    IrChannelPair second;
    IrChannelPair third;
    float rt60Ms = 0.0f;
    float delayMs = 0.0f;
};
} // namespace fenvox::reverb
