/*
 * Builds a default parameter set of each kind and returns it type-erased in a boost::any. The
 * empty braces leave each member at its default, and every call returns a new, independent set.
 */
#include "ui/ParameterSets.h"

namespace fenvox::fenUI
{
boost::any makeDefaultTextButtonParameterSet()
{
    return TextButtonParameterSet {};
}
boost::any makeDefaultTextToggleParameterSet()
{
    return TextToggleParameterSet {};
}
boost::any makeDefaultTextFieldParameterSet()
{
    return TextFieldParameterSet {};
}
boost::any makeDefaultLabelParameterSet()
{
    return LabelParameterSet {};
}
boost::any makeDefaultSliderParameterSet()
{
    return SliderParameterSet {};
}
boost::any makeDefaultKnobParameterSet()
{
    return KnobParameterSet {};
}
boost::any makeDefaultPanelParameterSet()
{
    return PanelParameterSet {};
}
boost::any makeDefaultValueFieldParameterSet()
{
    return ValueFieldParameterSet {};
}
boost::any makeDefaultDropDownMenuParameterSet()
{
    return DropDownMenuParameterSet {};
}
// The any holds an EmptyParameterSet and so is not itself empty, a difference
// ParameterSetUpdater::apply relies on.
boost::any makeDefaultEmptyParameterSet()
{
    return EmptyParameterSet {};
}
} // namespace fenvox::fenUI
