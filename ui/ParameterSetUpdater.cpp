/*
 * Pushes the values of a type-erased parameter set into an existing widget.
 * ParameterSetUpdater::apply tries the ten set types in turn through restyleIfHeld, and the first
 * match calls the restyle overload for that set, which casts the widget to the matching class and
 * runs its setters. Nothing is remembered between calls, and every value in the set is applied,
 * whether or not it differs from what the widget shows.
 */
#include "ui/ParameterSetUpdater.h"

#include "ui/ParameterSets.h"
#include "ui/widgets/DropDownMenu.h"
#include "ui/widgets/Knob.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/Panel.h"
#include "ui/widgets/Slider.h"
#include "ui/widgets/TextButton.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/TextToggle.h"
#include "ui/widgets/ValueField.h"

#include <stdexcept>

namespace fenvox::fenUI
{
namespace
{
    // Shared by the Slider and Knob overloads. The last two parameters are both floats, so the
    // compiler does not notice if a caller swaps them.
    void applySliderSet (Slider& slider, std::size_t decimalCount, float fontBodyHeight, float fillbarThickness)
    {
        slider.setDecimalCount (decimalCount);
        slider.setFontBodyHeight (fontBodyHeight);
        slider.setFillbarThickness (fillbarThickness);
    }

    // Each restyles a widget of the one class its set styles; the reference cast throws
    // std::bad_cast before the first setter when the widget is of another class.
    void restyle (const TextButtonParameterSet& set, juce::Component& widget)
    {
        auto& button = dynamic_cast<TextButton&> (widget);
        // The nine colours are matched by position only: text, background, border, each as normal,
        // hover, click. A swapped pair still compiles.
        button.setColours (set.textColor, set.hoverStateTextColor, set.clickStateTextColor, set.backgroundColor,
                           set.hoverStateBackgroundColor, set.clickStateBackgroundColor, set.borderColor,
                           set.hoverStateBorderColor, set.clickStateBorderColor);
        button.setFont (set.font);
        button.setFontBodyHeight (set.fontBodyHeight);
        button.setButtonText (set.buttonText);
    }

    void restyle (const TextToggleParameterSet& set, juce::Component& widget)
    {
        // The cast goes to the base class, so any toggle derived from TextToggleBase is accepted.
        auto& toggle = dynamic_cast<internal::TextToggleBase&> (widget);
        auto& lookAndFeel = toggle.getTextToggleLookAndFeel();
        lookAndFeel.setOnText (set.buttonOnText);
        lookAndFeel.setOffText (set.buttonOffText);
        // This set has no font member, so the current typeface is kept: withPointHeight returns a
        // copy of the font that differs only in height.
        lookAndFeel.setFont (lookAndFeel.getFont().withPointHeight (set.fontBodyHeight));
        // The texts live in the look-and-feel, which the toggle does not watch.
        toggle.repaint();
    }

    void restyle (const TextFieldParameterSet& set, juce::Component& widget)
    {
        auto& field = dynamic_cast<TextField&> (widget);
        field.setHintText (set.hintText);
        field.setText (set.text);
        field.setFont (set.font);
        field.setFontBodyHeight (set.fontBodyHeight);
        field.setTextAlignment (set.textAlignment);
        field.setReadOnly (set.isReadOnly);
        field.setMultiLine (set.isMultiLine);
        field.setLineSpacing (set.lineSpacing);
        field.setShowOutline (set.showOutline);
        // One text colour comes first, then the background as normal, hover, click; again only the
        // position tells them apart.
        field.setColours (set.textColor, set.backgroundColor, set.hoverStateBackgroundColor,
                          set.clickStateBackgroundColor);
    }

    void restyle (const LabelParameterSet& set, juce::Component& widget)
    {
        auto& label = dynamic_cast<Label&> (widget);
        label.setText (set.text);
        label.setTextColour (set.textColor);
        label.setHoverTextColour (set.hoverStateTextColor);
        label.setClickTextColour (set.clickStateTextColor);
        label.setFontBodyHeight (set.fontBodyHeight);
        label.setFont (set.font);
        label.setTextAlignment (set.textAlignment);
    }

    void restyle (const SliderParameterSet& set, juce::Component& widget)
    {
        // A Knob is also a Slider, as the next overload shows by passing one on, so this cast
        // accepts a knob too. It then gets these three values and keeps its knob-only settings.
        applySliderSet (dynamic_cast<Slider&> (widget), set.decimalCount, set.fontBodyHeight, set.fillbarThickness);
    }

    void restyle (const KnobParameterSet& set, juce::Component& widget)
    {
        // The cast to Knob comes first, so a plain Slider given this set throws before the shared
        // slider setters can change it.
        auto& knob = dynamic_cast<Knob&> (widget);
        applySliderSet (knob, set.decimalCount, set.fontBodyHeight, set.fillbarThickness);
        knob.setBackgroundColour (set.backgroundColor);
        knob.setShowKiloUnits (set.showKiloUnits);
        knob.setNumberOfDigits (set.numberOfDigits);
        knob.setSegmentCount (set.segmentCount);
    }

    void restyle (const PanelParameterSet& set, juce::Component& widget)
    {
        auto& panel = dynamic_cast<Panel&> (widget);
        // The inner braces turn both colours into one argument, whereas the ValueField overload
        // below passes its two separately.
        panel.setColours ({ set.color1, set.color2 });
        panel.setGradientType (set.gradientType);
        panel.setCornerSize (set.cornerSize);
    }

    void restyle (const ValueFieldParameterSet& set, juce::Component& widget)
    {
        auto& field = dynamic_cast<ValueField&> (widget);
        field.setColours (set.color1, set.color2);
        field.setGradientDirection (set.gradientDirection);
        field.setFontBodyHeight (set.fontBodyHeight);
        field.setTextColour (set.textColor);
        field.setDecimalCount (set.decimalCount);
    }

    void restyle (const DropDownMenuParameterSet& set, juce::Component& widget)
    {
        auto& menu = dynamic_cast<DropDownMenu&> (widget);
        menu.setFontBodyHeight (set.fontBodyHeight);
        menu.setBorderThickness (set.borderThickness);
        // Eleven colours by position: font, arrow and border, each as normal, hover, click, then
        // the background and the selection background.
        menu.setColours (set.fontColor, set.hoverStateHeaderFontColor, set.clickStateHeaderFontColor, set.arrowColor,
                         set.hoverStateArrowColor, set.clickStateArrowColor, set.borderColor,
                         set.hoverStateHeaderBorderColor, set.clickStateHeaderBorderColor, set.backgroundColor,
                         set.selectionBackgroundColor);
    }

    // Does not look at the widget's class, so an EmptyParameterSet is accepted for any component.
    void restyle (const EmptyParameterSet&, juce::Component&) {}

    // Returns whether the any holds exactly a Set; the widget is touched only if it does. A
    // std::bad_cast from restyle passes through, so false means another set type, never a wrong
    // widget.
    template <typename Set>
    bool restyleIfHeld (const boost::any& parameterSet, juce::Component& widget)
    {
        // Given a pointer, any_cast returns null on a type mismatch instead of throwing, and
        // otherwise points at the set inside the any, so nothing is copied.
        if (const auto* set = boost::any_cast<Set> (&parameterSet))
        {
            restyle (*set, widget);
            return true;
        }
        return false;
    }
} // namespace

void ParameterSetUpdater::apply (const boost::any& parameterSet, juce::Component& widget)
{
    // Without this check an empty any would match no type below and be reported as an unknown set
    // instead.
    if (parameterSet.empty())
        throw std::runtime_error ("empty parameter set");

    // The || chain stops at the first match, so at most one restyle runs. This list is separate
    // from AllSets in the codec: a new set type needs a line here and a restyle overload as well
    // as its entry there.
    const bool applied = restyleIfHeld<TextButtonParameterSet> (parameterSet, widget)
                         || restyleIfHeld<TextToggleParameterSet> (parameterSet, widget)
                         || restyleIfHeld<TextFieldParameterSet> (parameterSet, widget)
                         || restyleIfHeld<LabelParameterSet> (parameterSet, widget)
                         || restyleIfHeld<SliderParameterSet> (parameterSet, widget)
                         || restyleIfHeld<KnobParameterSet> (parameterSet, widget)
                         || restyleIfHeld<PanelParameterSet> (parameterSet, widget)
                         || restyleIfHeld<ValueFieldParameterSet> (parameterSet, widget)
                         || restyleIfHeld<DropDownMenuParameterSet> (parameterSet, widget)
                         || restyleIfHeld<EmptyParameterSet> (parameterSet, widget);
    if (! applied)
        throw std::runtime_error ("unknown parameter set");
}
} // namespace fenvox::fenUI
