/*
 * Applies parameter sets to live widgets and checks that a widget takes on the new style in place.
 * restylings() supplies the cases: a type name, a set to build from, a set to apply and a check.
 * The first test runs each case in the order build, apply, check, then compares the picture with
 * that of a widget built straight from the new set. The other tests cover a change of gradient
 * type, sets handed to a widget of another class, and sets that are empty or hold an unrelated
 * type. Sets travel as boost::any, so the type stored inside has to match the widget.
 */
#include "FactoryTestSupport.h"
#include "widgets/WidgetTestSupport.h"

#include "ui/ComponentFactory.h"
#include "ui/ParameterSetUpdater.h"
#include "ui/widgets/DropDownMenu.h"
#include "ui/widgets/Knob.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/LinearSlider.h"
#include "ui/widgets/NumberFormat.h"
#include "ui/widgets/Panel.h"
#include "ui/widgets/TextButton.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/TextToggle.h"
#include "ui/widgets/ValueField.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using namespace fenvox::fenUI;
using namespace fenvox::fenUI::test;

const juce::Colour red { 0xFFFF0000 };
const juce::Colour blue { 0xFF0000FF };

/** A colour per index, so that a colour passed to the wrong slot shows. */
juce::Colour colourNo (int i)
{
    // Index 0 gives 0xFF010203 and index 10 gives 0xFF0B1621. Red, green and blue grow by 1, 2 and
    // 3 per index, so no channel carries into its neighbour until i + 1 reaches 86 (86 * 3 = 258),
    // far above the eleven colours used here. Counting from i + 1 keeps index 0 from being plain
    // black.
    return juce::Colour (static_cast<juce::uint32> (0xFF000000u + 0x010203u * static_cast<juce::uint32> (i + 1)));
}

// One case of the restyling test. The widget is created from typeName and defaultSet, then newSet
// is applied to it, so both sets must hold the parameter type that belongs to typeName.
struct Restyling
{
    std::string typeName;
    boost::any defaultSet;
    boost::any newSet;
    // Receives the widget as its base class and casts it by reference. A widget of the wrong class
    // therefore throws std::bad_cast and fails the test instead of passing unchecked. The check
    // may change the widget, as the ValueField one does when it resizes it.
    std::function<void (juce::Component&)> expectRestyled;
};

// Builds the cases one widget kind at a time. Each push_back copies the set into a boost::any, so
// a set must be filled completely before its case is added; later changes to the local variable
// would not reach the case.
std::vector<Restyling> restylings()
{
    std::vector<Restyling> cases;

    TextButtonParameterSet button;
    button.buttonText = "Load";
    button.font = getHeeboLightTypeface();
    button.fontBodyHeight = 11.0f;
    // The index given to colourNo() is the position of the same colour in the list that the check
    // reads back. Swapping two of these lines without swapping the list entries breaks the
    // comparison.
    button.textColor = colourNo (0);
    button.hoverStateTextColor = colourNo (1);
    button.clickStateTextColor = colourNo (2);
    button.backgroundColor = colourNo (3);
    button.hoverStateBackgroundColor = colourNo (4);
    button.clickStateBackgroundColor = colourNo (5);
    button.borderColor = colourNo (6);
    button.hoverStateBorderColor = colourNo (7);
    button.clickStateBorderColor = colourNo (8);
    cases.push_back ({ "TextButton", makeDefaultTextButtonParameterSet(), button, [] (juce::Component& widget) {
                          auto& b = dynamic_cast<TextButton&> (widget);
                          EXPECT_EQ (b.getButtonText(), "Load");
                          const auto& look = b.getTextButtonLookAndFeel();
                          const auto& c = look.getColours();
                          // Same order as the assignments above: text, background, border, and
                          // within each group normal, hover, click. Hover background is thus index
                          // 4 and must read back as 0xFF050A0F.
                          const std::vector<juce::Colour> actual { c.text,       c.hoverText,       c.clickText,
                                                                   c.background, c.hoverBackground, c.clickBackground,
                                                                   c.border,     c.hoverBorder,     c.clickBorder };
                          for (int i = 0; i < 9; ++i)
                              EXPECT_EQ (actual[static_cast<std::size_t> (i)], colourNo (i)) << "colour " << i;
                          // Compares typeface objects, not names. This works because the getter
                          // hands out fonts over one shared typeface, so repeated calls give the
                          // same pointer.
                          EXPECT_EQ (look.getFont().getTypefacePtr(), getHeeboLightTypeface().getTypefacePtr());
                          EXPECT_FLOAT_EQ (look.getFont().getHeightInPoints(), 11.0f);
                      } });

    TextToggleParameterSet toggle;
    toggle.buttonOnText = "SHOW";
    toggle.buttonOffText = "HIDE";
    toggle.fontBodyHeight = 12.0f;
    // Shared by the three toggle kinds below, which is why it casts to their common base
    // TextToggleBase and not to a concrete toggle class. The set leaves its font member untouched
    // and changes just the height.
    const auto expectToggle = [] (juce::Component& widget) {
        auto& look = dynamic_cast<internal::TextToggleBase&> (widget).getTextToggleLookAndFeel();
        EXPECT_EQ (look.getOnText(), "SHOW");
        EXPECT_EQ (look.getOffText(), "HIDE");
        EXPECT_FLOAT_EQ (look.getFont().getHeightInPoints(), 12.0f);
        // The typeface is the one the widget was built with.
        EXPECT_EQ (look.getFont().getTypefacePtr(), getHeeboMediumTypeface().getTypefacePtr());
    };
    for (const auto* typeName : { "TextToggle", "OutlinedTextToggle", "VisualizerToggle" })
        cases.push_back ({ typeName, makeDefaultTextToggleParameterSet(), toggle, expectToggle });

    TextFieldParameterSet field;
    field.hintText = "Name";
    field.text = "Hall A";
    field.font = getHeeboLightTypeface();
    field.fontBodyHeight = 10.0f;
    // An alignment is a pair of flags and display name. The two have to agree with a row of the
    // justification table, here centredRight with "Right".
    field.textAlignment = { juce::Justification::centredRight, "Right" };
    field.isReadOnly = true;
    field.isMultiLine = true;
    field.showOutline = false;
    cases.push_back ({ "TextField", makeDefaultTextFieldParameterSet(), field, [] (juce::Component& widget) {
                          auto& f = dynamic_cast<TextField&> (widget);
                          EXPECT_EQ (f.getText(), "Hall A");
                          EXPECT_EQ (f.getTextToShowWhenEmpty(), "Name");
                          EXPECT_EQ (f.getFont().getTypefacePtr(), getHeeboLightTypeface().getTypefacePtr());
                          EXPECT_FLOAT_EQ (f.getFont().getHeightInPoints(), 10.0f);
                          EXPECT_EQ (f.getJustificationType().getFlags(), juce::Justification::centredRight);
                          EXPECT_TRUE (f.isReadOnly());
                          EXPECT_TRUE (f.isMultiLine());
                          EXPECT_FALSE (f.getTextFieldLookAndFeel().getShowOutline());
                      } });

    LabelParameterSet label;
    label.text = "Decay";
    label.textColor = red;
    label.font = getHeeboMediumTypeface();
    label.fontBodyHeight = 9.0f;
    label.textAlignment = { juce::Justification::centred, "Center" };
    cases.push_back ({ "Label", makeDefaultLabelParameterSet(), label, [] (juce::Component& widget) {
                          auto& l = dynamic_cast<Label&> (widget);
                          EXPECT_EQ (l.getText(), "Decay");
                          EXPECT_EQ (l.findColour (juce::Label::textColourId), red);
                          EXPECT_EQ (l.getFont().getTypefacePtr(), getHeeboMediumTypeface().getTypefacePtr());
                          EXPECT_FLOAT_EQ (l.getFont().getHeightInPoints(), 9.0f);
                          EXPECT_EQ (l.getJustificationType().getFlags(), juce::Justification::centred);
                      } });

    SliderParameterSet slider;
    slider.fontBodyHeight = 10.0f;
    slider.decimalCount = 3;
    slider.fillbarThickness = 6.0f;
    cases.push_back ({ "LinearSlider", makeDefaultSliderParameterSet(), slider, [] (juce::Component& widget) {
                          // Reads through the Slider base class, since these three values belong
                          // to sliders in general. A later test applies the same kind of set to a
                          // knob.
                          const auto& look = dynamic_cast<Slider&> (widget).getSliderLookAndFeel();
                          EXPECT_EQ (look.getFontBodyHeight(), 10.0f);
                          EXPECT_EQ (look.getDecimalCount(), 3u);
                          EXPECT_EQ (look.getFillbarThickness(), 6.0f);
                      } });

    KnobParameterSet knob;
    knob.fontBodyHeight = 10.0f;
    knob.decimalCount = 1;
    knob.fillbarThickness = 4.0f;
    knob.backgroundColor = blue;
    knob.showKiloUnits = true;
    // Differs from decimalCount on purpose of the check: the two counts are separate settings, and
    // with 1 and 2 a mix-up between them would show.
    knob.numberOfDigits = 2;
    knob.segmentCount = 5;
    cases.push_back ({ "Knob", makeDefaultKnobParameterSet(), knob, [] (juce::Component& widget) {
                          auto& k = dynamic_cast<Knob&> (widget);
                          // The slider accessor returns the look-and-feel by its base type, so the
                          // cast is needed to reach the background colour and the segment count.
                          const auto& look = dynamic_cast<KnobLookAndFeel&> (k.getSliderLookAndFeel());
                          EXPECT_EQ (look.getFontBodyHeight(), 10.0f);
                          EXPECT_EQ (look.getDecimalCount(), 1u);
                          EXPECT_EQ (look.getFillbarThickness(), 4.0f);
                          EXPECT_EQ (look.getBackgroundColour(), blue);
                          EXPECT_EQ (look.getSegmentCount(), 5u);
                          // Kilo units on, with two digits.
                          EXPECT_EQ (k.getTextFromValue (12345.0), juce::String (formatKilo (12345.0, 2)));
                      } });

    PanelParameterSet panel;
    panel.color1 = red;
    panel.color2 = blue;
    // Type 1 is the radial gradient, as the panel test further down shows by its pixels.
    panel.gradientType = 1;
    panel.cornerSize = 2.0f;
    cases.push_back ({ "Panel", makeDefaultPanelParameterSet(), panel, [] (juce::Component& widget) {
                          auto& p = dynamic_cast<Panel&> (widget);
                          EXPECT_EQ (p.getColours().first, red);
                          EXPECT_EQ (p.getColours().second, blue);
                          EXPECT_EQ (p.getGradientType(), 1);
                          EXPECT_EQ (p.getCornerSize(), 2.0f);
                      } });

    ValueFieldParameterSet valueField;
    valueField.color1 = red;
    valueField.color2 = blue;
    valueField.gradientDirection = 0;
    valueField.textColor = juce::Colour { 0xFFFFFF00 };
    valueField.fontBodyHeight = 11.0f;
    valueField.decimalCount = 0;
    cases.push_back ({ "ValueField", makeDefaultValueFieldParameterSet(), valueField, [] (juce::Component& widget) {
                          auto& f = dynamic_cast<ValueField&> (widget);
                          EXPECT_EQ (f.getSliderLookAndFeel().getFontBodyHeight(), 11.0f);
                          EXPECT_EQ (f.getSliderLookAndFeel().getDecimalCount(), 0u);
                          // Looks at the text box inside the field, because the colour has to
                          // arrive at the label that shows the value.
                          EXPECT_EQ (getTextBoxOf (f)->findColour (juce::Label::textColourId),
                                     juce::Colour { 0xFFFFFF00 });
                          // Horizontal gradient from red at the left edge to blue at the right.
                          f.setSize (50, 18);
                          const auto image = render (f);
                          // At 50 x 18, columns 1 and 48 lie one pixel inside the left and right
                          // edges and row 9 is the middle. Near an edge the gradient is already
                          // slightly mixed, so the test compares which channel dominates instead
                          // of asking for pure red and blue.
                          const auto left = image.getPixelAt (1, 9);
                          const auto right = image.getPixelAt (48, 9);
                          EXPECT_GT (left.getRed(), left.getBlue()) << left.toString();
                          EXPECT_GT (right.getBlue(), right.getRed()) << right.toString();
                      } });

    DropDownMenuParameterSet menu;
    menu.fontBodyHeight = 12.0f;
    menu.borderThickness = 2.0f;
    // Pointers into the local set, so that the loop below can number the eleven colours. The order
    // has to match the list in the check. The loop must also run before the push_back, which
    // copies the set.
    juce::Colour* menuColours[] = {
        &menu.fontColor,       &menu.hoverStateHeaderFontColor,   &menu.clickStateHeaderFontColor,
        &menu.arrowColor,      &menu.hoverStateArrowColor,        &menu.clickStateArrowColor,
        &menu.borderColor,     &menu.hoverStateHeaderBorderColor, &menu.clickStateHeaderBorderColor,
        &menu.backgroundColor, &menu.selectionBackgroundColor
    };
    for (int i = 0; i < 11; ++i)
        *menuColours[i] = colourNo (i);
    cases.push_back (
        { "DropDownMenu", makeDefaultDropDownMenuParameterSet(), menu, [] (juce::Component& widget) {
             const auto& look = dynamic_cast<DropDownMenu&> (widget).getDropDownMenuLookAndFeel();
             EXPECT_FLOAT_EQ (look.getFont().getHeightInPoints(), 12.0f);
             EXPECT_EQ (look.getBorderThickness(), 2.0f);
             const auto& c = look.getColours();
             // Index 0 is the font colour and index 10 the selection background, which must read
             // back as 0xFF0B1621.
             const std::vector<juce::Colour> actual { c.font,       c.hoverHeaderFont,    c.clickHeaderFont,
                                                      c.arrow,      c.hoverArrow,         c.clickArrow,
                                                      c.border,     c.hoverHeaderBorder,  c.clickHeaderBorder,
                                                      c.background, c.selectionBackground };
             for (int i = 0; i < 11; ++i)
                 EXPECT_EQ (actual[static_cast<std::size_t> (i)], colourNo (i)) << "colour " << i;
         } });
    return cases;
}

// Holds the updater under test. The test framework creates a new fixture for each test, so no test
// sees an updater that another one has used.
class ParameterSetUpdaterTest : public GuiTest
{
protected:
    ParameterSetUpdater updater;
};

// Two checks complement each other here: the getters name the exact value that went wrong, while
// the picture comparison also notices a setting that no getter check covers.
TEST_F (ParameterSetUpdaterTest, RestylesEveryStyledWidgetKindThroughItsSetters)
{
    for (const auto& restyling : restylings())
    {
        SCOPED_TRACE (restyling.typeName);
        auto widget = createWidget (restyling.typeName, restyling.defaultSet);
        // Works on the existing widget through its base class reference; the object is the same
        // before and after.
        updater.apply (restyling.newSet, *widget);
        restyling.expectRestyled (*widget);
        // A widget built from the new set looks the same as the restyled one.
        auto built = createWidget (restyling.typeName, restyling.newSet);
        // Both sizes are set after the check has run. The ValueField check leaves its widget at 50
        // x 18, and pictures of different sizes could not be compared pixel by pixel.
        built->setSize (120, 40);
        widget->setSize (120, 40);
        const auto a = render (*widget);
        const auto b = render (*built);
        int differing = 0;
        // Counts the pixels that near() rejects with a limit of 8. The limit leaves room for small
        // differences in rendering, but the number of rejected pixels has to be zero.
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                differing += near (a.getPixelAt (x, y), b.getPixelAt (x, y), 8) ? 0 : 1;
        EXPECT_EQ (differing, 0);
    }
}

TEST_F (ParameterSetUpdaterTest, PanelSwitchesToTheRadialGradientAndStaysAPanel)
{
    auto widget = createWidget ("Panel", makeDefaultPanelParameterSet());
    widget->setSize (72, 72);
    // Taken before the new set is applied, as the reference for the last comparison of this test.
    const auto linear = render (*widget);
    PanelParameterSet radial;
    radial.gradientType = 1;
    updater.apply (radial, *widget);
    // Stops the test if the widget is no Panel, before the reference cast below would throw.
    ASSERT_NE (dynamic_cast<Panel*> (widget.get()), nullptr);
    EXPECT_EQ (dynamic_cast<Panel&> (*widget).getGradientType(), 1);
    // Radial: the centre has the first colour, the rim moves towards the second.
    const auto image = render (*widget);
    EXPECT_TRUE (near (image.getPixelAt (36, 36), radial.color1, 6)) << image.getPixelAt (36, 36).toString();
    // A linear gradient is half way between its colours at the centre, so a radial one must differ
    // there. Equal pixels would mean that the new type was stored but not used for drawing.
    EXPECT_NE (image.getPixelAt (36, 36), linear.getPixelAt (36, 36));
}

// The cast to the expected class has to come before the first setter, so that a refused set leaves
// the widget as it was.
TEST_F (ParameterSetUpdaterTest, WrongWidgetClassFailsBeforeAnySetter)
{
    // Gives the button a recognisable text, so that the check after the failed call can tell an
    // untouched button from a changed one.
    TextButtonParameterSet buttonSet;
    buttonSet.buttonText = "Keep";
    auto button = createWidget ("TextButton", buttonSet);
    LabelParameterSet label;
    label.text = "Lost";
    EXPECT_THROW (updater.apply (label, *button), std::bad_cast);
    EXPECT_EQ (dynamic_cast<TextButton&> (*button).getButtonText(), "Keep");

    // Each styled set refuses a widget of another class, among them the near relatives.
    auto meter = createWidget ("Meter", {});
    auto linearSlider = createWidget ("LinearSlider", makeDefaultSliderParameterSet());
    auto knob = createWidget ("Knob", makeDefaultKnobParameterSet());
    auto checkBox = createWidget ("CheckBox", {});
    // A linear slider takes slider sets but is no knob, a knob is no value field, and a check box
    // is no text toggle. Sharing a base class is not enough.
    EXPECT_THROW (updater.apply (KnobParameterSet {}, *linearSlider), std::bad_cast);
    EXPECT_THROW (updater.apply (ValueFieldParameterSet {}, *knob), std::bad_cast);
    EXPECT_THROW (updater.apply (TextToggleParameterSet {}, *checkBox), std::bad_cast);
    // The meter belongs to none of the styled classes, so it must refuse all nine default sets.
    // The stored type's name is printed to tell which one was accepted.
    for (const auto& set :
         { makeDefaultTextButtonParameterSet(), makeDefaultTextToggleParameterSet(), makeDefaultTextFieldParameterSet(),
           makeDefaultLabelParameterSet(), makeDefaultSliderParameterSet(), makeDefaultKnobParameterSet(),
           makeDefaultPanelParameterSet(), makeDefaultValueFieldParameterSet(), makeDefaultDropDownMenuParameterSet() })
        EXPECT_THROW (updater.apply (set, *meter), std::bad_cast) << set.type().name();
    // A slider's set styles every slider, the knob among them.
    SliderParameterSet slider;
    slider.decimalCount = 4;
    // Succeeds because the slider set needs just the Slider base class. The reverse, a knob set on
    // a linear slider, is refused above.
    updater.apply (slider, *knob);
    EXPECT_EQ (dynamic_cast<Knob&> (*knob).getSliderLookAndFeel().getDecimalCount(), 4u);
}

// Separates two kinds of empty. EmptyParameterSet is a real type meaning "nothing to change" and
// suits a widget without a style, such as the meter; a boost::any holding nothing is an error.
TEST_F (ParameterSetUpdaterTest, EmptyAndUnknownSets)
{
    auto knob = createWidget ("Knob", makeDefaultKnobParameterSet());
    knob->setSize (60, 60);
    const auto before = render (*knob);
    updater.apply (EmptyParameterSet {}, *knob);
    const auto after = render (*knob);
    // Compares the number of painted pixels before and after, and the next line checks that the
    // decimal count still has the value 0 from the default knob set.
    EXPECT_EQ (countPainted (before, before.getBounds()), countPainted (after, after.getBounds()));
    EXPECT_EQ (dynamic_cast<Knob&> (*knob).getSliderLookAndFeel().getDecimalCount(), 0u);
    auto meter = createWidget ("Meter", {});
    EXPECT_NO_THROW (updater.apply (EmptyParameterSet {}, *meter));

    // The message tells an any without content from one with a type the updater does not handle,
    // such as the int and the string below. The string "Knob" names a widget type, yet its content
    // does not help: it is still a std::string and no parameter set.
    EXPECT_EQ (messageOf<std::runtime_error> ([&] { updater.apply (boost::any(), *knob); }), "empty parameter set");
    EXPECT_EQ (messageOf<std::runtime_error> ([&] { updater.apply (boost::any (42), *knob); }),
               "unknown parameter set");
    EXPECT_EQ (messageOf<std::runtime_error> ([&] { updater.apply (boost::any (std::string ("Knob")), *knob); }),
               "unknown parameter set");
}
} // namespace
