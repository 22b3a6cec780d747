/*
 * Declares the in-memory implementation of IComponentManager. The public methods change the
 * private state and report through notify, and the methods that act on the selected component
 * share the two private lookups, which check the stored index against the current list. Nothing
 * here locks, so calls from several threads need outside synchronisation.
 */
#pragma once

#include "ui/IComponentManager.h"

#include <set>
#include <vector>

namespace fenvox::fenUI::core
{
/** Starts with no components, no listeners, the canvas {600, 400, "FF000000"}, no selection and
    the mode flag false. */
class ComponentManager final : public IComponentManager
{
public:
    ComponentManager() = default;
    // A copy would carry the same raw listener pointers, and listeners would then hear from two
    // managers.
    ComponentManager (const ComponentManager&) = delete;
    ComponentManager& operator= (const ComponentManager&) = delete;

    const std::vector<ComponentInfo>& getComponents() const override;
    const Canvas& getCanvas() const override;

    void addComponent (const ComponentInfo& info) override;
    void setSelectedName (const std::string& name) override;
    void setComponentVisible (const std::string& uuid, bool isVisible) override;
    void setSelectedBounds (const juce::Rectangle<int>& bounds) override;
    void setSelectedParameterSet (const boost::any& parameterSet) override;
    void removeSelected() override;
    void clear() override;
    void setSelection (boost::optional<std::size_t> selection) override;
    void selectComponent (const std::string& uuid) override;
    void duplicateSelected() override;
    bool getModeFlag() const override;
    void setModeFlag (bool value) override;
    void moveSelectedToFront() override;
    void moveSelectedToBack() override;
    const ComponentInfo* getSelected() const override;
    boost::optional<std::size_t> getSelection() const override;
    void setCanvas (const Canvas& newCanvas) override;
    void addListener (Listener* listener) override;
    void removeListener (Listener* listener) override;

private:
    /** The selection when it names a component, else none. */
    boost::optional<std::size_t> selectedIndex() const;
    // The returned reference leads into components and is valid only until that vector grows,
    // shrinks or is reordered.
    ComponentInfo& selectedOrThrow();
    // The body is in the .cpp file, so only code there can instantiate it.
    template <typename Notification>
    void notify (Notification&& notification);

    // The order matters: the last element is the front one, and selection counts positions in this
    // vector.
    std::vector<ComponentInfo> components;
    // Not owned: a listener must be removed before it is destroyed. Adding one twice still gives
    // one call per notification.
    std::set<Listener*> listeners;
    Canvas canvas { 600, 400, "FF000000" };
    // May be out of range, so read it through selectedIndex before indexing.
    boost::optional<std::size_t> selection;
    bool modeFlag = false;
};
} // namespace fenvox::fenUI::core
