/*
 * Pins the contents of the component type table through ComponentTypeHandler: names, ids, default
 * sizes and parameter set types. Expected values are written out by hand, and lookups are made in
 * both directions, from name to id and from id to name. Rows with a parameter set of their own are
 * listed separately, and the ids collected from them tell the test which remaining rows must be
 * empty. Lookups outside the table must throw with a fixed message.
 */
#include "ui/ComponentTypeHandler.h"
#include "ui/ParameterSets.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using namespace fenvox::fenUI;

// Accepts std::runtime_error and classes derived from it, and compares the text. Another kind of
// exception is not caught here and fails the test through the framework.
template <typename Call>
void expectRuntimeError (Call&& call, const char* message)
{
    try
    {
        call();
        ADD_FAILURE() << "expected std::runtime_error \"" << message << "\"";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_EQ (std::string (e.what()), message);
    }
}

// The rows that carry a set of their own, with their default sizes; every other row is Empty.
const struct
{
    // The row's position in the table, counted from 1.
    int id;
    const char* typeName;
    // A reference, since std::type_info cannot be copied; typeid results last for the whole
    // program.
    const std::type_info& setType;
    int width, height;
} styledRows[] = {
    { 1, "TextButton", typeid (TextButtonParameterSet), 100, 30 },
    { 2, "Label", typeid (LabelParameterSet), 100, 30 },
    { 11, "TextField", typeid (TextFieldParameterSet), 250, 30 },
    { 14, "DropDownMenu", typeid (DropDownMenuParameterSet), 100, 21 },
    { 15, "TextToggle", typeid (TextToggleParameterSet), 80, 40 },
    { 16, "OutlinedTextToggle", typeid (TextToggleParameterSet), 46, 20 },
    { 19, "VisualizerToggle", typeid (TextToggleParameterSet), 75, 20 },
    { 21, "Knob", typeid (KnobParameterSet), 60, 60 },
    { 22, "LinearSlider", typeid (SliderParameterSet), 200, 30 },
    { 23, "Panel", typeid (PanelParameterSet), 72, 72 },
    { 27, "ValueField", typeid (ValueFieldParameterSet), 36, 12 },
};

TEST (ComponentTypeHandler, TableRows)
{
    // In table order, so the name at index i belongs to id i + 1. A row inserted in the middle
    // shifts the ids of those after it and has to be matched here and in styledRows.
    const std::vector<std::string> names {
        "TextButton",
        "Label",
        "Separator",
        "CogButton",
        "CrossButton",
        "MusicNoteButton",
        "LeftArrowButton",
        "RightArrowButton",
        "IconLinkButton",
        "DimmerComponent",
        "TextField",
        "RotarySlider",
        "ComboBox",
        "DropDownMenu",
        "TextToggle",
        "OutlinedTextToggle",
        "DisclosureTriangle",
        "CheckBox",
        "VisualizerToggle",
        "PowerToggle",
        "Knob",
        "LinearSlider",
        "Panel",
        "TrianglePad",
        "TrianglePadNello",
        "Meter",
        "ValueField",
        "LowShelfFilterIcon",
        "BellFilterIcon",
        "HighShelfFilterIcon",
        "FennickTextLogo",
        "FennickPictureLogo",
        "OstraneLogo",
        "OstraneNelloLogo",
        "TaviLogo",
    };
    ComponentTypeHandler handler;
    std::vector<std::string> visited;
    handler.forEachType ([&visited] (const ComponentType& row) { visited.push_back (row.typeName); });
    // Vector comparison checks the visiting order and the count along with the names.
    EXPECT_EQ (visited, names);

    std::set<int> styledIds;
    for (const auto& row : styledRows)
    {
        SCOPED_TRACE (row.typeName);
        // Remembered for the loop over the ids below, which expects an empty set for each id not
        // collected here.
        styledIds.insert (row.id);
        EXPECT_EQ (handler.getTypeId (row.typeName), row.id);
        EXPECT_EQ (handler.getParameterSetType (row.typeName), row.setType);
        EXPECT_EQ (handler.getDefaultSize (row.typeName), std::make_pair (row.width, row.height));
        EXPECT_EQ (handler.createDefaultParameterSet (row.typeName).type(), row.setType);
    }
    for (int id = 1; id <= 35; ++id)
    {
        const auto& name = handler.getTypeName (id);
        // Id 1 is TextButton at index 0, and id 35 is TaviLogo at index 34.
        EXPECT_EQ (name, names[static_cast<std::size_t> (id - 1)]);
        EXPECT_EQ (handler.getTypeId (name), id);
        if (styledIds.count (id) == 0)
        {
            EXPECT_EQ (handler.getParameterSetType (name), typeid (EmptyParameterSet)) << name;
            EXPECT_EQ (handler.createDefaultParameterSet (name).type(), typeid (EmptyParameterSet)) << name;
        }
    }

    // A sample of default sizes from rows with an empty set; the styled rows had theirs compared
    // above.
    const struct
    {
        const char* typeName;
        int width, height;
    } sizes[] = { { "Separator", 300, 10 },
                  { "DimmerComponent", 200, 200 },
                  { "DisclosureTriangle", 7, 6 },
                  { "TrianglePadNello", 228, 204 },
                  { "Meter", 20, 200 },
                  { "OstraneNelloLogo", 122, 16 },
                  { "FennickPictureLogo", 15, 20 },
                  { "TaviLogo", 69, 24 } };
    for (const auto& s : sizes)
        EXPECT_EQ (handler.getDefaultSize (s.typeName), std::make_pair (s.width, s.height)) << s.typeName;

    // Casts to a value, which copies the set out of the temporary any before that is destroyed.
    const auto label = boost::any_cast<LabelParameterSet> (handler.createDefaultParameterSet ("Label"));
    EXPECT_EQ (label.text, "Sample text");
}

TEST (ComponentTypeHandler, Failures)
{
    ComponentTypeHandler handler;
    // Names must match exactly: a different first letter and a trailing blank both fail. Slider is
    // the name of a parameter set, while the row itself is called LinearSlider.
    for (const char* name : { "textButton", "TextButton ", "Slider", "" })
    {
        SCOPED_TRACE (name);
        expectRuntimeError ([&] { (void) handler.getTypeId (name); }, "no such type");
        expectRuntimeError ([&] { (void) handler.getParameterSetType (name); }, "no such type");
        expectRuntimeError ([&] { (void) handler.getDefaultSize (name); }, "no such type");
        expectRuntimeError ([&] { (void) handler.createDefaultParameterSet (name); }, "no such type");
    }
    // 0 and 36 lie directly outside the valid range of 1 to 35.
    for (const int id : { 0, 36, -1, 1000 })
        expectRuntimeError ([&] { (void) handler.getTypeName (id); }, "no such id");
    // Calling an empty std::function throws std::bad_function_call, and forEachType must let that
    // through instead of skipping the rows.
    EXPECT_THROW (handler.forEachType ({}), std::bad_function_call);
}
} // namespace
