#include "editor/overlay/WarningOverlayComponent.h"

#include "editor/presenters/ComponentVisibilityPresenter.h"
#include "editor/presenters/UrlButtonPresenter.h"
#include "editor/views/Button.h"
#include "editor/views/Showable.h"
#include "ui/ComponentFactory.h"

#include <NelloResources.h>

#include <stdexcept>

namespace fenvox::reverb
{
namespace
{
    juce::Button& findButton (juce::Component& parent, const juce::String& name)
    {
        if (auto* button = dynamic_cast<juce::Button*> (parent.findChildWithID (name)))
            return *button;
        throw std::logic_error ("warning layout: no button " + name.toStdString());
    }
} // namespace

WarningOverlayComponent::WarningOverlayComponent (core::IBoolValue& visible)
    : sampleRatePage (juce::URL (NELLO_SAMPLE_RATES_URL)), homePage (juce::URL (NELLO_HOME_PAGE_URL))
{
    fenUI::ComponentFactory factory;
    const auto layout = factory.createComponentManager (std::string (
        resources::WarningOverlayDesign_xml, static_cast<std::size_t> (resources::WarningOverlayDesign_xmlSize)));

    const auto& canvas = layout->getCanvas();
    canvasColour = juce::Colour::fromString (juce::String (canvas.color));
    setSize (canvas.width, canvas.height);

    for (const auto& info : layout->getComponents())
    {
        auto widget = factory.createComponent (info);
        widget->setComponentID (info.name);
        addAndMakeVisible (*widget);
        components.push_back (std::move (widget));
    }

    auto& sampleRatesButton = findButton (*this, "sampleratesLinkButton");
    auto& homePageButton = findButton (*this, "fennickLinkButton");

    presenters.push_back (std::make_unique<core::ComponentVisibilityPresenter> (makeShowable (*this), visible));
    presenters.push_back (std::make_unique<core::UrlButtonPresenter> (makeButton (sampleRatesButton), sampleRatePage));
    presenters.push_back (std::make_unique<core::UrlButtonPresenter> (makeButton (homePageButton), homePage));
}

WarningOverlayComponent::~WarningOverlayComponent()
{
    // The presenters leave the flag and the buttons before the widgets go.
    presenters.clear();
}

void WarningOverlayComponent::paint (juce::Graphics& g)
{
    g.fillAll (canvasColour);
}

std::unique_ptr<WarningOverlayComponent> makeWarningOverlay (core::IBoolValue& visible)
{
    return std::make_unique<WarningOverlayComponent> (visible);
}
} // namespace fenvox::reverb
