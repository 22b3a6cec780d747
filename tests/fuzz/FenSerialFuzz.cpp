// Every data-file reader over one input, with the lookups that a caller would make. The library's
// own exceptions are expected outcomes; anything else (a crash, a sanitizer report, another
// exception, a leak) is a finding.

#include "datafiles/DatFileExceptions.h"
#include "tests/fuzz/MemoryFactory.h"

#include <array>
#include <cstdint>
#include <stdexcept>

namespace
{
using namespace fenvox::fenSerial;

// The seed files hold responses for 44100 and 48000, so the other two rates lead to the lookup of
// a missing rate.
constexpr std::array<double, 4> rates { 44100.0, 48000.0, 96000.0, 22050.0 };
// The headphone seed uses 0 and 1; 7 is a value it does not have.
constexpr std::array<std::int32_t, 3> selectors { 0, 1, 7 };

// Reads each sample, so that a buffer claiming more than its memory holds is caught by the
// sanitizer. The volatile sum keeps the compiler from removing reads whose result nobody uses.
void touch (const kutil::AudioBuffer<float>& buffer)
{
    volatile float sum = 0.0f;
    for (std::uint64_t c = 0; c < buffer.getNumChannels(); ++c)
        for (std::uint64_t s = 0; s < buffer.getNumSamples(); ++s)
            sum = sum + buffer.getChannel (c)[s];
}

/** Runs one call; the library's own exceptions are the outcomes a bad file may have. */
template <typename Call>
void attempt (Call&& call)
{
    // The list names each expected type and has no catch-all, so that any other exception leaves
    // the entry point and ends the run as a finding.
    try
    {
        call();
    }
    catch (const FlatbufferDatFileNotFoundException&)
    {
    }
    catch (const FlatbufferDatFileReadableException&)
    {
    }
    catch (const FlatbufferDatSampleRateNotFoundException&)
    {
    }
    catch (const FlatBufferDatFileHpcNameNotFoundException&)
    {
    }
    catch (const FlatBufferDatFileHrirNotFoundException&)
    {
    }
    catch (const FlatBufferDatFileMtNameNotFoundException&)
    {
    }
    catch (const FlatBufferDatFileRirNameNotFoundException&)
    {
    }
    catch (const FlatBufferDatFileVndNameNotFoundException&)
    {
    }
}

// Looks up the responses by id and then by name, at each rate. Each lookup has its own attempt, so
// one missing entry does not hide the rest. The calls that list ids and names have none: if they
// throw, the caller's attempt ends the work on this reader.
template <typename Reader, typename GetIr>
void lookUpEveryEntry (const Reader& reader, GetIr&& getIr)
{
    for (const auto id : reader.getIds())
    {
        attempt ([&] { (void) reader.getName (id); });
        for (const auto rate : rates)
            attempt ([&] { getIr (id, rate); });
    }
    for (const auto& name : reader.getNames())
        for (const auto rate : rates)
            attempt ([&] { getIr (name, rate); });
}
} // namespace

// The fuzzer's entry point, declared here since no header of ours declares it.
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    // Readers of all kinds get the same bytes, so an input made for one kind also tests how the
    // others turn it away.
    nello::fuzz::MemoryFactory factory (data, size);

    // The reader is created inside the attempt, so a refused file ends this block alone and the
    // next kind is still tried.
    attempt ([&] {
        const auto bundle = factory.createAvailableReverbBundleDat ("bundle");
        (void) bundle->getVersion();
        (void) bundle->getStatus();
        (void) bundle->getSampleRates();
        (void) bundle->getCategories();
        (void) bundle->getEntries();
    });
    attempt ([&] {
        const auto nlir = factory.createNlirDat ("nlir");
        (void) nlir->getId();
        (void) nlir->getTiming();
        for (const auto rate : rates)
        {
            // Nested attempts let the remaining responses and rates run after one of them has
            // thrown.
            attempt ([&] { touch (*nlir->getFirstIr (rate)); });
            attempt ([&] { touch (*nlir->getSecondIr (rate)); });
            attempt ([&] { touch (*nlir->getThirdIr (rate)); });
        }
    });
    attempt ([&] {
        const auto hpc = factory.createHpcDat ("hpc");
        lookUpEveryEntry (*hpc, [&] (const auto& key, double rate) {
            // The selectors share one attempt, so the first that throws ends the lookup for this
            // key and rate.
            for (const auto selector : selectors)
                touch (*hpc->getIr (key, selector, rate));
        });
    });
    attempt ([&] {
        const auto mt = factory.createMtDat ("mt");
        lookUpEveryEntry (*mt, [&] (const auto& key, double rate) { touch (*mt->getIr (key, rate)); });
    });
    attempt ([&] {
        const auto rir = factory.createRirDat ("rir");
        lookUpEveryEntry (*rir, [&] (const auto& key, double rate) { touch (*rir->getIr (key, rate)); });
        for (const auto& name : rir->getNames())
        {
            (void) rir->getRecords (name);
            (void) rir->getRecordCount (name);
        }
    });
    attempt ([&] {
        const auto vnd = factory.createVndDat ("vnd");
        // The ids are fixed here instead of read from the file: 1 is in the seed, while -1, 0 and
        // 2 are not.
        for (std::int32_t id = -1; id <= 2; ++id)
            for (const auto rate : rates)
                attempt ([&] { touch (*vnd->getIr (id, rate)); });
    });
    // This reader is bound to a rate when it is created, so each rate needs a new one.
    for (const auto rate : rates)
        attempt ([&] {
            const auto hrir = factory.createHrirDat ("hrir", rate);
            // "Head" and "Set" are the names that the seed file gives its sets; rename them in
            // both places or valid sets are no longer reached.
            for (const char* name : { "Head", "Set", "" })
                attempt ([&] {
                    const auto set = hrir->getHrirSet (name);
                    // The angles run past a full turn on both sides, from -400 to 365 for a and
                    // from -200 to 160 for e. A null result means there is no response to read for
                    // that direction.
                    for (std::int32_t e = -200; e <= 200; e += 45)
                        for (std::int32_t a = -400; a <= 400; a += 45)
                            if (const auto* buffer = set->getHrir (a, e))
                                touch (*buffer);
                });
        });
    return 0;
}
