/*
 * Turns reverb data files into the containers used by the processor and the engine, in two stages.
 * The load functions have a reader parse the file, copy its data into plain heap records and
 * translate the reader's file exceptions into error codes. The read functions take such a record,
 * give an empty result if it carries an error, and otherwise copy it into vectors and strings;
 * impulse responses must also pass checks on channels, length and sample values. While a record is
 * being filled or read, an owning pointer holds it, so an exception or early return frees what was
 * built.
 */
#include "plugin/data/ReverbDataLoading.h"

#include "datafiles/AvailableReverbBundleDat.h"
#include "datafiles/DatFileExceptions.h"
#include "datafiles/Factory.h"
#include "datafiles/NlirDat.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace fenvox::reverb
{
namespace
{
    // Also accepts a half-built buffer: channel pointers not yet filled are null, and deleting
    // null does nothing.
    void freePlainIrBuffer (PlainIrBuffer* buffer) noexcept
    {
        if (buffer == nullptr)
            return;
        if (buffer->channels != nullptr)
            for (std::uint64_t c = 0; c < buffer->channelCount; ++c)
                delete[] buffer->channels[c];
        delete[] buffer->channels;
        delete buffer;
    }

    // Lets copyIrToPlainBuffer hold its unfinished buffer in a unique_ptr, so a failed allocation
    // frees the channels already copied.
    struct PlainIrBufferDeleter
    {
        void operator() (PlainIrBuffer* buffer) const noexcept { freePlainIrBuffer (buffer); }
    };

    /** A new NUL-terminated copy; size receives the length plus 1. */
    char* copyText (const std::string& text, std::uint64_t& size)
    {
        auto* copy = new char[text.size() + 1];
        std::memcpy (copy, text.data(), text.size());
        copy[text.size()] = '\0';
        // Set only once the allocation has succeeded. For "Hall" the copy takes 5 characters and
        // size becomes 5.
        size = text.size() + 1;
        return copy;
    }

    /** The text up to its first NUL, never reading past size characters. */
    std::string textUpToNul (const char* text, std::uint64_t size)
    {
        if (text == nullptr)
            return {};
        // size counts the NUL, so "Hall" arrives with size 5, the NUL is found at offset 4 and 4
        // characters are kept. Without a NUL, all size characters are taken.
        const auto* end = static_cast<const char*> (std::memchr (text, '\0', size));
        return { text, end != nullptr ? static_cast<std::size_t> (end - text) : static_cast<std::size_t> (size) };
    }

    // Only the error code is set; the remaining fields keep their defaults, so the record can be
    // freed like a filled one.
    BundleRecord* bundleError (std::uint32_t error)
    {
        auto* record = new BundleRecord {};
        record->error = error;
        return record;
    }

    NlirRecord* nlirError (std::uint32_t error)
    {
        auto* record = new NlirRecord {};
        record->error = error;
        return record;
    }

    // Gives up its hold on the reader's buffer right after copying, before loadNlir asks for the
    // next response.
    PlainIrBuffer* copyAndRelease (kutil::AudioBufferPtr buffer)
    {
        auto* plain = copyIrToPlainBuffer (*buffer);
        buffer.reset();
        return plain;
    }

    // File exceptions pass through to loadBundleRecord, which translates them; record frees the
    // partial copy on the way out.
    BundleRecord* loadBundle (const char* path)
    {
        fenSerial::Factory factory;
        fenSerial::AvailableReverbBundleDat reader (path, factory);

        // Counts are set together with their arrays, so a throw mid-copy frees exactly what exists.
        BundleRecordPtr record (new BundleRecord {});

        const auto& rates = reader.getSampleRates();
        record->sampleRates = new double[rates.size()];
        record->sampleRateCount = rates.size();
        std::copy (rates.begin(), rates.end(), record->sampleRates);

        const auto& entries = reader.getEntries();
        // The braces null every name. If copyText throws at entry 3, the names from 3 on are null
        // and freeBundleRecord can still walk the whole array.
        record->entries = new PlainReverbEntry[entries.size()] {};
        record->entryCount = entries.size();
        for (std::size_t i = 0; i < entries.size(); ++i)
        {
            record->entries[i].name = copyText (entries[i].name, record->entries[i].size);
            record->entries[i].category = entries[i].category;
        }

        const auto& categories = reader.getCategories();
        record->categories = new PlainText[categories.size()] {};
        record->categoryCount = categories.size();
        for (std::size_t i = 0; i < categories.size(); ++i)
            record->categories[i].text = copyText (categories[i], record->categories[i].size);

        record->status = reader.getStatus();
        // Ownership passes to the caller only here, when nothing more can throw.
        return record.release();
    }

    // The three lookups run in turn, and each may throw. If the third fails, record already owns
    // the first two responses and frees them before loadNlirRecord sees the exception.
    NlirRecord* loadNlir (const char* path, double sampleRate)
    {
        fenSerial::Factory factory;
        fenSerial::NlirDat reader (path, factory);

        NlirRecordPtr record (new NlirRecord {});
        record->first = copyAndRelease (reader.getFirstIr (sampleRate));
        record->second = copyAndRelease (reader.getSecondIr (sampleRate));
        record->third = copyAndRelease (reader.getThirdIr (sampleRate));
        record->rt60Ms = reader.getTiming().rt60Ms;
        record->delayMs = reader.getTiming().delayMs;
        return record.release();
    }

    bool isStereo (const PlainIrBuffer* buffer) noexcept
    {
        return buffer != nullptr && buffer->channelCount >= 2;
    }

    // Reads channels 0 and 1 without checking that they exist, so isStereo must have accepted the
    // buffer. A sample of exactly 1000 or -1000 passes; 1000.5 or an infinity fails.
    bool hasSaneSamples (const PlainIrBuffer& buffer) noexcept
    {
        for (std::uint64_t c = 0; c < 2; ++c)
            for (std::uint64_t i = 0; i < buffer.sampleCount; ++i)
                if (! (std::abs (buffer.channels[c][i]) <= maximumResponseMagnitude)) // NaN fails too
                    return false;
        return true;
    }

    // Dereferences the buffer, so isStereo must come first. At 48000 Hz the limit is 30 * 48000 =
    // 1440000 samples: that many pass, one more fails.
    bool isWithinMaximumLength (const PlainIrBuffer* buffer, double sampleRate) noexcept
    {
        return static_cast<double> (buffer->sampleCount) <= maximumResponseSeconds * sampleRate;
    }

    // Needs at least two channels; further ones are dropped.
    IrChannelPair pairOf (const PlainIrBuffer& buffer)
    {
        const auto n = static_cast<std::size_t> (buffer.sampleCount);
        return { std::vector<float> (buffer.channels[0], buffer.channels[0] + n),
                 std::vector<float> (buffer.channels[1], buffer.channels[1] + n) };
    }
} // namespace

BundleRecord* loadBundleRecord (const char* path)
{
    // Tested before the reader is built, so a null path never reaches it.
    if (path == nullptr)
        return bundleError (loadErrorFileNotFound);
    try
    {
        return loadBundle (path);
    }
    catch (const fenSerial::FlatbufferDatFileNotFoundException&)
    {
        return bundleError (loadErrorFileNotFound);
    }
    catch (const fenSerial::FlatbufferDatFileReadableException&)
    {
        return bundleError (loadErrorFileNotReadable);
    }
}

// Works from the inside out: each text is deleted before the array that holds its pointer. This
// relies on every count matching its array, also in a partly filled record.
void freeBundleRecord (BundleRecord* record) noexcept
{
    if (record == nullptr)
        return;
    if (record->categories != nullptr)
        for (std::uint64_t i = 0; i < record->categoryCount; ++i)
            delete[] record->categories[i].text;
    delete[] record->categories;
    if (record->entries != nullptr)
        for (std::uint64_t i = 0; i < record->entryCount; ++i)
            delete[] record->entries[i].name;
    delete[] record->entries;
    delete[] record->sampleRates;
    delete record;
}

NlirRecord* loadNlirRecord (const char* path, double sampleRate)
{
    if (path == nullptr)
        return nlirError (loadErrorFileNotFound);
    try
    {
        return loadNlir (path, sampleRate);
    }
    catch (const fenSerial::FlatbufferDatFileNotFoundException&)
    {
        return nlirError (loadErrorFileNotFound);
    }
    catch (const fenSerial::FlatBufferDatFileNlirNameNotFoundException&)
    {
        return nlirError (loadErrorNlirNameNotFound);
    }
    catch (const fenSerial::FlatbufferDatFileReadableException&)
    {
        return nlirError (loadErrorFileNotReadable);
    }
    catch (const fenSerial::FlatbufferDatSampleRateNotFoundException&)
    {
        return nlirError (loadErrorSampleRateNotFound);
    }
}

PlainIrBuffer* copyIrToPlainBuffer (const kutil::AudioBuffer<float>& buffer)
{
    std::unique_ptr<PlainIrBuffer, PlainIrBufferDeleter> plain (new PlainIrBuffer {});
    const auto channels = buffer.getNumChannels();
    const auto samples = buffer.getNumSamples();
    // The array starts out all null and its count follows at once, so the deleter can free it if a
    // later channel allocation throws.
    plain->channels = new float* [channels] {};
    plain->channelCount = channels;
    plain->sampleCount = samples;
    for (std::uint64_t c = 0; c < channels; ++c)
    {
        plain->channels[c] = new float[samples];
        // A response without samples still gets a non-null, zero-length array, but memcpy is
        // skipped because it requires valid pointers even for a length of 0.
        if (samples > 0)
            std::memcpy (plain->channels[c], buffer.getChannel (c), samples * sizeof (float));
    }
    return plain.release();
}

// Any of the three responses may be null, as after an error or a load that stopped halfway.
void freeNlirRecord (NlirRecord* record) noexcept
{
    if (record == nullptr)
        return;
    freePlainIrBuffer (record->first);
    freePlainIrBuffer (record->second);
    freePlainIrBuffer (record->third);
    delete record;
}

double toDataSampleRate (double hostSampleRate)
{
    // The negated comparison also catches NaN. It has to precede the cast, because converting a
    // double outside the float range is undefined.
    if (! (std::abs (hostSampleRate) <= static_cast<double> (std::numeric_limits<float>::max())))
        return 0.0;
    // Floats near 44100 are about 0.004 apart, so a host rate of 44100.0001 becomes exactly 44100.
    return static_cast<double> (static_cast<float> (hostSampleRate));
}

ReverbBundleInfo readReverbBundleInfo (const std::string& path)
{
    // The handle frees the record on every return; the result holds copies and keeps no pointer
    // into it.
    const BundleRecordPtr record (loadBundleRecord (path.c_str()));
    ReverbBundleInfo info;
    if (record->error != loadErrorNone)
        return info;

    info.sampleRates.assign (record->sampleRates, record->sampleRates + record->sampleRateCount);
    info.categories.reserve (record->categoryCount);
    for (std::uint64_t i = 0; i < record->categoryCount; ++i)
        info.categories.push_back (textUpToNul (record->categories[i].text, record->categories[i].size));
    info.entries.reserve (record->entryCount);
    for (std::uint64_t i = 0; i < record->entryCount; ++i)
        info.entries.push_back (
            { textUpToNul (record->entries[i].name, record->entries[i].size), record->entries[i].category });
    info.status = record->status;
    return info;
}

ReverbIrData readNlirData (const std::string& path, double sampleRate)
{
    // The lookup uses the rounded rate, while the length limit below uses the host's rate as
    // given.
    const NlirRecordPtr record (loadNlirRecord (path.c_str(), toDataSampleRate (sampleRate)));
    ReverbIrData data;
    if (record->error != loadErrorNone)
        return data;

    // The engine reads channels 0 and 1 of all three responses; a file that lacks one of them is
    // treated like a file that cannot be read, so no half-filled pair reaches the engine.
    if (! (isStereo (record->first) && isStereo (record->second) && isStereo (record->third)))
        return data;
    // Comes after the channel check, which rules out null responses, and before the sample check,
    // so an overlong response is rejected without scanning it.
    if (! (isWithinMaximumLength (record->first, sampleRate) && isWithinMaximumLength (record->second, sampleRate)
           && isWithinMaximumLength (record->third, sampleRate)))
        return data;
    // Checked once here, so the audio path never has to look for them.
    if (! (hasSaneSamples (*record->first) && hasSaneSamples (*record->second) && hasSaneSamples (*record->third))
        || ! std::isfinite (record->rt60Ms) || ! std::isfinite (record->delayMs))
        return data;

    // Filled only after every check has passed, so each earlier return hands back data untouched.
    data.first = pairOf (*record->first);
    data.second = pairOf (*record->second);
    data.third = pairOf (*record->third);
    data.rt60Ms = record->rt60Ms;
    data.delayMs = record->delayMs;
    return data;
}
} // namespace fenvox::reverb
