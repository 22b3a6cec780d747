#pragma once

// Internal to the library: it includes the generated schema code.

#include "datafiles/schemas/DatCommon_generated.h"
#include "dsp/AudioBuffer.h"

#include <memory>
#include <vector>

namespace fenvox::fenSerial
{
using SampleRateIrList = std::vector<std::unique_ptr<schema::SampleRateIrT>>;

/** A new buffer with the first element (in list order) whose rate equals sampleRate exactly:
    channel 0's length for every channel, shorter channels padded with zeros, longer ones cut.
    Throws FlatbufferDatSampleRateNotFoundException when no element has the rate. */
kutil::AudioBufferPtr findIrForSampleRate (const SampleRateIrList& irs, double sampleRate);
} // namespace fenvox::fenSerial
