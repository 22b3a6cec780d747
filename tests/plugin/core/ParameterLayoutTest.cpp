/*
 * Checks how the specs become JUCE parameters: their order, ids, labels, ranges, defaults and
 * texts, and the version hint each one carries. The version tests call the parser directly, while
 * the layout tests inspect the processor that the fixture has already built. A second fixture
 * supplies a list of just two choices to show what happens when the default index does not fit.
 */
#include "tests/plugin/core/ParameterTestSupport.h"

#include <functional>

namespace
{
using fenvox::reverb::getParameterVersionHint;

TEST (ParameterVersionHint, IsMajorMinorPatchOfThePluginVersion)
{
    EXPECT_EQ (getParameterVersionHint(), 103000);
    // Major counts 100000, minor 1000 and patch 1: 2 * 100000 + 10 * 1000 + 7 = 210007. The
    // plug-in's own 103000 splits the same way into 1, 3 and 0.
    EXPECT_EQ (getParameterVersionHint ("2.10.7"), 210007);
}

// Returns the check instead of running it, so that rows with different exception types fit in one
// array. The pointers are captured by value and must outlive the check, which string literals do.
template <typename Exception>
std::function<void()> expectThrow (const char* text, const char* message)
{
    return [=] {
        try
        {
            getParameterVersionHint (text);
            ADD_FAILURE() << "no exception for " << text;
        }
        catch (const Exception& e)
        {
            EXPECT_STREQ (e.what(), message) << text;
        }
        catch (...)
        {
            ADD_FAILURE() << "wrong exception type for " << text;
        }
    };
}

TEST (ParameterVersionHint, MalformedVersionTextsFailWithTheirMessages)
{
    // The first three have a part that is not a number, and the fourth has one too large for an
    // int. The last two contain valid numbers but two and four parts instead of three.
    const std::function<void()> cases[] = {
        expectThrow<std::invalid_argument> ("1.x.0", "invalid stoi argument"),
        expectThrow<std::invalid_argument> ("1..0", "invalid stoi argument"),
        expectThrow<std::invalid_argument> ("", "invalid stoi argument"),
        expectThrow<std::out_of_range> ("1.99999999999.0", "stoi argument out of range"),
        expectThrow<std::runtime_error> ("1.3", "Cannot extract a proper version number"),
        expectThrow<std::runtime_error> ("1.3.0.4", "Cannot extract a proper version number"),
    };
    for (const auto& check : cases)
        check();
}

class ParameterLayout : public nello::test::ParameterTreeTest
{
};

TEST_F (ParameterLayout, AddsOneFrameworkParameterPerSpecInOrder)
{
    const auto& params = processor.getParameters();
    // Must stop the test on failure, because the loop and the fixed indices below rely on seven
    // entries.
    ASSERT_EQ (params.size(), 7);
    const char* ids[] = { "reverb", "input_level", "pre_delay", "dry_wet", "early_late", "decay", "output_level" };
    const char* labels[] = { "", "dB", "ms", "%", "%", "%", "dB" };
    for (int i = 0; i < 7; ++i)
    {
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->getParameterID(), ids[i]);
        EXPECT_EQ (p->getVersionHint(), 103000) << ids[i];
        EXPECT_EQ (p->getLabel(), labels[i]) << ids[i];
    }

    auto* reverb = dynamic_cast<juce::AudioParameterChoice*> (params[0]);
    ASSERT_NE (reverb, nullptr);
    EXPECT_EQ (reverb->choices.size(), 200);
    // Index 4 is the last real name and padding starts at 5. The default therefore lands on a
    // usable reverb.
    EXPECT_EQ (reverb->choices[4], "Room 4");
    EXPECT_EQ (reverb->choices[5], "Reserved");
    EXPECT_EQ (reverb->getIndex(), 4);
    EXPECT_EQ (reverb->getCurrentValueAsText(), "Room 4");
}

TEST_F (ParameterLayout, FloatParametersStepByHundredthsWithTheSpecRangeAndDefault)
{
    // Index 5 is decay in the order checked above.
    auto* decay = dynamic_cast<juce::AudioParameterFloat*> (processor.getParameters()[5]);
    ASSERT_NE (decay, nullptr);
    EXPECT_EQ (decay->getName (64), "Decay");
    EXPECT_EQ (decay->range.start, 50.0f);
    EXPECT_EQ (decay->range.end, 150.0f);
    EXPECT_EQ (decay->range.interval, 0.01f);
    EXPECT_EQ (decay->range.skew, 1.0f);
    EXPECT_FALSE (decay->range.symmetricSkew);
    EXPECT_EQ (decay->get(), 100.0f);
    // The default comes back normalised: (100 - 50) / (150 - 50) = 0.5, which converts back to
    // 100. The cast is needed because AudioParameterFloat keeps these overrides private.
    EXPECT_FLOAT_EQ (decay->convertFrom0to1 (static_cast<juce::AudioProcessorParameter*> (decay)->getDefaultValue()),
                     100.0f);
    EXPECT_EQ (static_cast<juce::AudioProcessorParameter*> (decay)->getText (decay->convertTo0to1 (62.5f), 64),
               "62.50");
}

class ShortChoiceLayout : public nello::test::ParameterTreeTest
{
protected:
    // Two names are passed on without padding, so the list is shorter than the default index 4
    // needs.
    ShortChoiceLayout() : ParameterTreeTest ({ "Missing File Error!", "Missing File Error!" }) {}
};

TEST_F (ShortChoiceLayout, UnpaddedListKeepsItsLengthAndClampsTheDefault)
{
    auto* reverb = dynamic_cast<juce::AudioParameterChoice*> (processor.getParameters()[0]);
    ASSERT_NE (reverb, nullptr);
    EXPECT_EQ (reverb->choices.size(), 2);
    // The default is clamped to the last index, 1. Normalised that is 1 / (2 - 1) = 1, and the
    // plain value on the next line is also 1, being the index itself.
    EXPECT_EQ (static_cast<juce::AudioProcessorParameter*> (reverb)->getDefaultValue(), 1.0f);
    EXPECT_EQ (tree.getRawParameterValue ("reverb")->load(), 1.0f);
}
} // namespace
