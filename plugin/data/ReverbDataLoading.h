#pragma once

#include "dsp/AudioBuffer.h"
#include "plugin/data/ReverbBundleInfo.h"
#include "plugin/data/ReverbIrData.h"

#include <cstdint>
#include <memory>
#include <string>

/** Loading of the reverb data files. The loading functions run a reader, turn its file errors into
    an error code and copy the data into plain heap records, which only the matching free function
    releases. readReverbBundleInfo and readNlirData turn those records into what the processor and
    the engine use; no file error leaves them as an exception. */
namespace fenvox::reverb
{
/** The largest magnitude of a response sample that a reverb file may hold; a real response stays
    far below it, and one beyond it would drive the output hundreds of dB over full scale. */
constexpr float maximumResponseMagnitude = 1000.0f;

/** Error codes of the plain records. */
enum LoadError : std::uint32_t
{
    loadErrorNone = 0,
    loadErrorFileNotFound = 1,       // FlatbufferDatFileNotFoundException
    loadErrorFileNotReadable = 2,    // FlatbufferDatFileReadableException
    loadErrorNlirNameNotFound = 3,   // FlatBufferDatFileNlirNameNotFoundException
    loadErrorSampleRateNotFound = 4, // FlatbufferDatSampleRateNotFoundException
};

/** A text with its terminating NUL; size is the text's length plus 1. */
struct PlainText
{
    char* text = nullptr;
    std::uint64_t size = 0;
};

/** A reverb of the bundle: name with its NUL, size = length plus 1, category index. */
struct PlainReverbEntry
{
    char* name = nullptr;
    std::uint64_t size = 0;
    std::uint64_t category = 0;
};

/** The bundle file copied into plain arrays. When error is not 0, status is 0, every pointer null
    and every count 0. */
struct BundleRecord
{
    std::uint32_t error = loadErrorNone;
    std::int32_t status = 0;
    double* sampleRates = nullptr;
    std::uint64_t sampleRateCount = 0;
    PlainText* categories = nullptr;
    std::uint64_t categoryCount = 0;
    PlainReverbEntry* entries = nullptr;
    std::uint64_t entryCount = 0;
};

/** One impulse response: channelCount arrays of sampleCount floats. */
struct PlainIrBuffer
{
    std::uint64_t channelCount = 0;
    std::uint64_t sampleCount = 0;
    float** channels = nullptr;
};

/** A reverb's file at one sample rate. When error is not 0, the pointers are null and both floats 0. */
struct NlirRecord
{
    std::uint32_t error = loadErrorNone;
    PlainIrBuffer* first = nullptr;
    PlainIrBuffer* second = nullptr;
    PlainIrBuffer* third = nullptr;
    float rt60Ms = 0.0f;
    float delayMs = 0.0f;
};

/** Reads the bundle file at path (UTF-8). File errors become error codes 1 and 2 (a null path is a
    missing file); any other exception (memory exhaustion) leaves the function with nothing
    allocated. */
BundleRecord* loadBundleRecord (const char* path);

/** Frees the record and everything it owns; null is ignored. */
void freeBundleRecord (BundleRecord* record) noexcept;

/** Reads the three impulse responses at the sample rate and the timing of the reverb file at path.
    File errors become error codes 1 to 4 (a null path is a missing file); a rate missing from any
    one list fails the whole load. */
NlirRecord* loadNlirRecord (const char* path, double sampleRate);

/** A new plain copy of the buffer's channels; free it as part of an NlirRecord. */
PlainIrBuffer* copyIrToPlainBuffer (const kutil::AudioBuffer<float>& buffer);

/** Frees the record and everything it owns; null is ignored. */
void freeNlirRecord (NlirRecord* record) noexcept;

/** Owning handles that free a record with its free function. */
struct BundleRecordDeleter
{
    void operator() (BundleRecord* record) const noexcept { freeBundleRecord (record); }
};
struct NlirRecordDeleter
{
    void operator() (NlirRecord* record) const noexcept { freeNlirRecord (record); }
};
using BundleRecordPtr = std::unique_ptr<BundleRecord, BundleRecordDeleter>;
using NlirRecordPtr = std::unique_ptr<NlirRecord, NlirRecordDeleter>;

/** The data rate a host's sample rate stands for: the host rate rounded to single precision, so
    that a rate a hair off a data rate finds that rate's data exactly when the support check takes
    it. A rate that is NaN or beyond the single-precision range gives 0, which no data has. */
double toDataSampleRate (double hostSampleRate);

/** The bundle at path, or empty lists with status 0 when it cannot be opened or read. */
ReverbBundleInfo readReverbBundleInfo (const std::string& path);

/** The longest response a reverb may have, per part (early and late), in seconds of audio. Longer
    ones would take gigabytes and run slower than real time. */
constexpr double maximumResponseSeconds = 30.0;

/** The engine's responses from the reverb file at path and the host's sample rate (matched with
    toDataSampleRate). A file that cannot be opened or read, lacks the rate in any list, has a
    response with fewer than two channels or one longer than maximumResponseSeconds, or a sample in
    channels 0 and 1 that is not finite or beyond maximumResponseMagnitude gives six empty vectors
    and both timing values 0: the engine then needs no channel that is not there, and no broken
    response reaches the output. */
ReverbIrData readNlirData (const std::string& path, double sampleRate);
} // namespace fenvox::reverb
