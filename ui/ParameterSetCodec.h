#pragma once

#include <boost/any.hpp>

#include <string>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace fenvox::fenUI
{
/** The (key, value text) pairs of the set held by set, one per member, in writer order; empty for
    an EmptyParameterSet. Texts: floats as std::to_string, counts and ints in decimal, bools "1" or
    "0", colours as juce::Colour::toString (lower-case hexadecimal without leading zeros, so a colour
    with alpha 0 has six digits or fewer), fonts by registry name, alignments by name.
    Throws std::runtime_error "unknown type" for an empty any or a type outside the ten sets, and
    std::out_of_range "Unknown font" for a font that is not a registry font. */
std::vector<std::pair<std::string, std::string>> encodeParameterSet (const boost::any& set);

/** A new set of type setType with every member read from values (keys the type lacks are ignored).
    Floats are read with std::stof, counts and ints with std::stoul (base 10), bools with std::stoi
    (non-zero is true), colours with juce::Colour::fromString.
    Throws std::out_of_range for a missing key, the standard conversions' std::invalid_argument or
    std::out_of_range for a bad number (a bool "true" is one), std::out_of_range "Unknown font" or
    "Unknown alignment" for names outside the tables, and std::runtime_error "unknown type" for a
    type outside the ten sets. An EmptyParameterSet reads nothing and never fails. */
boost::any decodeParameterSet (const std::unordered_map<std::string, std::string>& values,
                               const std::type_info& setType);
} // namespace fenvox::fenUI
