#pragma once

#include <cstdint>

namespace fenvox::reverb::engine
{
/** The audio face of an engine. */
class IProcessor
{
public:
    virtual ~IProcessor() = default;

    /** Processes a stereo block in place, one engine block later. channels holds the left and the
        right pointer; sampleCount must not exceed the engine's block size. With bypass the input
        passes delayed but unprocessed. Real-time safe. */
    virtual void process (float* const* channels, std::uint64_t sampleCount, bool bypass) = 0;
};
} // namespace fenvox::reverb::engine
