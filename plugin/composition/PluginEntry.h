#pragma once

// createPluginFilter, the plug-in's entry (a new processor with its composition root, owned by the
// caller), is declared by JUCE's audio-processors module; it is defined in PluginEntry.cpp.
#include <juce_audio_processors/juce_audio_processors.h>

namespace fenvox::reverb
{
class Processor;

/** The plug-in's editor for a processor, owned by the caller. */
juce::AudioProcessorEditor* createEditorFor (Processor& processor);
} // namespace fenvox::reverb
