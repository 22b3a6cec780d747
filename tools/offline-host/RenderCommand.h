#pragma once

#include <juce_core/juce_core.h>

#include <iosfwd>

namespace fenvox::offlinehost
{
/** The nello-render command: renders a WAV file, or the built-in dry signal, through a VST3
    plug-in and writes the output WAV and a spectrogram PNG of input and output; or the decay
    overview of every reverb.

        nello-render --plugin BUNDLE.vst3 [--input IN.wav] [--output OUT.wav] [--png OUT.png]
                     [--rate HZ] [--output-rate HZ] [--block N] [--mono] [--tail SECONDS]
                     [--reverb NAME] [--set ID=VALUE]... [--load-state FILE] [--save-state FILE]
        nello-render --plugin BUNDLE.vst3 --list-reverbs
        nello-render --plugin BUNDLE.vst3 --overview OUT.png [--rate HZ] [--block N]
        nello-render --plugin BUNDLE.vst3 --screenshot OUT.png [--scale PERCENT] [--input IN.wav]
                     [--rate HZ] [--block N] [--mono] [--reverb NAME] [--set ID=VALUE]... [--load-state FILE]

    What the plug-in would answer with silence or a wrong render is refused before anything is
    rendered: a plug-in path that does not exist, missing reverb data, an input without samples, a
    rate the data do not list, a block size that is not a power of two, an unknown reverb (named
    with the nearest ones) or parameter, a value that is not a number, a file that is not a saved
    state, an output that cannot be written; and, as bad usage, a run that would write nothing or
    an output name of another kind than the file written. Out-of-range values are clamped, NaN or
    infinite input samples silenced, a reverb name in the wrong case taken and a --tail shorter
    than the plug-in's tail used, each with a warning on err.

    A restored state comes first, then --set and --reverb, all before the plug-in is prepared, so
    the render starts with the chosen reverb. Prints the output's peak, RMS and tail (RenderStats),
    and the count of non-finite output samples, which fail the command. Only --screenshot lets the
    plug-in see a display. Returns the process exit code: 0, 1 for a failure (message on err), 2
    for bad usage.

    --screenshot opens the plug-in's editor in a window of its own at one of the sizes of its
    UI-size menu (--scale 50, 75, 100, 125, 150, 175 or 200; default 100) while the signal plays,
    and writes the window as the display shows it; without DISPLAY it starts a private Xvfb. */
int runRenderCommand (const juce::StringArray& arguments, std::ostream& out, std::ostream& err);
} // namespace fenvox::offlinehost
