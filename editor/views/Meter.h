#pragma once

#include "editor/views/IMeter.h"
#include "ui/widgets/Meter.h"

#include <memory>

namespace fenvox::reverb
{
/** A level meter over fenui's meter, showing -60 ... 0 dB. When made it puts the back bar at the
    top of the range; clipping turns the peak marker red, otherwise it is cyan. */
class Meter final : public core::IMeter
{
public:
    static constexpr juce::uint32 clippingColour = 0xFFF51804;
    static constexpr juce::uint32 peakColour = 0xFF00FFFE;

    explicit Meter (fenUI::Meter& meter);

    void setLevel (float dB) override;
    void setPeak (float dB) override;
    void setClipping (bool clipping) override;

private:
    fenUI::Meter& meter;
};

std::unique_ptr<core::IMeter> makeMeter (fenUI::Meter& meter);
} // namespace fenvox::reverb
