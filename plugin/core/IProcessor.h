#pragma once

#include <memory>

namespace fenvox::reverb::engine
{
class IAnalyzer;
}

namespace fenvox::reverb::core
{
/** The processor as the editor sees it: the source of the meters and the reverb time. */
class IProcessor
{
public:
    virtual ~IProcessor() = default;

    /** The current engine's analyzer, or null while there is none. The pointer keeps its engine
        alive for as long as the caller holds it. */
    virtual std::shared_ptr<engine::IAnalyzer> getAnalyzer() = 0;
};
} // namespace fenvox::reverb::core
