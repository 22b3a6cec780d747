#pragma once

#include "ui/IComponentReader.h"

#include <boost/optional.hpp>

#include <cstddef>
#include <string>

namespace fenvox::fenUI::core
{
/** A layout in memory with the editing operations of a layout designer: a selection, renaming,
    moving, z-order, duplication, a mode flag and change listeners. Listeners are called
    synchronously, after the change, once each in the order of the listener set; they must not add
    or remove listeners from inside a notification. Message thread only. */
class IComponentManager : public IComponentReader
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;

        virtual void selectionChanged() = 0;
        virtual void cleared() = 0;
        virtual void componentAdded (const ComponentInfo&) = 0;
        virtual void componentRemoved (const std::string& uuid) = 0;
        virtual void componentChanged (const ComponentInfo&) = 0;
        virtual void componentMovedToFront (const ComponentInfo&) = 0;
        virtual void componentMovedToBack (const ComponentInfo&) = 0;
        virtual void canvasChanged() = 0;
        virtual void visibilityChanged (const std::string& uuid, bool isVisible) = 0;
        virtual void modeFlagChanged (bool) = 0;
    };

    /** Appends a copy at the front of the z-order; notifies componentAdded. The selection stays. */
    virtual void addComponent (const ComponentInfo& info) = 0;
    /** Replaces the selected component's name; notifies componentChanged. Throws
        boost::bad_optional_access, changing nothing, when nothing is selected. */
    virtual void setSelectedName (const std::string& name) = 0;
    /** Sets the visibility of the first component with this uuid and notifies visibilityChanged;
        a uuid that no component has changes nothing and notifies nobody. */
    virtual void setComponentVisible (const std::string& uuid, bool isVisible) = 0;
    /** As setSelectedName, for the bounds. */
    virtual void setSelectedBounds (const juce::Rectangle<int>& bounds) = 0;
    /** As setSelectedName, for the parameter set (copied). */
    virtual void setSelectedParameterSet (const boost::any& parameterSet) = 0;
    /** Erases the selected component, notifies componentRemoved (its uuid), clears the selection
        and notifies selectionChanged. Does nothing when nothing is selected. */
    virtual void removeSelected() = 0;
    /** Erases every component and the selection; notifies cleared. Canvas and mode flag stay. */
    virtual void clear() = 0;
    /** Stores the selection and notifies selectionChanged, unless it equals the current one. An
        index past the components counts as nothing selected for every selected-operation. */
    virtual void setSelection (boost::optional<std::size_t> selection) = 0;
    /** Selects the first component with this uuid, or nothing when none has it, as setSelection. */
    virtual void selectComponent (const std::string& uuid) = 0;
    /** Adds a copy of the selected component under a new uuid (makeComponentUuid) with
        addComponent; the selection stays on the original. Throws boost::bad_optional_access when
        nothing is selected. */
    virtual void duplicateSelected() = 0;
    virtual bool getModeFlag() const = 0;
    /** Stores the flag and notifies modeFlagChanged, also when it did not change. */
    virtual void setModeFlag (bool) = 0;
    /** Moves the selected component to the end, keeping the others' order; notifies
        componentMovedToFront, then selects it again by uuid. Nothing when nothing is selected. */
    virtual void moveSelectedToFront() = 0;
    /** As moveSelectedToFront, to the start, notifying componentMovedToBack. */
    virtual void moveSelectedToBack() = 0;
    /** The selected component, or null when nothing is selected. */
    virtual const ComponentInfo* getSelected() const = 0;
    virtual boost::optional<std::size_t> getSelection() const = 0;
    /** Replaces the canvas; notifies canvasChanged. */
    virtual void setCanvas (const Canvas& canvas) = 0;
    /** A listener added twice is kept once; removing an absent one does nothing. Not owned. */
    virtual void addListener (Listener* listener) = 0;
    virtual void removeListener (Listener* listener) = 0;
};
} // namespace fenvox::fenUI::core
