/*
 * Forwards text and visibility straight to a JUCE label it does not own, decoding the text as
 * UTF-8.
 */
#include "editor/views/Label.h"

namespace fenvox::reverb
{
Label::Label (juce::Label& label_) : label (label_) {}

void Label::setText (const std::string& utf8)
{
    label.setText (juce::String::fromUTF8 (utf8.c_str()), juce::dontSendNotification);
}

void Label::setVisible (bool visible)
{
    label.setVisible (visible);
}
} // namespace fenvox::reverb
