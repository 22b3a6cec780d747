#pragma once

#include "plugin/core/parameters/IParameterSpecSet.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <string>

namespace fenvox::reverb
{
/** The version hint of every parameter id: major * 100000 + minor * 1000 + patch of the product's
    version (`productVersion`): 103000 for "1.3.0". */
int getParameterVersionHint();

/** The hint for a version text "major.minor.patch". A token that is no number throws
    std::invalid_argument ("invalid stoi argument"), one out of int range std::out_of_range
    ("stoi argument out of range"); other than three tokens throws std::runtime_error
    ("Cannot extract a proper version number"). */
int getParameterVersionHint (const std::string& versionText);

/** One framework parameter per spec, in spec order, each id carrying the version hint. Float
    parameters step by 0.01; the unit becomes the parameter's label. */
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout (const core::IParameterSpecSet& specs);
} // namespace fenvox::reverb
