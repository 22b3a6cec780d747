#pragma once

namespace fenvox::reverb::engine
{
class IAnalyzer;
}

namespace fenvox::reverb::core
{
/** Gives access to an engine's meters and reverb time. */
class IAnalyzerHolder
{
public:
    virtual ~IAnalyzerHolder() = default;

    /** The engine's analyzer, or null when there is none. */
    virtual engine::IAnalyzer* getAnalyzer() = 0;
};
} // namespace fenvox::reverb::core
