/*
 * Builds the fixed table of parameters and answers look-ups in it. Each spec joins an id, a range
 * and a default to a setter that passes a plain value on to an engine's manipulator. The table is
 * filled once in the constructor and only read afterwards, which lets threads share it without a
 * lock. The two free functions at the end prepare the names for the reverb choice.
 */
#include "plugin/core/parameters/ParameterSpecSet.h"

#include "plugin/core/parameters/ParameterIds.h"

#include <stdexcept>
#include <utility>

namespace fenvox::reverb
{
namespace
{
    using core::ParameterSpec;
    using core::ParameterSpecFloat;
    using engine::IManipulator;

    constexpr std::size_t paddedChoiceCount = 200;
    // Zero-based, so the fifth name is the default and the list handed to the constructor needs at
    // least five; a padded list always has them.
    constexpr std::uint64_t defaultReverbIndex = 4;

    std::unique_ptr<ParameterSpec> makeFloat (std::string_view id,
                                              std::string_view name,
                                              std::string_view unit,
                                              ParameterSpec::Setter setter,
                                              float min,
                                              float max,
                                              float defaultValue)
    {
        // The final 1.0f is the skew, which makes the range linear: decay's default of 100 in 50
        // to 150 sits at 0.5.
        return std::make_unique<ParameterSpecFloat> (id, name, unit, std::move (setter), min, max, defaultValue, 1.0f);
    }
} // namespace

ParameterSpecSet::ParameterSpecSet (std::vector<std::string> reverbChoices)
{
    specs.reserve (7);
    // The setter is empty, so applying a reverb change through its spec leaves the manipulator as
    // it was. The order of these calls is the order forEach reports.
    specs.push_back (std::make_unique<core::ParameterSpecChoice> (
        parameterIds::reverb, "Reverb", "", [] (IManipulator&, float) {}, std::move (reverbChoices),
        defaultReverbIndex));
    specs.push_back (makeFloat (
        parameterIds::inputLevel, "Input Level", "dB", [] (IManipulator& e, float v) { e.setInputLevel (v); }, -96.0f,
        12.0f, 0.0f));
    specs.push_back (makeFloat (
        parameterIds::preDelay, "Pre Delay", "ms", [] (IManipulator& e, float v) { e.setPreDelay (v); }, 0.0f, 500.0f,
        0.0f));
    specs.push_back (makeFloat (
        parameterIds::dryWet, "Dry / Wet", "%", [] (IManipulator& e, float v) { e.setDryWet (v); }, 0.0f, 100.0f,
        50.0f));
    specs.push_back (makeFloat (
        parameterIds::earlyLate, "Early / Late", "%", [] (IManipulator& e, float v) { e.setEarlyLate (v); }, 0.0f,
        100.0f, 50.0f));
    specs.push_back (makeFloat (
        parameterIds::decay, "Decay", "%", [] (IManipulator& e, float v) { e.setDecay (v); }, 50.0f, 150.0f, 100.0f));
    specs.push_back (makeFloat (
        parameterIds::outputLevel, "Output Level", "dB", [] (IManipulator& e, float v) { e.setOutputLevel (v); },
        -96.0f, 12.0f, 0.0f));
}

const core::ParameterSpec& ParameterSpecSet::findByIdHash (std::uint64_t idHash) const
{
    if (const auto* spec = findByIdHashOrNull (idHash))
        return *spec;
    throw std::out_of_range ("no such parameter spec");
}

const core::ParameterSpec* ParameterSpecSet::findByIdHashOrNull (std::uint64_t idHash) const noexcept
{
    // A plain scan that neither allocates nor locks, short enough for the audio thread with seven
    // specs.
    for (const auto& spec : specs)
        if (spec->idHash == idHash)
            return spec.get();
    return nullptr;
}

void ParameterSpecSet::forEach (const Visitor& visitor) const
{
    if (! visitor)
        throw std::bad_function_call();
    for (const auto& spec : specs)
        visitor (*spec);
}

// Keeps the order of the bundle's entries, so a choice index is also the index of its entry.
std::vector<std::string> getReverbNames (const ReverbBundleInfo& bundleInfo)
{
    std::vector<std::string> names;
    names.reserve (bundleInfo.entries.size());
    for (const auto& entry : bundleInfo.entries)
        names.push_back (entry.name);
    return names;
}

// With 37 names, 163 "Reserved" entries follow; 200 or more names are returned unchanged. Hosts
// automate a choice as index / (count - 1), so a steady count keeps index 4 at 4 / 199 when a
// reverb takes over a reserved place. New names must therefore come after the existing ones.
std::vector<std::string> padReverbNames (const std::vector<std::string>& names)
{
    auto padded = names;
    if (padded.size() < paddedChoiceCount)
        padded.resize (paddedChoiceCount, "Reserved");
    return padded;
}
} // namespace fenvox::reverb
