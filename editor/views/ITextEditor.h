#pragma once

#include <string>

namespace fenvox::reverb::core
{
/** An editable text field that reports the user's edits. */
class ITextEditor
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void onTextChanged (const std::string& utf8) = 0;
    };

    virtual ~ITextEditor() = default;
    virtual void setText (const std::string& utf8) = 0;
    virtual void setEditable (bool editable) = 0;
    virtual void addListener (Listener* listener) = 0;
    virtual void removeListener (Listener* listener) = 0;
};
} // namespace fenvox::reverb::core
