/*
 * Turns numbers into the text that value fields show and reads typed text back into numbers. Kilo
 * formatting builds on significant-digit formatting, which only chooses a decimal count and leaves
 * the writing to the fixed-point formatter. The parser takes the opposite way on its own: it
 * checks each character first and converts afterwards. No state is kept between calls.
 */
#include "ui/widgets/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <locale>
#include <sstream>
#include <string_view>

namespace fenvox::fenUI
{
std::string formatFixed (double value, std::size_t decimals)
{
    std::ostringstream out;
    // The classic locale fixes the point as decimal mark and adds no digit grouping; formatKilo
    // counts every character except '.' as a digit.
    out.imbue (std::locale::classic());
    out.setf (std::ios::fixed, std::ios::floatfield);
    out.precision (static_cast<std::streamsize> (decimals));
    out << value;
    return out.str();
}

std::string formatSignificant (double value, std::size_t digits)
{
    // Truncated, this is the digit count before the point: 1234 gives 4.09, so 4. Zero gives minus
    // infinity and counts as one digit.
    const auto digitsBeforePoint = std::log10 (value) + 1.0;
    // A NaN (negative value) or a value below 10 counts as one digit before the point.
    const auto k = digitsBeforePoint > 1.0 ? static_cast<std::uint64_t> (digitsBeforePoint) : std::uint64_t { 1 };
    // Signed, so that 1234 with 3 digits gives -1, cut to 0 decimals, instead of wrapping round.
    const auto decimals = static_cast<std::int32_t> (digits) - static_cast<std::int32_t> (k);
    return formatFixed (value, static_cast<std::size_t> (std::max (decimals, 0)));
}

std::string formatKilo (double value, std::size_t digits)
{
    const bool inThousands = value >= 1000.0;
    auto text = formatSignificant (inThousands ? value / 1000.0 : value, digits);
    const auto shownDigits = static_cast<std::size_t> (
        std::count_if (text.begin(), text.end(), [] (char c) { return c != '.'; }));
    const auto rounded = std::strtod (text.c_str(), nullptr);
    // Rounding can carry into a new digit: 9.999 with 3 digits first reads 10.00, and formatting
    // the rounded 10 again gives 10.0.
    if (shownDigits > digits)
    {
        // Only a number not yet in thousands is divided here: dividing an already divided one
        // again would show 999 600 as 1.00k. Such values keep their thousands and read 1000k.
        const bool divide = ! inThousands && rounded >= 1000.0;
        text = formatSignificant (divide ? rounded / 1000.0 : rounded, digits);
    }
    if (inThousands || rounded >= 1000.0)
        text += "k";
    return text;
}

std::optional<double> parseTypedNumber (const std::string& utf8)
{
    const auto isSpace = [] (char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::string_view text (utf8);
    while (! text.empty() && isSpace (text.front()))
        text.remove_prefix (1);
    while (! text.empty() && isSpace (text.back()))
        text.remove_suffix (1);

    bool negative = false;
    // Only one sign is taken, with all its UTF-8 bytes; a second one fails the digit check below.
    for (const std::string_view sign : { "+", "-", "\xE2\x88\x92", "\xE2\x80\x93" })
        if (text.substr (0, sign.size()) == sign)
        {
            negative = sign != "+";
            text.remove_prefix (sign.size());
            break;
        }

    // Checking first keeps out forms that from_chars would accept, such as "inf", "nan" or another
    // minus.
    std::size_t digits = 0, points = 0;
    bool nonZeroBeforePoint = false;
    for (const char c : text)
    {
        if (c == '.')
            ++points;
        else if (c >= '0' && c <= '9')
        {
            ++digits;
            nonZeroBeforePoint = nonZeroBeforePoint || (points == 0 && c != '0');
        }
        else
            return std::nullopt;
    }
    if (digits == 0 || points > 1)
        return std::nullopt;

    double value = 0.0;
    const auto result = std::from_chars (text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // The error code is the same for too large and too small, so a nonzero digit before the point
    // decides between infinity and 0.
    if (result.ec == std::errc::result_out_of_range)
        value = nonZeroBeforePoint ? std::numeric_limits<double>::infinity() : 0.0;
    else if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    if (value == 0.0)
        return 0.0;
    return negative ? -value : value;
}
} // namespace fenvox::fenUI
