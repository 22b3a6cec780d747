/*
 * Checks that the component factory turns type names and parameter sets into the right widgets.
 * The type table and a list of expected classes drive the tests together, so a row added to one
 * without the other fails. Widgets are built at two levels: createWidget takes a type name and a
 * set and leaves the widget unpositioned, while ComponentFactory::createComponent also applies the
 * bounds, id and visibility of a ComponentInfo. The last tests load a whole serialized document
 * into a manager, build a widget from each entry and ask for parameter set updaters.
 */
#include "FactoryTestSupport.h"
#include "widgets/WidgetTestSupport.h"

#include "ui/ComponentFactory.h"
#include "ui/ComponentManager.h"
#include "ui/ComponentSerializer.h"
#include "ui/ComponentType.h"
#include "ui/ParameterSetUpdater.h"
#include "ui/widgets/ComboBox.h"
#include "ui/widgets/DimmerComponent.h"
#include "ui/widgets/DrawableButton.h"
#include "ui/widgets/DropDownMenu.h"
#include "ui/widgets/FilterIcon.h"
#include "ui/widgets/Knob.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/LinearSlider.h"
#include "ui/widgets/Logo.h"
#include "ui/widgets/Meter.h"
#include "ui/widgets/Panel.h"
#include "ui/widgets/PictureButtonLookAndFeels.h"
#include "ui/widgets/RotarySlider.h"
#include "ui/widgets/SeparatorComponent.h"
#include "ui/widgets/TextButton.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/TextToggle.h"
#include "ui/widgets/ToggleButton.h"
#include "ui/widgets/ToggleLookAndFeels.h"
#include "ui/widgets/TrianglePad.h"
#include "ui/widgets/ValueField.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using namespace fenvox::fenUI;
using namespace fenvox::fenUI::test;

// Casting a pointer gives null for a wrong class instead of throwing, so a mismatch becomes a
// failed expectation and not an exception. A class derived from Widget passes as well. Each
// instantiation has the same signature, which lets the table below store them as std::function.
template <typename Widget>
bool isA (juce::Component& widget)
{
    return dynamic_cast<Widget*> (&widget) != nullptr;
}

/** The widget class each type name must give. */
const std::vector<std::pair<std::string, std::function<bool (juce::Component&)>>> expectedClasses {
    { "TextButton", isA<TextButton> },
    { "Label", isA<Label> },
    { "Separator", isA<SeparatorComponent> },
    { "CogButton", isA<internal::DrawableButton<internal::CogButtonLookAndFeel>> },
    { "CrossButton", isA<internal::DrawableButton<internal::CrossButtonLookAndFeel>> },
    { "MusicNoteButton", isA<internal::DrawableButton<internal::MusicNoteButtonLookAndFeel>> },
    { "LeftArrowButton", isA<internal::DrawableButton<internal::LeftArrowButtonLookAndFeel>> },
    { "RightArrowButton", isA<internal::DrawableButton<internal::RightArrowButtonLookAndFeel>> },
    { "IconLinkButton", isA<internal::DrawableButton<internal::IconLinkButtonLookAndFeel>> },
    { "DimmerComponent", isA<DimmerComponent> },
    { "TextField", isA<TextField> },
    { "RotarySlider", isA<RotarySlider> },
    { "ComboBox", isA<ComboBox> },
    { "DropDownMenu", isA<DropDownMenu> },
    { "TextToggle", isA<internal::TextToggle<internal::TextToggleLookAndFeel>> },
    { "OutlinedTextToggle", isA<internal::TextToggle<internal::OutlineTextButtonLookAndFeel>> },
    { "DisclosureTriangle", isA<internal::ToggleButton<internal::DisclosureTriangleLookAndFeel>> },
    { "CheckBox", isA<internal::ToggleButton<internal::CheckBoxLookAndFeel>> },
    { "VisualizerToggle", isA<internal::TextToggle<internal::VisualizerToggleLookAndFeel>> },
    { "PowerToggle", isA<internal::ToggleButton<internal::PowerButtonLookAndFeel>> },
    { "Knob", isA<Knob> },
    { "LinearSlider", isA<LinearSlider> },
    { "Panel", isA<Panel> },
    { "TrianglePad", isA<TrianglePad> },
    { "TrianglePadNello", isA<TrianglePad> },
    { "Meter", isA<Meter> },
    { "ValueField", isA<ValueField> },
    { "LowShelfFilterIcon", isA<LowShelfFilterIcon> },
    { "BellFilterIcon", isA<BellFilterIcon> },
    { "HighShelfFilterIcon", isA<HighShelfFilterIcon> },
    { "FennickTextLogo", isA<FennickTextLogo> },
    { "FennickPictureLogo", isA<FennickPictureLogo> },
    { "OstraneLogo", isA<OstraneLogo> },
    { "OstraneNelloLogo", isA<OstraneNelloLogo> },
    { "TaviLogo", isA<TaviLogo> },
};

// GoogleTest constructs the fixture anew for each test, so no test sees a factory that another one
// has used.
class ComponentFactoryTest : public GuiTest
{
protected:
    ComponentFactory factory;
};

TEST_F (ComponentFactoryTest, EveryTableTypeBuildsItsWidgetClassFromItsDefaultSet)
{
    // The names in expectedClasses are distinct, so equal sizes together with the lookup of each
    // name below prove that both tables hold the same types. Without this check a new row in
    // componentTypeTable would go untested.
    ASSERT_EQ (expectedClasses.size(), componentTypeTable.size());
    for (const auto& [typeName, isExpectedClass] : expectedClasses)
    {
        SCOPED_TRACE (typeName);
        const auto row = std::find_if (componentTypeTable.begin(), componentTypeTable.end(),
                                       [&] (const ComponentType& t) { return t.typeName == typeName; });
        // This has to be an ASSERT, because row is dereferenced next and must not be the end
        // iterator.
        ASSERT_NE (row, componentTypeTable.end());
        auto widget = createWidget (typeName, defaultSetFor (*row));
        ASSERT_NE (widget, nullptr);
        EXPECT_TRUE (isExpectedClass (*widget));
        // Placing the widget is left to createComponent, so a widget straight from createWidget
        // still has empty bounds.
        EXPECT_TRUE (widget->getBounds().isEmpty()) << "unpositioned";
        // A second widget of the type is independent of the first; both go at the end of scope.
        auto second = createWidget (typeName, defaultSetFor (*row));
        // Both widgets are alive here, so different addresses really mean two objects and not one
        // address used again.
        EXPECT_NE (second.get(), widget.get());
    }
}

TEST_F (ComponentFactoryTest, WidgetsTakeTheirStylingFromTheSet)
{
    // The set travels in a boost::any, which keeps its exact type. The variable must therefore be
    // the very set type that the type's row names.
    LabelParameterSet label;
    label.text = "Pre Delay";
    label.textColor = juce::Colour { 0xFF18B6B0 };
    auto labelWidget = createWidget ("Label", label);
    EXPECT_EQ (dynamic_cast<Label&> (*labelWidget).getText(), "Pre Delay");
    EXPECT_EQ (labelWidget->findColour (juce::Label::textColourId), juce::Colour { 0xFF18B6B0 });

    SliderParameterSet slider;
    // The three numbers differ from one another, so that each getter below can match only its own
    // member.
    slider.fontBodyHeight = 11.0f;
    slider.fillbarThickness = 5.0f;
    slider.decimalCount = 2;
    auto sliderWidget = createWidget ("LinearSlider", slider);
    const auto& look = dynamic_cast<LinearSlider&> (*sliderWidget).getSliderLookAndFeel();
    // Three values of the same type: a swapped argument would show here.
    EXPECT_EQ (look.getFontBodyHeight(), 11.0f);
    EXPECT_EQ (look.getFillbarThickness(), 5.0f);
    EXPECT_EQ (look.getDecimalCount(), 2u);

    TextToggleParameterSet toggle;
    toggle.buttonOnText = "EQ";
    toggle.buttonOffText = "eq";
    toggle.fontBodyHeight = 9.0f;
    // The three types share one set type but have different look and feel classes. The cast to the
    // common base TextToggleBase lets one body check them all, and throws std::bad_cast if a type
    // stops deriving from it.
    for (const auto* typeName : { "TextToggle", "OutlinedTextToggle", "VisualizerToggle" })
    {
        SCOPED_TRACE (typeName);
        auto widget = createWidget (typeName, toggle);
        auto& toggleLook = dynamic_cast<internal::TextToggleBase&> (*widget).getTextToggleLookAndFeel();
        EXPECT_EQ (toggleLook.getOnText(), "EQ");
        EXPECT_EQ (toggleLook.getOffText(), "eq");
        EXPECT_FLOAT_EQ (toggleLook.getFont().getHeightInPoints(), 9.0f);
        EXPECT_EQ (toggleLook.getFont().getTypefacePtr(), getHeeboMediumTypeface().getTypefacePtr());
    }

    // The two pad types differ only in their picture: each draws as the pad of its flag.
    const auto differingPixels = [] (juce::Component& a, juce::Component& b) {
        // Both widgets get the same size first, so the two images have equal dimensions and the
        // loops over imageA stay inside imageB. The helper changes its arguments: after it, both
        // have these bounds.
        a.setSize (228, 204);
        b.setSize (228, 204);
        const auto imageA = render (a);
        const auto imageB = render (b);
        int differing = 0;
        for (int y = 0; y < imageA.getHeight(); ++y)
            for (int x = 0; x < imageA.getWidth(); ++x)
                differing += imageA.getPixelAt (x, y) != imageB.getPixelAt (x, y) ? 1 : 0;
        return differing;
    };
    // These two are built directly, without the factory, and serve as the reference pictures for
    // the pads that the factory makes.
    TrianglePad plain (false);
    TrianglePad nello (true);
    auto pad = createWidget ("TrianglePad", EmptyParameterSet {});
    auto nelloPad = createWidget ("TrianglePadNello", EmptyParameterSet {});
    // This comes first because the two comparisons with 0 only mean something if the pictures can
    // be told apart. If both flags drew the same picture, a factory that mixed up the two types
    // would still pass them.
    EXPECT_GT (differingPixels (plain, nello), 100);
    EXPECT_EQ (differingPixels (*pad, plain), 0);
    EXPECT_EQ (differingPixels (*nelloPad, nello), 0);
}

TEST_F (ComponentFactoryTest, UnknownTypeNamesFail)
{
    // The lookup must match the whole name exactly. The list tries other letter case, a space at
    // either end, the empty name, a shortened name and a real name with a character added.
    for (const auto* typeName :
         { "textbutton", "TEXTBUTTON", "TextButton ", " Label", "", "Slider", "Trianglepad", "TaviLogo2", "Logo" })
    {
        SCOPED_TRACE (typeName);
        // The message is compared too, since another std::runtime_error thrown on the way would
        // otherwise pass as the right one.
        EXPECT_EQ (messageOf<std::runtime_error> ([&] { createWidget (typeName, EmptyParameterSet {}); }),
                   "ComponentFactory: unknown type");
    }
}

TEST_F (ComponentFactoryTest, TypesWithASetRefuseAnEmptyOrForeignSetAndTheOthersIgnoreIt)
{
    // A default-constructed boost::any holds no value, which is different from one that holds an
    // EmptyParameterSet.
    const boost::any empty;
    for (const auto& type : componentTypeTable)
    {
        SCOPED_TRACE (type.typeName);
        // A set of a type that no row of this kind takes: the slider's for everything but the
        // slider, the knob's for the slider (a knob's set starts with the slider's members).
        const boost::any foreign = *type.parameterSetType == typeid (SliderParameterSet)
                                       ? boost::any (KnobParameterSet {})
                                       : boost::any (SliderParameterSet {});
        // Types whose row names EmptyParameterSet never need their set, so they must build even
        // from an any without a value or with a slider's set in it. The checks for a refusal do
        // not apply to them, hence the continue.
        if (*type.parameterSetType == typeid (EmptyParameterSet))
        {
            EXPECT_NE (createWidget (type.typeName, empty), nullptr);
            EXPECT_NE (createWidget (type.typeName, foreign), nullptr);
            continue;
        }
        // An any without a value and one with the wrong type must fail in the same way, with the
        // exception of boost::any_cast reaching the caller.
        for (const auto* set : { &empty, &foreign })
            EXPECT_EQ (messageOf<boost::bad_any_cast> ([&] { createWidget (type.typeName, *set); }),
                       "boost::bad_any_cast: failed conversion using boost::any_cast");
    }
    // A Knob given a slider's set, as a hand-edited layout might.
    EXPECT_THROW (createWidget ("Knob", SliderParameterSet {}), boost::bad_any_cast);
}

TEST_F (ComponentFactoryTest, CreateComponentPlacesNamesAndShowsTheWidget)
{
    // No parameter set is given here, which works because a Meter ignores its set. A type that
    // takes a set would throw boost::bad_any_cast.
    ComponentInfo meter;
    meter.uuid = "{0b6e1a52-3c1d-4f7e-9a0b-5d2c8e4f1a37}";
    meter.name = "inputMeterLeft";
    meter.bounds = { 69, 80, 19, 200 };
    meter.typeName = "Meter";
    meter.isVisible = false;
    auto widget = factory.createComponent (meter);
    ASSERT_TRUE (isA<Meter> (*widget));
    EXPECT_EQ (widget->getBounds(), juce::Rectangle<int> (69, 80, 19, 200));
    // The uuid becomes the JUCE component ID, so a widget can be traced back to its entry. The
    // entry's name is not passed on: getName() stays empty although info.name is "inputMeterLeft".
    EXPECT_EQ (widget->getComponentID(), juce::String (meter.uuid));
    EXPECT_FALSE (widget->isVisible());
    EXPECT_EQ (widget->getName(), "");

    ComponentInfo button;
    button.uuid = "{5a1f0c2e-7b3d-4e6a-8c9f-0d1e2f3a4b5c}";
    button.name = "okButton";
    button.bounds = { 10, 20, 100, 30 };
    button.typeName = "TextButton";
    TextButtonParameterSet set;
    set.buttonText = "OK";
    button.parameterSet = set;
    button.isVisible = true;
    widget = factory.createComponent (button);
    EXPECT_EQ (dynamic_cast<TextButton&> (*widget).getButtonText(), "OK");
    EXPECT_EQ (widget->getBounds(), button.bounds);
    EXPECT_TRUE (widget->isVisible());

    // The same info is used again with one field changed at a time. "Button" is not in the table,
    // so the name itself fails; "Label" is, so the call gets as far as the set and fails on the
    // TextButtonParameterSet it finds there.
    button.typeName = "Button";
    EXPECT_THROW (factory.createComponent (button), std::runtime_error);
    button.typeName = "Label";
    EXPECT_THROW (factory.createComponent (button), boost::bad_any_cast);
}

TEST_F (ComponentFactoryTest, CreateComponentManagerLoadsTheDocument)
{
    // A document written by the serializer from a manager of three entries.
    core::ComponentManager source;
    // These values differ from a new manager's 600 x 400 and "FF000000", so finding them after
    // loading proves that they came from the document.
    source.setCanvas ({ 640, 456, "FF101012" });
    ComponentInfo label { "{00000000-0000-0000-0000-000000000001}", "title", { 1, 2, 100, 30 }, "Label",
                          makeDefaultLabelParameterSet(),           true };
    ComponentInfo pad { "{00000000-0000-0000-0000-000000000002}", "pad", { 3, 4, 228, 204 }, "TrianglePad",
                        makeDefaultEmptyParameterSet(),           true };
    ComponentInfo knob { "{00000000-0000-0000-0000-000000000003}",
                         "decay",
                         { 5, 6, 60, 60 },
                         "Knob",
                         makeDefaultKnobParameterSet(),
                         false };
    // The order of adding matters, as the checks below find the knob by its index 2.
    for (const auto* info : { &label, &pad, &knob })
        source.addComponent (*info);
    const auto document = ComponentSerializer (source).save();

    const auto manager = factory.createComponentManager (document);
    ASSERT_NE (manager, nullptr);
    EXPECT_EQ (manager->getCanvas().width, 640);
    EXPECT_EQ (manager->getCanvas().height, 456);
    EXPECT_EQ (manager->getCanvas().color, "FF101012");
    ASSERT_EQ (manager->getComponents().size(), 3u);
    EXPECT_EQ (manager->getComponents()[2].name, "decay");
    EXPECT_FALSE (manager->getComponents()[2].isVisible);
    // A loaded manager starts with nothing selected and the mode flag off.
    EXPECT_EQ (manager->getSelected(), nullptr);
    EXPECT_FALSE (manager->getModeFlag());
    // Every entry of the loaded document becomes a widget.
    for (const auto& info : manager->getComponents())
        EXPECT_NE (factory.createComponent (info), nullptr) << info.typeName;

    // An empty document is accepted and gives a canvas of 0 x 0 without a colour, not the 600 x
    // 400 canvas of a default-constructed manager.
    const auto emptyPage = factory.createComponentManager ("");
    EXPECT_EQ (emptyPage->getCanvas().width, 0);
    EXPECT_EQ (emptyPage->getCanvas().height, 0);
    EXPECT_EQ (emptyPage->getCanvas().color, "");
    EXPECT_TRUE (emptyPage->getComponents().empty());

    // A type outside the table: the exception reaches the caller and the manager is gone (the
    // sanitizer run reports a leaked one).
    auto broken = document;
    // 15 is the length of the text searched for: 9 characters for typeName= and 6 for "Knob" with
    // its quotes. Should the serializer write the attribute differently, find returns npos and
    // replace throws std::out_of_range, so the test cannot pass on an unchanged document.
    broken.replace (broken.find ("typeName=\"Knob\""), 15, "typeName=\"Dial\"");
    // The text differs from the "ComponentFactory: unknown type" of createWidget: here the type is
    // refused while the document is loaded, before a widget is asked for.
    EXPECT_EQ (messageOf<std::runtime_error> ([&] { factory.createComponentManager (broken); }), "no such type");
}

TEST_F (ComponentFactoryTest, HandsOutIndependentParameterSetUpdaters)
{
    auto first = factory.createParameterSetUpdater();
    // This factory is a temporary that is destroyed at the end of the statement, while its updater
    // lives on to the end of the test.
    auto second = ComponentFactory().createParameterSetUpdater();
    EXPECT_TRUE (dynamic_cast<ParameterSetUpdater*> (first.get()) != nullptr);
    EXPECT_NE (first.get(), second.get());
}
} // namespace
