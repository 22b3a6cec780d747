#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <string>

namespace fenvox::reverb
{
/** The tree's parameter of that id; throws std::invalid_argument ("no such parameter") if none. */
juce::RangedAudioParameter& getTreeParameter (juce::AudioProcessorValueTreeState& tree, const std::string& id);
} // namespace fenvox::reverb
