#pragma once

#include "ui/widgets/TextToggleLookAndFeels.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace fenvox::fenUI::internal
{
/** A framework toggle button drawn by a text-toggle look-and-feel that it owns; it detaches the
    look-and-feel before deleting it. */
class TextToggleBase : public juce::ToggleButton
{
public:
    explicit TextToggleBase (std::unique_ptr<juce::LookAndFeel_V4> lookAndFeel);
    ~TextToggleBase() override;

    /** The owned look-and-feel as the text-toggle base it is; std::bad_cast for any other. */
    TextToggleLookAndFeelBase& getTextToggleLookAndFeel();

private:
    std::unique_ptr<juce::LookAndFeel_V4> lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextToggleBase)
};

/** A text toggle of one look: L names it, nothing more. */
template <typename L>
class TextToggle : public TextToggleBase
{
public:
    explicit TextToggle (std::unique_ptr<L> ownedLookAndFeel) : TextToggleBase (std::move (ownedLookAndFeel)) {}
};
} // namespace fenvox::fenUI::internal
