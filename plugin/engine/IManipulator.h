#pragma once

#include <cstdint>

namespace fenvox::reverb::engine
{
/** The parameter setters of an engine. They run on the thread that calls process and are
    real-time safe. Levels and gains are in dB, times in ms, frequencies in Hz, percentages 0..100
    (decay and size 100 = neutral). */
class IManipulator
{
public:
    virtual ~IManipulator() = default;

    virtual void setInputLevel (float db) = 0;
    virtual void setPreDelay (float ms) = 0;
    /** 0 leaves the late stereo image unchanged, -1 makes it mono, 1 widens it. */
    virtual void setStereoWidth (float width) = 0;
    virtual void setDryWet (float percent) = 0;
    virtual void setEarlyLate (float percent) = 0;
    virtual void setDecay (float percent) = 0;
    virtual void setSize (float percent) = 0;
    virtual void setDistance (float distance) = 0;

    /** Enabled when the lowest byte of the value is not 0. */
    virtual void setEarlyEqEnabled (std::int32_t enabled) = 0;
    virtual void setEarlyEqLowShelfFrequency (float hz) = 0;
    virtual void setEarlyEqLowShelfGain (float db) = 0;
    virtual void setEarlyEqPeakFrequency (float hz) = 0;
    virtual void setEarlyEqPeakGain (float db) = 0;
    virtual void setEarlyEqHighShelfFrequency (float hz) = 0;
    virtual void setEarlyEqHighShelfGain (float db) = 0;

    virtual void setLateEqEnabled (std::int32_t enabled) = 0;
    virtual void setLateEqLowShelfFrequency (float hz) = 0;
    virtual void setLateEqLowShelfGain (float db) = 0;
    virtual void setLateEqPeakFrequency (float hz) = 0;
    virtual void setLateEqPeakGain (float db) = 0;
    virtual void setLateEqHighShelfFrequency (float hz) = 0;
    virtual void setLateEqHighShelfGain (float db) = 0;

    virtual void setWetEqEnabled (std::int32_t enabled) = 0;
    virtual void setWetEqLowShelfFrequency (float hz) = 0;
    virtual void setWetEqLowShelfGain (float db) = 0;
    virtual void setWetEqPeakFrequency (float hz) = 0;
    virtual void setWetEqPeakGain (float db) = 0;
    virtual void setWetEqHighShelfFrequency (float hz) = 0;
    virtual void setWetEqHighShelfGain (float db) = 0;

    virtual void setOutputLevel (float db) = 0;
};
} // namespace fenvox::reverb::engine
