#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace fenvox::offlinehost
{
/** The built-in dry test signal: a few plucked-string notes and percussive hits (a kick, a snare,
    a rim click), slightly spread across a stereo pair, 4 s long with silence after 3.7 s so that a
    reverb's tail shows. Every note has an attack and a release to silence, so the signal itself
    never clicks. Deterministic: the same rate always gives the same samples. */
juce::AudioBuffer<float> makeDrySignal (double sampleRate);
} // namespace fenvox::offlinehost
