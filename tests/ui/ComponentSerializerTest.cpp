/*
 * Checks that ComponentSerializer turns a ComponentManager's canvas and components into XML text
 * and back. Hand-written text and hand-built components describe the same page, so saving and
 * loading are each compared with an independent source, not just with each other. Small builders
 * assemble documents from raw fragments, which lets a test slip broken bytes or tags into an
 * otherwise good page. Failures fall into two groups: text that cannot be read leaves an empty
 * page without an exception, while a component that cannot be decoded throws and leaves what was
 * read before it.
 */
#include "ui/ComponentSerializer.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/ComponentManager.h"
#include "ui/ComponentTypeHandler.h"
#include "ui/ComponentUuid.h"
#include "ui/ParameterSets.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using namespace fenvox::fenUI;

// Ends each line with CR LF, the last one included, so the expected text closes with a line break
// and an empty entry becomes a blank line.
std::string crlf (const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

// Written out by hand from the format rules: declaration and an empty line, two blanks a level,
// an attribute list wrapped once it has passed 60 columns (the continuation indented by the
// element's indent, its tag name and one more blank), CR LF, entity and numeric references.
const std::string fixture = crlf ({
    R"(<?xml version="1.0" encoding="UTF-8"?>)",
    "",
    "<projectData>",
    "  <canvas>",
    R"(    <size width="640" height="456"/>)",
    R"(    <color color="d9101012"/>)",
    "  </canvas>",
    "  <components>",
    "    <component>",
    R"(      <general uuid="{01234567-89ab-cdef-0123-456789abcdef}" name="title" typeName="Label")",
    std::string (14, ' ') + R"( isVisible="1"/>)",
    R"(      <bounds x="10" y="-20" width="300" height="24"/>)",
    "      <parameterSet>",
    R"(        <parameter text="Gain &#8212; &quot;dry&quot; &amp; &lt;wet&gt;&#10;2"/>)",
    R"(        <parameter textColor="293338"/>)",
    R"(        <parameter hoverStateTextColor="ffffffff"/>)",
    R"(        <parameter clickStateTextColor="ffffffff"/>)",
    R"(        <parameter font="Lato Regular"/>)",
    R"(        <parameter fontBodyHeight="12.000000"/>)",
    R"(        <parameter textAlignment="Center"/>)",
    "      </parameterSet>",
    "    </component>",
    "    <component>",
    R"(      <general uuid="{fedcba98-7654-3210-fedc-ba9876543210}" name="inputMeter")",
    std::string (14, ' ') + R"( typeName="Meter" isVisible="0"/>)",
    R"(      <bounds x="69" y="80" width="19" height="200"/>)",
    "      <parameterSet/>",
    "    </component>",
    "  </components>",
    "</projectData>",
});

// The objects that the fixture text stands for, in the same order. Change the two together, since
// one test saves these and expects the fixture, and another loads the fixture and expects these.
std::vector<ComponentInfo> fixtureComponents()
{
    LabelParameterSet label;
    // The three bytes e2 80 94 are U+2014, which the fixture holds as the decimal reference
    // &#8212;, and the line feed is its &#10;.
    label.text = "Gain \xe2\x80\x94 \"dry\" & <wet>\n2";
    // Alpha is 0 here, so the written form is the six digits 293338 without leading zeros. The
    // hover and click colours are not set, so the fixture's ffffffff for them comes from the
    // struct's own defaults.
    label.textColor = juce::Colour (0x00293338);
    label.font = typefaceForFontName ("Lato Regular");
    label.fontBodyHeight = 12.0f;
    label.textAlignment = textAlignmentForName ("Center");
    return {
        { "{01234567-89ab-cdef-0123-456789abcdef}", "title", { 10, -20, 300, 24 }, "Label", label, true },
        { "{fedcba98-7654-3210-fedc-ba9876543210}",
          "inputMeter",
          { 69, 80, 19, 200 },
          "Meter",
          EmptyParameterSet {},
          false },
    };
}

// Keeps the manager alive after the temporary serializer that filled it is gone, so a test can
// look at the result of one load. An exception from load leaves the constructor and no page
// exists; tests that need the manager after a failure build it themselves.
struct LoadedPage
{
    core::ComponentManager manager;

    explicit LoadedPage (const std::string& text) { ComponentSerializer (manager).load (text); }

    // The reference is good only as long as the page lives. A temporary page may be used within a
    // single expression, but not to initialise a reference that is read later.
    const std::vector<ComponentInfo>& components() const { return manager.getComponents(); }
};

// Expects the canvas as well as the component list to be blank, so a load that gave up after
// reading the size would be noticed.
void expectEmptyPage (const core::ComponentManager& manager)
{
    EXPECT_EQ (manager.getCanvas().width, 0);
    EXPECT_EQ (manager.getCanvas().height, 0);
    EXPECT_EQ (manager.getCanvas().color, "");
    EXPECT_TRUE (manager.getComponents().empty());
}

// A document of the given components, each written as general / bounds / parameterSet texts.
std::string document (const std::vector<std::string>& components, const std::string& head = "")
{
    // The head lands directly behind the root's start tag, ahead of the canvas. Nothing is
    // escaped, so callers can pass markup that is deliberately broken.
    std::string text = "<projectData>" + head
                       + R"(<canvas><size width="640" height="456"/><color color="FF000000"/></canvas><components>)";
    for (const auto& c : components)
        text += "<component>" + c + "</component>";
    return text + "</components></projectData>";
}

// Holds all four keys of a Panel, because decoding throws as soon as one of them is absent.
const std::string panelParameters = R"(<parameterSet><parameter color1="ff1c202d"/><parameter color2="ff111115"/>)"
                                    R"(<parameter gradientType="0"/><parameter cornerSize="6.000000"/></parameterSet>)";

// The uuid is pasted in as raw bytes, which is how the tests below get malformed UTF-8 into an
// attribute value.
std::string panel (const std::string& uuid, const std::string& parameters = panelParameters)
{
    return R"(<general uuid=")" + uuid
           + R"(" name="p" typeName="Panel" isVisible="1"/><bounds x="1" y="2" width="3" height="4"/>)" + parameters;
}

// Compares the whole text, so a change in indentation, attribute order, wrapping or line ends
// fails here even if the result would still load.
TEST (ComponentSerializer, WritesTheFrameworksXmlTextExactly)
{
    core::ComponentManager manager;
    manager.setCanvas ({ 640, 456, "d9101012" });
    for (const auto& info : fixtureComponents())
        manager.addComponent (info);
    EXPECT_EQ (ComponentSerializer (manager).save(), fixture);
}

TEST (ComponentSerializer, ReadsTheFixtureBack)
{
    LoadedPage page (fixture);
    EXPECT_EQ (page.manager.getCanvas().width, 640);
    EXPECT_EQ (page.manager.getCanvas().height, 456);
    EXPECT_EQ (page.manager.getCanvas().color, "d9101012");
    nello::test::expectSameComponents (page.components(), fixtureComponents());
    // Pins the alpha separately: the six digits 293338 must give 0x00293338, not an opaque
    // 0xff293338.
    EXPECT_EQ (boost::any_cast<const LabelParameterSet&> (page.components()[0].parameterSet).textColor.getARGB(),
               0x00293338u);
}

// Builds one component for each row of the type table, with values that differ from the defaults,
// then saves, loads and saves again. Comparing the components finds values lost on the way, and
// comparing the two texts shows that a second save adds no further change.
TEST (ComponentSerializer, RoundTripOfEveryType)
{
    core::ComponentManager manager;
    manager.setCanvas ({ 123, 45, "80ff00ff" });
    ComponentTypeHandler types;
    int n = 0;
    types.forEachType ([&] (const ComponentType& type) {
        // Counting from 1 gives each component its own name and four different bounds values, so
        // swapped attributes show: the second gets { 2, 4, 6, 8 }. Every third component is
        // hidden.
        ++n;
        ComponentInfo info { makeComponentUuid(),
                             "component" + std::to_string (n),
                             { n, 2 * n, 3 * n, 4 * n },
                             type.typeName,
                             types.createDefaultParameterSet (type.typeName),
                             n % 3 != 0 };
        // Change every value of the set, so that a key written or read wrongly shows.
        auto values = encodeParameterSet (info.parameterSet);
        std::unordered_map<std::string, std::string> changed;
        for (const auto& [key, value] : values)
        {
            // Font and alignment values must be names the codec knows, or decodeParameterSet
            // throws, so these two keys are handled before the general rules.
            if (key == "font")
                changed[key] = n % 2 ? "Lato Medium" : "Heebo Light";
            else if (key == "textAlignment")
                changed[key] = "Right";
            else if (key.find ("olor") != std::string::npos)
                changed[key] = juce::String::toHexString (0x01020304 * n).toStdString();
            else if (value == "0" || value == "1")
                changed[key] = value == "0" ? "1" : "0";
            else if (key == "text" || key.find ("Text") != std::string::npos)
                changed[key] = value + " \xc3\xa9t\xc3\xa9 & <" + std::to_string (n) + ">\n";
            else
                changed[key] = std::to_string (n + 1);
        }
        // Decoding turns the changed texts back into a set of the row's own type. Rows with an
        // empty set pass an empty map, which decodes without an error.
        info.parameterSet = decodeParameterSet (changed, *type.parameterSetType);
        manager.addComponent (info);
    });

    const auto text = ComponentSerializer (manager).save();
    LoadedPage again (text);
    EXPECT_EQ (again.manager.getCanvas().width, 123);
    EXPECT_EQ (again.manager.getCanvas().height, 45);
    EXPECT_EQ (again.manager.getCanvas().color, "80ff00ff");
    nello::test::expectSameComponents (again.components(), manager.getComponents());
    EXPECT_EQ (ComponentSerializer (again.manager).save(), text);
}

TEST (ComponentSerializer, LoadReplacesWhateverTheManagerHeld)
{
    core::ComponentManager manager;
    manager.addComponent (fixtureComponents()[0]);
    // The selection points at a component that the load removes, so it has to be cleared along
    // with the list.
    manager.setSelection (0);
    ComponentSerializer serializer (manager);
    serializer.load (document ({ panel ("a"), panel ("b") }));
    ASSERT_EQ (manager.getComponents().size(), 2u);
    EXPECT_EQ (manager.getComponents()[0].uuid, "a");
    EXPECT_EQ (manager.getSelection(), boost::none);
    EXPECT_EQ (manager.getCanvas().width, 640);
}

TEST (ComponentSerializer, LenientReading)
{
    // meta is ignored, and so are other root children, attributes and element names.
    const auto plain = document ({ panel ("a") });
    const auto withMeta = document ({ panel ("a") },
                                    R"(<meta><application name="Designer" version="2.1"/></meta><other x="1"/>)");
    // Both temporary pages live until the end of this statement, so the references they hand out
    // stay good during the comparison.
    nello::test::expectSameComponents (LoadedPage (withMeta).components(), LoadedPage (plain).components());

    // The first value of a key wins; a child's element name does not matter.
    const LoadedPage twice (
        document ({ panel ("a", R"(<parameterSet><parameter cornerSize="2"/><p cornerSize="9"/><parameter color1="0"/>)"
                                R"(<parameter color2="1"/><parameter gradientType="1"/></parameterSet>)") }));
    // The cast gives a reference into the component held by the page, which is why the page is a
    // named object here.
    const auto& set = boost::any_cast<const PanelParameterSet&> (twice.components()[0].parameterSet);
    EXPECT_EQ (set.cornerSize, 2.0f);
    EXPECT_EQ (set.gradientType, 1);

    // A Meter's stray keys are dropped, and it is saved with an empty parameterSet.
    LoadedPage meter (document (
        { R"(<general uuid="m" name="meter" typeName="Meter" isVisible="1"/><bounds x="1" y="2" width="3" height="4"/>)"
          R"(<parameterSet><parameter indicatorColor="ff00fffe"/><parameter color1="ff057eb7"/><parameter color2="ff0bbdb5"/></parameterSet>)" }));
    // The type name decides which set is made, so colour keys in the text cannot turn a Meter's
    // set into another type.
    EXPECT_EQ (meter.components()[0].parameterSet.type(), typeid (EmptyParameterSet));
    EXPECT_NE (ComponentSerializer (meter.manager).save().find ("<parameterSet/>"), std::string::npos);

    // Absent attributes read as empty texts and zeros; numbers are their leading integers.
    const LoadedPage sparse (
        R"(<projectData><canvas><size width=" 12px" height="-7"/></canvas><components>)"
        R"(<c><general typeName="Separator"/><bounds x="99999999999" y="-2147483648" width="3.9"/></c>)"
        R"(</components></projectData>)");
    // The leading blank is skipped and reading stops at the p, so " 12px" gives 12.
    EXPECT_EQ (sparse.manager.getCanvas().width, 12);
    EXPECT_EQ (sparse.manager.getCanvas().height, -7);
    EXPECT_EQ (sparse.manager.getCanvas().color, "");
    ASSERT_EQ (sparse.components().size(), 1u);
    const auto& c = sparse.components()[0];
    EXPECT_EQ (c.uuid, "");
    EXPECT_EQ (c.name, "");
    EXPECT_FALSE (c.isVisible);
    // The x value wraps to 32 bits: 99999999999 less 23 times 4294967296 is 1215752191. The y
    // value is the lowest int, spelled as a subtraction because 2147483648 does not fit an int
    // literal. The width 3.9 stops at the point and the absent height is 0.
    EXPECT_EQ (c.bounds, juce::Rectangle<int> (1215752191, -2147483647 - 1, 3, 0));
}

// An absent attribute hides the component. The words true and yes count in any of the cases and
// with the blanks shown here, and otherwise the leading integer decides: -3 is not zero and shows
// it, while 0x1 stops after the 0 and hides it.
TEST (ComponentSerializer, Visibility)
{
    const struct
    {
        const char* attribute;
        bool visible;
    } cases[] = { { R"(isVisible="1")", true },    { R"(isVisible="0")", false },    { "", false },
                  { R"(isVisible="true")", true }, { R"(isVisible=" YES ")", true }, { R"(isVisible="TRUE")", true },
                  { R"(isVisible="-3")", true },   { R"(isVisible="no")", false },   { R"(isVisible="0x1")", false } };
    for (const auto& v : cases)
    {
        SCOPED_TRACE (v.attribute);
        // A CheckBox has no parameter keys, so this component loads without a parameterSet, and
        // its bounds can be left out as well.
        const LoadedPage page (
            document ({ std::string (R"(<general uuid="u" typeName="CheckBox" )") + v.attribute + "/>" }));
        ASSERT_EQ (page.components().size(), 1u);
        EXPECT_EQ (page.components()[0].isVisible, v.visible);
    }
}

// Loading such text does not throw. It empties the manager, in contrast to the next test, where
// the XML is readable but a component's content is not.
TEST (ComponentSerializer, UnreadableTextLoadsAsAnEmptyPage)
{
    const std::string valid = document ({ panel ("a") });
    // Well-formed apart from their depth, so that only the reader's limit keeps them out.
    const auto nestedIn = [&valid] (int levels) {
        // Puts a chain of nested elements in front of the canvas, inside the root. The root counts
        // as a level, so the depth is levels + 1: maximumNesting is one too deep and
        // maximumNesting - 1 just fits.
        std::string open, close;
        for (int i = 0; i < levels; ++i)
        {
            open += "<x>";
            close += "</x>";
        }
        auto text = valid;
        return text.insert (text.find ("<canvas>"), open + close);
    };
    std::string huge = document ({ panel ("a") });
    // Blanks between elements do not change the meaning of the XML, so size alone is what rules
    // this text out. It exceeds the limit by the length of the document it was made from.
    huge.insert (huge.find ("<components>"), ComponentSerializer::maximumDocumentSize, ' ');

    // Texts with a zero byte are given an explicit length, since a plain literal would end there.
    // Among the byte sequences, c3 alone lacks its second byte, c0 af is an overlong slash, ed a0
    // 80 encodes the surrogate U+D800, and f4 90 80 80 is U+110000, one past the last code point.
    const std::string texts[] = {
        "",
        "not xml at all",
        "<projectData><canvas>",
        valid.substr (0, valid.size() / 2),
        std::string ("\xff\xfe<\x00p", 5),
        // Otherwise valid documents with a malformed, overlong or surrogate sequence or a zero byte.
        document ({ panel ("\xff\x82\x82") }),
        document ({ panel ("\xc3") }),
        document ({ panel ("\xc0\xaf") }),
        document ({ panel ("\xed\xa0\x80") }),
        document ({ panel ("\xf4\x90\x80\x80") }),
        document ({ panel (std::string ("a\0b", 3)) }),
        "<?xml version=\"1.0\"?><projectData><canvas><size width=\"1\" height=\"1\"/></canvas><?xml \xff\x82=\"x\"?></projectData>",
        nestedIn (ComponentSerializer::maximumNesting),
        nestedIn (200000),
        std::string (100000, '<'),
        huge,
        R"(<!DOCTYPE projectData [<!ENTITY a "aaaaaaaaaa">]>)" + valid,
        document ({ panel ("a") + "<?x?>text" }),
        document ({ panel ("a") + "<!-- <?x?> -->" }),
        // Not plainly well-formed: an unquoted value, a mismatched end tag, text before the root.
        document ({ R"(<general uuid="a" typeName=4Label"/>)" }),
        document ({ panel ("a") + "</wrong>" }),
        "text" + valid,
    };
    for (const auto& text : texts)
    {
        // Cuts the trace to 40 characters, as some of these texts are very long.
        SCOPED_TRACE (text.substr (0, 40));
        core::ComponentManager manager;
        // Gives the manager something to lose, so an untouched manager cannot pass for an emptied
        // one.
        manager.addComponent (fixtureComponents()[0]);
        ComponentSerializer (manager).load (text);
        expectEmptyPage (manager);
    }

    // Well-formed UTF-8 of every length is read.
    const LoadedPage utf8 (document ({ panel ("\x7f \xc3\xa9 \xe2\x80\x94 \xf0\x9f\x8e\xb5") }));
    ASSERT_EQ (utf8.components().size(), 1u);
    // One character each of one, two, three and four bytes, separated by blanks, must come back
    // byte for byte.
    EXPECT_EQ (utf8.components()[0].uuid, "\x7f \xc3\xa9 \xe2\x80\x94 \xf0\x9f\x8e\xb5");

    // Nesting up to the limit (the root is one level) is still read.
    EXPECT_EQ (LoadedPage (nestedIn (ComponentSerializer::maximumNesting - 1)).components().size(), 1u);
}

// Puts the failing component between two good ones. The canvas and the first component stay, the
// failing one is not added half read, and the third is not reached.
TEST (ComponentSerializer, FailuresKeepWhatWasReadBefore)
{
    const struct
    {
        std::string failing;
        // Null where the message comes from the standard library and differs between
        // implementations; then any std::exception will do.
        const char* what;
    } cases[] = {
        { R"(<general uuid="b" typeName="panel"/>)", "no such type" },
        { R"(<general uuid="b"/>)", "no such type" },
        { panel (
              "b",
              R"(<parameterSet><parameter color1="0"/><parameter color2="0"/><parameter gradientType="0"/></parameterSet>)"),
          nullptr },
        { panel (
              "b",
              R"(<parameterSet><parameter color1="0"/><parameter color2="0"/><parameter gradientType="x"/><parameter cornerSize="1"/></parameterSet>)"),
          nullptr },
        { R"(<general uuid="b" typeName="Label"/><parameterSet><parameter text=""/><parameter textColor="0"/><parameter hoverStateTextColor="0"/>)"
          R"(<parameter clickStateTextColor="0"/><parameter font="Lato"/><parameter fontBodyHeight="1"/><parameter textAlignment="Left"/></parameterSet>)",
          "Unknown font" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.failing);
        core::ComponentManager manager;
        ComponentSerializer serializer (manager);
        try
        {
            serializer.load (document ({ panel ("a"), c.failing, panel ("c") }));
            ADD_FAILURE() << "expected an exception";
        }
        catch (const std::exception& e)
        {
            if (c.what != nullptr)
            {
                EXPECT_EQ (std::string (e.what()), c.what);
            }
        }
        ASSERT_EQ (manager.getComponents().size(), 1u);
        EXPECT_EQ (manager.getComponents()[0].uuid, "a");
        EXPECT_EQ (manager.getCanvas().width, 640);
    }
}

// The set's actual type decides how it is written, so naming the component a Label does not help
// an empty any or an int.
TEST (ComponentSerializer, SavePassesOnTheCodecsFailures)
{
    const struct
    {
        boost::any set;
        const char* what;
    } cases[] = {
        { boost::any(), "unknown type" },
        { boost::any (7), "unknown type" },
        { [] {
             // A lambda builds the set in place, because one member has to be changed after
             // construction. A font made from a family name is not one the codec can name.
             LabelParameterSet s;
             s.font = juce::Font ("Heebo", 12.0f, juce::Font::plain);
             return boost::any (s);
         }(),
          "Unknown font" },
    };
    for (const auto& c : cases)
    {
        core::ComponentManager manager;
        manager.addComponent ({ "u", "n", {}, "Label", c.set, true });
        try
        {
            (void) ComponentSerializer (manager).save();
            ADD_FAILURE() << "expected " << c.what;
        }
        catch (const std::exception& e)
        {
            // The two messages belong to unrelated exception classes, std::runtime_error for the
            // type and std::out_of_range for the font, hence the catch by their common base.
            EXPECT_EQ (std::string (e.what()), c.what);
        }
    }
}
} // namespace
