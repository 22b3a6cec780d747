#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace fenvox::reverb::stateBlob
{
/** The tree of a "VC2!" state blob (magic, little-endian 32-bit text length, UTF-8 XML), or an
    invalid tree when the blob is 8 bytes or less, has another magic or a length of 0 or less, holds
    bytes that are no UTF-8, or XML that does not parse, declares a document type or nests deeper
    than the settings files may. A length beyond the data reads the bytes that are there. */
juce::ValueTree read (const void* data, int sizeInBytes);

/** A new tree of the parameter tree's type holding only what a restore may take from the given
    one: one "PARAM" child per parameter of the tree, in the order of the tree's state, with its "id" and its
    "value": the value of the first "PARAM" child of that id when it is a finite number, else the
    parameter's current value, which a restore then leaves as it is. Anything else (other elements
    and attributes, values that are no number, NaN or infinite) is left out. Invalid when the
    given tree is invalid or of another type. */
juce::ValueTree keepDefinedParameters (const juce::ValueTree& restored, juce::AudioProcessorValueTreeState& tree);

/** The value of a "PARAM" child as a finite float, or false when it is none: a number written in
    decimal digits, sign, point and exponent, within the float range. */
bool readFiniteValue (const juce::var& value, float& result);
} // namespace fenvox::reverb::stateBlob
