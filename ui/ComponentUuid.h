#pragma once

#include <cstddef>
#include <string>

namespace fenvox::fenUI
{
/** 2 x byteCount lower-case hexadecimal digits, each byte drawn from a Mersenne twister seeded
    anew from std::random_device. */
std::string makeRandomHex (std::size_t byteCount);

/** A new component identity: "{" 8 "-" 4 "-" 4 "-" 4 "-" 12 hexadecimal digits "}", 38
    characters, random in every digit (no version or variant bits). */
std::string makeComponentUuid();
} // namespace fenvox::fenUI
