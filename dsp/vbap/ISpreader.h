#pragma once

#include "dsp/vbap/Direction.h"

#include <vector>

namespace fenvox::kdsp::vbap
{
/** Widens a source by panning several directions around it. */
class ISpreader
{
public:
    virtual ~ISpreader() = default;

    /** Adds the normalised gains of every spread direction into gains, indexed by loudspeaker
        index; indices beyond the array are left out. */
    virtual void spread (const Direction& direction, float spreadDegrees, std::vector<float>& gains) const = 0;
};
} // namespace fenvox::kdsp::vbap
