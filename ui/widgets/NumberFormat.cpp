#include "ui/widgets/NumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale>
#include <sstream>

namespace fenvox::fenUI
{
std::string formatFixed (double value, std::size_t decimals)
{
    std::ostringstream out;
    out.imbue (std::locale::classic());
    out.setf (std::ios::fixed, std::ios::floatfield);
    out.precision (static_cast<std::streamsize> (decimals));
    out << value;
    return out.str();
}

std::string formatSignificant (double value, std::size_t digits)
{
    const auto digitsBeforePoint = std::log10 (value) + 1.0;
    // A NaN (negative value) or a value below 10 counts as one digit before the point.
    const auto k = digitsBeforePoint > 1.0 ? static_cast<std::uint64_t> (digitsBeforePoint) : std::uint64_t { 1 };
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
} // namespace fenvox::fenUI
