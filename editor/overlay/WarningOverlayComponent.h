#pragma once

#include "editor/presenters/IPresenter.h"
#include "editor/views/Url.h"
#include "plugin/core/IFactory.h"
#include "plugin/core/values/IBoolValue.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace fenvox::reverb
{
/** The translucent warning over the whole page while processing is not supported, built from its
    embedded layout: a headline, the explanation of the causes and two link buttons that open the
    sample-rate page and the maker's home page in the default browser; the home-page link is laid
    into the gap the explanation's last line leaves for it. Shown exactly while the
    visible flag is true; changes of the flag from another thread reach it on the message thread. */
class WarningOverlayComponent final : public juce::Component
{
public:
    /** Its presenters are made by root. */
    WarningOverlayComponent (core::IFactory& root, core::IBoolValue& visible);
    ~WarningOverlayComponent() override;

    void paint (juce::Graphics& g) override;

    const Url& getSampleRatePage() const { return sampleRatePage; }
    const Url& getHomePage() const { return homePage; }

private:
    std::vector<std::unique_ptr<juce::Component>> components;
    std::vector<std::unique_ptr<core::IPresenter>> presenters;
    juce::Colour canvasColour;
    Url sampleRatePage;
    Url homePage;
};

std::unique_ptr<WarningOverlayComponent> makeWarningOverlay (core::IFactory& root, core::IBoolValue& visible);
} // namespace fenvox::reverb
