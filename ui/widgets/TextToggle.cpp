/*
 * Installs an owned look-and-feel for the toggle's lifetime and gives typed access to it.
 */
#include "ui/widgets/TextToggle.h"

namespace fenvox::fenUI::internal
{
TextToggleBase::TextToggleBase (std::unique_ptr<juce::LookAndFeel_V4> lookAndFeelToOwn)
    : juce::ToggleButton (juce::String()), lookAndFeel (std::move (lookAndFeelToOwn))
{
    // Uses the member, because the parameter is null after the move.
    setLookAndFeel (lookAndFeel.get());
}

TextToggleBase::~TextToggleBase()
{
    // Must come before the reset, while the object still exists.
    setLookAndFeel (nullptr);
    lookAndFeel.reset();
}

TextToggleLookAndFeelBase& TextToggleBase::getTextToggleLookAndFeel()
{
    return dynamic_cast<TextToggleLookAndFeelBase&> (*lookAndFeel);
}
} // namespace fenvox::fenUI::internal
