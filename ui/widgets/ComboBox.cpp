/*
 * Draws a combo box whose layout scales with its height. Painting the closed box is the step that
 * measures: drawComboBox stores the button square, text gap, inset and corner size, and the text
 * placement and pop-up drawing read those stored values. Until the first paint they are zero, so
 * the pop-up's layout relies on the box having been drawn. The widget owns its look-and-feel,
 * installs it in the constructor and detaches it in the destructor.
 */
#include "ui/widgets/ComboBox.h"

#include <NelloResources.h>

#include <algorithm>

namespace fenvox::fenUI
{
namespace
{
    class ComboBoxLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        explicit ComboBoxLookAndFeel (const juce::Font& f)
            : font (f),
              tick (juce::Drawable::createFromImageData (resources::comboBoxTick_svg, resources::comboBoxTick_svgSize))
        {
            setColour (juce::PopupMenu::backgroundColourId, juce::Colour { 0xDC000000 });
            setColour (juce::PopupMenu::highlightedBackgroundColourId, juce::Colour { 0x643898A0 });
            setColour (juce::ComboBox::textColourId, juce::Colour { 0xFF51E8D8 });
            setColour (juce::ComboBox::outlineColourId, juce::Colour { 0xFF19F0E6 });
        }

        void
        drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox& box) override
        {
            const auto h = static_cast<float> (height);
            // With a height of 20 the square is 20 by 20, the gap 3, the inset 2 and the corner
            // size 4.
            buttonSquare = { 0.0f, 0.0f, h, h };
            textGap = 0.15f * h;
            inset = 0.1f * h;
            cornerSize = 0.2f * h;
            // JUCE's resized() calls positionComboBoxText, which needs the values just stored.
            // Without this call the label would keep bounds computed from the previous
            // measurements, which are zero before the first paint.
            box.resized();

            const auto background = findColour (juce::PopupMenu::backgroundColourId);
            g.setColour (background.withAlpha (0.6f));
            // The text field starts at 1.15 h, the square plus its gap, so at height 20 it begins
            // at x = 23 and the strip from 20 to 23 stays unpainted. The max keeps the width from
            // going negative in a narrow box.
            g.fillRect (
                juce::Rectangle<float> (1.15f * h, 0.0f, std::max (static_cast<float> (width) - 1.15f * h, 0.0f), h));
            g.setColour (background.withAlpha (0.2f));
            g.fillRect (buttonSquare);
            if (tick != nullptr)
                tick->drawWithin (g, { 0.25f * h, 0.25f * h, 0.5f * h, 0.5f * h }, juce::RectanglePlacement::centred,
                                  box.isEnabled() ? 1.0f : 0.5f);
        }

        juce::Font getComboBoxFont (juce::ComboBox&) override { return font; }
        juce::Font getPopupMenuFont() override { return font; }

        void positionComboBoxText (juce::ComboBox& box, juce::Label& label) override
        {
            const auto g = static_cast<int> (buttonSquare.getWidth() + textGap);
            const auto h = static_cast<int> (buttonSquare.getHeight());
            label.setBounds (g, 0, std::max (box.getWidth() - g, 0), h);
            label.setJustificationType (juce::Justification::centredLeft);
            label.setFont (getComboBoxFont (box).withPointHeight (static_cast<float> (h)));
        }

        juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label) override
        {
            return juce::LookAndFeel_V4::getOptionsForComboBoxPopupMenu (box, label)
                .withPreferredPopupDirection (juce::PopupMenu::Options::PopupDirection::upwards);
        }

        void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override
        {
            // A stroke is centred on its path, so the rectangle is pulled in by half the stroke
            // width on each side to keep the whole outline inside the window.
            const juce::Rectangle<float> r { inset / 2.0f, inset / 2.0f,
                                             std::max (static_cast<float> (width) - inset, 0.0f),
                                             std::max (static_cast<float> (height) - inset, 0.0f) };
            g.setColour (findColour (juce::PopupMenu::backgroundColourId));
            g.fillRoundedRectangle (r, cornerSize);
            g.setColour (findColour (juce::ComboBox::outlineColourId));
            g.drawRoundedRectangle (r, cornerSize, inset);
        }

        void drawPopupMenuItem (juce::Graphics& g,
                                const juce::Rectangle<int>& area,
                                bool,
                                bool isActive,
                                bool isHighlighted,
                                bool isTicked,
                                bool,
                                const juce::String& text,
                                const juce::String&,
                                const juce::Drawable*,
                                const juce::Colour*) override
        {
            const auto i = static_cast<int> (inset);
            // For an inset of 2, a gap of 23 and an area 120 wide and 24 high at the origin, the
            // fill is 95 by 20 at (23, 2), and the text starts at x = 29 with a width of 87. The
            // max calls stop a small area from producing a negative size.
            const auto gap = static_cast<int> (buttonSquare.getWidth() + textGap);
            const auto left = area.getX() + gap;
            const auto fillWidth = std::max (0, std::max (0, std::max (area.getWidth(), 0) - gap) - i);
            const auto fillHeight = std::max (0, area.getHeight() - 2 * i);
            g.setColour (isHighlighted ? findColour (juce::PopupMenu::highlightedBackgroundColourId)
                                       : findColour (juce::PopupMenu::backgroundColourId).withAlpha (0.2f));
            g.fillRect (left, area.getY() + i, fillWidth, fillHeight);

            auto colour = findColour (juce::ComboBox::textColourId);
            if (! isActive)
                colour = colour.withMultipliedAlpha (0.3f);
            if (isTicked && tick != nullptr)
            {
                const auto s = buttonSquare.getHeight();
                tick->drawWithin (g, { 0.25f * s, 0.25f * s, 0.5f * s, 0.5f * s }, juce::RectanglePlacement::centred,
                                  1.0f);
            }
            g.setColour (colour);
            g.setFont (font.withPointHeight (static_cast<float> (fillHeight)));
            g.drawFittedText (text, left + i + 4, area.getY() + i, std::max (0, std::max (0, fillWidth - 2 * i) - 4),
                              fillHeight, juce::Justification::centredLeft, 1, 0.0f);
        }

    private:
        juce::Font font;
        // Null when the SVG data cannot be turned into a drawable, hence the checks before
        // drawing.
        std::unique_ptr<juce::Drawable> tick;
        juce::Rectangle<float> buttonSquare;
        float textGap = 0.0f;
        float inset = 0.0f;
        float cornerSize = 0.0f;
    };
} // namespace

ComboBox::ComboBox (const std::string& widgetName, const juce::Font& font)
    : juce::ComboBox (widgetName), ownedLookAndFeel (std::make_unique<ComboBoxLookAndFeel> (font))
{
    setWantsKeyboardFocus (false);
    setLookAndFeel (ownedLookAndFeel.get());
}

ComboBox::~ComboBox()
{
    // The member is destroyed before the juce::ComboBox base, so the base has to let go of the
    // look-and-feel here, while it still exists.
    setLookAndFeel (nullptr);
}
} // namespace fenvox::fenUI
