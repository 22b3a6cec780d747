/*
 * Builds widgets from the type names and parameter sets of a layout. createWidget looks a name up
 * in widgetRows and calls that row's maker, which takes what it needs from the type-erased
 * parameter set; createComponent then applies the placement, ID and visibility from a
 * ComponentInfo. The makers share one signature, so the table can hold plain function pointers,
 * and templates cover widgets that are constructed alike. A new type needs a row, and a maker of
 * its own only if no template fits.
 */
#include "ui/ComponentFactory.h"

#include "ui/ComponentManager.h"
#include "ui/ComponentSerializer.h"
#include "ui/FontRegistry.h"
#include "ui/ParameterSetUpdater.h"
#include "ui/ParameterSets.h"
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
#include "ui/widgets/TextToggleLookAndFeels.h"
#include "ui/widgets/ToggleButton.h"
#include "ui/widgets/ToggleLookAndFeels.h"
#include "ui/widgets/TrianglePad.h"
#include "ui/widgets/ValueField.h"

#include <array>
#include <stdexcept>

namespace fenvox::fenUI
{
namespace
{
    using WidgetMaker = std::unique_ptr<juce::Component> (*) (const boost::any&);

    // Gives a reference into parameterSet without copying, valid only as long as that object lives
    // and keeps its content. The held type must be exactly Set: boost::any does not convert, and a
    // mismatch throws boost::bad_any_cast.
    template <typename Set>
    const Set& setOf (const boost::any& parameterSet)
    {
        return boost::any_cast<const Set&> (parameterSet);
    }

    // For widgets without styling; the unnamed parameter is there only to match WidgetMaker.
    template <typename Widget>
    std::unique_ptr<juce::Component> makeDefault (const boost::any&)
    {
        return std::make_unique<Widget>();
    }

    template <typename LookAndFeel>
    std::unique_ptr<juce::Component> makePictureButton (const boost::any&)
    {
        return std::make_unique<internal::DrawableButton<LookAndFeel>> (juce::String(),
                                                                        juce::DrawableButton::ImageFitted);
    }

    template <typename LookAndFeel>
    std::unique_ptr<juce::Component> makeToggle (const boost::any&)
    {
        return std::make_unique<internal::ToggleButton<LookAndFeel>> (juce::String());
    }

    // The look-and-feel carries both texts and the font, so it is built first and handed over to
    // the toggle, which takes ownership. The on text comes before the off text.
    template <typename LookAndFeel>
    std::unique_ptr<juce::Component> makeTextToggle (const boost::any& parameterSet)
    {
        const auto& set = setOf<TextToggleParameterSet> (parameterSet);
        const auto font = getHeeboMediumTypeface().withPointHeight (set.fontBodyHeight);
        return std::make_unique<internal::TextToggle<LookAndFeel>> (
            std::make_unique<LookAndFeel> (juce::String (set.buttonOnText), juce::String (set.buttonOffText), font));
    }

    // Set cannot be deduced from a boost::any, so each row names it beside the widget. It must be
    // the type stored for that name in a layout, or building the widget throws.
    template <typename Widget, typename Set>
    std::unique_ptr<juce::Component> makeFromSet (const boost::any& parameterSet)
    {
        return std::make_unique<Widget> (setOf<Set> (parameterSet));
    }

    std::unique_ptr<juce::Component> makeTextButton (const boost::any& parameterSet)
    {
        return std::make_unique<TextButton> (std::string(), setOf<TextButtonParameterSet> (parameterSet));
    }

    // Unlike makeFromSet, this passes on three single values, so other fields of the set do not
    // reach the slider's constructor.
    std::unique_ptr<juce::Component> makeLinearSlider (const boost::any& parameterSet)
    {
        const auto& set = setOf<SliderParameterSet> (parameterSet);
        return std::make_unique<LinearSlider> (set.fontBodyHeight, set.fillbarThickness, set.decimalCount);
    }

    std::unique_ptr<juce::Component> makeTextField (const boost::any& parameterSet)
    {
        return std::make_unique<TextField> (std::string(), 0, setOf<TextFieldParameterSet> (parameterSet));
    }

    std::unique_ptr<juce::Component> makeRotarySlider (const boost::any&)
    {
        return std::make_unique<RotarySlider> (std::string());
    }

    std::unique_ptr<juce::Component> makeComboBox (const boost::any&)
    {
        return std::make_unique<ComboBox> (std::string(), getHeeboMediumTypeface());
    }

    // The picture is chosen by a template argument because WidgetMaker has no room for a further
    // parameter; each value gives a separate function, one for "TrianglePad" and one for
    // "TrianglePadNello".
    template <bool nelloPicture>
    std::unique_ptr<juce::Component> makeTrianglePad (const boost::any&)
    {
        return std::make_unique<TrianglePad> (nelloPicture);
    }

    std::unique_ptr<juce::Component> makeMeter (const boost::any&)
    {
        return std::make_unique<Meter> (juce::String());
    }

    // typeName points to a string literal, so rows own nothing and the pointers stay valid for the
    // whole run.
    struct WidgetRow
    {
        const char* typeName;
        WidgetMaker make;
    };

    // Searched front to back; the first row whose name matches exactly builds the widget.
    const std::array<WidgetRow, 35> widgetRows { {
        { "TextButton", makeTextButton },
        { "Label", makeFromSet<Label, LabelParameterSet> },
        { "Knob", makeFromSet<Knob, KnobParameterSet> },
        { "LinearSlider", makeLinearSlider },
        { "Separator", makeDefault<SeparatorComponent> },
        { "CogButton", makePictureButton<internal::CogButtonLookAndFeel> },
        { "CrossButton", makePictureButton<internal::CrossButtonLookAndFeel> },
        { "MusicNoteButton", makePictureButton<internal::MusicNoteButtonLookAndFeel> },
        { "LeftArrowButton", makePictureButton<internal::LeftArrowButtonLookAndFeel> },
        { "RightArrowButton", makePictureButton<internal::RightArrowButtonLookAndFeel> },
        { "IconLinkButton", makePictureButton<internal::IconLinkButtonLookAndFeel> },
        { "DimmerComponent", makeDefault<DimmerComponent> },
        { "TextField", makeTextField },
        { "RotarySlider", makeRotarySlider },
        { "ComboBox", makeComboBox },
        { "DropDownMenu", makeFromSet<DropDownMenu, DropDownMenuParameterSet> },
        { "TextToggle", makeTextToggle<internal::TextToggleLookAndFeel> },
        { "DisclosureTriangle", makeToggle<internal::DisclosureTriangleLookAndFeel> },
        { "Panel", makeFromSet<Panel, PanelParameterSet> },
        { "TrianglePad", makeTrianglePad<false> },
        { "TrianglePadNello", makeTrianglePad<true> },
        { "VisualizerToggle", makeTextToggle<internal::VisualizerToggleLookAndFeel> },
        { "PowerToggle", makeToggle<internal::PowerButtonLookAndFeel> },
        { "CheckBox", makeToggle<internal::CheckBoxLookAndFeel> },
        { "OutlinedTextToggle", makeTextToggle<internal::OutlineTextButtonLookAndFeel> },
        { "ValueField", makeFromSet<ValueField, ValueFieldParameterSet> },
        { "Meter", makeMeter },
        { "LowShelfFilterIcon", makeDefault<LowShelfFilterIcon> },
        { "BellFilterIcon", makeDefault<BellFilterIcon> },
        { "HighShelfFilterIcon", makeDefault<HighShelfFilterIcon> },
        { "FennickTextLogo", makeDefault<FennickTextLogo> },
        { "FennickPictureLogo", makeDefault<FennickPictureLogo> },
        { "OstraneLogo", makeDefault<OstraneLogo> },
        { "OstraneNelloLogo", makeDefault<OstraneNelloLogo> },
        { "TaviLogo", makeDefault<TaviLogo> },
    } };
} // namespace

std::unique_ptr<juce::Component> createWidget (const std::string& typeName, const boost::any& parameterSet)
{
    // typeName is a std::string, so this compares the characters and not the pointers.
    for (const auto& row : widgetRows)
        if (typeName == row.typeName)
            return row.make (parameterSet);
    throw std::runtime_error ("ComponentFactory: unknown type");
}

std::unique_ptr<core::IComponentManager> ComponentFactory::createComponentManager (const std::string& layoutText)
{
    // The serializer is a temporary that fills the manager through a reference and is gone after
    // this statement. If load throws, the manager is freed and the caller gets the exception
    // instead of a partly loaded layout.
    auto manager = std::make_unique<core::ComponentManager>();
    ComponentSerializer (*manager).load (layoutText);
    return manager;
}

std::unique_ptr<juce::Component> ComponentFactory::createComponent (const ComponentInfo& info)
{
    // A failure here leaves nothing behind, since placement starts only once the widget exists.
    auto widget = createWidget (info.typeName, info.parameterSet);
    widget->setBounds (info.bounds);
    // The uuid becomes the component ID, so the widget can be traced back to its layout entry;
    // info.name is not passed on to it.
    widget->setComponentID (info.uuid);
    // JUCE components start out invisible, so without this call even a component marked visible
    // would not appear once added to a parent.
    widget->setVisible (info.isVisible);
    return widget;
}

// Each call makes a new updater, which the caller owns.
std::unique_ptr<IParameterSetUpdater> ComponentFactory::createParameterSetUpdater()
{
    return std::make_unique<ParameterSetUpdater>();
}
} // namespace fenvox::fenUI
