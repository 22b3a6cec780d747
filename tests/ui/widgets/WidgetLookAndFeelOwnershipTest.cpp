#include "WidgetTestSupport.h"

#include "ui/FontRegistry.h"
#include "ui/widgets/ComboBox.h"
#include "ui/widgets/DropDownMenu.h"
#include "ui/widgets/Knob.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/LinearSlider.h"
#include "ui/widgets/RotarySlider.h"
#include "ui/widgets/SeparatorComponent.h"
#include "ui/widgets/TextButton.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/ValueField.h"

#include <functional>
#include <memory>

namespace
{
using namespace fenvox::fenUI;
using namespace fenvox::fenUI::test;

class WidgetLookAndFeelOwnership : public GuiTest
{
};

// Each styled widget draws with a look-and-feel of its own, not the framework's default, and its
// children (text boxes, header labels) inherit it; destroying the widgets, also inside a parent and
// after a restyle that rebuilds their children, must leave nothing dangling (the sanitizer run).
TEST_F (WidgetLookAndFeelOwnership, OwnLookAndFeelInstalledAndDetachedOnDestruction)
{
    const std::function<std::unique_ptr<juce::Component>()> makers[] = {
        [] { return std::make_unique<TextButton> ("", TextButtonParameterSet {}); },
        [] { return std::make_unique<TextField> ("", 0, TextFieldParameterSet {}); },
        [] { return std::make_unique<DropDownMenu> (DropDownMenuParameterSet {}); },
        [] { return std::make_unique<ComboBox> ("", getHeeboMediumTypeface()); },
        [] { return std::make_unique<Knob> (KnobParameterSet {}); },
        [] { return std::make_unique<LinearSlider> (16.0f, 3.0f, 0); },
        [] { return std::make_unique<RotarySlider> (""); },
        [] { return std::make_unique<ValueField> (ValueFieldParameterSet {}); },
    };
    juce::Component parent;
    for (const auto& make : makers)
    {
        auto widget = make();
        parent.addAndMakeVisible (*widget);
        widget->setSize (80, 30);
        auto& own = widget->getLookAndFeel();
        EXPECT_NE (&own, &juce::LookAndFeel::getDefaultLookAndFeel());
        for (auto* child : widget->getChildren())
            EXPECT_EQ (&child->getLookAndFeel(), &own);
        render (*widget);
        widget.reset();
        EXPECT_EQ (parent.getNumChildComponents(), 0);
    }

    // Label and separator use the framework's look; they own none.
    Label label (LabelParameterSet {});
    SeparatorComponent separator;
    EXPECT_EQ (&label.getLookAndFeel(), &juce::LookAndFeel::getDefaultLookAndFeel());
    EXPECT_EQ (&separator.getLookAndFeel(), &juce::LookAndFeel::getDefaultLookAndFeel());
}

TEST_F (WidgetLookAndFeelOwnership, SliderSettersReachTheRebuiltTextBox)
{
    // A style change makes the framework build a new text box; the setters reach the new one.
    Knob knob (KnobParameterSet {});
    knob.setSize (60, 60);
    knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    knob.setFontBodyHeight (10.0f);
    ASSERT_NE (getTextBoxOf (knob), nullptr);
    EXPECT_EQ (getTextBoxOf (knob), knob.getSliderLookAndFeel().getTextBox());
    EXPECT_FLOAT_EQ (getTextBoxOf (knob)->getFont().getHeightInPoints(), 10.0f);
}
} // namespace
