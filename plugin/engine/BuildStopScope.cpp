/*
 * Keeps one flag pointer per thread, which a scope replaces and its destructor puts back, so that
 * throwIfStopped reads the flag of the innermost scope.
 */
#include "plugin/engine/BuildStopScope.h"

namespace fenvox::reverb::engine
{
namespace
{
    thread_local const std::atomic<bool>* keepBuildingFlag = nullptr;
} // namespace

BuildStopScope::BuildStopScope (const std::atomic<bool>& keepBuilding) noexcept : previous (keepBuildingFlag)
{
    keepBuildingFlag = &keepBuilding;
}

BuildStopScope::~BuildStopScope()
{
    // This is right only if scopes end in reverse order of their creation.
    keepBuildingFlag = previous;
}

void BuildStopScope::throwIfStopped()
{
    if (keepBuildingFlag != nullptr && ! keepBuildingFlag->load())
        throw BuildStopped();
}
} // namespace fenvox::reverb::engine
