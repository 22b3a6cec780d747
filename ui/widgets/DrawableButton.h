#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace fenvox::fenUI::internal
{
/** A framework drawable button drawn entirely by its own look-and-feel L, which it creates,
    keeps for its lifetime and detaches before deleting. Its own image slots stay empty. */
template <typename L>
class DrawableButton : public juce::DrawableButton
{
public:
    DrawableButton (const juce::String& name = {},
                    juce::DrawableButton::ButtonStyle buttonStyle = juce::DrawableButton::ImageFitted)
        : juce::DrawableButton (name, buttonStyle), lookAndFeel (std::make_unique<L>())
    {
        setLookAndFeel (lookAndFeel.get());
    }

    ~DrawableButton() override
    {
        setLookAndFeel (nullptr);
        lookAndFeel.reset();
    }

    L& getOwnedLookAndFeel() noexcept { return *lookAndFeel; }

private:
    std::unique_ptr<L> lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DrawableButton)
};
} // namespace fenvox::fenUI::internal
