#pragma once

#include "editor/views/ILabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace fenvox::reverb
{
/** A label's text and visibility, on the message thread. Unlike Showable it leaves the label's
    visibility alone when made. */
class Label final : public core::ILabel
{
public:
    explicit Label (juce::Label& label);

    /** The label's listeners are not told. */
    void setText (const std::string& utf8) override;
    void setVisible (bool visible) override;

private:
    juce::Label& label;
};
} // namespace fenvox::reverb
