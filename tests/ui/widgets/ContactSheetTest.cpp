/*
 * Draws the pads, panels, meters, buttons, toggles and logos in various states onto one large
 * picture and saves it as a PNG in the build folder for viewing. Sheet keeps a running position:
 * heading() starts a new row, cell() renders a widget at once and moves right, and newRow() moves
 * down by the height of the row. Because a cell copies pixels immediately, one widget can be
 * changed and drawn again, and short-lived widgets are enough. The test itself asserts that the
 * file could be opened and written and has a plausible size.
 */
#include "ui/FontRegistry.h"
#include "ui/widgets/DimmerComponent.h"
#include "ui/widgets/DrawableButton.h"
#include "ui/widgets/FilterIcon.h"
#include "ui/widgets/Logo.h"
#include "ui/widgets/Meter.h"
#include "ui/widgets/Panel.h"
#include "ui/widgets/PictureButtonLookAndFeels.h"
#include "ui/widgets/ResizableCorner.h"
#include "ui/widgets/TextToggle.h"
#include "ui/widgets/ToggleButton.h"
#include "ui/widgets/ToggleLookAndFeels.h"
#include "ui/widgets/TrianglePad.h"

#include "WidgetTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
using namespace fenvox::fenUI;

/** Lays out widgets in rows on a dark sheet, each drawn at 100 % and 200 % with a caption. */
class Sheet
{
public:
    // The graphics context draws into the image, so the image must be initialised first. Members
    // are initialised in the order of their declaration, which is why image stands before g in the
    // class.
    Sheet() : image (juce::Image::ARGB, 1500, 1640, true, juce::SoftwareImageType()), g (image)
    {
        g.fillAll (juce::Colour (0xFF0B0C0E));
    }

    void heading (const juce::String& text)
    {
        newRow();
        g.setColour (juce::Colour (0xFF00DAD1));
        g.setFont (getHeeboMediumTypeface().withPointHeight (13.0f));
        g.drawText (text, 12, y, 800, 18, juce::Justification::centredLeft);
        // 18 pixels for the text line and 4 of space before the cells.
        y += 22;
    }

    /** Draws the widget at both scales side by side, on a backing of the editor's dark colour. */
    void cell (juce::Component& widget, const juce::String& caption, bool bothScales = true)
    {
        const auto one = widget_test::render (widget, 1.0f);
        const auto two = bothScales ? widget_test::render (widget, 2.0f) : juce::Image();
        // With pictures 150 and 300 pixels wide and 90 and 180 high, the cell is 150 + 300 + 6 =
        // 456 wide and 180 high. Without the second scale the null image is left out of both sums.
        const auto width = one.getWidth() + (bothScales ? two.getWidth() + 6 : 0);
        const auto height = std::max (one.getHeight(), bothScales ? two.getHeight() : 0);
        // Leaves a caption enough room beside a tiny widget: a 10 pixel check box needs 10 + 20 +
        // 6 = 36, but its cell is 70 wide.
        const auto cellWidth = std::max (width, 70);
        // Wraps before drawing when the cell would pass x = 1488 on the 1500 wide sheet. A cell
        // that is wider than a whole row is still drawn, cut off at the edge.
        if (x + cellWidth > image.getWidth() - 12)
            newRow();

        g.setColour (juce::Colour (0xFF15171B));
        g.fillRect (x - 3, y - 3, width + 6, height + 6);
        g.drawImageAt (one, x, y);
        if (bothScales)
            g.drawImageAt (two, x + one.getWidth() + 6, y);
        g.setColour (juce::Colour (0xFF9AA1A8));
        g.setFont (getHeeboRegularTypeface().withPointHeight (10.0f));
        g.drawText (caption, x - 3, y + height + 4, cellWidth + 6, 14, juce::Justification::centredLeft, true);
        x += cellWidth + 16;
        // The tallest cell decides the row height. The 24 covers the gap of 4, the caption of 14
        // and 6 pixels below it.
        rowHeight = std::max (rowHeight, height + 24);
    }

    void newRow()
    {
        // A row without cells takes no height, so newRow() followed by heading(), which calls it
        // again, adds no second gap.
        if (rowHeight > 0)
            y += rowHeight + 6;
        x = 15;
        rowHeight = 0;
    }

    juce::Image image;

private:
    juce::Graphics g;
    int x = 15, y = 10, rowHeight = 0;
};

// Draws normal, hover and pressed, once for a plain button and for both off and on if toggles is
// set: three or six cells. The widget is left in the normal state and switched off.
template <typename Widget>
void states (Sheet& sheet, Widget& widget, const juce::String& name, bool toggles)
{
    const struct
    {
        juce::Button::ButtonState state;
        const char* label;
    } interactions[] = { { juce::Button::buttonNormal, "" },
                         { juce::Button::buttonOver, " hover" },
                         { juce::Button::buttonDown, " pressed" } };
    for (int on = 0; on <= (toggles ? 1 : 0); ++on)
        for (const auto& i : interactions)
        {
            // Sets the state without notification, so drawing the sheet triggers no click or state
            // callbacks.
            widget.setToggleState (on == 1, juce::dontSendNotification);
            widget.setState (i.state);
            sheet.cell (widget, name + (toggles ? (on == 1 ? " on" : " off") : "") + i.label);
        }
    widget.setState (juce::Button::buttonNormal);
    widget.setToggleState (false, juce::dontSendNotification);
}

// The look is chosen by the template argument. The button can be a local variable because states()
// has rendered it before it goes out of scope.
template <typename LookAndFeel>
void pictureButton (Sheet& sheet, const juce::String& name, int w, int h)
{
    internal::DrawableButton<LookAndFeel> button;
    button.setSize (w, h);
    states (sheet, button, name, false);
}

// The toggle takes ownership of its look-and-feel. The toggle itself is returned, not drawn here,
// because callers switch it on or disable it between cells.
template <typename LookAndFeel>
std::unique_ptr<internal::TextToggle<LookAndFeel>>
textToggle (const juce::String& on, const juce::String& off, int w, int h)
{
    auto toggle = std::make_unique<internal::TextToggle<LookAndFeel>> (
        std::make_unique<LookAndFeel> (on, off, getHeeboMediumTypeface().withPointHeight (12.0f)));
    toggle->setSize (w, h);
    return toggle;
}

/** The main layout's display panel: a radial gradient from deep violet to black. */
PanelParameterSet displayPanel()
{
    PanelParameterSet set;
    set.color1 = juce::Colour (0xFF281E66);
    set.color2 = juce::Colour (0xFF000000);
    set.gradientType = 1;
    return set;
}

class ContactSheet : public widget_test::WidgetTest
{
};

// The sections follow the sheet from top to bottom. Each has its own block, so its widgets are
// gone before the next one starts.
TEST_F (ContactSheet, DrawsThePadMeterPanelAndPictureWidgetsInTheirStates)
{
    Sheet sheet;

    sheet.heading ("Triangle pads, panels, dimmer");
    {
        TrianglePad plain (false);
        plain.setSize (228, 204);
        plain.setCursorPosition ({ 0.3f, 0.4f });
        // Large pads are drawn at one scale. At both, the 316 x 282 pad below would take a cell
        // 954 pixels wide and 564 high.
        sheet.cell (plain, "TrianglePad 228 x 204, cursor (0.3, 0.4)", false);

        // The main layout's pad over its radial display panel.
        Panel backing (displayPanel());
        backing.setSize (316, 282);
        TrianglePad nello (true);
        // Takes the panel's bounds, so the panel must have its size by now.
        nello.setBounds (backing.getLocalBounds());
        nello.setCursorPosition ({ -0.5f, 0.6f });
        // Adding a child does not hand over ownership. The pad is declared after the panel and is
        // therefore destroyed first, while its parent still exists. The dimmer below relies on the
        // same order.
        backing.addAndMakeVisible (nello);
        sheet.cell (backing, "TrianglePadNello 316 x 282 on the display panel, cursor (-0.5, 0.6)", false);

        TrianglePad small (true);
        small.setSize (228, 204);
        small.setCursorPosition ({ 0.0f, 0.0f });
        sheet.cell (small, "TrianglePadNello 228 x 204, (0, 0)", false);
    }
    sheet.newRow();
    {
        Panel linear { PanelParameterSet() };
        linear.setSize (150, 90);
        sheet.cell (linear, "Panel linear");
        Panel radial (displayPanel());
        radial.setSize (150, 90);
        sheet.cell (radial, "Panel radial");
        Panel under { PanelParameterSet() };
        under.setSize (100, 60);
        DimmerComponent dimmer;
        // Leaves a margin of 20 pixels at the sides and 10 above and below, so dimmed and undimmed
        // parts of the panel can be compared in one cell.
        dimmer.setBounds (20, 10, 60, 40);
        under.addAndMakeVisible (dimmer);
        sheet.cell (under, "Dimmer over a panel");
    }

    sheet.heading ("Meters, 19 x 200, range -60 ... 0");
    {
        const struct
        {
            float level, peak;
            bool clipping;
            const char* caption;
        } meters[] = { { -60.0f, -60.0f, false, "silent" }, { -58.0f, -50.0f, false, "-58" },
                       { -40.0f, -30.0f, false, "-40" },    { -20.0f, -12.0f, false, "-20" },
                       { -6.0f, -1.0f, false, "-6" },       { 0.0f, 2.0f, true, "clip" } };
        for (const auto& m : meters)
        {
            Meter meter ({});
            meter.setSize (19, 200);
            meter.setBackLevel (0.0f);
            meter.setRange (-60.0f, 0.0f);
            meter.setLevel (m.level);
            meter.setIndicatorLevel (m.peak);
            // The clipping flag has no effect on the meter other than this colour, which the
            // caller picks.
            meter.setIndicatorColour (m.clipping ? juce::Colour (0xFFF51804) : juce::Colour (0xFF00FFFE));
            sheet.cell (meter, m.caption);
        }
    }

    sheet.heading ("Picture buttons (default sizes, and 30 x 30 cog and cross)");
    pictureButton<internal::CogButtonLookAndFeel> (sheet, "Cog", 30, 30);
    pictureButton<internal::CrossButtonLookAndFeel> (sheet, "Cross", 30, 30);
    pictureButton<internal::MusicNoteButtonLookAndFeel> (sheet, "Note", 12, 12);
    pictureButton<internal::LeftArrowButtonLookAndFeel> (sheet, "Left", 14, 12);
    pictureButton<internal::RightArrowButtonLookAndFeel> (sheet, "Right", 14, 12);
    pictureButton<internal::IconLinkButtonLookAndFeel> (sheet, "Link", 12, 12);

    sheet.heading ("Toggles");
    {
        internal::ToggleButton<internal::CheckBoxLookAndFeel> check;
        check.setSize (10, 10);
        sheet.cell (check, "CheckBox off");
        check.setToggleState (true, juce::dontSendNotification);
        sheet.cell (check, "CheckBox on");
        // The same widget at double size, still switched on, to show how the mark scales with its
        // bounds.
        check.setSize (20, 20);
        sheet.cell (check, "CheckBox on 20");

        internal::ToggleButton<internal::DisclosureTriangleLookAndFeel> disclosure;
        disclosure.setSize (7, 6);
        states (sheet, disclosure, "Disclosure", true);

        internal::ToggleButton<internal::PowerButtonLookAndFeel> power;
        power.setSize (28, 20);
        states (sheet, power, "Power", true);
    }
    sheet.newRow();
    {
        auto plainToggle = textToggle<internal::TextToggleLookAndFeel> ("ON", "OFF", 80, 40);
        sheet.cell (*plainToggle, "TextToggle off");
        plainToggle->setToggleState (true, juce::dontSendNotification);
        sheet.cell (*plainToggle, "TextToggle on");
        plainToggle->setEnabled (false);
        sheet.cell (*plainToggle, "TextToggle on, disabled");
        auto longToggle = textToggle<internal::TextToggleLookAndFeel> ("A TEXT TOO LONG TO FIT", "OFF", 80, 40);
        // The long text is the one for the on state, so the toggle is switched on before it is
        // drawn. The outlined toggle below does the same.
        longToggle->setToggleState (true, juce::dontSendNotification);
        sheet.cell (*longToggle, "TextToggle, long text");

        auto outlined = textToggle<internal::OutlineTextButtonLookAndFeel> ("ON", "OFF", 46, 20);
        states (sheet, *outlined, "Outlined", true);
        auto longOutlined = textToggle<internal::OutlineTextButtonLookAndFeel> ("OVERSIZED", "OFF", 46, 20);
        longOutlined->setToggleState (true, juce::dontSendNotification);
        sheet.cell (*longOutlined, "Outlined, long text");

        // Both states have the same text, so a difference between the two cells comes from the
        // look alone.
        auto visualizer = textToggle<internal::VisualizerToggleLookAndFeel> ("VISUAL", "VISUAL", 75, 20);
        sheet.cell (*visualizer, "Visualizer off");
        visualizer->setToggleState (true, juce::dontSendNotification);
        sheet.cell (*visualizer, "Visualizer on");
    }

    sheet.heading ("Logos, filter icons, resize corner");
    {
        // Owns the widgets for the length of this block. Each is sized and drawn in table order.
        const struct
        {
            std::unique_ptr<juce::Component> widget;
            int width, height;
            const char* caption;
        } marks[] = {
            { std::make_unique<FennickPictureLogo>(), 9, 13, "FennickPictureLogo 9 x 13" },
            { std::make_unique<FennickTextLogo>(), 60, 24, "FennickTextLogo" },
            { std::make_unique<OstraneLogo>(), 76, 24, "OstraneLogo" },
            { std::make_unique<OstraneNelloLogo>(), 122, 16, "OstraneNelloLogo" },
            { std::make_unique<TaviLogo>(), 69, 24, "TaviLogo" },
            { std::make_unique<LowShelfFilterIcon>(), 12, 6, "Low shelf" },
            { std::make_unique<BellFilterIcon>(), 12, 6, "Bell" },
            { std::make_unique<HighShelfFilterIcon>(), 12, 6, "High shelf" },
        };
        for (const auto& m : marks)
        {
            m.widget->setSize (m.width, m.height);
            sheet.cell (*m.widget, m.caption);
        }
        // Declared before the corner that is given its address, so it is destroyed after it.
        juce::Component target;
        ResizableCorner corner (&target, nullptr);
        for (const auto size : { 10, 20 })
        {
            corner.setSize (size, size);
            sheet.cell (corner, "Corner " + juce::String (size));
        }
    }

    const auto file = widget_test::buildFolder().getChildFile ("ui-contact-sheet-pictures.png");
    // A FileOutputStream opened on an existing file continues at its end. Without the deletion a
    // second run would append a new picture behind the old one.
    file.deleteFile();
    juce::PNGImageFormat png;
    {
        // The inner block closes the stream, so the buffered bytes are on disk before the size is
        // read below.
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        ASSERT_TRUE (png.writeImageToStream (sheet.image, out));
    }
    EXPECT_GT (file.getSize(), 10000);
}
} // namespace
