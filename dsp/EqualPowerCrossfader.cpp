/*
 * Mixes b into a sample by sample, with cosine and sine gains derived from a control signal.
 */
#include "dsp/EqualPowerCrossfader.h"

#include <algorithm>
#include <cmath>

namespace fenvox::kdsp
{
void EqualPowerCrossfader::process (kutil::ChannelView a, kutil::ChannelView b, kutil::ChannelView control) noexcept
{
    if (a.data == nullptr || b.data == nullptr || control.data == nullptr)
        return;
    const auto count = std::min ({ a.count, b.count, control.count });
    for (std::uint64_t i = 0; i < count; ++i)
    {
        const float c = std::clamp (control.data[i], -1.0f, 1.0f);
        // Maps -1..1 to 0..pi/2: control 0 gives about 0.785, where both gains are about 0.707.
        const float t = (c + 1.0f) * 0.5f * 1.5707964f;
        a.data[i] = std::cos (t) * a.data[i] + std::sin (t) * b.data[i];
    }
}
} // namespace fenvox::kdsp
