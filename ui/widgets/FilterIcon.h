#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace fenvox::fenUI
{
/** An equaliser filter's shape, drawn stretched to the component. */
class FilterIcon : public juce::Component
{
public:
    void paint (juce::Graphics& g) override;

protected:
    FilterIcon (const char* svgData, int svgSize);

private:
    std::unique_ptr<juce::Drawable> picture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterIcon)
};

class LowShelfFilterIcon : public FilterIcon
{
public:
    LowShelfFilterIcon();
};

class BellFilterIcon : public FilterIcon
{
public:
    BellFilterIcon();
};

class HighShelfFilterIcon : public FilterIcon
{
public:
    HighShelfFilterIcon();
};
} // namespace fenvox::fenUI
