#include "dsp/DbToGainTable.h"

namespace fenvox::kdsp
{
namespace
{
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
} // namespace fenvox::kdsp
