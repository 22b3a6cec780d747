/*
 * Runs the number formatters and the typed-number parser over tables of inputs and exact expected
 * results. The formatter loops report each wrong row and go on, while the parser loop stops at the
 * first row whose acceptance is wrong.
 */
#include "ui/widgets/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace
{
using namespace fenvox::fenUI;

struct FormatRow
{
    double value;
    // Counts decimals for formatFixed, but significant digits for formatSignificant and
    // formatKilo.
    std::size_t digits;
    const char* text;
};

TEST (NumberFormat, FixedDecimalsRoundToNearest)
{
    // 0.5 and 2.5 are exact in binary, so they are true ties, and both go to the even neighbour: 0
    // and 2.
    const FormatRow rows[] = { { 12.34, 1, "12.3" }, { 12.34, 0, "12" },        { 12.35, 2, "12.35" },
                               { -0.06, 1, "-0.1" }, { 1e7, 2, "10000000.00" }, { 0.5, 0, "0" },
                               { 2.5, 0, "2" },      { 7.0, 3, "7.000" } };
    for (const auto& row : rows)
        EXPECT_EQ (formatFixed (row.value, row.digits), row.text) << row.value << " with " << row.digits;
}

TEST (NumberFormat, SignificantDigitsTable)
{
    // A leading zero counts as a digit, so 0.5 at 3 digits gets two decimals. Digits before the
    // point are never dropped: 5000 stays 5000.
    const FormatRow rows[] = { { 123.4, 3, "123" }, { 12.34, 3, "12.3" },
                               { 5, 3, "5.00" },    { 0.5, 3, "0.50" },
                               { 0, 3, "0.00" },    { -5, 3, "-5.00" },
                               { 5000, 3, "5000" }, { 1e20, 3, "100000000000000000000" } };
    for (const auto& row : rows)
        EXPECT_EQ (formatSignificant (row.value, row.digits), row.text) << row.value;
}

TEST (NumberFormat, KiloTable)
{
    // The unit is chosen after rounding: 999.7 rounds to 1000 and so reads 1.00k. Negative values
    // get no k and keep two decimals, however large.
    const FormatRow rows[] = { { 950, 3, "950" },        { 99.99, 3, "100" },   { 999.7, 3, "1.00k" },
                               { 1000, 3, "1.00k" },     { 1234, 3, "1.23k" },  { 12345, 3, "12.3k" },
                               { 20000, 3, "20.0k" },    { 123456, 3, "123k" }, { 5, 3, "5.00" },
                               { -1500, 3, "-1500.00" }, { 999499, 3, "999k" } };
    for (const auto& row : rows)
        EXPECT_EQ (formatKilo (row.value, row.digits), row.text) << row.value;
}

TEST (NumberFormat, KiloKeepsTheMagnitudeWhenThousandsRoundUpToFourDigits)
{
    // Rounded to three digits, 999 600 is a thousand thousands: it must not read 1.00k.
    EXPECT_EQ (formatKilo (999600, 3), "1000k");
    // 12345.678 thousands round to 12346; all five digits stay although three were asked for.
    EXPECT_EQ (formatKilo (12345678, 3), "12346k");
}
TEST (NumberFormat, TypedTextIsANumberWholeOrNone)
{
    const auto none = std::optional<double> {};
    const auto huge = std::numeric_limits<double>::infinity();
    const std::string nines (400, '9');
    // 400 nines exceed the range of a double and give infinity, yet 1e999 is refused because
    // exponents are not accepted. The last row passes its length, as the string would otherwise
    // end at the embedded null.
    const std::vector<std::pair<std::string, std::optional<double>>> rows {
        { "12", 12.0 },
        { "-37.52", -37.52 },
        { "+5", 5.0 },
        { u8"\u221220", -20.0 }, // the minus sign
        { u8"\u20136.5", -6.5 }, // the en dash
        { " \t7.5 \n", 7.5 },
        { ".5", 0.5 },
        { "5.", 5.0 },
        { "007", 7.0 },
        { "-0", 0.0 },
        { nines, huge },
        { "-" + nines, -huge },
        { "0." + std::string (400, '0') + "1", 0.0 },
        { "", none },
        { "   ", none },
        { "-", none },
        { ".", none },
        { "-.", none },
        { "1e999", none },
        { "1e2", none },
        { "1E2", none },
        { "2.5.1", none },
        { "--5", none },
        { "+-5", none },
        { u8"\u2212\u22125", none },
        { "- 5", none },
        { "5-", none },
        { "2,5", none },
        { "20 dB", none },
        { "20%", none },
        { "0x10", none },
        { "inf", none },
        { "nan", none },
        { "abc", none },
        { u8"\u201420", none },     // an em dash is not a minus
        { u8"\uFF12\uFF10", none }, // full-width digits
        { std::string ("1\0"
                       "2",
                       3),
          none },
    };
    for (const auto& [text, expected] : rows)
    {
        const auto actual = parseTypedNumber (text);
        // Must stop the test on a mismatch, since the dereference below needs a value.
        ASSERT_EQ (actual.has_value(), expected.has_value()) << '"' << text << '"';
        if (expected.has_value())
        {
            EXPECT_EQ (*actual, *expected) << '"' << text << '"';
            // -0.0 == 0.0 holds, so only the sign bit shows that "-0" came back as plain zero.
            EXPECT_FALSE (std::signbit (*actual) && *actual == 0.0) << '"' << text << '"';
        }
    }
}
} // namespace
