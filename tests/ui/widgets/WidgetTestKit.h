#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

namespace widget_test
{
/** Widgets need the framework's GUI side, though never a display. */
class WidgetTest : public ::testing::Test
{
protected:
    juce::ScopedJuceInitialiser_GUI juceInitialiser;
};

/** The component with its children, drawn by the software renderer onto a transparent image at
    the given scale. */
inline juce::Image render (juce::Component& component, float scale = 1.0f)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt (static_cast<float> (component.getWidth()) * scale),
                       juce::roundToInt (static_cast<float> (component.getHeight()) * scale), true,
                       juce::SoftwareImageType());
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    component.paintEntireComponent (g, true);
    return image;
}

/** A mouse event at a position in the component's own coordinates, as the framework would send
    it to that component. */
inline juce::MouseEvent
mouseEventAt (juce::Component& component, juce::Point<float> position, juce::ModifierKeys modifiers = {})
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, modifiers,
                             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY, &component, &component, now, position, now, 1,
                             false);
}

/** True when the colours agree within tolerance on each of the three colour channels, and the
    pixel is not (nearly) transparent. */
inline bool colourNear (juce::Colour actual, juce::Colour expected, int tolerance = 12)
{
    return actual.getAlpha() > 24 && std::abs (actual.getRed() - expected.getRed()) <= tolerance
           && std::abs (actual.getGreen() - expected.getGreen()) <= tolerance
           && std::abs (actual.getBlue() - expected.getBlue()) <= tolerance;
}

inline ::testing::AssertionResult
pixelIs (const juce::Image& image, int x, int y, juce::Colour expected, int tolerance = 12)
{
    const auto actual = image.getPixelAt (x, y);
    if (colourNear (actual, expected, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << actual.toDisplayString (true)
                                         << ", expected " << expected.toDisplayString (false);
}

/** The mean colour of the pixels that pass the filter; transparent black when none does. */
inline juce::Colour
meanColour (const juce::Image& image, juce::Rectangle<int> area, const std::function<bool (juce::Colour)>& include)
{
    double r = 0, g = 0, b = 0;
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (const auto c = image.getPixelAt (x, y); include (c))
            {
                r += c.getRed();
                g += c.getGreen();
                b += c.getBlue();
                ++count;
            }
    if (count == 0)
        return {};
    return juce::Colour (static_cast<juce::uint8> (r / count + 0.5), static_cast<juce::uint8> (g / count + 0.5),
                         static_cast<juce::uint8> (b / count + 0.5));
}

inline bool isOpaque (juce::Colour c)
{
    return c.getAlpha() >= 250;
}

inline int countPixels (const juce::Image& image, const std::function<bool (juce::Colour)>& include)
{
    int count = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            count += include (image.getPixelAt (x, y)) ? 1 : 0;
    return count;
}

/** The build folder of this flavour (the test binary lives in its tests/ folder). */
inline juce::File buildFolder()
{
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory().getParentDirectory();
}
} // namespace widget_test
