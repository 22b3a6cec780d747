#include "dsp/DbToGainTable.h"

#if defined(__clang__)
#include <cmath>
#endif

namespace fenvox::kdsp
{
namespace
{
#if defined(__clang__)
    // clang does not evaluate powf in constant expressions (the fuzz build uses it), so there the
    // table is filled by an initialiser that runs before every one of default priority.
    std::array<float, dbToGainTableSize> makeDbToGainTable()
    {
        std::array<float, dbToGainTableSize> table {};
        for (std::size_t i = 0; i < dbToGainTableSize; ++i)
            table[i] = std::pow (10.0f, (static_cast<float> (i) * 0.1f - 255.0f) / 20.0f);
        return table;
    }
} // namespace

__attribute__ ((init_priority (101))) const std::array<float, dbToGainTableSize> dbToGainTable = makeDbToGainTable();
#else
    constexpr std::array<float, dbToGainTableSize> makeDbToGainTable()
    {
        std::array<float, dbToGainTableSize> table {};
        for (std::size_t i = 0; i < dbToGainTableSize; ++i)
        {
            const float db = static_cast<float> (i) * 0.1f - 255.0f;
            // The builtin is evaluated by the compiler here; the table must not need a dynamic initialiser.
            table[i] = __builtin_powf (10.0f, db / 20.0f);
        }
        return table;
    }

    constexpr auto compiledTable = makeDbToGainTable();
    static_assert (compiledTable[2550] == 1.0f, "0 dB must be exactly unity gain");
} // namespace

const std::array<float, dbToGainTableSize> dbToGainTable = compiledTable;
#endif
} // namespace fenvox::kdsp
