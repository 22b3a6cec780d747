#include "tools/offline-host/RenderCommand.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

int main (int argc, char* argv[])
{
    // The hosting code posts to a message manager; this thread is its message thread.
    juce::ScopedJuceInitialiser_GUI juce;
    juce::StringArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));
    return fenvox::offlinehost::runRenderCommand (arguments, std::cout, std::cerr);
}
