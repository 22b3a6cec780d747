#pragma once

#include "datafiles/IrTiming.h"
#include "dsp/AudioBuffer.h"

#include <cstdint>
#include <string>

namespace fenvox::fenSerial
{
/** One reverb's impulse-response file: three responses at every sample rate, and the timing.
    Each get...Ir returns a new buffer or throws FlatbufferDatSampleRateNotFoundException. */
class INlirDat
{
public:
    virtual ~INlirDat() = default;
    virtual std::int32_t getId() const = 0;
    virtual const std::string& getVersion() const = 0;
    virtual kutil::AudioBufferPtr getFirstIr (double sampleRate) const = 0;
    virtual kutil::AudioBufferPtr getSecondIr (double sampleRate) const = 0;
    virtual kutil::AudioBufferPtr getThirdIr (double sampleRate) const = 0;
    virtual const IrTiming& getTiming() const = 0;
};
} // namespace fenvox::fenSerial
