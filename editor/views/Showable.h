#pragma once

#include "editor/views/IShowable.h"
#include "editor/views/MessageThreadHandOver.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace fenvox::reverb
{
/** Shows and hides a component. It hides the component when made. setVisible may be called on any
    thread; the component changes on the message thread only, to the state requested last. */
class Showable final : public core::IShowable
{
public:
    explicit Showable (juce::Component& component);

    void setVisible (bool visible) override;

private:
    juce::Component& component;
    MessageThreadHandOver<bool> visibility;
};

/** A new Showable over component, which it hides. */
std::unique_ptr<core::IShowable> makeShowable (juce::Component& component);
} // namespace fenvox::reverb
