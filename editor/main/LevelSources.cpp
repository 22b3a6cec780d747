/*
 * Gives each meter one function that reads a single channel from the processor. All four go
 * through readLevel and differ only in the lambda, which picks input or output and the first or
 * second half of the pair.
 */
#include "editor/main/LevelSources.h"

#include "plugin/engine/IAnalyzer.h"

namespace fenvox::reverb
{
namespace
{
    template <typename Read>
    engine::Level readLevel (core::IProcessor& processor, Read read)
    {
        // One local serves both the test and the read, so no second fetch can return null in
        // between.
        if (const auto analyzer = processor.getAnalyzer())
            return read (*analyzer);
        return { -60.0f, -60.0f };
    }
} // namespace

engine::Level readLeftInputLevel (core::IProcessor& processor)
{
    return readLevel (processor, [] (const engine::IAnalyzer& a) { return a.getInputLevels().first; });
}

engine::Level readRightInputLevel (core::IProcessor& processor)
{
    return readLevel (processor, [] (const engine::IAnalyzer& a) { return a.getInputLevels().second; });
}

engine::Level readLeftOutputLevel (core::IProcessor& processor)
{
    return readLevel (processor, [] (const engine::IAnalyzer& a) { return a.getOutputLevels().first; });
}

engine::Level readRightOutputLevel (core::IProcessor& processor)
{
    return readLevel (processor, [] (const engine::IAnalyzer& a) { return a.getOutputLevels().second; });
}
} // namespace fenvox::reverb
