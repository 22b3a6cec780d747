#pragma once

#include <string_view>

namespace fenvox::kdsp
{
/** Processor vendors as the multiply-accumulate kernel choice sees them. */
enum CpuVendor : int
{
    cpuVendorIntel = 0,
    cpuVendorAmd = 1,
    cpuVendorOther = 2
};

/** The vendor named by the start of a processor brand text: Intel when it starts with "Intel",
    AMD when it starts with "AMD", any other text (the empty one included) is other. */
int cpuVendorFromBrandText (std::string_view brandText) noexcept;

/** Reads the first 16 characters of the processor's brand text through CPUID and classifies
    them with cpuVendorFromBrandText. A processor without the brand leaves is other. */
int detectCpuVendor() noexcept;

/** True when the processor has AVX and the operating system saves the XMM and YMM registers. */
bool detectUsableAvx() noexcept;

/** Set while the module loads, before any object of the library exists; never changed. */
extern const bool cpuHasUsableAvx;
extern const int cpuVendorCode;
} // namespace fenvox::kdsp
