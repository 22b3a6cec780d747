#pragma once

#include "ui/ComponentInfo.h"
#include "ui/IComponentManager.h"
#include "ui/IParameterSetUpdater.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>

namespace fenvox::fenUI
{
/** Turns layout documents into component managers, and their entries into widgets. Message
    thread only. */
class IComponentFactory
{
public:
    virtual ~IComponentFactory() = default;

    /** A new manager holding the document; passes on every exception of reading it, and then
        leaves nothing behind. */
    virtual std::unique_ptr<core::IComponentManager> createComponentManager (const std::string& layoutText) = 0;
    /** A new widget for the entry: of its type, styled by its set, at its bounds, with its uuid as
        component ID and visible as the entry says. Passes on createWidget's exceptions. */
    virtual std::unique_ptr<juce::Component> createComponent (const ComponentInfo& info) = 0;
    virtual std::unique_ptr<IParameterSetUpdater> createParameterSetUpdater() = 0;
};
} // namespace fenvox::fenUI
