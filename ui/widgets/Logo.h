#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace fenvox::fenUI
{
/** A maker's or product's mark, drawn stretched to the component. */
class Logo : public juce::Component
{
public:
    void paint (juce::Graphics& g) override;

protected:
    Logo (const char* svgData, int svgSize);

private:
    std::unique_ptr<juce::Drawable> picture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Logo)
};

class FennickTextLogo : public Logo
{
public:
    FennickTextLogo();
};

class FennickPictureLogo : public Logo
{
public:
    FennickPictureLogo();
};

class OstraneLogo : public Logo
{
public:
    OstraneLogo();
};

class OstraneNelloLogo : public Logo
{
public:
    OstraneNelloLogo();
};

class TaviLogo : public Logo
{
public:
    TaviLogo();
};
} // namespace fenvox::fenUI
