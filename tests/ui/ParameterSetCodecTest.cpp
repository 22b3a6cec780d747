/*
 * Checks how parameter sets become lists of key and value texts and how such texts become sets
 * again. A hand-written table holds each set's factory, type and expected default pairs; most
 * tests copy one of its rows into a map, change or remove a key, decode the map and encode the
 * result. Encoding keeps a fixed order, so its output is compared as a vector, while decoding
 * looks keys up in an unordered map. The failure tests tell apart the exception types for bad
 * numbers, absent or unknown values, and unknown set types.
 */
#include "ui/ParameterSetCodec.h"
#include "ui/ParameterSets.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace
{
using namespace fenvox::fenUI;

using Pairs = std::vector<std::pair<std::string, std::string>>;
using Map = std::unordered_map<std::string, std::string>;

// Goes from the encoder's ordered form to the decoder's input. The order is lost, and for a
// repeated key the first pair would be kept.
Map toMap (const Pairs& pairs)
{
    return { pairs.begin(), pairs.end() };
}

// Leaves out the values, so a test can compare the writing order after changing some of them.
std::vector<std::string> keysOf (const Pairs& pairs)
{
    std::vector<std::string> keys;
    for (const auto& p : pairs)
        keys.push_back (p.first);
    return keys;
}

struct DefaultSet
{
    const char* name;
    // Makes a new set on each call, so the tests do not share one.
    boost::any (*make)();
    // A reference because std::type_info cannot be copied.
    const std::type_info& type;
    // Order counts: the encoder's result is compared with this vector element by element.
    Pairs expected;
};

// Every set's defaults, written out by hand in writer order.
const std::vector<DefaultSet>& defaultSets()
{
    // Built once, on the first call. Tests pick rows by index, namely 1 TextToggle, 2 TextField, 3
    // Label, 5 Knob and 6 Panel, so a new set belongs at the end or those indices must change.
    static const std::vector<DefaultSet> sets {
        { "TextButton",
          makeDefaultTextButtonParameterSet,
          typeid (TextButtonParameterSet),
          { { "buttonText", "Sample text" },
            { "font", "Heebo Regular" },
            { "fontBodyHeight", "16.000000" },
            { "textColor", "ffffffff" },
            { "hoverStateTextColor", "ffffffff" },
            { "clickStateTextColor", "ffffffff" },
            { "backgroundColor", "ff293338" },
            { "hoverStateBackgroundColor", "ff1e3639" },
            { "clickStateBackgroundColor", "ff1e3639" },
            { "borderColor", "ffadbebe" },
            { "hoverStateBorderColor", "ff18b6b0" },
            { "clickStateBorderColor", "ff18b6b0" } } },
        { "TextToggle",
          makeDefaultTextToggleParameterSet,
          typeid (TextToggleParameterSet),
          { { "buttonOnText", "ON" }, { "buttonOffText", "OFF" }, { "fontBodyHeight", "16.000000" } } },
        { "TextField",
          makeDefaultTextFieldParameterSet,
          typeid (TextFieldParameterSet),
          { { "hintText", "Hint text" },
            { "text", "" },
            { "font", "Heebo Medium" },
            { "fontBodyHeight", "14.000000" },
            { "textAlignment", "Center" },
            { "isReadOnly", "0" },
            { "isMultiLine", "0" },
            { "lineSpacing", "1.000000" },
            { "showOutline", "1" },
            { "textColor", "ff3c3d3f" },
            { "backgroundColor", "ffeaeaea" },
            { "hoverStateBackgroundColor", "ffeaeaea" },
            { "clickStateBackgroundColor", "ffeaeaea" } } },
        { "Label",
          makeDefaultLabelParameterSet,
          typeid (LabelParameterSet),
          { { "text", "Sample text" },
            { "textColor", "ffffffff" },
            { "hoverStateTextColor", "ffffffff" },
            { "clickStateTextColor", "ffffffff" },
            { "font", "Heebo Regular" },
            { "fontBodyHeight", "16.000000" },
            { "textAlignment", "Left" } } },
        { "Slider",
          makeDefaultSliderParameterSet,
          typeid (SliderParameterSet),
          { { "fontBodyHeight", "16.000000" }, { "decimalCount", "0" }, { "fillbarThickness", "3.000000" } } },
        { "Knob",
          makeDefaultKnobParameterSet,
          typeid (KnobParameterSet),
          { { "fontBodyHeight", "16.000000" },
            { "decimalCount", "0" },
            { "fillbarThickness", "3.000000" },
            { "backgroundColor", "ff101011" },
            { "showKiloUnits", "0" },
            { "numberOfDigits", "3" },
            { "segmentCount", "1" } } },
        { "Panel",
          makeDefaultPanelParameterSet,
          typeid (PanelParameterSet),
          { { "color1", "ff1c202d" },
            { "color2", "ff111115" },
            { "gradientType", "0" },
            { "cornerSize", "6.000000" } } },
        { "ValueField",
          makeDefaultValueFieldParameterSet,
          typeid (ValueFieldParameterSet),
          { { "color1", "ff00ffa5" },
            { "color2", "ff00fffe" },
            { "gradientDirection", "0" },
            { "textColor", "ff00ffa5" },
            { "fontBodyHeight", "14.000000" },
            { "decimalCount", "2" } } },
        { "DropDownMenu",
          makeDefaultDropDownMenuParameterSet,
          typeid (DropDownMenuParameterSet),
          { { "fontBodyHeight", "16.000000" },
            { "borderThickness", "0.500000" },
            { "fontColor", "ffc3c8c3" },
            { "hoverStateHeaderFontColor", "ffffffff" },
            { "clickStateHeaderFontColor", "ffadadad" },
            { "arrowColor", "ffd6d6d6" },
            { "hoverStateArrowColor", "ffffffff" },
            { "clickStateArrowColor", "ffadadad" },
            { "borderColor", "cc101012" },
            { "hoverStateHeaderBorderColor", "cc101012" },
            { "clickStateHeaderBorderColor", "cc101012" },
            { "backgroundColor", "cc101012" },
            { "selectionBackgroundColor", "ff00fffe" } } },
        { "Empty", makeDefaultEmptyParameterSet, typeid (EmptyParameterSet), {} },
    };
    return sets;
}

// Encodes each default set, then decodes the hand-written pairs and encodes that result. The sets
// sit inside boost::any, which has no comparison of its own, so equality is judged by their texts.
TEST (ParameterSetCodec, EveryDefaultSetEncodesInWriterOrderAndReadsBack)
{
    for (const auto& row : defaultSets())
    {
        SCOPED_TRACE (row.name);
        const auto set = row.make();
        // Stops the test if the factory and the type of a row do not belong together, as the
        // comparisons after it would then say little.
        ASSERT_EQ (set.type(), row.type);
        EXPECT_EQ (encodeParameterSet (set), row.expected);

        const auto decoded = decodeParameterSet (toMap (row.expected), row.type);
        ASSERT_EQ (decoded.type(), row.type);
        EXPECT_EQ (encodeParameterSet (decoded), row.expected);
    }
}

// Looks at the members directly, since a text comparison cannot show which typeface object a font
// uses.
TEST (ParameterSetCodec, DefaultFontsAndValuesAreTheRegistrysAndPalettes)
{
    const auto button = boost::any_cast<TextButtonParameterSet> (makeDefaultTextButtonParameterSet());
    // Compares pointers, so the default must share the registry's typeface object; a second
    // typeface of the same name would fail.
    EXPECT_EQ (button.font.getTypefacePtr(), getHeeboRegularTypeface().getTypefacePtr());
    const auto field = boost::any_cast<TextFieldParameterSet> (makeDefaultTextFieldParameterSet());
    EXPECT_EQ (field.font.getTypefacePtr(), getHeeboMediumTypeface().getTypefacePtr());
    EXPECT_EQ (field.textAlignment.justification, juce::Justification::centred);
    EXPECT_TRUE (field.text.empty());
    const auto label = boost::any_cast<LabelParameterSet> (makeDefaultLabelParameterSet());
    EXPECT_EQ (label.font.getTypefacePtr(), getHeeboRegularTypeface().getTypefacePtr());
    // 33 is JUCE's left flag, 1, plus its vertically centred flag, 32.
    EXPECT_EQ (label.textAlignment.justification.getFlags(), 33);
    EXPECT_EQ (label.textAlignment.name, "Left");
    EXPECT_EQ (boost::any_cast<KnobParameterSet> (makeDefaultKnobParameterSet()).backgroundColor,
               uiPalette::darkBackground);
}

// Changes three keys at different places in the list, to show that each value reaches its own
// member and returns to its own position.
TEST (ParameterSetCodec, TextFieldIsReadInMemberOrderAndWrittenInItsOwn)
{
    auto values = toMap (defaultSets()[2].expected);
    values["textColor"] = "12345678";
    values["textAlignment"] = "Right";
    // Any number other than 0 means true, and it is written back as 1, so the 7 itself is not
    // kept.
    values["isMultiLine"] = "7";
    const auto set = boost::any_cast<TextFieldParameterSet> (
        decodeParameterSet (values, typeid (TextFieldParameterSet)));
    EXPECT_EQ (set.textColor.getARGB(), 0x12345678u);
    EXPECT_EQ (set.textAlignment.justification, juce::Justification::centredRight);
    EXPECT_TRUE (set.isMultiLine);

    const auto pairs = encodeParameterSet (set);
    EXPECT_EQ (keysOf (pairs), keysOf (defaultSets()[2].expected));
    // Positions follow the TextField row of the table: 4 is textAlignment, 6 is isMultiLine and 9
    // is textColor.
    EXPECT_EQ (pairs[4].second, "Right");
    EXPECT_EQ (pairs[6].second, "1");
    EXPECT_EQ (pairs[9].second, "12345678");
}

TEST (ParameterSetCodec, ValueTexts)
{
    // Decodes a default Panel with one text replaced, so the other three keys are present and only
    // the text under test can matter. In the encoded result color1 is at index 0, gradientType at
    // 2 and cornerSize at 3.
    const auto panelWith = [] (const char* key, const char* text) {
        auto values = toMap (defaultSets()[6].expected);
        values[key] = text;
        return boost::any_cast<PanelParameterSet> (decodeParameterSet (values, typeid (PanelParameterSet)));
    };

    // Colours: every hex digit shifts in from the right, other characters are skipped, and a
    // colour with alpha 0 stays transparent both ways.
    const struct
    {
        // Nine digits overflow the 32 bits: in 1ff293338 the leading 1 is shifted out and ff293338
        // is left. An empty text shifts nothing in and gives 0. Writing uses lower case and drops
        // leading zeros, so FF000000 returns as ff000000 and 00293338 as 293338.
        const char* text;
        juce::uint32 argb;
        const char* written;
    } colours[] = {
        { "293338", 0x00293338, "293338" },
        { "FF000000", 0xFF000000, "ff000000" },
        { "0", 0, "0" },
        { "", 0, "0" },
        { "#ff-29 33:38", 0xFF293338, "ff293338" },
        { "d9101012", 0xD9101012, "d9101012" },
        { "1ff293338", 0xFF293338, "ff293338" },
    };
    for (const auto& c : colours)
    {
        SCOPED_TRACE (c.text);
        const auto set = panelWith ("color1", c.text);
        EXPECT_EQ (set.color1.getARGB(), c.argb);
        EXPECT_EQ (encodeParameterSet (set)[0].second, c.written);
    }

    // Floats: std::stof in, std::to_string out.
    EXPECT_EQ (panelWith ("cornerSize", "12").cornerSize, 12.0f);
    // std::to_string writes six decimals, so a float's text can change on the first round trip,
    // here from 12 to 12.000000.
    EXPECT_EQ (encodeParameterSet (panelWith ("cornerSize", "12"))[3].second, "12.000000");
    // The leading blank is skipped, 2.5e1 is 25, and the px behind it is ignored.
    EXPECT_EQ (encodeParameterSet (panelWith ("cornerSize", " 2.5e1px"))[3].second, "25.000000");
    EXPECT_EQ (encodeParameterSet (panelWith ("cornerSize", "-0.125"))[3].second, "-0.125000");

    // Ints go through an unsigned conversion, so a negative text keeps its value.
    EXPECT_EQ (panelWith ("gradientType", "1").gradientType, 1);
    // The unsigned conversion turns -1 into its largest value, and narrowing that to int gives -1
    // again.
    EXPECT_EQ (panelWith ("gradientType", "-1").gradientType, -1);
    EXPECT_EQ (encodeParameterSet (panelWith ("gradientType", "-1"))[2].second, "-1");

    // Bools: any non-zero integer is true and writes back as "1".
    auto knob = toMap (defaultSets()[5].expected);
    knob["showKiloUnits"] = "2";
    // This is 2 to the power of 64, less 1, the largest 64-bit unsigned value. It must pass
    // unchanged, so the count may not go through an int on the way.
    knob["numberOfDigits"] = "18446744073709551615";
    const auto decodedKnob = decodeParameterSet (knob, typeid (KnobParameterSet));
    EXPECT_TRUE (boost::any_cast<KnobParameterSet> (decodedKnob).showKiloUnits);
    // In the Knob row, 4 is showKiloUnits and 5 is numberOfDigits.
    EXPECT_EQ (encodeParameterSet (decodedKnob)[4].second, "1");
    EXPECT_EQ (encodeParameterSet (decodedKnob)[5].second, "18446744073709551615");

    // Texts go through unchanged, whatever they hold.
    auto toggle = toMap (defaultSets()[1].expected);
    // Quotes, angle brackets and line feeds stay as they are, because escaping belongs to the XML
    // writer and not to the codec.
    toggle["buttonOnText"] = "an \"on\" <text> & \xe2\x80\x94 more\n";
    EXPECT_EQ (encodeParameterSet (decodeParameterSet (toggle, typeid (TextToggleParameterSet)))[0].second,
               toggle["buttonOnText"]);

    // The Lato fonts are reachable by name only, and write back their name.
    auto label = toMap (defaultSets()[3].expected);
    // No default set uses a Lato font, so the table above does not cover this name.
    label["font"] = "Lato Regular";
    EXPECT_EQ (encodeParameterSet (decodeParameterSet (label, typeid (LabelParameterSet)))[4].second, "Lato Regular");
}

TEST (ParameterSetCodec, KeysOutsideTheTypeAreDropped)
{
    const Map meterKeys { { "indicatorColor", "ff00fffe" }, { "color1", "ff057eb7" }, { "color2", "ff0bbdb5" } };
    // Runs once with stray keys and once with no keys at all; both must give the same empty set.
    for (const auto& values : { meterKeys, Map {} })
    {
        const auto set = decodeParameterSet (values, typeid (EmptyParameterSet));
        EXPECT_EQ (set.type(), typeid (EmptyParameterSet));
        EXPECT_TRUE (encodeParameterSet (set).empty());
    }

    auto panel = toMap (defaultSets()[6].expected);
    // A key of another set is ignored, and since the decoded set has no place for it, encoding
    // yields just the four Panel pairs.
    panel["buttonText"] = "not a panel key";
    EXPECT_EQ (encodeParameterSet (decodeParameterSet (panel, typeid (PanelParameterSet))), defaultSets()[6].expected);
}

// Passes if decoding throws the given exception or one derived from it. A null message leaves the
// text unchecked, for the cases where the standard library words it; any other exception escapes
// and fails the test.
template <typename Exception>
void expectDecodeFails (const Map& values, const std::type_info& type, const char* message = nullptr)
{
    try
    {
        (void) decodeParameterSet (values, type);
        ADD_FAILURE() << "expected an exception";
    }
    catch (const Exception& e)
    {
        if (message != nullptr)
        {
            EXPECT_EQ (std::string (e.what()), message);
        }
    }
}

// First removes each key of each set in turn, then tries single texts that are present but cannot
// be read.
TEST (ParameterSetCodec, DecodingFailures)
{
    // Every key the type has must be there.
    for (const auto& row : defaultSets())
        for (const auto& pair : row.expected)
        {
            SCOPED_TRACE (std::string (row.name) + " without " + pair.first);
            // A new copy for each key, so exactly one is absent at a time. The Empty row has no
            // pairs and adds no cases.
            auto values = toMap (row.expected);
            values.erase (pair.first);
            expectDecodeFails<std::out_of_range> (values, row.type);
        }

    const struct
    {
        // Index into defaultSets(); the rest of that row stays valid.
        std::size_t set;
        const char* key;
        const char* text;
        bool invalidArgument; // else out of range
        // Only looked at for the out of range rows; the invalid argument branch passes no message
        // on.
        const char* message;
    } bad[] = {
        { 5, "showKiloUnits", "true", true, nullptr },
        { 5, "showKiloUnits", "", true, nullptr },
        { 5, "showKiloUnits", "99999999999", false, nullptr },
        { 6, "cornerSize", "wide", true, nullptr },
        { 6, "cornerSize", "1e999", false, nullptr },
        { 5, "decimalCount", "many", true, nullptr },
        { 6, "gradientType", "radial", true, nullptr },
        { 5, "numberOfDigits", "99999999999999999999", false, nullptr },
        { 3, "font", "heebo regular", false, "Unknown font" },
        { 3, "font", "", false, "Unknown font" },
        { 3, "textAlignment", "Justified", false, "Unknown alignment" },
    };
    for (const auto& b : bad)
    {
        SCOPED_TRACE (std::string (b.key) + "=" + b.text);
        auto values = toMap (defaultSets()[b.set].expected);
        values[b.key] = b.text;
        if (b.invalidArgument)
            expectDecodeFails<std::invalid_argument> (values, defaultSets()[b.set].type);
        else
            expectDecodeFails<std::out_of_range> (values, defaultSets()[b.set].type, b.message);
    }
}

// A set type the codec does not know gives std::runtime_error in both directions, while an unknown
// font gives std::out_of_range.
TEST (ParameterSetCodec, UnknownTypesAndFontsFail)
{
    const auto expectRuntimeError = [] (auto&& call, const char* message) {
        try
        {
            call();
            ADD_FAILURE() << "expected std::runtime_error";
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_EQ (std::string (e.what()), message);
        }
    };
    expectRuntimeError ([] { (void) encodeParameterSet (boost::any()); }, "unknown type");
    expectRuntimeError ([] { (void) encodeParameterSet (boost::any (42)); }, "unknown type");
    // The type held by the any counts, so a string that spells a set's name is as unknown as an
    // int.
    expectRuntimeError ([] { (void) encodeParameterSet (boost::any (std::string ("Panel"))); }, "unknown type");
    // The map is empty, yet the error is about the type, so this is not reported as an absent key.
    expectRuntimeError ([] { (void) decodeParameterSet ({}, typeid (int)); }, "unknown type");

    LabelParameterSet label;
    // Built from a family name and a plain style instead of being taken from the registry, so no
    // registered name belongs to it.
    label.font = juce::Font ("Heebo", 16.0f, juce::Font::plain);
    // Needs a try block of its own: std::out_of_range derives from std::logic_error, which the
    // lambda above does not catch.
    try
    {
        (void) encodeParameterSet (label);
        ADD_FAILURE() << "expected std::out_of_range";
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_EQ (std::string (e.what()), "Unknown font");
    }
}
} // namespace
