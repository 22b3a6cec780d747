#pragma once

// JUCE's uniformly partitioned convolution, built twice (JUCE's own FFT, and FFTW) into two
// shared libraries that keep their JUCE symbols private, so both can live in one benchmark.
extern "C"
{
struct JucePeer;

/** Builds a mono, zero-latency, uniform convolution with block size N and waits until JUCE's
    loader thread has installed the response and the crossfade to it is over. */
JucePeer* juceOwnFftCreate (int blockSize, const float* response, int length, double sampleRate);
void juceOwnFftProcess (JucePeer* peer, const float* input, float* output);
void juceOwnFftDestroy (JucePeer* peer);

JucePeer* juceFftwCreate (int blockSize, const float* response, int length, double sampleRate);
void juceFftwProcess (JucePeer* peer, const float* input, float* output);
void juceFftwDestroy (JucePeer* peer);
}
