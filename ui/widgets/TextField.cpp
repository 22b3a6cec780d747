/*
 * Styles a framework text editor. The work is split: the owned look-and-feel paints the background
 * and outline, while the editor draws its own text, so a text colour or font has to be applied to
 * the editor itself. Hover and pressed states are not stored but read from the mouse during
 * painting, which is why mouse movement in and out must trigger a repaint.
 */
#include "ui/widgets/TextField.h"

#include <algorithm>

namespace fenvox::fenUI
{
namespace
{
    // A one-pixel stroke is centred on its path, so half a pixel of inset keeps it inside the
    // component: 100 by 20 becomes 99 by 19 at (0.5, 0.5). The clamps keep an editor of zero size
    // from giving a negative rectangle.
    juce::Rectangle<float> insetBounds (juce::TextEditor& editor)
    {
        const auto b = editor.getLocalBounds().toFloat();
        return { b.getX() + 0.5f, b.getY() + 0.5f, std::max (b.getWidth() - 1.0f, 0.0f),
                 std::max (b.getHeight() - 1.0f, 0.0f) };
    }
} // namespace

TextFieldLookAndFeel::TextFieldLookAndFeel (juce::Colour text,
                                            juce::Colour background,
                                            juce::Colour hoverBackground,
                                            juce::Colour clickBackground,
                                            bool outline)
    : textColour (text),
      backgroundColour (background),
      hoverBackgroundColour (hoverBackground),
      clickBackgroundColour (clickBackground),
      showOutline (outline)
{
}

void TextFieldLookAndFeel::fillTextEditorBackground (juce::Graphics& g, int, int, juce::TextEditor& editor)
{
    // The argument true includes child components; the editor's text area is a child, so the
    // pointer is usually over that and not over the editor itself. Pressed is tested first because
    // a pressed editor is normally hovered as well.
    if (editor.isMouseButtonDown (true))
        g.setColour (clickBackgroundColour);
    else if (editor.isMouseOver (true))
        g.setColour (hoverBackgroundColour);
    else
        g.setColour (backgroundColour);
    g.fillRoundedRectangle (insetBounds (editor), 2.0f);
}

void TextFieldLookAndFeel::drawTextEditorOutline (juce::Graphics& g, int, int, juce::TextEditor& editor)
{
    if (! showOutline)
        return;
    g.setColour (juce::Colour { 0xFFFFFFFF });
    g.drawRoundedRectangle (insetBounds (editor), 2.0f, 1.0f);
}

// Only stores the colours; the caller has to repaint, as TextField::setColours does.
void TextFieldLookAndFeel::setColours (juce::Colour text,
                                       juce::Colour background,
                                       juce::Colour hoverBackground,
                                       juce::Colour clickBackground)
{
    textColour = text;
    backgroundColour = background;
    hoverBackgroundColour = hoverBackground;
    clickBackgroundColour = clickBackground;
}

TextField::TextField (const std::string& widgetName, juce::juce_wchar passwordChar, const TextFieldParameterSet& set)
    : juce::TextEditor (widgetName, passwordChar),
      ownedLookAndFeel (std::make_unique<TextFieldLookAndFeel> (set.textColor,
                                                                set.backgroundColor,
                                                                set.hoverStateBackgroundColor,
                                                                set.clickStateBackgroundColor,
                                                                set.showOutline))
{
    setScrollbarsShown (false);
    setLookAndFeel (ownedLookAndFeel.get());
    // Must precede the hint and the text below: setHintText looks this colour up, and inserted
    // text takes it on.
    setColour (juce::TextEditor::textColourId, set.textColor);
    setColour (juce::TextEditor::backgroundColourId, set.backgroundColor);
    // The base version sets the font for text inserted from now on, so it has to run before
    // setText. The body height replaces the height of the font in the set.
    juce::TextEditor::setFont (set.font.withPointHeight (set.fontBodyHeight));
    setHintText (set.hintText);
    setTextAlignment (set.textAlignment);
    setReadOnly (set.isReadOnly);
    setMultiLine (set.isMultiLine);
    setLineSpacing (set.lineSpacing);
    setText (set.text);
    setShowOutline (set.showOutline);
}

TextField::~TextField()
{
    // Detaches the look-and-feel while it still exists; the member is destroyed before the base
    // editor.
    setLookAndFeel (nullptr);
}

void TextField::setHintText (const std::string& text)
{
    // The colour is looked up at the time of the call, so the hint shares the editor's text colour
    // as it stands then.
    setTextToShowWhenEmpty (text, findColour (juce::TextEditor::textColourId));
}

void TextField::setText (const std::string& text)
{
    // Passing true makes the editor notify its listeners of the change.
    juce::TextEditor::setText (text, true);
}

void TextField::setFont (const juce::Font& font)
{
    // Restyles the existing text and, through the second argument, text entered later. Unlike
    // TextButton::setFont, this takes over the new font's height as well.
    applyFontToAllText (font, true);
}

void TextField::setFontBodyHeight (float fontBodyHeight)
{
    // Starts from the editor's current font, so only the height changes.
    applyFontToAllText (getFont().withPointHeight (fontBodyHeight), true);
}

void TextField::setTextAlignment (const TextAlignment& alignment)
{
    setJustification (alignment.justification);
}

void TextField::setReadOnly (bool shouldBeReadOnly)
{
    juce::TextEditor::setReadOnly (shouldBeReadOnly);
    setCaretVisible (! shouldBeReadOnly);
}

void TextField::setMultiLine (bool multiLine)
{
    juce::TextEditor::setMultiLine (multiLine, true);
}

void TextField::setLineSpacing (float spacing)
{
    // Spacing below single is raised to it: 0.8 becomes 1.0, while 1.5 passes unchanged.
    juce::TextEditor::setLineSpacing (std::max (spacing, 1.0f));
}

void TextField::setShowOutline (bool show)
{
    ownedLookAndFeel->setShowOutline (show);
    repaint();
}

void TextField::setColours (juce::Colour text,
                            juce::Colour background,
                            juce::Colour hoverBackground,
                            juce::Colour clickBackground)
{
    // The look-and-feel does not draw the text, so existing and future text is recoloured in the
    // editor, and the look-and-feel receives the backgrounds.
    applyColourToAllText (text, true);
    ownedLookAndFeel->setColours (text, background, hoverBackground, clickBackground);
    repaint();
}

void TextField::mouseEnter (const juce::MouseEvent&)
{
    // Without this the background would keep its old colour until something else caused a repaint.
    repaint();
}
void TextField::mouseExit (const juce::MouseEvent&)
{
    repaint();
}
} // namespace fenvox::fenUI
