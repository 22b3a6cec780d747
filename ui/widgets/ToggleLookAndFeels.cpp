/*
 * Paints a check box, a disclosure triangle and a power button, using pictures that each
 * look-and-feel builds once in its constructor and keeps. The toggle state chooses what is drawn;
 * the triangle and the power button also react to press and hover, with press winning. The check
 * box does its drawing in the framework's tick-box hook, so a component that asks this
 * look-and-feel for a tick box gets the same result. None of the three draws the button's text.
 */
#include "ui/widgets/ToggleLookAndFeels.h"

#include "ui/UiPalette.h"
#include "ui/widgets/PictureComponent.h"

#include <NelloResources.h>

#include <algorithm>

namespace fenvox::fenUI::internal
{
// Pasting one name into both symbols keeps a picture's data and size together: check becomes
// check_svg and check_svgSize.
#define NELLO_PICTURE(name) makePicture (resources::name##_svg, resources::name##_svgSize)

CheckBoxLookAndFeel::CheckBoxLookAndFeel() : checkPicture (NELLO_PICTURE (check))
{
    setColour (juce::ToggleButton::tickColourId, juce::Colour (0xFF101012));
}

void CheckBoxLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    drawTickBox (g, button, 0.0f, static_cast<float> (button.getHeight() - 12) / 2.0f, 12.0f, 12.0f,
                 button.getToggleState(), button.isEnabled(), false, false);
}

void CheckBoxLookAndFeel::drawTickBox (
    juce::Graphics& g, juce::Component& component, float, float, float, float, bool ticked, bool, bool, bool)
{
    // The outline is 0.75 px thick and centred on this edge, so an inset of 1.375 puts its outer
    // side exactly 1 px inside the component.
    const auto box = component.getLocalBounds().toFloat().reduced (1.375f);

    if (ticked)
    {
        g.setColour (juce::Colour (0xFF19F0E6));
        g.fillRoundedRectangle (box, 2.0f);
        // The colour is asked of the look-and-feel and not of the component, so a tick colour set
        // on a single button has no effect.
        g.setColour (findColour (juce::ToggleButton::tickColourId));
        // A quarter goes off each side, which leaves the mark half the box: a 20 px component has
        // a 17.25 px box and an area of about 8.6 px for the mark.
        checkPicture->drawWithin (g, box.reduced (box.getWidth() * 0.25f, box.getHeight() * 0.25f),
                                  juce::RectanglePlacement::centred, 1.0f);
    }
    else
    {
        g.setColour (uiPalette::lightGrey);
        g.drawRoundedRectangle (box, 2.0f, 0.75f);
    }
}

DisclosureTriangleLookAndFeel::DisclosureTriangleLookAndFeel()
    : onNormal (NELLO_PICTURE (disclosureTriangleUp)),
      onHover (NELLO_PICTURE (disclosureTriangleUp_hover)),
      onPressed (NELLO_PICTURE (disclosureTriangleUp_click)),
      offNormal (NELLO_PICTURE (disclosureTriangleDown)),
      offHover (NELLO_PICTURE (disclosureTriangleDown_hover)),
      offPressed (NELLO_PICTURE (disclosureTriangleDown_click))
{
}

void DisclosureTriangleLookAndFeel::drawToggleButton (juce::Graphics& g,
                                                      juce::ToggleButton& button,
                                                      bool highlighted,
                                                      bool down)
{
    const auto on = button.getToggleState();
    // A button that is held down normally counts as highlighted too, so down must be tested first
    // or the hover picture would hide the pressed one.
    const auto& picture = on ? (down ? *onPressed : (highlighted ? *onHover : *onNormal))
                             : (down ? *offPressed : (highlighted ? *offHover : *offNormal));
    picture.drawWithin (g, button.getLocalBounds().toFloat(), juce::RectanglePlacement::centred, 1.0f);
}

PowerButtonLookAndFeel::PowerButtonLookAndFeel()
    : onPicture (NELLO_PICTURE (powerButton_on)), offPicture (NELLO_PICTURE (powerButton_off))
{
}

void PowerButtonLookAndFeel::drawToggleButton (juce::Graphics& g,
                                               juce::ToggleButton& button,
                                               bool highlighted,
                                               bool down)
{
    const auto bounds = button.getLocalBounds();
    const auto x = static_cast<float> (bounds.getX());
    const auto y = static_cast<float> (bounds.getY());
    // One pixel stays free on each side, and the clamp stops a button smaller than 2 px from
    // giving a negative size.
    const auto w = static_cast<float> (std::max (0, bounds.getWidth() - 2));
    const auto h = static_cast<float> (std::max (0, bounds.getHeight() - 2));
    const auto on = button.getToggleState();

    // The plate reaches 0.2 px past its inset area on the right, under the neighbour it joins.
    juce::Path plate;
    // The flags round the left corners only. A 100 by 22 px button gets a plate from x 1 to 99.2,
    // 20 px high, with 5 px corners.
    plate.addRoundedRectangle (x + 1.0f, y + 1.0f, w + 0.2f, h, h * 0.25f, h * 0.25f, true, false, true, false);
    g.setColour (colours.pick (on, highlighted, down));
    // The plate is filled first because the symbol lies on top of it. The symbol gets the middle
    // 60 % of the plate's height: with a 20 px plate its area starts at y 5 and is 12 px high.
    g.fillPath (plate);

    (on ? onPicture : offPicture)
        ->drawWithin (g, { x + 1.0f, y + 1.0f + 0.2f * h, w, 0.6f * h }, juce::RectanglePlacement::centred, 1.0f);
}

#undef NELLO_PICTURE
} // namespace fenvox::fenUI::internal
