#pragma once

// createPluginFilter, the plug-in's entry (a new processor with its composition root, owned by the
// caller), is declared by JUCE's audio-processors module; it is defined in PluginEntry.cpp.
#include <juce_audio_processors/juce_audio_processors.h>
