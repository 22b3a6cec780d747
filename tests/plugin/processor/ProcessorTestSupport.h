#pragma once

#include "tests/plugin/core/ServiceTestSupport.h"
#include "tests/support/TempFolder.h"
#include "tools/datwriter/DatWriter.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace nello::test
{
/** Five small reverbs at 44.1 and 48 kHz; reverb i has responses of 256 (i + 1) samples and an
    RT60 of 500 + 250 i ms, so an engine can be told by its analyzer's reverb time. */
inline std::vector<std::string> reverbNames()
{
    return { "Alpha Room", "Beta Hall", "Gamma Plate", "Delta Church", "Epsilon Cave" };
}

inline float reverbRt60Ms (std::size_t index)
{
    return 500.0f + 250.0f * static_cast<float> (index);
}

/** A machine data folder ($XDG_DATA_DIRS) of its own, removed afterwards; it starts empty. The
    per-user folder is one for the whole test binary (see UserFolderEnvironment), since the
    module-wide preference handler keeps the path it found first. */
class DataFolderEnvironment
{
public:
    DataFolderEnvironment() : dataDirs ("XDG_DATA_DIRS", root.file ("data")) { folder().createDirectory(); }

    juce::File folder() const { return juce::File (root.file ("data/Fennick/OstraneNello")); }
    std::string file (const std::string& name) const
    {
        return folder().getChildFile (name).getFullPathName().toStdString();
    }

    void writeBundle (const std::vector<std::string>& names, std::int32_t status = 0)
    {
        fenvox::datwriter::BundleDescription bundle;
        bundle.status = status;
        bundle.sampleRates = { 44100, 48000 };
        bundle.categories = { "Rooms" };
        for (const auto& name : names)
            bundle.entries.push_back ({ name, 0 });
        fenvox::datwriter::saveFile (file ("available_reverb_bundle.dat"), fenvox::datwriter::writeBundle (bundle));
    }

    void writeReverb (const std::string& name, float rt60Ms, std::size_t length)
    {
        fenvox::datwriter::NlirDescription nlir;
        for (auto* list : { &nlir.first, &nlir.second, &nlir.third })
            for (std::int32_t rate : { 44100, 48000 })
                list->push_back ({ rate, { decayingResponse (0.5f, length), decayingResponse (0.4f, length) } });
        nlir.timing = fenvox::datwriter::IrTiming { rt60Ms, 0.0f };
        fenvox::datwriter::saveFile (file (name + ".dat"), fenvox::datwriter::writeNlir (nlir));
    }

    /** The bundle and every reverb's file. */
    void writeComplete()
    {
        const auto names = reverbNames();
        writeBundle (names);
        for (std::size_t i = 0; i < names.size(); ++i)
            writeReverb (names[i], reverbRt60Ms (i), 256 * (i + 1));
    }

    void remove (const std::string& fileName) { ASSERT_TRUE (juce::File (file (fileName)).deleteFile()); }

private:
    static std::vector<float> decayingResponse (float start, std::size_t length)
    {
        std::vector<float> samples (length);
        float value = start;
        for (auto& s : samples)
        {
            s = value;
            value *= -0.97f;
        }
        return samples;
    }

    TempFolder root; // mkdtemp: unique even when test processes run side by side
    ScopedEnvironment dataDirs;
};

/** Points $XDG_CONFIG_HOME at a scratch folder for the whole test binary. */
class UserFolderEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        folder = std::make_unique<TempFolder>();
        configHome = std::make_unique<ScopedEnvironment> ("XDG_CONFIG_HOME", folder->path().string());
    }
    void TearDown() override
    {
        configHome.reset();
        folder.reset();
    }

private:
    std::unique_ptr<TempFolder> folder;
    std::unique_ptr<ScopedEnvironment> configHome;
};

/** Waits, in steps of 1 ms, until done() holds; false after maximumMs. */
inline bool waitUntil (const std::function<bool()>& done, int maximumMs = 5000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (maximumMs);
    while (! done())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    return true;
}

/** Two channels of one block, filled with one value each. */
struct StereoBlock
{
    StereoBlock (std::size_t length, float leftValue, float rightValue)
        : left (length, leftValue), right (length, rightValue)
    {
    }
    float* channels[2] { nullptr, nullptr };
    float* const* pointers()
    {
        channels[0] = left.data();
        channels[1] = right.data();
        return channels;
    }
    std::vector<float> left, right;
};
} // namespace nello::test
