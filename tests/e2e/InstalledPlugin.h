#pragma once

#include "tools/offline-host/PluginHost.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <memory>

namespace nello::e2e
{
/** What each end-to-end test starts from: the message manager of this host process, the demo data
    set (48 kHz) written to a fresh folder that the plug-in finds as its machine data folder, a
    per-user folder of its own, and the .vst3 bundle that the build made. */
class InstalledPlugin : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    static juce::File bundle();
    static std::unique_ptr<fenvox::offlinehost::PluginHost> load();

    static constexpr double rate = 48000.0;
    static constexpr int block = 512;

private:
    static std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juce;
    static std::unique_ptr<juce::TemporaryFile> folder;
};

/** The level of a stretch of one channel: its largest magnitude. */
float peakOf (const juce::AudioBuffer<float>& buffer, int channel, int start, int count);
} // namespace nello::e2e
