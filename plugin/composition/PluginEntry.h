#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The plug-in's entry: a new processor with its composition root, owned by the caller. */
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter();
