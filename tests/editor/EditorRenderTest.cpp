#include "editor/Editor.h"
#include "plugin/composition/PluginEntry.h"
#include "plugin/processor/Processor.h"
#include "tests/plugin/core/ServiceTestSupport.h"
#include "tests/plugin/processor/ProcessorTestSupport.h"
#include "tests/ui/widgets/WidgetTestKit.h"
#include "ui/widgets/Meter.h"
#include "ui/widgets/TrianglePad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
using namespace fenvox::reverb;
using namespace nello::test;
using widget_test::pixelIs;

/** The page drawn with the software renderer at a scale, saved beside the test binary. */
juce::Image renderPage (juce::Component& page, float scale, const juce::String& fileName)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt (640 * scale), juce::roundToInt (456 * scale), true,
                       juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        page.paintEntireComponent (g, true);
    }
    const auto folder = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                            .getParentDirectory()
                            .getChildFile ("screenshots");
    folder.createDirectory();
    const auto file = folder.getChildFile (fileName);
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
    return image;
}

int brightPixels (const juce::Image& image, juce::Rectangle<int> area)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += image.getPixelAt (x, y).getBrightness() > 0.5f ? 1 : 0;
    return count;
}

class EditorRenderTest : public MessageThreadTest
{
protected:
    EditorRenderTest()
    {
        data.writeComplete();
        processor.reset (dynamic_cast<Processor*> (createPluginFilter()));
    }

    ~EditorRenderTest() override
    {
        editor.reset();
        processor.reset();
    }

    void openEditor()
    {
        editor.reset (dynamic_cast<Editor*> (processor->createEditor()));
        ASSERT_NE (editor, nullptr);
    }

    void setParameter (const char* id, float value)
    {
        auto* parameter = processor->getParameterTree().getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    template <typename Widget>
    Widget& widget (const char* name)
    {
        auto* found = editor->getMainComponent().findChildWithID (name);
        if (found == nullptr)
            for (auto* child : editor->getMainComponent().getChildren())
                if ((found = child->findChildWithID (name)) != nullptr)
                    break;
        auto* typed = dynamic_cast<Widget*> (found);
        EXPECT_NE (typed, nullptr) << name;
        return *typed;
    }

    DataFolderEnvironment data;
    std::unique_ptr<Processor> processor;
    std::unique_ptr<Editor> editor;
};

TEST_F (EditorRenderTest, APreparedInstanceShowsItsPageAsTheLayoutSaysAtBothScales)
{
    processor->prepareToPlay (48000.0, 512);
    setParameter ("dry_wet", 80.0f);
    setParameter ("early_late", 20.0f);
    setParameter ("pre_delay", 35.0f);
    openEditor();

    // Loud input for a while, so the meters have something to show.
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    for (int block = 0; block < 40; ++block)
    {
        for (int i = 0; i < 512; ++i)
        {
            const auto s = 0.5f * std::sin (0.05f * static_cast<float> (block * 512 + i));
            buffer.setSample (0, i, s);
            buffer.setSample (1, i, s);
        }
        processor->processBlock (buffer, midi);
    }
    auto& leftInput = widget<fenvox::fenUI::Meter> ("leftInputMeter");
    ASSERT_TRUE (pumpUntil ([&] { return leftInput.getLevel() > -20.0f; })) << "the meters follow the engine";

    auto& page = editor->getMainComponent();
    EXPECT_FALSE (widget<juce::Component> ("dropDownMenu").getParentComponent() == nullptr);
    const auto reverb = static_cast<std::size_t> (
        processor->getParameterTree().getRawParameterValue ("reverb")->load());
    ASSERT_LT (reverb, reverbNames().size());
    EXPECT_EQ (widget<juce::ComboBox> ("dropDownMenu").getText(), juce::String (reverbNames()[reverb]));
    EXPECT_EQ (widget<juce::Slider> ("preDelayValueField").getValue(), 35.0);
    EXPECT_EQ (widget<juce::Slider> ("dryWetValueField").getValue(), 80.0);
    EXPECT_NE (widget<juce::Label> ("rt60Label").getText(), "0.00s") << "the engine's reverb time reached the label";
    EXPECT_FALSE (widget<juce::Component> ("versionNumberLabel").isVisible());
    EXPECT_FALSE (widget<juce::Component> ("earlyLateLabel").isVisible());

    // The pad's cursor is where the two parameters put it.
    auto& pad = widget<fenvox::fenUI::TrianglePad> ("trianglePad");
    fenvox::fenUI::TrianglePad reference (true);
    reference.setBounds (pad.getBounds());
    const auto cursor = pad.getCursorPosition();

    for (const float scale : { 1.0f, 2.0f })
    {
        SCOPED_TRACE (scale);
        const auto image = renderPage (page, scale, "editor-" + juce::String (juce::roundToInt (scale * 100)) + ".png");
        const auto at = [scale] (int x, int y) {
            return juce::Point<int> (juce::roundToInt (x * scale), juce::roundToInt (y * scale));
        };
        const auto area = [scale] (juce::Rectangle<int> r) {
            return (r.toFloat() * scale).getSmallestIntegerContainer();
        };

        EXPECT_TRUE (pixelIs (image, at (320, 445).x, at (320, 445).y, juce::Colour (0xff000000))) << "toolbar";
        EXPECT_TRUE (pixelIs (image, at (8, 200).x, at (8, 200).y, juce::Colour (0xff1c202d), 20)) << "back panel";
        EXPECT_TRUE (pixelIs (image, at (416, 399).x, at (416, 399).y, juce::Colour (0xff000000), 8)) << "rt60 plate";

        // Meter bars: the inputs stand well above the bottom, and some of the bar is lit.
        const auto bar = area ({ 69, 80, 19, 200 });
        EXPECT_GT (brightPixels (image, bar), bar.getWidth() * bar.getHeight() / 10);

        // Value fields show their texts in their colour.
        EXPECT_GT (brightPixels (image, area ({ 67, 372, 50, 18 })), 10) << "pre-delay text";
        EXPECT_GT (brightPixels (image, area ({ 234, 383, 174, 17 })), 10) << "reverb menu text";

        // The pad cursor, bright, where the parameters put it.
        const auto c = at (161 + juce::roundToInt (cursor.x), 52 + juce::roundToInt (cursor.y));
        EXPECT_GT (brightPixels (image, juce::Rectangle<int> (c.x - 3, c.y - 3, 7, 7)), 0) << "cursor";
    }
}

TEST_F (EditorRenderTest, AnUnsupportedSampleRateCoversThePageWithTheWarning)
{
    processor->prepareToPlay (22050.0, 512);
    openEditor();
    auto& page = editor->getMainComponent();
    juce::Component* overlay = nullptr;
    for (auto* child : page.getChildren())
        if (dynamic_cast<WarningOverlayComponent*> (child) != nullptr)
            overlay = child;
    ASSERT_NE (overlay, nullptr);
    EXPECT_EQ (page.getIndexOfChildComponent (overlay), page.getNumChildComponents() - 1) << "in front of everything";
    ASSERT_TRUE (pumpUntil ([&] { return overlay->isVisible(); }));
    EXPECT_EQ (overlay->getBounds(), juce::Rectangle<int> (0, 0, 640, 456));

    for (const float scale : { 1.0f, 2.0f })
    {
        SCOPED_TRACE (scale);
        const auto image = renderPage (page, scale,
                                       "warning-" + juce::String (juce::roundToInt (scale * 100)) + ".png");
        const auto px = [&] (int x, int y) {
            return image.getPixelAt (juce::roundToInt (x * scale), juce::roundToInt (y * scale));
        };
        // The back panel (ff1c202d) seen through the 85 % near-black canvas.
        EXPECT_LT (px (8, 200).getBrightness(), juce::Colour (0xff1c202d).getBrightness());
        EXPECT_TRUE (pixelIs (image, juce::roundToInt (320 * scale), juce::roundToInt (67 * scale),
                              juce::Colour (0xffd8d8d8), 30))
            << "divider";
        EXPECT_GT (brightPixels (image, (juce::Rectangle<float> (152, 39, 336, 16) * scale).toNearestInt()), 20)
            << "headline";
    }

    auto* headline = dynamic_cast<juce::Label*> (overlay->findChildWithID ("headlineLabel2"));
    ASSERT_NE (headline, nullptr);
    EXPECT_EQ (headline->getText(), "Something went wrong");
    auto* link = dynamic_cast<juce::Button*> (overlay->findChildWithID ("sampleratesLinkButton"));
    ASSERT_NE (link, nullptr);
    EXPECT_EQ (link->getButtonText(), NELLO_SAMPLE_RATES_URL_TEXT);
}
} // namespace
