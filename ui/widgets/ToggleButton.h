#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace fenvox::fenUI::internal
{
/** A framework toggle button drawn by its own look-and-feel L, which it creates, keeps for its
    lifetime and detaches before deleting. */
template <typename L>
class ToggleButton : public juce::ToggleButton
{
public:
    explicit ToggleButton (const juce::String& buttonText = {})
        : juce::ToggleButton (buttonText), lookAndFeel (std::make_unique<L>())
    {
        setLookAndFeel (lookAndFeel.get());
    }

    ~ToggleButton() override
    {
        setLookAndFeel (nullptr);
        lookAndFeel.reset();
    }

    L& getOwnedLookAndFeel() noexcept { return *lookAndFeel; }

private:
    std::unique_ptr<L> lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToggleButton)
};
} // namespace fenvox::fenUI::internal
