// Compiled once per JUCE flavour; NELLO_JUCE_PEER_FFTW chooses the flavour's entry-point names.
#include "bench/dsp/JuceConvolutionPeer.h"

#if NELLO_JUCE_PEER_FFTW
#define NELLO_JUCE_PEER(name) juceFftw##name
#else
#define NELLO_JUCE_PEER(name) juceOwnFft##name
#endif

#include <juce_dsp/juce_dsp.h>

#include <chrono>
#include <thread>

struct JucePeer
{
    juce::dsp::Convolution convolution; // zero latency, no head size: uniform partitions of one block
    int blockSize = 0;
};

namespace
{
void processBlock (JucePeer& peer, const float* input, float* output)
{
    const float* inputs[] = { input };
    float* outputs[] = { output };
    juce::dsp::AudioBlock<const float> in (inputs, 1, static_cast<size_t> (peer.blockSize));
    juce::dsp::AudioBlock<float> out (outputs, 1, static_cast<size_t> (peer.blockSize));
    peer.convolution.process (juce::dsp::ProcessContextNonReplacing<float> (in, out));
}
} // namespace

extern "C"
{
__attribute__ ((visibility ("default"))) JucePeer*
NELLO_JUCE_PEER (Create) (int blockSize, const float* response, int length, double sampleRate)
{
    auto peer = std::make_unique<JucePeer>();
    peer->blockSize = blockSize;
    peer->convolution.prepare ({ sampleRate, static_cast<juce::uint32> (blockSize), 1 });

    juce::AudioBuffer<float> buffer (1, length);
    buffer.copyFrom (0, 0, response, length);
    peer->convolution.loadImpulseResponse (std::move (buffer), sampleRate, juce::dsp::Convolution::Stereo::no,
                                           juce::dsp::Convolution::Trim::no, juce::dsp::Convolution::Normalise::no);

    std::vector<float> silence (static_cast<size_t> (blockSize)), sink (static_cast<size_t> (blockSize));
    // The response is installed by process() once the loader thread has built it.
    while (peer->convolution.getCurrentIRSize() != length)
    {
        processBlock (*peer, silence.data(), sink.data());
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }
    // Let the 50 ms crossfade from the empty response end, and the old engine be freed.
    for (int i = 0; i < static_cast<int> (sampleRate * 0.2) / blockSize + 1; ++i)
        processBlock (*peer, silence.data(), sink.data());
    std::this_thread::sleep_for (std::chrono::milliseconds (50));
    peer->convolution.reset();
    return peer.release();
}

__attribute__ ((visibility ("default"))) void
NELLO_JUCE_PEER (Process) (JucePeer* peer, const float* input, float* output)
{
    processBlock (*peer, input, output);
}

__attribute__ ((visibility ("default"))) void NELLO_JUCE_PEER (Destroy) (JucePeer* peer)
{
    delete peer;
}
}
