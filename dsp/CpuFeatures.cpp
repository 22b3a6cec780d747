/*
 * Queries the processor through CPUID and keeps two results as constants: whether AVX can be used,
 * and a vendor code taken from the brand text.
 */
#include "dsp/CpuFeatures.h"

#include <cpuid.h>
#include <cstdint>
#include <cstring>

namespace fenvox::kdsp
{
namespace
{
    constexpr unsigned int brandLeaf = 0x80000002u;
    constexpr unsigned int osxsaveBit = 1u << 27;
    constexpr unsigned int avxBit = 1u << 28;
    // Bits 1 and 2 of the control register: the operating system saves the XMM and the YMM state.
    // Both must be set.
    constexpr std::uint64_t xmmAndYmmState = 0x6u;

    // The xgetbv instruction faults unless the operating system has enabled it, so callers must
    // check osxsaveBit first.
    std::uint64_t readExtendedControlRegister0() noexcept
    {
        std::uint32_t low = 0;
        std::uint32_t high = 0;
        __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0u));
        return (static_cast<std::uint64_t> (high) << 32) | low;
    }
} // namespace

int cpuVendorFromBrandText (std::string_view brandText) noexcept
{
    // A text shorter than the prefix is fine: substr from 0 returns what there is, and the
    // comparison fails.
    if (brandText.substr (0, 5) == "Intel")
        return cpuVendorIntel;
    if (brandText.substr (0, 3) == "AMD")
        return cpuVendorAmd;
    return cpuVendorOther;
}

int detectCpuVendor() noexcept
{
    unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
    // __get_cpuid fails when the highest extended leaf is below the one asked for, so a processor
    // that has extended leaves but no brand text is never read past its last leaf.
    if (__get_cpuid (0x80000000u, &eax, &ebx, &ecx, &edx) == 0 || eax < brandLeaf)
        return cpuVendorOther;
    if (__get_cpuid (brandLeaf, &eax, &ebx, &ecx, &edx) == 0)
        return cpuVendorOther;

    char text[16];
    // The brand text lies in the registers in the order eax, ebx, ecx, edx, four characters each.
    std::memcpy (text + 0, &eax, 4);
    std::memcpy (text + 4, &ebx, 4);
    std::memcpy (text + 8, &ecx, 4);
    std::memcpy (text + 12, &edx, 4);
    // The 16 characters need not contain a terminating zero, so the length search is bounded.
    return cpuVendorFromBrandText (std::string_view (text, strnlen (text, sizeof (text))));
}

bool detectUsableAvx() noexcept
{
    unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;
    if (__get_cpuid (1u, &eax, &ebx, &ecx, &edx) == 0)
        return false;
    // Must come before the register read below, which depends on the OSXSAVE bit.
    if ((ecx & osxsaveBit) == 0 || (ecx & avxBit) == 0)
        return false;
    return (readExtendedControlRegister0() & xmmAndYmmState) == xmmAndYmmState;
}

const bool cpuHasUsableAvx = detectUsableAvx();
const int cpuVendorCode = detectCpuVendor();
} // namespace fenvox::kdsp
