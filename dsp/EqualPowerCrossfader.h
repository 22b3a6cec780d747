#pragma once

#include "dsp/ChannelView.h"

namespace fenvox::kdsp
{
/** Equal-power balance of two channels, controlled per sample: control -1 gives a alone, +1 b
    alone (plus a x cos(pi/2 as float), about -4.4e-8 a), 0 both at cos(pi/4). Controls outside
    [-1, 1] are clamped. */
class EqualPowerCrossfader
{
public:
    /** a is input and output. Processes the samples that all three views have, i.e. the smallest
        of their counts; the rest of a is left unchanged. */
    static void process (kutil::ChannelView a, kutil::ChannelView b, kutil::ChannelView control) noexcept;
};
} // namespace fenvox::kdsp
