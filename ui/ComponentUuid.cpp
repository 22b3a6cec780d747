/*
 * Builds random hexadecimal text and arranges it as a brace-enclosed component identity.
 */
#include "ui/ComponentUuid.h"

#include <random>

namespace fenvox::fenUI
{
std::string makeRandomHex (std::size_t byteCount)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::random_device device;
    std::string text;
    text.reserve (2 * byteCount);
    for (std::size_t i = 0; i < byteCount; ++i)
    {
        std::mt19937 generator (device());
        const auto byte = std::uniform_int_distribution<int> (0, 255) (generator);
        // The high half comes first: byte 167 gives 'a' for 10, then '7'.
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

std::string makeComponentUuid()
{
    // The groups take 16 random bytes in all, hence 32 digits. Nothing checks for an identity
    // already in use.
    return "{" + makeRandomHex (4) + "-" + makeRandomHex (2) + "-" + makeRandomHex (2) + "-" + makeRandomHex (2) + "-"
           + makeRandomHex (6) + "}";
}
} // namespace fenvox::fenUI
