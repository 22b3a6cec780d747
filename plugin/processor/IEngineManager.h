#pragma once

#include <cstdint>
#include <memory>

namespace fenvox::reverb::engine
{
class IAnalyzer;
}

namespace fenvox::reverb::core
{
/** Runs the engines of one processor: builds the first one in prepare, switches to a newly
    selected reverb under a fade, and lends out the current engine's analyzer. */
class IEngineManager
{
public:
    virtual ~IEngineManager() = default;

    /** The current engine's analyzer, or null. The returned pointer keeps its engine alive, so a
        caller may read from it even while the audio thread switches engines. */
    virtual std::shared_ptr<engine::IAnalyzer> getAnalyzer() = 0;

    /** Builds the engine of reverbIndex at once, on the calling thread; an index outside the
        entries builds nothing. */
    virtual void prepare (double sampleRate, std::int32_t blockSize, std::uint64_t reverbIndex) = 0;

    /** Drops the engines. */
    virtual void release() = 0;

    /** Asks for the reverb of that index; an index outside the entries is ignored. */
    virtual void selectReverb (std::uint64_t index) = 0;
};
} // namespace fenvox::reverb::core
