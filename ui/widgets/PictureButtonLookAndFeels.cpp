/*
 * Draws image buttons from three embedded SVGs for the normal, hover and pressed states. Each
 * derived class only names its resource and how it is fitted; the base parses the three pictures
 * once at construction and picks one at each draw. makePicture does not return null, so they are
 * dereferenced without a check.
 */
#include "ui/widgets/PictureButtonLookAndFeels.h"

#include "ui/widgets/PictureComponent.h"

#include <NelloResources.h>

namespace fenvox::fenUI::internal
{
// Pastes the name into six resource symbols, so cogIcon yields cogIcon_svg, cogIcon_hover_svg and
// cogIcon_click_svg with their sizes. Their order must match the fields of Pictures.
#define NELLO_PICTURES(name)                                                                              \
    {                                                                                                     \
        resources::name##_svg, resources::name##_svgSize, resources::name##_hover_svg,                    \
            resources::name##_hover_svgSize, resources::name##_click_svg, resources::name##_click_svgSize \
    }

PictureButtonLookAndFeel::PictureButtonLookAndFeel (const Pictures& pictures, juce::RectanglePlacement placementToUse)
    : normalPicture (makePicture (pictures.normal, pictures.normalSize)),
      hoverPicture (makePicture (pictures.hover, pictures.hoverSize)),
      pressedPicture (makePicture (pictures.pressed, pictures.pressedSize)),
      placement (placementToUse)
{
}

void PictureButtonLookAndFeel::drawDrawableButton (juce::Graphics& g,
                                                   juce::DrawableButton& button,
                                                   bool highlighted,
                                                   bool down)
{
    // Pressed is tested first, because a button held under the mouse can be highlighted as well.
    const auto& picture = down ? *pressedPicture : (highlighted ? *hoverPicture : *normalPicture);
    picture.drawWithin (g, button.getLocalBounds().toFloat(), placement, 1.0f);
}

// fillDestination keeps the proportions and covers the button: a square picture on a 20 x 10
// button is scaled to 20 x 20.
CogButtonLookAndFeel::CogButtonLookAndFeel()
    : PictureButtonLookAndFeel (NELLO_PICTURES (cogIcon), juce::RectanglePlacement::fillDestination)
{
}

CrossButtonLookAndFeel::CrossButtonLookAndFeel()
    : PictureButtonLookAndFeel (NELLO_PICTURES (crossButton), juce::RectanglePlacement::fillDestination)
{
}

// stretchToFit scales width and height separately, so this picture fills the button exactly but
// can be distorted.
MusicNoteButtonLookAndFeel::MusicNoteButtonLookAndFeel()
    : PictureButtonLookAndFeel (NELLO_PICTURES (musicNoteButton), juce::RectanglePlacement::stretchToFit)
{
}

LeftArrowButtonLookAndFeel::LeftArrowButtonLookAndFeel()
    : PictureButtonLookAndFeel (NELLO_PICTURES (leftArrowButton), juce::RectanglePlacement::fillDestination)
{
}

RightArrowButtonLookAndFeel::RightArrowButtonLookAndFeel()
    : PictureButtonLookAndFeel (NELLO_PICTURES (rightArrowButton), juce::RectanglePlacement::fillDestination)
{
}

IconLinkButtonLookAndFeel::IconLinkButtonLookAndFeel()
    : PictureButtonLookAndFeel (NELLO_PICTURES (linkIcon), juce::RectanglePlacement::fillDestination)
{
}

#undef NELLO_PICTURES
} // namespace fenvox::fenUI::internal
