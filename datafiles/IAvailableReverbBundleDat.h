#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fenvox::fenSerial
{
/** One reverb of the bundle: its name and the index of its category. */
struct ReverbEntry
{
    std::string name;
    std::uint64_t category = 0;
};

/** The reverb bundle: the reverbs, their categories, the supported sample rates and a status.
    Every list is in file order; references stay valid while the reader lives. */
class IAvailableReverbBundleDat
{
public:
    virtual ~IAvailableReverbBundleDat() = default;
    virtual const std::string& getVersion() const = 0;
    /** 0 when the bundle is usable. */
    virtual std::int32_t getStatus() const = 0;
    virtual const std::vector<double>& getSampleRates() const = 0;
    virtual const std::vector<std::string>& getCategories() const = 0;
    virtual const std::vector<ReverbEntry>& getEntries() const = 0;
};
} // namespace fenvox::fenSerial
