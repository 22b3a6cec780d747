#pragma once

#include "plugin/engine/IManipulator.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fenvox::reverb::core
{
enum class ParameterKind : std::int32_t
{
    Float = 0,
    Choice = 1,
    Bool = 2
};

/** The 64-bit hash of a parameter id: Boost's hash_combine step over each character (as a signed
    char) from a seed of 0. Stable across builds, so it can key the engine's parameter queue. */
std::uint64_t hashParameterId (std::string_view id) noexcept;

/** One parameter: its id, display name, unit and the engine setter that applies its plain value.
    id, name and unit view constant text that outlives the spec. */
struct ParameterSpec
{
    using Setter = std::function<void (engine::IManipulator&, float)>;

    ParameterSpec (
        std::string_view id, std::string_view name, ParameterKind kind, std::string_view unit, Setter setter);
    virtual ~ParameterSpec() = default;

    std::string_view id;
    std::string_view name;
    std::uint64_t idHash;
    ParameterKind kind;
    std::string_view unit;
    Setter setter;
};

struct ParameterSpecFloat : ParameterSpec
{
    ParameterSpecFloat (std::string_view id,
                        std::string_view name,
                        std::string_view unit,
                        Setter setter,
                        float min,
                        float max,
                        float defaultValue,
                        float skew);

    float min;
    float max;
    float defaultValue;
    float skew;
};

struct ParameterSpecChoice : ParameterSpec
{
    ParameterSpecChoice (std::string_view id,
                         std::string_view name,
                         std::string_view unit,
                         Setter setter,
                         std::vector<std::string> choices,
                         std::uint64_t defaultIndex);

    std::vector<std::string> choices;
    std::uint64_t defaultIndex;
};

struct ParameterSpecBool : ParameterSpec
{
    ParameterSpecBool (
        std::string_view id, std::string_view name, std::string_view unit, Setter setter, bool defaultValue);

    bool defaultValue;
};
} // namespace fenvox::reverb::core
