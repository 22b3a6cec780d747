/*
 * Hashes parameter ids and builds the spec records. Each derived spec passes its own kind to the
 * base constructor, which also computes idHash from the id, so callers can supply neither a hash
 * nor a kind that disagrees with the spec.
 */
#include "plugin/core/parameters/ParameterSpecs.h"

#include <utility>

namespace fenvox::reverb::core
{
std::uint64_t hashParameterId (std::string_view id) noexcept
{
    constexpr std::uint64_t m = 0xc6a4a7935bd1e995ull;
    std::uint64_t h = 0;
    for (const char c : id)
    {
        // Going through signed char gives the same result whether plain char is signed or not: the
        // byte 0xE9 becomes -23 and then 2^64 - 23. ASCII characters keep their value.
        auto k = static_cast<std::uint64_t> (static_cast<std::int64_t> (static_cast<signed char> (c)));
        k *= m;
        // Multiplication carries bits only upwards; the shift brings the high ones back down.
        k ^= k >> 47;
        k *= m;
        h ^= k;
        h *= m;
        // Without this addition a leading zero character would leave h at 0, the hash of an empty
        // id.
        h += 0xe6546b64ull;
    }
    return h;
}

ParameterSpec::ParameterSpec (
    std::string_view id_, std::string_view name_, ParameterKind kind_, std::string_view unit_, Setter setter_)
    : id (id_), name (name_), idHash (hashParameterId (id_)), kind (kind_), unit (unit_), setter (std::move (setter_))
{
}

ParameterSpecFloat::ParameterSpecFloat (std::string_view id_,
                                        std::string_view name_,
                                        std::string_view unit_,
                                        Setter setter_,
                                        float min_,
                                        float max_,
                                        float defaultValue_,
                                        float skew_)
    : ParameterSpec (id_, name_, ParameterKind::Float, unit_, std::move (setter_)),
      min (min_),
      max (max_),
      defaultValue (defaultValue_),
      skew (skew_)
{
}

ParameterSpecChoice::ParameterSpecChoice (std::string_view id_,
                                          std::string_view name_,
                                          std::string_view unit_,
                                          Setter setter_,
                                          std::vector<std::string> choices_,
                                          std::uint64_t defaultIndex_)
    : ParameterSpec (id_, name_, ParameterKind::Choice, unit_, std::move (setter_)),
      choices (std::move (choices_)),
      defaultIndex (defaultIndex_)
{
}

ParameterSpecBool::ParameterSpecBool (
    std::string_view id_, std::string_view name_, std::string_view unit_, Setter setter_, bool defaultValue_)
    : ParameterSpec (id_, name_, ParameterKind::Bool, unit_, std::move (setter_)), defaultValue (defaultValue_)
{
}
} // namespace fenvox::reverb::core
