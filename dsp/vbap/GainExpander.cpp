/*
 * Adds nothing up to 70 and then rises quadratically: 85 gives t = 0.5 and a result of 2.5.
 */
#include "dsp/vbap/GainExpander.h"

namespace fenvox::kdsp::vbap
{
float GainExpander::expand (float value) const
{
    if (value <= 70.0f)
        return 0.0f;
    const float t = (value - 70.0f) / 30.0f;
    return 10.0f * t * t;
}
} // namespace fenvox::kdsp::vbap
