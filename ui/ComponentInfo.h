#pragma once

#include <boost/any.hpp>

#include <juce_graphics/juce_graphics.h>

#include <string>

namespace fenvox::fenUI
{
/** One placed component of a layout. Copying it copies its parameter set. */
struct ComponentInfo
{
    /** Unique within a document, of the braced 8-4-4-4-12 hexadecimal form; not checked on reading. */
    std::string uuid;
    /** The name by which a page's code finds the component ("dryWetValueField"). */
    std::string name;
    /** x, y, width, height in canvas pixels. */
    juce::Rectangle<int> bounds;
    /** A type of componentTypeTable. */
    std::string typeName;
    /** The styling record, of the parameter-set type that the table names for typeName. */
    boost::any parameterSet;
    bool isVisible = false;
};

/** The page of a layout: its size and its colour as the document's hexadecimal ARGB text
    ("FF000000"), which the pages that paint it convert themselves. */
struct Canvas
{
    int width = 0;
    int height = 0;
    std::string color;
};
} // namespace fenvox::fenUI
