#pragma once

namespace fenvox::reverb
{
/** The selected equaliser tab. Stored as a plain integer in the preferences, so any value may
    appear; only 0, 1 and 2 name a tab. */
enum class EQTab : int
{
    first = 0,
    second = 1,
    third = 2
};
} // namespace fenvox::reverb
