#include "plugin/processor/StateBlob.h"

#include "plugin/core/services/XmlTreeFile.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace fenvox::reverb::stateBlob
{
namespace
{
    constexpr juce::uint32 stateMagic = 0x21324356; // "VC2!" read as a little-endian integer
    const juce::Identifier parameterType ("PARAM");
    const juce::Identifier idProperty ("id");
    const juce::Identifier valueProperty ("value");
} // namespace

juce::ValueTree read (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 8)
        return {};
    const auto* bytes = static_cast<const char*> (data);
    if (juce::ByteOrder::littleEndianInt (bytes) != stateMagic)
        return {};
    const auto length = static_cast<juce::int32> (juce::ByteOrder::littleEndianInt (bytes + 4));
    if (length <= 0)
        return {};

    const auto textSize = std::min (static_cast<std::size_t> (sizeInBytes - 8), static_cast<std::size_t> (length));
    // Bytes that are no UTF-8 could make the decoder step past the end.
    if (! juce::CharPointer_UTF8::isValidString (bytes + 8, static_cast<int> (textSize)))
        return {};
    // The framework's parser recurses per element and expands entities: a hostile project file
    // could exhaust the stack, so the blob passes the settings files' structure rules first.
    return xmlTreeFile::parseTree (juce::String::fromUTF8 (bytes + 8, static_cast<int> (textSize)));
}

bool readFiniteValue (const juce::var& value, float& result)
{
    double wide = 0.0;
    if (value.isString())
    {
        const auto text = value.toString().trim();
        if (text.isEmpty() || ! text.containsOnly ("0123456789+-.eE") || ! text.containsAnyOf ("0123456789"))
            return false;
        wide = text.getDoubleValue();
    }
    else if (value.isInt() || value.isInt64() || value.isDouble() || value.isBool())
        wide = static_cast<double> (value);
    else
        return false;

    if (! std::isfinite (wide) || std::abs (wide) > static_cast<double> (std::numeric_limits<float>::max()))
        return false;
    result = static_cast<float> (wide);
    return true;
}

juce::ValueTree keepDefinedParameters (const juce::ValueTree& restored, juce::AudioProcessorValueTreeState& tree)
{
    if (! restored.isValid() || ! restored.hasType (tree.state.getType()))
        return {};

    // In the order of the tree's own children, so that saving, restoring and saving again gives
    // the same state.
    juce::Array<juce::RangedAudioParameter*> parameters;
    for (const auto& child : tree.state)
        if (auto* parameter = tree.getParameter (child.getProperty (idProperty).toString()))
            parameters.addIfNotAlreadyThere (parameter);
    for (auto* parameter : tree.processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
            ranged != nullptr && tree.getParameter (ranged->paramID) == ranged)
            parameters.addIfNotAlreadyThere (ranged);

    juce::ValueTree kept (tree.state.getType());
    for (auto* parameter : parameters)
    {
        const auto& id = parameter->paramID;
        float value = parameter->convertFrom0to1 (parameter->getValue());
        for (const auto& child : restored)
        {
            if (child.hasType (parameterType) && child.getProperty (idProperty).isString()
                && child.getProperty (idProperty).toString() == id)
            {
                readFiniteValue (child.getProperty (valueProperty), value);
                break;
            }
        }
        kept.appendChild (juce::ValueTree (parameterType, { { idProperty, id }, { valueProperty, value } }), nullptr);
    }
    return kept;
}

} // namespace fenvox::reverb::stateBlob
