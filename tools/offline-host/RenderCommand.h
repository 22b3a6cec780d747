#pragma once

#include <juce_core/juce_core.h>

#include <iosfwd>

namespace fenvox::offlinehost
{
/** The nello-render command: renders a WAV file, or the built-in dry signal, through a VST3
    plug-in and writes the output WAV and a spectrogram PNG of input and output.

        nello-render --plugin BUNDLE.vst3 [--input IN.wav] [--output OUT.wav] [--png OUT.png]
                     [--rate HZ] [--block N] [--mono] [--tail SECONDS]
                     [--reverb NAME] [--set ID=VALUE]... [--load-state FILE] [--save-state FILE]
        nello-render --plugin BUNDLE.vst3 --list-reverbs

    A restored state comes first, then --set and --reverb, all before the plug-in is prepared, so
    the render starts with the chosen reverb. Prints the output's peak, RMS and tail length.
    Returns the process exit code: 0, 1 for a failure (message on err), 2 for bad usage. */
int runRenderCommand (const juce::StringArray& arguments, std::ostream& out, std::ostream& err);
} // namespace fenvox::offlinehost
