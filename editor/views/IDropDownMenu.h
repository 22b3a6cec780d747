#pragma once

#include <string>

namespace fenvox::reverb::core
{
/** A menu of items counted from 0; index -1 means nothing is selected. */
class IDropDownMenu
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void onSelectionChanged (int index) = 0;
    };

    virtual ~IDropDownMenu() = default;
    /** Selects silently: the listeners are not told. */
    virtual void setSelectedIndex (int index) = 0;
    virtual void setText (const std::string& utf8) = 0;
    virtual void addListener (Listener* listener) = 0;
    virtual void removeListener (Listener* listener) = 0;
};
} // namespace fenvox::reverb::core
