#pragma once

#include "ui/IComponentFactory.h"

namespace fenvox::fenUI
{
/** Keeps no state; any number may exist. */
class ComponentFactory final : public IComponentFactory
{
public:
    std::unique_ptr<core::IComponentManager> createComponentManager (const std::string& layoutText) override;
    std::unique_ptr<juce::Component> createComponent (const ComponentInfo& info) override;
    std::unique_ptr<IParameterSetUpdater> createParameterSetUpdater() override;
};

/** The unpositioned widget of a type of componentTypeTable (the name compared exactly, case
    included), styled by parameterSet. Throws std::runtime_error "ComponentFactory: unknown type"
    for any other name, and boost::bad_any_cast when the type takes a set and parameterSet holds
    no set or one of another type; types without a set ignore parameterSet. */
std::unique_ptr<juce::Component> createWidget (const std::string& typeName, const boost::any& parameterSet);
} // namespace fenvox::fenUI
