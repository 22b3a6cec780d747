/*
 * Gives the data file tests a scratch directory and conversions between nested sample vectors and
 * the types of the writer and the audio buffer. A test serialises a description, saves the bytes
 * through TempDir, hands the returned path to a reader and compares the resulting buffers as plain
 * vectors. The TempDir has to live as long as its files are in use.
 */
#pragma once

#include "dsp/AudioBuffer.h"
#include "tests/support/TempFolder.h"
#include "tools/datwriter/DatWriter.h"

#include <filesystem>
#include <string>
#include <vector>

namespace nello::test
{
/** A fresh directory for one test's files, removed with everything in it afterwards. */
class TempDir
{
public:
    TempDir() = default;
    TempDir (const TempDir&) = delete;
    TempDir& operator= (const TempDir&) = delete;

    std::string path (const std::string& name) const
    {
        return (dir.path() / std::filesystem::u8path (name)).u8string();
    }

    std::string write (const std::string& name, const std::vector<std::uint8_t>& bytes) const
    {
        const auto file = path (name);
        fenvox::datwriter::saveFile (file, bytes);
        return file;
    }

private:
    TempFolder dir;
};

using Channels = std::vector<std::vector<float>>;

inline fenvox::datwriter::IrAtRate irAt (std::int32_t sampleRate, Channels channels)
{
    return { sampleRate, std::move (channels) };
}

/** The buffer's samples, channel by channel. */
inline Channels channelsOf (const kutil::AudioBuffer<float>& buffer)
{
    Channels channels;
    for (std::uint64_t c = 0; c < buffer.getNumChannels(); ++c)
    {
        const float* data = buffer.getChannel (c);
        // A channel without samples may be null; null plus zero still forms an empty range.
        channels.emplace_back (data, data + buffer.getNumSamples());
    }
    return channels;
}
} // namespace nello::test
