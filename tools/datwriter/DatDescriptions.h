#pragma once

#include "datafiles/DatFileVersion.h"
#include "datafiles/IrTiming.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/** Plain descriptions of the seven data-file kinds, as the writer turns them into files.
    Empty lists and names are left out of the file (they read back the same as empty ones); a
    version, NLIR data or timing set to std::nullopt is left out too, which makes a broken file. */
namespace fenvox::datwriter
{
using fenSerial::DatFileVersion;
using fenSerial::IrTiming;

/** One multichannel impulse response at one sample rate; channel 0 first. */
struct IrAtRate
{
    std::int32_t sampleRate = 0;
    std::vector<std::vector<float>> channels;
};

/** One impulse response at every sample rate it exists for. */
using IrList = std::vector<IrAtRate>;

struct BundleEntry
{
    std::string name;
    std::uint16_t category = 0;
};

/** "NLFN": the reverb bundle. */
struct BundleDescription
{
    std::optional<DatFileVersion> version = DatFileVersion { 1, 0, 0 };
    std::int32_t status = 0;
    std::vector<std::uint32_t> sampleRates;
    std::vector<std::string> categories;
    std::vector<BundleEntry> entries;
};

/** "NLIR": one reverb's impulse responses and timing. */
struct NlirDescription
{
    std::optional<DatFileVersion> version = DatFileVersion { 1, 0, 0 };
    bool withData = true; // false leaves out the whole data table
    std::int32_t id = 0;
    IrList first;
    IrList second;
    IrList third;
    std::optional<IrTiming> timing = IrTiming {};
};

struct HeadphoneVariant
{
    std::uint8_t flag = 0;
    IrList irs;
};

struct HeadphoneEntry
{
    std::int32_t id = 0;
    std::string name;
    std::vector<HeadphoneVariant> variants;
};

/** "HPIR": headphone impulse responses. */
struct HeadphoneDescription
{
    std::optional<DatFileVersion> version = DatFileVersion { 1, 0, 0 };
    std::vector<HeadphoneEntry> entries;
};

struct MaterialEntry
{
    std::int32_t id = 0;
    std::string name;
    IrList irs;
};

/** "MTIR": material impulse responses. */
struct MaterialDescription
{
    std::optional<DatFileVersion> version = DatFileVersion { 1, 0, 0 };
    std::vector<MaterialEntry> entries;
};

struct RoomRecord
{
    std::int16_t a = 0;
    std::int16_t b = 0;
    std::int16_t c = 0;
    double d = 0.0;
};

struct RoomRecords
{
    std::vector<RoomRecord> records;
    bool flag = false;
};

struct RoomEntry
{
    std::int32_t id = 0;
    std::string name;
    float gain = 0.0f; // 0 is not written: an entry without gain
    IrList irs;
    std::optional<RoomRecords> records;
};

/** "REIR": room impulse responses with record lists. */
struct RoomDescription
{
    std::optional<DatFileVersion> version = DatFileVersion { 1, 0, 0 };
    std::vector<RoomEntry> entries;
};

struct VndEntry
{
    std::int32_t id = 0;
    IrList irs;
};

/** "VEND": velvet-noise decorrelation impulse responses. */
struct VndDescription
{
    std::optional<DatFileVersion> version = DatFileVersion { 1, 0, 0 };
    std::vector<VndEntry> entries;
};

/** One HRIR set: directions row by row, elevation -90 upwards, each row azimuth -180 to 180. */
struct HrirSetEntry
{
    std::int32_t id = 0;
    std::string name;
    std::int32_t angularStep = 0;
    std::vector<IrList> directions;
};

/** "HRIR": head-related impulse-response sets. */
struct HrirDescription
{
    std::optional<DatFileVersion> version = DatFileVersion { 1, 0, 0 };
    std::vector<HrirSetEntry> sets;
};
} // namespace fenvox::datwriter
