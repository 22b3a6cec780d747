#pragma once

namespace fenvox::reverb::parameterIds
{
/** The plug-in's parameter ids, as hosts, saved states and automation know them: never change one.
    The specs are made from these, and every other place that addresses a parameter by id uses them. */
inline constexpr const char* reverb = "reverb";
inline constexpr const char* inputLevel = "input_level";
inline constexpr const char* preDelay = "pre_delay";
inline constexpr const char* dryWet = "dry_wet";
inline constexpr const char* earlyLate = "early_late";
inline constexpr const char* decay = "decay";
inline constexpr const char* outputLevel = "output_level";

/** Every id but the reverb choice's, in host order: the levels, times and balances. */
inline constexpr const char* floats[] = { inputLevel, preDelay, dryWet, earlyLate, decay, outputLevel };
} // namespace fenvox::reverb::parameterIds
