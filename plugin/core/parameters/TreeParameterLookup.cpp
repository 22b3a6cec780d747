/*
 * Turns the tree's null result for an unknown id into an exception, so callers get a reference
 * without a null check.
 */
#include "plugin/core/parameters/TreeParameterLookup.h"

#include <stdexcept>

namespace fenvox::reverb
{
juce::RangedAudioParameter& getTreeParameter (juce::AudioProcessorValueTreeState& tree, const std::string& id)
{
    if (auto* parameter = tree.getParameter (id))
        return *parameter;
    throw std::invalid_argument ("no such parameter");
}
} // namespace fenvox::reverb
