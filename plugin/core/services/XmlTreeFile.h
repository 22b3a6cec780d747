#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <cstddef>

namespace fenvox::reverb::xmlTreeFile
{
/** Files larger than this are not ours (ours are a few hundred bytes) and read as empty. */
constexpr std::size_t maximumFileSize = 64 * 1024;

/** Elements nested deeper than this make a document unreadable: the framework's parser and tree
    conversion recurse once per level. */
constexpr int maximumNesting = 32;

/** A conservative look at the markup before the framework's recursive parser sees it: false for a
    document type or other declaration, a processing instruction inside the root, or nesting
    deeper than maximumNesting. */
bool hasAcceptableStructure (const juce::String& text);

/** The file's text, or empty when nothing readable is there: missing, a folder or anything but a
    regular file (a FIFO would block), larger than maximumFileSize, or unreadable. */
juce::String readText (const juce::File& file);

/** The file's XML as a value tree, or an invalid tree when the text does not parse, declares a
    document type (entity expansion is never wanted here) or nests deeper than maximumNesting. */
juce::ValueTree readTree (const juce::File& file);

/** The text's XML as a value tree, with the structure rules of readTree: an invalid tree for text
    that does not parse, declares a document type or nests deeper than maximumNesting. */
juce::ValueTree parseTree (const juce::String& text);

/** The framework's standard XML text of the tree: declaration header, 60-column wrap, CR LF. */
juce::String toXmlText (const juce::ValueTree& tree);

/** Writes the text, with every line end as CR LF, to a hidden temporary file beside the target
    and renames it over the target. The target is left as it was unless the whole text was written;
    returns whether the target now holds it. */
bool replaceAtomically (const juce::File& target, const juce::String& text);

/** The framework's var conversions, made safe for any text: integers wrap as the framework's do,
    without its overflow on the most negative value, and a float that is not finite or does not fit
    a 32-bit float reads as 0. */
int toInt (const juce::var& value);
bool toBool (const juce::var& value);
float toFloat (const juce::var& value);
} // namespace fenvox::reverb::xmlTreeFile
