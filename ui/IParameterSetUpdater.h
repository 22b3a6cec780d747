#pragma once

#include <boost/any.hpp>

#include <juce_gui_basics/juce_gui_basics.h>

namespace fenvox::fenUI
{
/** Restyles a widget that already exists with a parameter set, through the widget's setters: the
    counterpart of the widget constructors that take a set, for a designer editing a page. */
class IParameterSetUpdater
{
public:
    virtual ~IParameterSetUpdater() = default;

    /** Applies the set to a widget of the class its set type styles. Throws std::runtime_error
        "empty parameter set" or "unknown parameter set", and std::bad_cast, before any setter
        runs, when the widget is of another class. An EmptyParameterSet changes nothing. */
    virtual void apply (const boost::any& parameterSet, juce::Component& widget) = 0;
};
} // namespace fenvox::fenUI
