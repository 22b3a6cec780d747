/*
 * Supplies the engine tests with stereo signals, synthetic impulse responses and a loop that
 * drives an engine. The responses isolate one part of the reverb each, by filling the other part
 * with zeros of the same length. A test builds an engine from such data, makes an input with
 * impulse, noise or constant, and passes both to run, which hands back the processed copy.
 */
#pragma once

#include "plugin/data/ReverbIrData.h"
#include "plugin/engine/Engine.h"

#include <cstdint>
#include <random>
#include <vector>

namespace nello::test
{
struct Stereo
{
    std::vector<float> left;
    std::vector<float> right;
};

inline std::vector<float> impulse (std::size_t length, std::size_t position, float value = 1.0f)
{
    // A position at or past the end gives plain silence rather than a write outside the vector.
    std::vector<float> v (length, 0.0f);
    if (position < length)
        v[position] = value;
    return v;
}

inline std::vector<float> noise (std::size_t length, std::uint32_t seed, float amplitude = 0.5f)
{
    // The generator is seeded on each call, so the same arguments repeat the same signal within a
    // test run.
    std::mt19937 generator (seed);
    std::uniform_real_distribution<float> distribution (-amplitude, amplitude);
    std::vector<float> v (length);
    for (auto& x : v)
        x = distribution (generator);
    return v;
}

/** Early pairs route each input only to its own output with the given gain; no late part. */
inline fenvox::reverb::ReverbIrData earlyOnlyData (std::size_t length, float gain)
{
    fenvox::reverb::ReverbIrData d;
    // The zero halves are the cross paths: an impulse there would leak one input into the other
    // output.
    d.first = { impulse (length, 0, gain), std::vector<float> (length, 0.0f) };
    d.second = { std::vector<float> (length, 0.0f), impulse (length, 0, gain) };
    d.third = { std::vector<float> (length, 0.0f), std::vector<float> (length, 0.0f) };
    return d;
}

/** Unit late responses; no early part. */
inline fenvox::reverb::ReverbIrData lateOnlyData (std::size_t length, std::size_t position = 0)
{
    fenvox::reverb::ReverbIrData d;
    d.first = { std::vector<float> (length, 0.0f), std::vector<float> (length, 0.0f) };
    d.second = d.first;
    d.third = { impulse (length, position), impulse (length, position) };
    return d;
}

/** Runs the engine over the whole input in calls of callSize samples and returns its output. */
inline Stereo run (fenvox::reverb::engine::Engine& engine, Stereo input, std::size_t callSize, bool bypass = false)
{
    // callSize must be above 0 or the loop never advances, and right must be at least as long as
    // left. With 1000 samples and a callSize of 256 the calls take 256, 256, 256 and 232.
    for (std::size_t start = 0; start < input.left.size(); start += callSize)
    {
        const auto count = std::min (callSize, input.left.size() - start);
        float* channels[2] = { input.left.data() + start, input.right.data() + start };
        engine.process (channels, count, bypass);
    }
    return input;
}

inline Stereo constant (std::size_t length, float left, float right)
{
    return { std::vector<float> (length, left), std::vector<float> (length, right) };
}
} // namespace nello::test
