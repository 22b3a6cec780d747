#include "FactoryTestSupport.h"
#include "widgets/WidgetTestSupport.h"

#include "ui/ComponentFactory.h"
#include "ui/ComponentType.h"
#include "ui/ComponentUuid.h"
#include "ui/widgets/Meter.h"
#include "ui/widgets/TrianglePad.h"

#include <stdexcept>

namespace
{
using namespace fenvox::fenUI;
using namespace fenvox::fenUI::test;

/** Small widgets are enlarged on the sheet, so that their pictures can be judged by eye. */
float sheetScaleFor (const ComponentType& type)
{
    const int longest = std::max (type.defaultWidth, type.defaultHeight);
    return longest >= 150 ? 1.0f : longest >= 60 ? 2.0f : longest >= 20 ? 3.0f : 4.0f;
}

/** Every component type as a layout would place it: built by the factory from its default set at
    its designer size, drawn at 100 % (with small ones enlarged) onto one sheet. */
TEST_F (GuiTest, FactoryContactSheetOfEveryComponentType)
{
    ComponentFactory factory;
    ContactSheet sheet;
    for (const auto& type : componentTypeTable)
    {
        SCOPED_TRACE (type.typeName);
        ComponentInfo info;
        info.uuid = makeComponentUuid();
        info.name = type.typeName;
        info.bounds = { 0, 0, type.defaultWidth, type.defaultHeight };
        info.typeName = type.typeName;
        info.parameterSet = defaultSetFor (type);
        info.isVisible = true;
        const auto widget = factory.createComponent (info);
        ASSERT_EQ (widget->getBounds(), info.bounds);

        const auto scale = sheetScaleFor (type);
        const auto image = render (*widget, scale);
        // Everything but the dimmer draws something of its own at its designer size.
        EXPECT_GT (countPainted (image, image.getBounds()), 0);
        sheet.add (type.typeName + (scale > 1.0f ? " x" + std::to_string (static_cast<int> (scale)) : ""), image);
    }

    // A few of them in use, as a page drives them: the pad's cursor stays at (0, 0) until it is
    // placed, the meter and the knob show their values.
    const auto build = [&factory] (const std::string& typeName, juce::Rectangle<int> bounds, const boost::any& set) {
        return factory.createComponent ({ makeComponentUuid(), typeName, bounds, typeName, set, true });
    };
    auto pad = build ("TrianglePadNello", { 0, 0, 316, 282 }, EmptyParameterSet {});
    dynamic_cast<TrianglePad&> (*pad).setCursorPosition ({ 0.3f, 0.2f });
    sheet.add ("TrianglePadNello 316 x 282, placed", render (*pad));
    auto meter = build ("Meter", { 0, 0, 19, 200 }, EmptyParameterSet {});
    dynamic_cast<Meter&> (*meter).setRange (-60.0f, 0.0f);
    dynamic_cast<Meter&> (*meter).setBackLevel (-6.0f);
    dynamic_cast<Meter&> (*meter).setLevel (-12.0f);
    dynamic_cast<Meter&> (*meter).setIndicatorLevel (-3.0f);
    sheet.add ("Meter at -12 dB", render (*meter));
    auto knob = build ("Knob", { 0, 0, 60, 60 }, makeDefaultKnobParameterSet());
    dynamic_cast<juce::Slider&> (*knob).setValue (440.0);
    sheet.add ("Knob at 440 x2", render (*knob, 2.0f));
    auto toggle = build ("OutlinedTextToggle", { 0, 0, 46, 20 }, makeDefaultTextToggleParameterSet());
    dynamic_cast<juce::Button&> (*toggle).setToggleState (true, juce::dontSendNotification);
    sheet.add ("OutlinedTextToggle on x3", render (*toggle, 3.0f));

    const auto file = sheet.save ("ui-contact-sheet-factory.png", 6);
    EXPECT_TRUE (file.existsAsFile());
}
} // namespace
