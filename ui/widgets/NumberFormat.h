#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace fenvox::fenUI
{
/** The value in fixed-point notation with exactly `decimals` digits after the point. */
std::string formatFixed (double value, std::size_t decimals);

/** The value in fixed-point notation with as many decimals as make about `digits` digits: the
    digits before the point count, and at least one is assumed (0.5 with 3 digits reads 0.50). */
std::string formatSignificant (double value, std::size_t digits);

/** formatSignificant of the value, in thousands with a "k" from 1000 on (1234 reads 1.23k). A
    value that rounds up to a further digit is formatted again from the rounded number, so 999.7
    reads 1.00k rather than 1000. */
std::string formatKilo (double value, std::size_t digits);

/** The number in a text a user typed into a number field, in the form the fields show: an optional
    sign, digits with at most one decimal point, and nothing else but spaces around it. The sign may
    be "+", "-", the minus sign U+2212 or the en dash U+2013 (keyboards and copied text give both
    for a minus). Any other text, an empty one included, has no number: it is never read with
    characters left out. A number beyond the range of a double reads as an infinity of its sign,
    and -0 reads as 0. */
std::optional<double> parseTypedNumber (const std::string& utf8);
} // namespace fenvox::fenUI
