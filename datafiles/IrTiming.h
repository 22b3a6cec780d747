#pragma once

namespace fenvox::fenSerial
{
/** The two timing values of a reverb's impulse-response file, in milliseconds. */
struct IrTiming
{
    float rt60Ms = 0.0f;
    float delayMs = 0.0f;
};
} // namespace fenvox::fenSerial
