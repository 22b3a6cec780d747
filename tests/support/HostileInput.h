#pragma once

#include <cmath>
#include <cstdint>
#include <string>

namespace nello::test
{
/** The bytes of a "VC2!" state blob around any text, well-formed or not: magic, little-endian
    length of the text with its zero byte, the text, the zero byte. */
inline std::string stateBlobBytes (const std::string& text)
{
    std::string blob = "VC2!";
    const auto length = static_cast<std::uint32_t> (text.size() + 1);
    for (int shift = 0; shift < 32; shift += 8)
        blob.push_back (static_cast<char> ((length >> shift) & 0xffu));
    blob += text;
    blob.push_back ('\0');
    return blob;
}

/** A "PARAMETERS" document that sets one parameter and then nests elements that many levels deep. */
inline std::string deeplyNestedState (int levels, const std::string& id, const std::string& value)
{
    std::string text = "<PARAMETERS><PARAM id=\"" + id + "\" value=\"" + value + "\"/>";
    for (int i = 0; i < levels; ++i)
        text += "<a>";
    for (int i = 0; i < levels; ++i)
        text += "</a>";
    return text + "</PARAMETERS>";
}

/** A document whose entity refers to itself, which an expanding parser follows without end. */
inline std::string selfReferencingEntityState (const std::string& id)
{
    return "<?xml version=\"1.0\"?><!DOCTYPE P [<!ENTITY e \"&e;&e;\">]><PARAMETERS><PARAM id=\"" + id
           + "\" value=\"&e;\"/></PARAMETERS>";
}

/** Whether every sample of an audio buffer (anything with channels of samples) is finite. */
template <typename Buffer>
bool allFinite (const Buffer& buffer)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (channel, i)))
                return false;
    return true;
}
} // namespace nello::test
