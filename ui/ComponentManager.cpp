/*
 * Keeps a page's components, canvas, selection and mode flag, and tells listeners about changes to
 * them. The setters for the selected component reach it through selectedOrThrow, which throws
 * without a valid selection, while removal and the two moves go through selectedIndex and quietly
 * do nothing. The selection is an index into the component list, so code that reorders or shrinks
 * the list also has to update it. Each change is stored first and announced through notify
 * afterwards, so a listener that asks the manager sees the new value.
 */
#include "ui/ComponentManager.h"

#include "ui/ComponentUuid.h"

#include <algorithm>
#include <iterator>

namespace fenvox::fenUI::core
{
const std::vector<ComponentInfo>& ComponentManager::getComponents() const
{
    return components;
}

const Canvas& ComponentManager::getCanvas() const
{
    return canvas;
}

void ComponentManager::addComponent (const ComponentInfo& info)
{
    components.push_back (info);
    notify ([&info] (Listener& l) { l.componentAdded (info); });
}

void ComponentManager::setSelectedName (const std::string& name)
{
    auto& selected = selectedOrThrow();
    selected.name = name;
    notify ([&selected] (Listener& l) { l.componentChanged (selected); });
}

void ComponentManager::setComponentVisible (const std::string& uuid, bool isVisible)
{
    // The first component with this uuid is used. An unknown uuid changes nothing and sends no
    // notification.
    const auto found = std::find_if (components.begin(), components.end(),
                                     [&uuid] (const ComponentInfo& c) { return c.uuid == uuid; });
    if (found == components.end())
        return;
    found->isVisible = isVisible;
    // Sent even when the flag already had this value.
    notify ([&uuid, isVisible] (Listener& l) { l.visibilityChanged (uuid, isVisible); });
}

void ComponentManager::setSelectedBounds (const juce::Rectangle<int>& bounds)
{
    auto& selected = selectedOrThrow();
    selected.bounds = bounds;
    notify ([&selected] (Listener& l) { l.componentChanged (selected); });
}

void ComponentManager::setSelectedParameterSet (const boost::any& parameterSet)
{
    auto& selected = selectedOrThrow();
    selected.parameterSet = parameterSet;
    notify ([&selected] (Listener& l) { l.componentChanged (selected); });
}

void ComponentManager::removeSelected()
{
    const auto index = selectedIndex();
    if (! index)
        return;
    // Copied before the erase, because the listeners are given the uuid of an element that is gone
    // by then.
    const auto uuid = components[*index].uuid;
    components.erase (components.begin() + static_cast<std::ptrdiff_t> (*index));
    notify ([&uuid] (Listener& l) { l.componentRemoved (uuid); });
    // The old index would now name whatever slid into the gap: removing index 1 of {a, b, c}
    // leaves c at index 1.
    selection = boost::none;
    notify ([] (Listener& l) { l.selectionChanged(); });
}

void ComponentManager::clear()
{
    components.clear();
    selection = boost::none;
    // One call stands for the whole change: no componentRemoved per element and no
    // selectionChanged. The canvas and the mode flag keep their values.
    notify ([] (Listener& l) { l.cleared(); });
}

void ComponentManager::setSelection (boost::optional<std::size_t> newSelection)
{
    // Setting the same value again is silent. An index past the end is stored as given, and
    // selectedIndex then treats it as no selection.
    if (newSelection == selection)
        return;
    selection = newSelection;
    notify ([] (Listener& l) { l.selectionChanged(); });
}

void ComponentManager::selectComponent (const std::string& uuid)
{
    const auto found = std::find_if (components.begin(), components.end(),
                                     [&uuid] (const ComponentInfo& c) { return c.uuid == uuid; });
    // An unknown uuid clears the selection instead of leaving the previous one.
    setSelection (found == components.end()
                      ? boost::none
                      : boost::make_optional (static_cast<std::size_t> (std::distance (components.begin(), found))));
}

void ComponentManager::duplicateSelected()
{
    // A copy, not a reference, so that the new uuid does not overwrite the original's. The
    // duplicate goes to the end of the list and the selection stays on the original.
    auto copy = selectedOrThrow();
    copy.uuid = makeComponentUuid();
    addComponent (copy);
}

bool ComponentManager::getModeFlag() const
{
    return modeFlag;
}

void ComponentManager::setModeFlag (bool value)
{
    modeFlag = value;
    notify ([value] (Listener& l) { l.modeFlagChanged (value); });
}

void ComponentManager::moveSelectedToFront()
{
    const auto index = selectedIndex();
    if (! index)
        return;
    const auto first = components.begin() + static_cast<std::ptrdiff_t> (*index);
    // With {a, b, c, d} and index 1 this gives {a, c, d, b}: the chosen element goes last and the
    // others keep their order.
    std::rotate (first, first + 1, components.end());
    const auto& moved = components.back();
    notify ([&moved] (Listener& l) { l.componentMovedToFront (moved); });
    // The index must follow the component, from 1 to 3 in that example. If it was already last,
    // the index is unchanged and no selectionChanged follows.
    selectComponent (components.back().uuid);
}

void ComponentManager::moveSelectedToBack()
{
    const auto index = selectedIndex();
    if (! index)
        return;
    const auto last = components.begin() + static_cast<std::ptrdiff_t> (*index);
    // The mirror image: {a, b, c, d} with index 2 becomes {c, a, b, d}, and the selection then
    // moves to index 0.
    std::rotate (components.begin(), last, last + 1);
    const auto& moved = components.front();
    notify ([&moved] (Listener& l) { l.componentMovedToBack (moved); });
    selectComponent (components.front().uuid);
}

const ComponentInfo* ComponentManager::getSelected() const
{
    const auto index = selectedIndex();
    // The pointer leads into the component vector, so it must not be kept across calls that add,
    // remove or reorder components.
    return index ? &components[*index] : nullptr;
}

boost::optional<std::size_t> ComponentManager::getSelection() const
{
    return selection;
}

void ComponentManager::setCanvas (const Canvas& newCanvas)
{
    canvas = newCanvas;
    notify ([] (Listener& l) { l.canvasChanged(); });
}

void ComponentManager::addListener (Listener* listener)
{
    listeners.insert (listener);
}

void ComponentManager::removeListener (Listener* listener)
{
    listeners.erase (listener);
}

boost::optional<std::size_t> ComponentManager::selectedIndex() const
{
    if (selection && *selection < components.size())
        return selection;
    return boost::none;
}

ComponentInfo& ComponentManager::selectedOrThrow()
{
    // value() throws boost::bad_optional_access when nothing (or nothing that exists) is selected.
    return components[selectedIndex().value()];
}

template <typename Notification>
void ComponentManager::notify (Notification&& notification)
{
    // Over a snapshot, so that a listener that removes itself or another cannot invalidate the
    // iteration; a listener removed meanwhile is not called.
    const std::vector<Listener*> snapshot (listeners.begin(), listeners.end());
    // A listener added during this loop is not in the snapshot and first hears the next
    // notification. The order of calls follows the set's pointer order, not the order of
    // registration.
    for (auto* listener : snapshot)
        if (listeners.count (listener) != 0)
            notification (*listener);
}
} // namespace fenvox::fenUI::core
