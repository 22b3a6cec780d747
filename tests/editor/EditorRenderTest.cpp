/*
 * Draws and operates the plug-in's editor off screen and checks it against the 640 x 456 canvas:
 * pixels, component states, window limits and typed values. The fixture fills a data folder,
 * creates the processor and leaves the editor to openEditor, so a test can prepare the engine and
 * set parameters first. Parameters go in through the processor's tree; what the engine or the
 * editor does later arrives over the message loop, so tests pump it until the change shows. Drawn
 * pages are also saved as PNG files beside the test binary. MainLayoutTest needs no processor and
 * reads the embedded layouts directly.
 */
#include "editor/Editor.h"
#include "plugin/composition/PluginEntry.h"
#include "plugin/processor/Processor.h"
#include "tests/plugin/core/ServiceTestSupport.h"
#include "tests/plugin/processor/ProcessorTestSupport.h"
#include "tests/ui/widgets/WidgetTestKit.h"
#include "ui/ComponentFactory.h"
#include "ui/ParameterSets.h"
#include "ui/widgets/Meter.h"
#include "ui/widgets/TextButton.h"
#include "ui/widgets/TrianglePad.h"

#include <gtest/gtest.h>

#include <NelloResources.h>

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
    const auto image = widget_test::render (page, scale);
    const auto folder = juce::File::getSpecialLocation (juce::File::currentExecutableFile)
                            .getParentDirectory()
                            .getChildFile ("screenshots");
    folder.createDirectory();
    const auto file = folder.getChildFile (fileName);
    // A JUCE FileOutputStream appends to a file that exists, so without this the picture of an
    // earlier run would stay at the front and be the one a viewer shows.
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
    return image;
}

// Goes through getPixelAt, which gives transparent black outside the image, so an area that
// reaches over the edge adds nothing to the count. Exactly half brightness is not counted.
int brightPixels (const juce::Image& image, juce::Rectangle<int> area)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += image.getPixelAt (x, y).getBrightness() > 0.5f ? 1 : 0;
    return count;
}

// Owns one processor and at most one editor per test, on the message thread that JUCE components
// need.
class EditorRenderTest : public MessageThreadTest
{
protected:
    EditorRenderTest()
    {
        // The data files are written before the processor is created, so it finds the folder
        // complete from its first look.
        data.writeComplete();
        processor.reset (dynamic_cast<Processor*> (createPluginFilter()));
    }

    ~EditorRenderTest() override
    {
        // JUCE requires an editor to be deleted before its processor. The data folder goes after
        // both, since it is destroyed with the members.
        editor.reset();
        processor.reset();
    }

    // Kept out of the constructor so that a test can choose the sample rate and the parameters
    // first, and then see whether the editor picks up a state that was there before it.
    void openEditor()
    {
        editor.reset (dynamic_cast<Editor*> (processor->createEditor()));
        ASSERT_NE (editor, nullptr);
    }

    // Takes the value in the parameter's own unit. The host interface works from 0 to 1, so on a
    // linear range of 0 to 100 a value of 80 is sent as 0.8. Listeners are told as they are for a
    // change by the host.
    void setParameter (const char* id, float value)
    {
        auto* parameter = processor->getParameterTree().getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    template <typename Widget>
    Widget& widget (const char* name)
    {
        // findChildWithID looks at direct children only, so the search goes through the page first
        // and then through the children of each child. Anything nested deeper is not found. The
        // result is a reference, so the name has to exist and have the type asked for.
        auto* found = editor->getMainComponent().findChildWithID (name);
        if (found == nullptr)
            for (auto* child : editor->getMainComponent().getChildren())
                if ((found = child->findChildWithID (name)) != nullptr)
                    break;
        auto* typed = dynamic_cast<Widget*> (found);
        EXPECT_NE (typed, nullptr) << name;
        return *typed;
    }

    // Declared first and so destroyed last: the files outlive the processor that uses them.
    DataFolderEnvironment data;
    std::unique_ptr<Processor> processor;
    std::unique_ptr<Editor> editor;
};

TEST_F (EditorRenderTest, APreparedInstanceShowsItsPageAsTheLayoutSaysAtBothScales)
{
    // The order matters: parameters are set before the editor exists, so the fields checked below
    // must have read them on opening and not through a change message.
    processor->prepareToPlay (48000.0, 512);
    setParameter ("dry_wet", 80.0f);
    setParameter ("early_late", 20.0f);
    setParameter ("pre_delay", 35.0f);
    openEditor();

    // Loud input for a while, so the meters have something to show.
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    // 40 blocks of 512 are 20480 samples, a little over 0.4 s at 48000 Hz.
    for (int block = 0; block < 40; ++block)
    {
        // The buffer is filled again for every block because processBlock leaves its output in it.
        // The sine's phase counts on from block * 512, so no jump occurs where blocks meet.
        for (int i = 0; i < 512; ++i)
        {
            const auto s = 0.5f * std::sin (0.05f * static_cast<float> (block * 512 + i));
            buffer.setSample (0, i, s);
            buffer.setSample (1, i, s);
        }
        processor->processBlock (buffer, midi);
    }
    auto& leftInput = widget<fenvox::fenUI::Meter> ("leftInputMeter");
    // The level reaches the widget over the message loop, so it is waited for. An amplitude of 0.5
    // peaks at about -6 dB, well above the -20 asked for.
    ASSERT_TRUE (pumpUntil ([&] { return leftInput.getLevel() > -20.0f; })) << "the meters follow the engine";

    auto& page = editor->getMainComponent();
    EXPECT_FALSE (widget<juce::Component> ("dropDownMenu").getParentComponent() == nullptr);
    // The parameter's raw value is a float that serves as an index into reverbNames, so its range
    // is checked before it is used as one.
    const auto reverb = static_cast<std::size_t> (
        processor->getParameterTree().getRawParameterValue ("reverb")->load());
    ASSERT_LT (reverb, reverbNames().size());
    EXPECT_EQ (widget<juce::ComboBox> ("dropDownMenu").getText(), juce::String (reverbNames()[reverb]));
    EXPECT_EQ (widget<juce::Slider> ("preDelayValueField").getValue(), 35.0);
    EXPECT_EQ (widget<juce::Slider> ("dryWetValueField").getValue(), 80.0);
    EXPECT_NE (widget<juce::Label> ("rt60Label").getText(), "0.00s") << "the engine's reverb time reached the label";
    // The layout file marks these two labels as visible, as MainLayoutTest shows, so hiding them
    // is the editor's work.
    EXPECT_FALSE (widget<juce::Component> ("versionNumberLabel").isVisible());
    EXPECT_FALSE (widget<juce::Component> ("earlyLateLabel").isVisible());

    // The pad's cursor is where the two parameters put it.
    auto& pad = widget<fenvox::fenUI::TrianglePad> ("trianglePad");
    fenvox::fenUI::TrianglePad reference (true);
    reference.setBounds (pad.getBounds());
    // In the pad's own coordinates. The loop below adds (161, 52), the pad's origin in the layout,
    // before it scales the point.
    const auto cursor = pad.getCursorPosition();

    for (const float scale : { 1.0f, 2.0f })
    {
        SCOPED_TRACE (scale);
        // The scale goes into the name, giving editor-100.png and editor-200.png, so the second
        // pass does not replace the first picture.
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
        // One tenth of the bar must be lit: 380 of 3800 pixels at scale 1 and 1520 of 15200 at
        // scale 2.
        EXPECT_GT (brightPixels (image, bar), bar.getWidth() * bar.getHeight() / 10);

        // Value fields show their texts in their colour.
        EXPECT_GT (brightPixels (image, area ({ 67, 372, 50, 18 })), 10) << "pre-delay text";
        EXPECT_GT (brightPixels (image, area ({ 234, 383, 174, 17 })), 10) << "reverb menu text";

        // The pad cursor, bright, where the parameters put it.
        const auto c = at (161 + juce::roundToInt (cursor.x), 52 + juce::roundToInt (cursor.y));
        // One bright pixel within three of the expected centre is enough, which allows for the
        // rounding of the position and of the scaled point.
        EXPECT_GT (brightPixels (image, juce::Rectangle<int> (c.x - 3, c.y - 3, 7, 7)), 0) << "cursor";
    }
}

TEST_F (EditorRenderTest, AnUnsupportedSampleRateCoversThePageWithTheWarning)
{
    // A rate the engine does not accept. It is set before the editor opens, so the warning must
    // come from the state found and not only from a later change.
    processor->prepareToPlay (22050.0, 512);
    openEditor();
    auto& page = editor->getMainComponent();
    // Found by its type among the page's direct children. It has to be a child of the page to
    // cover it and to be scaled along with it.
    juce::Component* overlay = nullptr;
    for (auto* child : page.getChildren())
        if (dynamic_cast<WarningOverlayComponent*> (child) != nullptr)
            overlay = child;
    ASSERT_NE (overlay, nullptr);
    // JUCE draws children in index order, so the last one is in front. A component added after the
    // overlay would show through the warning.
    EXPECT_EQ (page.getIndexOfChildComponent (overlay), page.getNumChildComponents() - 1) << "in front of everything";
    // The overlay appears only after messages have run, so drawing the page before this wait could
    // show it without the warning.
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
        // The layout rectangle is scaled before rounding: 336 x 16 at (152, 39) becomes 672 x 32
        // at (304, 78).
        EXPECT_GT (brightPixels (image, (juce::Rectangle<float> (152, 39, 336, 16) * scale).toNearestInt()), 20)
            << "headline";
    }

    auto* headline = dynamic_cast<juce::Label*> (overlay->findChildWithID ("headlineLabel2"));
    ASSERT_NE (headline, nullptr);
    EXPECT_EQ (headline->getText(), "Something went wrong");
    auto* link = dynamic_cast<juce::Button*> (overlay->findChildWithID ("sampleratesLinkButton"));
    ASSERT_NE (link, nullptr);
    EXPECT_EQ (link->getButtonText(), NELLO_SAMPLE_RATES_URL_TEXT);

    // Both links lie in the gaps the text leaves for them, clear of its words: the sample-rate link
    // on the empty line below the words that announce it, the home-page link on the last line,
    // before its closing words, wide enough for its address.
    auto* text = dynamic_cast<juce::TextEditor*> (overlay->findChildWithID ("textField"));
    auto* home = dynamic_cast<juce::TextButton*> (overlay->findChildWithID ("fennickLinkButton"));
    ASSERT_NE (text, nullptr);
    ASSERT_NE (home, nullptr);
    // Gives the box around a phrase in the overlay's coordinates. getTextBounds answers relative
    // to the text field, so its position is added to make the box comparable with those of the
    // buttons beside it. A phrase that is not in the text gives a start of -1 and fails the check.
    const auto wordsOf = [text] (const juce::String& phrase) {
        const auto start = text->getText().indexOf (phrase);
        EXPECT_GE (start, 0) << phrase;
        return text->getTextBounds ({ start, start + phrase.length() }).getBounds() + text->getPosition();
    };
    const auto announce = wordsOf ("compatible impulse responses at:");
    const auto after = wordsOf ("Please make sure to use one");
    // Above and below are compared by the link's centre, so its box may be taller than the empty
    // line it stands on. The words that follow must still stay clear of the whole box.
    EXPECT_GT (link->getBounds().getCentreY(), announce.getBottom());
    EXPECT_LT (link->getBounds().getCentreY(), after.getY());
    EXPECT_FALSE (link->getBounds().intersects (after));
    for (const auto* phrase : { "please visit", "for more info." })
        EXPECT_FALSE (home->getBounds().intersects (wordsOf (phrase)))
            << phrase << " " << wordsOf (phrase).toString() << " / " << home->getBounds().toString();
    const auto closing = wordsOf ("for more info.");
    // One pixel of difference is allowed because both centres are whole numbers taken from boxes
    // of different heights.
    EXPECT_LE (std::abs (home->getBounds().getCentreY() - closing.getCentreY()), 1);
    EXPECT_LT (home->getRight(), closing.getX());
    EXPECT_GE (home->getX(), text->getX());
    const auto* homeLook = dynamic_cast<fenvox::fenUI::TextButtonLookAndFeel*> (&home->getLookAndFeel());
    ASSERT_NE (homeLook, nullptr);
    // Measured in the font the button is drawn with. A narrower button would shorten or squeeze
    // the address.
    EXPECT_GE (static_cast<float> (home->getWidth()), homeLook->getFont().getStringWidthFloat (home->getButtonText()));
}
} // namespace

namespace
{
TEST_F (EditorRenderTest, TheWindowKeepsTheCanvasRatioWithinItsLimitsAndOneScaledCorner)
{
    processor->prepareToPlay (48000.0, 512);
    openEditor();
    // JUCE's editor class can add a resize corner of its own. Counting the children shows there is
    // one in all, and the cast below shows that it is the scaled kind.
    int corners = 0;
    for (auto* child : editor->getChildren())
        corners += dynamic_cast<juce::ResizableCornerComponent*> (child) != nullptr ? 1 : 0;
    EXPECT_EQ (corners, 1);
    ASSERT_NE (dynamic_cast<ScaledResizableCorner*> (editor->resizableCorner.get()), nullptr);
    EXPECT_TRUE (editor->resizableCorner->isAlwaysOnTop());

    auto* constrainer = editor->getConstrainer();
    // The limits are half and twice the canvas: 320 x 228 and 1280 x 912. Both have the ratio 640
    // to 456, which they must, or the fixed ratio could not be kept at the ends.
    EXPECT_NEAR (constrainer->getFixedAspectRatio(), 640.0 / 456.0, 1e-6);
    EXPECT_EQ (constrainer->getMinimumWidth(), 320);
    EXPECT_EQ (constrainer->getMinimumHeight(), 228);
    EXPECT_EQ (constrainer->getMaximumWidth(), 1280);
    EXPECT_EQ (constrainer->getMaximumHeight(), 912);

    // Whatever display the test runs on, the window, the zoom, the corner and the stored scale agree.
    const auto scale = editor->getEditorScale().get();
    EXPECT_EQ (editor->getWidth(), juce::roundToInt (640 * scale));
    EXPECT_EQ (editor->getHeight(), juce::roundToInt (456 * scale));
    // The stored factor is compared with the width in whole pixels, not with scale itself, so it
    // has to describe the size the window really has.
    EXPECT_FLOAT_EQ (processor->getPropertySet().getScaleFactor().get(),
                     static_cast<float> (editor->getWidth()) / 640.0f);
    EXPECT_EQ (editor->getMainComponent().getBounds(), juce::Rectangle<int> (0, 0, 640, 456));
    // The page keeps its 640 x 456 bounds and grows only by its transform. Child positions
    // therefore stay in layout units at every window size.
    EXPECT_EQ (editor->getMainComponent().getTransform().mat00, scale);
    // The corner measures 10 canvas units, so at a scale of 1.5 it is 15 pixels square and ends at
    // the window's lower right edge.
    const auto c = juce::roundToInt (10.0f * scale);
    EXPECT_EQ (editor->resizableCorner->getBounds(),
               juce::Rectangle<int> (editor->getWidth() - c, editor->getHeight() - c, c, c));
}

TEST (MainLayoutTest, TheEmbeddedPagesHoldTheirComponentsInOrder)
{
    // This test has no fixture to start JUCE, which the factory's use of JUCE classes calls for.
    juce::ScopedJuceInitialiser_GUI gui;
    struct Row
    {
        const char* name;
        const char* type;
        juce::Rectangle<int> bounds;
    };
    // The order is part of what is checked, and index 15 is used below to reach earlyLateLabel. A
    // component added to the layout needs its row at the same place here.
    const Row main[] = {
        { "bottomToolbar", "Panel", { 0, 432, 640, 24 } },
        { "displayBackPanel", "Panel", { 0, 0, 640, 432 } },
        { "displayPanel", "Panel", { 18, 50, 604, 300 } },
        { "leftArrowButton", "LeftArrowButton", { 186, 383, 20, 17 } },
        { "rightArrowButton", "RightArrowButton", { 208, 383, 20, 17 } },
        { "preDelayLabel", "Label", { 52, 398, 80, 12 } },
        { "decayLabel", "Label", { 521, 398, 50, 12 } },
        { "inputLabel", "Label", { 67, 314, 50, 12 } },
        { "outputLabel", "Label", { 521, 314, 50, 12 } },
        { "leftInputMeter", "Meter", { 69, 80, 19, 200 } },
        { "rightInputMeter", "Meter", { 96, 80, 19, 200 } },
        { "leftOutputMeter", "Meter", { 524, 80, 19, 200 } },
        { "rightOutputMeter", "Meter", { 550, 80, 19, 200 } },
        { "inputLevelValueField", "ValueField", { 67, 288, 50, 18 } },
        { "outputLevelValueField", "ValueField", { 521, 288, 50, 18 } },
        { "earlyLateLabel", "Label", { 210, 322, 54, 12 } },
        { "dryWetLabel", "Label", { 376, 322, 80, 12 } },
        { "rt60Panel", "Panel", { 414, 382, 40, 19 } },
        { "rt60Label", "Label", { 414, 384, 40, 17 } },
        { "fennickPictureLogo", "FennickPictureLogo", { 12, 437, 9, 13 } },
        { "fennickTextLogo", "FennickTextLogo", { 26, 432, 64, 24 } },
        { "versionNumberLabel", "Label", { 14, 27, 100, 30 } },
        { "dropDownMenu", "DropDownMenu", { 234, 383, 174, 17 } },
        { "preDelayValueField", "ValueField", { 67, 372, 50, 18 } },
        { "decayValueField", "ValueField", { 521, 372, 50, 18 } },
        { "uiSizeDropDownMenu", "DropDownMenu", { 564, 438, 46, 12 } },
        { "trianglePad", "TrianglePadNello", { 161, 52, 316, 282 } },
        { "ostraneLogo", "OstraneNelloLogo", { 20, 18, 122, 16 } },
        { "earlyLateValueField", "ValueField", { 262, 319, 50, 18 } },
        { "dryWetValueField", "ValueField", { 328, 319, 50, 18 } },
        { "updateAvailableLabel", "Label", { 479, 18, 140, 16 } },
    };
    const auto layout = fenvox::fenUI::ComponentFactory().createComponentManager (
        std::string (fenvox::resources::Design_xml, static_cast<std::size_t> (fenvox::resources::Design_xmlSize)));
    EXPECT_EQ (layout->getCanvas().width, 640);
    EXPECT_EQ (layout->getCanvas().height, 456);
    EXPECT_EQ (layout->getCanvas().color, "FF000000");
    const auto& components = layout->getComponents();
    // The sizes must match before the loop, which uses one index for both lists.
    ASSERT_EQ (components.size(), std::size (main));
    for (std::size_t i = 0; i < components.size(); ++i)
    {
        EXPECT_EQ (components[i].name, main[i].name) << i;
        EXPECT_EQ (components[i].typeName, main[i].type) << main[i].name;
        EXPECT_EQ (components[i].bounds, main[i].bounds) << main[i].name;
        // Visibility as the layout file states it, before an editor has changed anything.
        EXPECT_EQ (components[i].isVisible, std::string (main[i].name) != "updateAvailableLabel") << main[i].name;
    }
    // The cast throws unless the stored set is exactly of this type, so it checks the type as well
    // as the text. The three escaped bytes are the UTF-8 form of a long dash.
    const auto& earlyLate = boost::any_cast<const fenvox::fenUI::LabelParameterSet&> (components[15].parameterSet);
    EXPECT_EQ (earlyLate.text, "EARLY/LATE \xE2\x80\x94");

    const auto warning = fenvox::fenUI::ComponentFactory().createComponentManager (
        std::string (fenvox::resources::WarningOverlayDesign_xml,
                     static_cast<std::size_t> (fenvox::resources::WarningOverlayDesign_xmlSize)));
    // The first pair of digits is the alpha: d9 is 217 of 255, about 85 %, so the page stays
    // faintly visible behind the warning.
    EXPECT_EQ (warning->getCanvas().color, "d9101012");
    ASSERT_EQ (warning->getComponents().size(), 5u);
    const auto& text = boost::any_cast<const fenvox::fenUI::TextFieldParameterSet&> (
        warning->getComponents()[2].parameterSet);
    const auto lines = juce::StringArray::fromLines (juce::String::fromUTF8 (text.text.c_str()));
    ASSERT_EQ (lines.size(), 14);
    EXPECT_EQ (
        lines[8],
        "2.  A buffer size that is not a power of 2 was used in the context of this plugin. Please make sure to use "
        "one of the supported buffer sizes (64, 128, 256, 512, 1024, 2048...) to solve the problem.");
    // The space at the end of this line and the 42 at the start of the next belong to the layout:
    // they hold open the gap in which the home-page link stands. Trimming them would move "for
    // more info." under the button.
    EXPECT_EQ (lines[12], "If this tip wasn't helpful or if you have additional questions, please visit ");
    EXPECT_EQ (lines[13], juce::String::repeatedString (" ", 42) + "for more info.");
}
} // namespace

namespace
{
/** The window a plug-in wrapper puts around the editor: it lays the editor out to its own size and,
    as JUCE's VST3 wrapper does, ignores the editor's size changes while it is doing so; any other
    change of the editor's size resizes the host's window to it. */
struct WrapperWindow final : juce::Component
{
    void resized() override
    {
        // Also runs before an editor has been added, when there is no child to lay out.
        if (auto* editor = getNumChildComponents() > 0 ? getChildComponent (0) : nullptr)
        {
            // The flag is up for the whole of setBounds, so a size that the editor corrects within
            // that call is not passed on. The setter puts the old value back on leaving.
            const juce::ScopedValueSetter<bool> laying (layingOut, true);
            editor->setBounds (getLocalBounds());
        }
    }

    void childBoundsChanged (juce::Component* child) override
    {
        // The new size leads back into resized, which gives the editor the size it already has, so
        // the exchange ends there.
        if (! layingOut)
            setSize (child->getWidth(), child->getHeight());
    }

    bool layingOut = false;
};

TEST_F (EditorRenderTest, AHostsResizeThatTheEditorCorrectsReachesTheHostsWindow)
{
    processor->prepareToPlay (48000.0, 512);
    openEditor();
    WrapperWindow window;
    // Sized before the editor is added, so both start out equal and the only mismatch is the one
    // made below.
    window.setSize (editor->getWidth(), editor->getHeight());
    window.addAndMakeVisible (*editor);

    // A host that sets the size without asking the editor's constraints first: the editor keeps
    // the width and takes the page's height for it, and the host's window must follow.
    window.setSize (1000, 600);
    // 1000 * 456 / 640 is 712.5, and the editor takes 713 rows. The 600 asked for is dropped
    // because the width decides.
    EXPECT_EQ (editor->getBounds(), juce::Rectangle<int> (0, 0, 1000, 713));
    // The correction happened while the window was laying out and was ignored, so the editor has
    // to announce its size again later. That is why the message loop is pumped here.
    EXPECT_TRUE (pumpUntil ([&] { return window.getHeight() == 713; })) << window.getBounds().toString();
    EXPECT_EQ (window.getWidth(), 1000);
    // The fixture owns the editor and the window only shows it, so it is taken out before the
    // window goes.
    window.removeChildComponent (editor.get());
}

TEST_F (EditorRenderTest, ATypedValueReachesItsParameterWholeOrNotAtAll)
{
    openEditor();
    // before is set ahead of each row, and where the text is refused after repeats it.
    struct Row
    {
        const char* field;
        const char* id;
        float before;
        std::string typed; // UTF-8
        float after;
    };
    // A refused text leaves the value alone: the empty one, "20ms" with its unit, and 1e999, which
    // is too large for a double. A finite number beyond the range goes to the nearer end, as 150
    // to 100. Both dashes count as a minus sign.
    const std::vector<Row> rows {
        { "earlyLateValueField", "early_late", 50.0f, "", 50.0f },
        { "decayValueField", "decay", 100.0f, "", 100.0f },
        { "outputLevelValueField", "output_level", 0.0f, u8"\u221220", -20.0f }, // the minus sign
        { "inputLevelValueField", "input_level", 0.0f, u8"\u20136", -6.0f },     // the en dash
        { "outputLevelValueField", "output_level", 0.0f, "1e999", 0.0f },
        { "preDelayValueField", "pre_delay", 10.0f, "20ms", 10.0f },
        { "dryWetValueField", "dry_wet", 50.0f, "75", 75.0f },
        { "dryWetValueField", "dry_wet", 50.0f, "150", 100.0f }, // a number beyond the range: its end
        { "decayValueField", "decay", 100.0f, "20", 50.0f },
    };
    juce::Component focusStandIn;
    for (const auto& row : rows)
    {
        // Several rows use the same field, so each starts from its own value and not from what the
        // row before it left.
        setParameter (row.id, row.before);
        auto& field = widget<juce::Slider> (row.field);
        // A double click is what opens the field for typing; the text editor looked up below
        // exists only from then on.
        field.mouseDoubleClick (widget_test::mouseEventAt (field, { 3.0f, 3.0f }));
        // Off screen the text editor has no keyboard focus, and a label takes each change as
        // confirmed unless a modal component stands in front of it.
        focusStandIn.enterModalState (false);
        auto* label = dynamic_cast<juce::Label*> (field.getChildComponent (0));
        ASSERT_NE (label, nullptr);
        auto* textEditor = label->getCurrentTextEditor();
        ASSERT_NE (textEditor, nullptr) << row.field;
        // The old text is cleared without a notification. insertTextAtCaret then takes the way
        // that typed characters take, through any input filter the field has.
        textEditor->setText ({}, false);
        textEditor->insertTextAtCaret (juce::String::fromUTF8 (row.typed.c_str(), static_cast<int> (row.typed.size())));
        textEditor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        EXPECT_TRUE (pumpUntil ([&] { return label->getCurrentTextEditor() == nullptr; })) << row.field;
        // Ended in every row, so the next field is opened with no modal component in front.
        focusStandIn.exitModalState (0);

        const auto value = processor->getParameterTree().getRawParameterValue (row.id)->load();
        EXPECT_NEAR (value, row.after, 1e-4) << row.field << " \"" << row.typed << '"';
        // The field must show the value in its usual form again, after a refusal too, so no
        // rejected text stays in view.
        EXPECT_EQ (label->getText(), field.getTextFromValue (row.after)) << row.field << " \"" << row.typed << '"';
    }
}
} // namespace
