#include "editor/views/Meter.h"

#include "editor/views/MessageThreadCheck.h"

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
    NELLO_ASSERT_MESSAGE_THREAD();
    meter.setLevel (dB);
}

void Meter::setPeak (float dB)
{
    NELLO_ASSERT_MESSAGE_THREAD();
    meter.setIndicatorLevel (dB);
}

void Meter::setClipping (bool clipping)
{
    NELLO_ASSERT_MESSAGE_THREAD();
    meter.setIndicatorColour (juce::Colour (clipping ? clippingColour : peakColour));
}

std::unique_ptr<core::IMeter> makeMeter (fenUI::Meter& meter)
{
    return std::make_unique<Meter> (meter);
}
} // namespace fenvox::reverb
