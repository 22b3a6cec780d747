#pragma once

#include "tests/ui/widgets/WidgetTestKit.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace juce
{
// The platform's message pump (juce_events); the build permits no modal loops, so tests that need
// posted messages delivered call it directly.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

namespace fenvox::fenUI::test
{
/** A fixture base that keeps JUCE's GUI side (message manager, desktop) alive for its tests. */
class GuiTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI gui;
};

/** Delivers every message posted so far. */
inline void deliverPostedMessages()
{
    for (int i = 0; i < 100 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
}

using widget_test::render;

/** An image of w x h drawn by paint, at the given scale. */
inline juce::Image renderWith (int w, int h, const std::function<void (juce::Graphics&)>& paint, float scale = 1.0f)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt (static_cast<float> (w) * scale),
                       juce::roundToInt (static_cast<float> (h) * scale), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    paint (g);
    return image;
}

/** Whether two colours differ by at most tolerance in each channel, alpha included. */
inline bool near (juce::Colour a, juce::Colour b, int tolerance = 3)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance
           && std::abs (a.getBlue() - b.getBlue()) <= tolerance && std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
}

/** How many pixels in the area are within tolerance of the colour. */
inline int countNear (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour, int tolerance = 3)
{
    int count = 0;
    area = area.getIntersection (image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += near (image.getPixelAt (x, y), colour, tolerance) ? 1 : 0;
    return count;
}

/** How many pixels in the area are not fully transparent. */
inline int countPainted (const juce::Image& image, juce::Rectangle<int> area)
{
    int count = 0;
    area = area.getIntersection (image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
    return count;
}

/** A mouse event at position on component, as the main mouse source would deliver it. */
inline juce::MouseEvent mouseEvent (juce::Component& component,
                                    juce::Point<float> position,
                                    juce::ModifierKeys modifiers = juce::ModifierKeys::leftButtonModifier,
                                    int clicks = 1,
                                    juce::Point<float> downPosition = {},
                                    bool dragged = false)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, modifiers,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &component, &component, now,
                             dragged ? downPosition : position, now, clicks, dragged);
}

/** The component's first child label: a slider's text box, a combo box's header text. */
inline juce::Label* getTextBoxOf (juce::Component& component)
{
    for (auto* child : component.getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            return label;
    return nullptr;
}

/** A sheet of labelled cells for looking at widgets by eye; saved as PNG into the build folder. */
class ContactSheet
{
public:
    void add (const std::string& caption, const juce::Image& image) { cells.push_back ({ caption, image }); }

    /** Writes the sheet to <build folder>/<fileName> and returns the file. */
    juce::File save (const std::string& fileName, int columns = 4) const;

private:
    struct Cell
    {
        std::string caption;
        juce::Image image;
    };
    std::vector<Cell> cells;
};

inline juce::File ContactSheet::save (const std::string& fileName, int columns) const
{
    int cellW = 120;
    int cellH = 40;
    for (const auto& cell : cells)
    {
        cellW = std::max (cellW, cell.image.getWidth() + 16);
        cellH = std::max (cellH, cell.image.getHeight() + 30);
    }
    const int rows = (static_cast<int> (cells.size()) + columns - 1) / columns;
    juce::Image sheet (juce::Image::RGB, columns * cellW, std::max (rows, 1) * cellH, true, juce::SoftwareImageType());
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour { 0xFF26282C });
    g.setFont (13.0f);
    for (size_t i = 0; i < cells.size(); ++i)
    {
        const int x = static_cast<int> (i % static_cast<size_t> (columns)) * cellW;
        const int y = static_cast<int> (i / static_cast<size_t> (columns)) * cellH;
        g.setColour (juce::Colour { 0xFF101011 });
        g.fillRect (x + 4, y + 4, cellW - 8, cellH - 26);
        g.drawImageAt (cells[i].image, x + 8, y + 8);
        g.setColour (juce::Colours::lightgrey);
        g.drawText (cells[i].caption, x + 4, y + cellH - 20, cellW - 8, 16, juce::Justification::centredLeft, true);
    }
    // The test binary lives in <build folder>/tests.
    const auto folder =
        juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory().getParentDirectory();
    auto file = folder.getChildFile (fileName);
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat png;
    EXPECT_TRUE (out.openedOk() && png.writeImageToStream (sheet, out)) << file.getFullPathName();
    return file;
}
} // namespace fenvox::fenUI::test
