#pragma once

#include "ui/FontRegistry.h"
#include "ui/TextAlignment.h"
#include "ui/UiPalette.h"

#include <boost/any.hpp>

#include <juce_graphics/juce_graphics.h>

#include <cstddef>
#include <string>

namespace fenvox::fenUI
{
// The styling records of the widgets. A member's name is also its key in a layout document, and
// the member order is the order in which the codec reads the keys and (except for TextField)
// writes them. A default-constructed set holds the defaults.

/** Component type TextButton. */
struct TextButtonParameterSet
{
    std::string buttonText = "Sample text";
    juce::Font font = getHeeboRegularTypeface();
    float fontBodyHeight = 16.0f;
    juce::Colour textColor { 0xFFFFFFFF };
    juce::Colour hoverStateTextColor { 0xFFFFFFFF };
    juce::Colour clickStateTextColor { 0xFFFFFFFF };
    juce::Colour backgroundColor { 0xFF293338 };
    juce::Colour hoverStateBackgroundColor { 0xFF1E3639 };
    juce::Colour clickStateBackgroundColor { 0xFF1E3639 };
    juce::Colour borderColor { 0xFFADBEBE };
    juce::Colour hoverStateBorderColor { 0xFF18B6B0 };
    juce::Colour clickStateBorderColor { 0xFF18B6B0 };
};

/** Component types TextToggle, OutlinedTextToggle and VisualizerToggle. No font: the widgets take
    theirs from elsewhere. */
struct TextToggleParameterSet
{
    std::string buttonOnText = "ON";
    std::string buttonOffText = "OFF";
    float fontBodyHeight = 16.0f;
};

/** Component type TextField. Written in a different order from the members: hintText, text, font,
    fontBodyHeight, textAlignment, isReadOnly, isMultiLine, lineSpacing, showOutline, then the
    four colours. */
struct TextFieldParameterSet
{
    std::string hintText = "Hint text";
    std::string text;
    juce::Font font = getHeeboMediumTypeface();
    float fontBodyHeight = 14.0f;
    juce::Colour textColor { 0xFF3C3D3F };
    juce::Colour backgroundColor { 0xFFEAEAEA };
    juce::Colour hoverStateBackgroundColor { 0xFFEAEAEA };
    juce::Colour clickStateBackgroundColor { 0xFFEAEAEA };
    TextAlignment textAlignment { juce::Justification::centred, "Center" };
    bool isReadOnly = false;
    bool isMultiLine = false;
    float lineSpacing = 1.0f;
    bool showOutline = true;
};

/** Component type Label. */
struct LabelParameterSet
{
    std::string text = "Sample text";
    juce::Colour textColor { 0xFFFFFFFF };
    juce::Colour hoverStateTextColor { 0xFFFFFFFF };
    juce::Colour clickStateTextColor { 0xFFFFFFFF };
    juce::Font font = getHeeboRegularTypeface();
    float fontBodyHeight = 16.0f;
    TextAlignment textAlignment { juce::Justification::centredLeft, "Left" };
};

/** Component type LinearSlider. */
struct SliderParameterSet
{
    float fontBodyHeight = 16.0f;
    std::size_t decimalCount = 0;
    float fillbarThickness = 3.0f;
};

/** Component type Knob: the slider's three members first, then four more. */
struct KnobParameterSet
{
    float fontBodyHeight = 16.0f;
    std::size_t decimalCount = 0;
    float fillbarThickness = 3.0f;
    juce::Colour backgroundColor = uiPalette::darkBackground;
    bool showKiloUnits = false;
    std::size_t numberOfDigits = 3;
    std::size_t segmentCount = 1;
};

/** Component type Panel. gradientType: 0 linear, 1 radial. */
struct PanelParameterSet
{
    juce::Colour color1 { 0xFF1C202D };
    juce::Colour color2 { 0xFF111115 };
    int gradientType = 0;
    float cornerSize = 6.0f;
};

/** Component type ValueField. gradientDirection: 0 horizontal, 1 vertical. */
struct ValueFieldParameterSet
{
    juce::Colour color1 { 0xFF00FFA5 };
    juce::Colour color2 = uiPalette::highlightCyan;
    int gradientDirection = 0;
    juce::Colour textColor { 0xFF00FFA5 };
    float fontBodyHeight = 14.0f;
    std::size_t decimalCount = 2;
};

/** Component type DropDownMenu. The "Header" colours are those of the closed box. */
struct DropDownMenuParameterSet
{
    float fontBodyHeight = 16.0f;
    float borderThickness = 0.5f;
    juce::Colour fontColor { 0xFFC3C8C3 };
    juce::Colour hoverStateHeaderFontColor { 0xFFFFFFFF };
    juce::Colour clickStateHeaderFontColor { 0xFFADADAD };
    juce::Colour arrowColor = uiPalette::handleGrey;
    juce::Colour hoverStateArrowColor { 0xFFFFFFFF };
    juce::Colour clickStateArrowColor { 0xFFADADAD };
    juce::Colour borderColor { 0xCC101012 };
    juce::Colour hoverStateHeaderBorderColor { 0xCC101012 };
    juce::Colour clickStateHeaderBorderColor { 0xCC101012 };
    juce::Colour backgroundColor { 0xCC101012 };
    juce::Colour selectionBackgroundColor = uiPalette::highlightCyan;
};

/** Every other component type: no members, no keys. */
struct EmptyParameterSet
{
};

/** Each returns a new set of its type holding the defaults above. */
boost::any makeDefaultTextButtonParameterSet();
boost::any makeDefaultTextToggleParameterSet();
boost::any makeDefaultTextFieldParameterSet();
boost::any makeDefaultLabelParameterSet();
boost::any makeDefaultSliderParameterSet();
boost::any makeDefaultKnobParameterSet();
boost::any makeDefaultPanelParameterSet();
boost::any makeDefaultValueFieldParameterSet();
boost::any makeDefaultDropDownMenuParameterSet();
boost::any makeDefaultEmptyParameterSet();
} // namespace fenvox::fenUI
