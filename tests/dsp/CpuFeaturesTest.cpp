/*
 * Exercises the vendor and AVX detection and the kernel choice built on it. The tables pass
 * made-up brand texts, vendor codes and flags to the selection functions, so every listed outcome
 * is tested whatever machine runs it. The remaining checks compare the values stored in the module
 * with a fresh detection, and then the kernel in use with those stored values.
 */
#include "dsp/CpuFeatures.h"
#include "dsp/MultiplyAccumulate.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace fenvox::kdsp;

TEST (CpuFeatures, VendorComesFromTheStartOfTheBrandText)
{
    struct Case
    {
        std::string_view brand;
        int vendor;
    };
    // The match needs the whole prefix, in this case and at position zero: "Inte" is one letter
    // short, "amd" differs in case, and the leading spaces before "Intel(R)" already make it
    // another vendor.
    const Case cases[] = {
        { "Intel(R) Xeon(R)", cpuVendorIntel },
        { "Intel", cpuVendorIntel },
        { "AMD EPYC 7B13 64", cpuVendorAmd },
        { "AMD", cpuVendorAmd },
        { "Int", cpuVendorOther },
        { "Inte", cpuVendorOther },
        { "AM", cpuVendorOther },
        { "", cpuVendorOther },
        { "VIA Nano L2200", cpuVendorOther },
        { "amd ryzen", cpuVendorOther },
        { "  Intel(R) Core", cpuVendorOther },
    };
    for (const auto& c : cases)
        EXPECT_EQ (cpuVendorFromBrandText (c.brand), c.vendor) << '"' << c.brand << '"';
}

TEST (CpuFeatures, ModuleLoadFlagsMatchTheProcessor)
{
    EXPECT_EQ (cpuVendorCode, detectCpuVendor());
    EXPECT_EQ (cpuHasUsableAvx, detectUsableAvx());
    EXPECT_GE (cpuVendorCode, 0);
    EXPECT_LE (cpuVendorCode, 2);
}

TEST (CpuFeatures, AvxKernelOnlyOnAmdWithUsableAvx)
{
    struct Case
    {
        int vendor;
        bool avx;
        MultiplyAccumulateKernel kernel;
    };
    const Case cases[] = {
        { cpuVendorAmd, true, &multiplyAccumulateSpectraAvx },
        { cpuVendorAmd, false, &multiplyAccumulateSpectraSse },
        { cpuVendorIntel, true, &multiplyAccumulateSpectraSse },
        { cpuVendorIntel, false, &multiplyAccumulateSpectraSse },
        { cpuVendorOther, true, &multiplyAccumulateSpectraSse },
    };
    for (const auto& c : cases)
        EXPECT_EQ (chooseMultiplyAccumulateKernel (c.vendor, c.avx), c.kernel) << c.vendor << ' ' << c.avx;

    // The expected kernel is worked out from the stored flags, so this holds on any processor.
    const bool amdWithAvx = cpuVendorCode == cpuVendorAmd && cpuHasUsableAvx;
    EXPECT_EQ (getMultiplyAccumulateKernel(),
               amdWithAvx ? &multiplyAccumulateSpectraAvx : &multiplyAccumulateSpectraSse)
        << "vendor " << cpuVendorCode << ", usable AVX " << cpuHasUsableAvx;
}
