#include "editor/views/Meter.h"

namespace fenvox::reverb
{
Meter::Meter (fenUI::Meter& meter_) : meter (meter_)
{
    // The back bar is set before the range, so the new range clamps it to its top.
    meter.setBackLevel (0.0f);
    meter.setRange (-60.0f, 0.0f);
}

void Meter::setLevel (float dB)
{
    meter.setLevel (dB);
}

void Meter::setPeak (float dB)
{
    meter.setIndicatorLevel (dB);
}

void Meter::setClipping (bool clipping)
{
    meter.setIndicatorColour (juce::Colour (clipping ? clippingColour : peakColour));
}

std::unique_ptr<core::IMeter> makeMeter (fenUI::Meter& meter)
{
    return std::make_unique<Meter> (meter);
}
} // namespace fenvox::reverb
