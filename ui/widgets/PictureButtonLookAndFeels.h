#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace fenvox::fenUI::internal
{
/** Draws a drawable button as one of three pictures: pressed while down, else hover while the
    pointer is over it, else normal; fitted to cover the button. */
class PictureButtonLookAndFeel : public juce::LookAndFeel_V4
{
public:
    void drawDrawableButton (juce::Graphics& g, juce::DrawableButton& button, bool highlighted, bool down) override;

protected:
    struct Pictures
    {
        const char* normal;
        int normalSize;
        const char* hover;
        int hoverSize;
        const char* pressed;
        int pressedSize;
    };

    PictureButtonLookAndFeel (const Pictures& pictures, juce::RectanglePlacement placement);

private:
    std::unique_ptr<juce::Drawable> normalPicture;
    std::unique_ptr<juce::Drawable> hoverPicture;
    std::unique_ptr<juce::Drawable> pressedPicture;
    juce::RectanglePlacement placement;
};

class CogButtonLookAndFeel : public PictureButtonLookAndFeel
{
public:
    CogButtonLookAndFeel();
};

class CrossButtonLookAndFeel : public PictureButtonLookAndFeel
{
public:
    CrossButtonLookAndFeel();
};

/** The one picture button whose picture is stretched to the button. */
class MusicNoteButtonLookAndFeel : public PictureButtonLookAndFeel
{
public:
    MusicNoteButtonLookAndFeel();
};

class LeftArrowButtonLookAndFeel : public PictureButtonLookAndFeel
{
public:
    LeftArrowButtonLookAndFeel();
};

class RightArrowButtonLookAndFeel : public PictureButtonLookAndFeel
{
public:
    RightArrowButtonLookAndFeel();
};

class IconLinkButtonLookAndFeel : public PictureButtonLookAndFeel
{
public:
    IconLinkButtonLookAndFeel();
};
} // namespace fenvox::fenUI::internal
