/*
 * Passes text and visibility straight to the JUCE label, after a debug-build check that the caller
 * is on the message thread.
 */
#include "editor/views/Label.h"

#include "editor/views/MessageThreadCheck.h"

namespace fenvox::reverb
{
Label::Label (juce::Label& label_) : label (label_) {}

void Label::setText (const std::string& utf8)
{
    NELLO_ASSERT_MESSAGE_THREAD();
    label.setText (juce::String::fromUTF8 (utf8.c_str()), juce::dontSendNotification);
}

void Label::setVisible (bool visible)
{
    NELLO_ASSERT_MESSAGE_THREAD();
    label.setVisible (visible);
}
} // namespace fenvox::reverb
