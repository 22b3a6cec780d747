#include "editor/overlay/WarningOverlayComponent.h"

#include "editor/views/Button.h"
#include "editor/views/Showable.h"
#include "ui/ComponentFactory.h"
#include "ui/widgets/TextButton.h"

#include <NelloResources.h>

#include <algorithm>
#include <cmath>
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

    /** The explanation's last line leaves a run of blanks before its closing words for the
        home-page link. Where that gap falls depends on the text font's blank width, and how wide
        the link is on the address, so the link is laid into the line rather than left where a
        fixed box would cover the words: on the line's height, its box as wide as its text and
        ending one blank before the closing words. */
    void placeLinkBeforeClosingWords (const juce::TextEditor& text, juce::TextButton& link)
    {
        const juce::String closingWords ("for more info.");
        const auto start = text.getText().lastIndexOf (closingWords);
        const auto* lookAndFeel = dynamic_cast<fenUI::TextButtonLookAndFeel*> (&link.getLookAndFeel());
        if (start < 1 || lookAndFeel == nullptr)
            return;
        const auto words = text.getTextBounds ({ start, start + closingWords.length() }).getBounds();
        const auto blank = text.getTextBounds ({ start - 1, start }).getBounds();
        if (words.isEmpty())
            return;

        const auto width =
            static_cast<int> (std::ceil (lookAndFeel->getFont().getStringWidthFloat (link.getButtonText()))) + 2;
        const auto right = text.getX() + words.getX() - blank.getWidth();
        const auto left = std::max (text.getX(), right - width);
        const auto centreY = text.getY() + words.getCentreY();
        link.setBounds (left, centreY - link.getHeight() / 2, right - left, link.getHeight());
    }
} // namespace

WarningOverlayComponent::WarningOverlayComponent (core::IFactory& root, core::IBoolValue& visible)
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
    if (auto* text = dynamic_cast<juce::TextEditor*> (findChildWithID ("textField")))
        if (auto* link = dynamic_cast<juce::TextButton*> (&homePageButton))
            placeLinkBeforeClosingWords (*text, *link);

    presenters.push_back (root.createComponentVisibilityPresenter (makeShowable (*this), visible));
    presenters.push_back (root.createUrlButtonPresenter (makeButton (sampleRatesButton), sampleRatePage));
    presenters.push_back (root.createUrlButtonPresenter (makeButton (homePageButton), homePage));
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

std::unique_ptr<WarningOverlayComponent> makeWarningOverlay (core::IFactory& root, core::IBoolValue& visible)
{
    return std::make_unique<WarningOverlayComponent> (root, visible);
}
} // namespace fenvox::reverb
