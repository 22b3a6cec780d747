/*
 * Reads small XML files into value trees, writes trees back and converts attribute values. Reading
 * runs from readText through hasAcceptableStructure to the framework's parser, and a refusal at
 * one stage comes out as an invalid tree instead of an exception. Writing runs from toXmlText to
 * replaceAtomically. The conversions treat strings apart from other types, because attributes
 * loaded from XML are text while a tree built in memory can hold real numbers and flags.
 */
#include "plugin/core/services/XmlTreeFile.h"

#include "plugin/core/services/NativeFiles.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace fenvox::reverb::xmlTreeFile
{
namespace
{
    bool startsWith (const char* text, const char* end, const char* prefix)
    {
        // The end is tested before the character is read, so a prefix longer than the remaining
        // text gives false.
        for (; *prefix != 0; ++text, ++prefix)
            if (text == end || *text != *prefix)
                return false;
        return true;
    }

    const char* skipPast (const char* text, const char* end, const char* terminator)
    {
        for (; text != end; ++text)
            if (startsWith (text, end, terminator))
                return text + std::char_traits<char>::length (terminator);
        // Without a terminator the result is the end, which also finishes the caller's scan;
        // judging the broken markup is left to the parser.
        return end;
    }

    // Reads leading whitespace, one optional minus and digits up to the first other character, so
    // "12abc" gives 12 and "abc" gives 0. Unsigned arithmetic wraps by definition: "4294967297"
    // gives 1, and for "-2147483648" the negated magnitude has the bits of the lowest int, where a
    // signed negation would overflow.
    int wrappingIntFromText (const juce::String& text)
    {
        auto s = text.getCharPointer().findEndOfWhitespace();
        const bool negative = *s == '-';
        if (negative)
            ++s;

        std::uint32_t magnitude = 0;
        for (auto c = s.getAndAdvance(); c >= '0' && c <= '9'; c = s.getAndAdvance())
            magnitude = magnitude * 10u + static_cast<std::uint32_t> (c - '0');

        const auto bits = negative ? 0u - magnitude : magnitude;
        return static_cast<int> (bits);
    }
} // namespace

bool hasAcceptableStructure (const juce::String& text)
{
    const char* p = text.toRawUTF8();
    const char* const end = p + std::char_traits<char>::length (p);
    int depth = 0;
    bool rootStarted = false;

    while (p != end)
    {
        if (*p != '<')
        {
            ++p;
            continue;
        }

        // Comments and CDATA must be tested before the general "<!" case, which would match them
        // too. Their contents are skipped, so a '<' inside adds no depth. Starting after the four
        // opening characters keeps the opening dashes from counting as part of the terminator.
        if (startsWith (p, end, "<!--"))
            p = skipPast (p + 4, end, "-->");
        else if (startsWith (p, end, "<![CDATA["))
            p = skipPast (p + 9, end, "]]>");
        else if (startsWith (p, end, "<!"))
            return false;
        else if (startsWith (p, end, "<?"))
        {
            // The framework's parser never finishes an element that holds a processing
            // instruction followed by text; only the prolog may have them.
            if (rootStarted)
                return false;
            p = skipPast (p + 2, end, "?>");
        }
        else if (startsWith (p, end, "</"))
        {
            --depth;
            p = skipPast (p + 2, end, ">");
        }
        else
        {
            // Tracks the open quote so that a '>' inside an attribute value does not end the tag:
            // with b="x>y" the scan runs on to the '>' after the closing quote.
            char quote = 0;
            const char* q = p + 1;
            for (; q != end; ++q)
            {
                if (quote != 0)
                {
                    if (*q == quote)
                        quote = 0;
                }
                else if (*q == '"' || *q == '\'')
                    quote = *q;
                else if (*q == '>')
                    break;
            }

            rootStarted = true;
            // q starts at p + 1, so q[-1] is inside the text even for an empty tag.
            const bool selfClosing = q != end && q[-1] == '/';
            // A self-closing element adds no level, as no end tag will take one off. With the
            // limit of 32, the 32nd nested start tag passes and the 33rd is refused.
            if (! selfClosing && ++depth > maximumNesting)
                return false;
            p = q == end ? end : q + 1;
        }
    }
    // True means only that these limits hold, not that the XML is well formed.
    return true;
}

juce::String readText (const juce::File& file)
{
    const auto bytes = readRegularFile (file, maximumFileSize);
    if (! bytes.has_value())
        return {};
    return juce::String::createStringFromData (bytes->data(), static_cast<int> (bytes->size() - 1));
}

juce::ValueTree readTree (const juce::File& file)
{
    return parseTree (readText (file));
}

juce::ValueTree parseTree (const juce::String& text)
{
    if (text.isEmpty() || ! hasAcceptableStructure (text))
        return {};
    return juce::ValueTree::fromXml (text);
}

juce::String toXmlText (const juce::ValueTree& tree)
{
    return tree.toXmlString();
}

bool replaceAtomically (const juce::File& target, const juce::String& text)
{
    // Its destructor deletes the temporary file if it is still there, which cleans up after the
    // early returns.
    juce::TemporaryFile temporary (target, juce::TemporaryFile::useHiddenFile);

    {
        // The enclosing block closes the stream before the rename, since Windows can refuse to
        // move a file that is still open.
        juce::FileOutputStream stream (temporary.getFile(), 16384);
        if (! stream.openedOk())
            return false;
        // The two false arguments choose UTF-8 without a byte order mark.
        if (! stream.writeText (text, false, false, "\r\n"))
            return false;
        stream.flush();
        // Buffered bytes may reach the disk only at the flush, so a full disk can show up this
        // late; without this check a cut-off file could replace the target.
        if (stream.getStatus().failed())
            return false;
    }

    return temporary.getFile().replaceFileIn (target);
}

int toInt (const juce::var& value)
{
    return value.isString() ? wrappingIntFromText (value.toString()) : static_cast<int> (value);
}

bool toBool (const juce::var& value)
{
    if (! value.isString())
        return static_cast<bool> (value);

    const auto text = value.toString();
    const auto trimmed = text.trim();
    // Non-zero numbers count as true, and so do "true" and "yes" in either case: "2" and " Yes "
    // are true, "0" and "on" are false. The number wraps first, so "4294967296" is 0 and gives
    // false.
    return wrappingIntFromText (text) != 0 || trimmed.equalsIgnoreCase ("true") || trimmed.equalsIgnoreCase ("yes");
}

float toFloat (const juce::var& value)
{
    const auto wide = static_cast<double> (value);
    // The range is tested before the cast, because converting a double beyond float's range is
    // undefined. "1e39" therefore gives 0.
    if (! std::isfinite (wide) || std::abs (wide) > static_cast<double> (std::numeric_limits<float>::max()))
        return 0.0f;
    return static_cast<float> (wide);
}
} // namespace fenvox::reverb::xmlTreeFile
