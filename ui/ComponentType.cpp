/*
 * Defines the fixed table that ties each component type name to its parameter-set type and its
 * default width and height. Lookups by name scan it and lookups by id index it, so a row's
 * position is as much a part of the data as its contents.
 */
#include "ui/ComponentType.h"

#include "ui/ParameterSets.h"

namespace fenvox::fenUI
{
namespace
{
    // Shared by the rows of types that have no parameters of their own.
    const std::type_info* const empty = &typeid (EmptyParameterSet);
} // namespace

// Append new types at the end, since inserting a row shifts the ids of those after it: Separator
// is third and so has id 3. Raise the array size with each new row; too small a size does not
// compile, while too large a size leaves blank rows with a null parameterSetType.
const std::array<ComponentType, 35> componentTypeTable { {
    { "TextButton", &typeid (TextButtonParameterSet), 100, 30 },
    { "Label", &typeid (LabelParameterSet), 100, 30 },
    { "Separator", empty, 300, 10 },
    { "CogButton", empty, 30, 30 },
    { "CrossButton", empty, 30, 30 },
    { "MusicNoteButton", empty, 12, 12 },
    { "LeftArrowButton", empty, 14, 12 },
    { "RightArrowButton", empty, 14, 12 },
    { "IconLinkButton", empty, 12, 12 },
    { "DimmerComponent", empty, 200, 200 },
    { "TextField", &typeid (TextFieldParameterSet), 250, 30 },
    { "RotarySlider", empty, 50, 50 },
    { "ComboBox", empty, 80, 20 },
    { "DropDownMenu", &typeid (DropDownMenuParameterSet), 100, 21 },
    { "TextToggle", &typeid (TextToggleParameterSet), 80, 40 },
    { "OutlinedTextToggle", &typeid (TextToggleParameterSet), 46, 20 },
    { "DisclosureTriangle", empty, 7, 6 },
    { "CheckBox", empty, 10, 10 },
    { "VisualizerToggle", &typeid (TextToggleParameterSet), 75, 20 },
    { "PowerToggle", empty, 28, 20 },
    { "Knob", &typeid (KnobParameterSet), 60, 60 },
    { "LinearSlider", &typeid (SliderParameterSet), 200, 30 },
    { "Panel", &typeid (PanelParameterSet), 72, 72 },
    { "TrianglePad", empty, 228, 204 },
    { "TrianglePadNello", empty, 228, 204 },
    { "Meter", empty, 20, 200 },
    { "ValueField", &typeid (ValueFieldParameterSet), 36, 12 },
    { "LowShelfFilterIcon", empty, 12, 6 },
    { "BellFilterIcon", empty, 12, 6 },
    { "HighShelfFilterIcon", empty, 12, 6 },
    { "FennickTextLogo", empty, 60, 24 },
    { "FennickPictureLogo", empty, 15, 20 },
    { "OstraneLogo", empty, 76, 24 },
    { "OstraneNelloLogo", empty, 122, 16 },
    { "TaviLogo", empty, 69, 24 },
} };
} // namespace fenvox::fenUI
