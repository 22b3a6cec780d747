/*
 * Turns layout text into calls on the component manager and turns the manager's state back into
 * XML. Loading first passes the text through isAcceptable, which checks size, then UTF-8, then
 * markup, and only accepted text reaches JUCE's parser. The resulting tree is read with small
 * helpers that give zero, false or empty text for whatever is absent, so refused text and an empty
 * page take the same path. Parameter sets go through the codec in both directions, and for loading
 * the component's type name decides which set type to decode.
 */
#include "ui/ComponentSerializer.h"

#include "ui/ParameterSetCodec.h"

#include <juce_data_structures/juce_data_structures.h>

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fenvox::fenUI
{
namespace
{
    // Strict UTF-8 without zero bytes. The framework's parser mixes two ways of stepping through
    // UTF-8 that disagree on malformed sequences, and can then run past the text's end or loop.
    bool isWellFormedUtf8 (std::string_view text)
    {
        // Index of the current sequence's lead byte; each pass of the loop consumes one whole
        // character.
        std::size_t p = 0;
        while (p < text.size())
        {
            const auto lead = static_cast<unsigned char> (text[p]);
            if (lead == 0)
                return false;
            if (lead < 0x80)
            {
                ++p;
                continue;
            }

            // The number of continuation bytes, and the payload bits gathered so far. The lead
            // ranges leave out C0 and C1, which could only begin overlong two-byte forms, and
            // everything above F4, which would exceed 0x10FFFF.
            std::size_t extra = 0;
            std::uint32_t value = 0;
            if (lead >= 0xC2 && lead <= 0xDF)
                extra = 1, value = lead & 0x1Fu;
            else if (lead >= 0xE0 && lead <= 0xEF)
                extra = 2, value = lead & 0x0Fu;
            else if (lead >= 0xF0 && lead <= 0xF4)
                extra = 3, value = lead & 0x07u;
            else
                return false;

            // The remaining length includes the lead byte, so it must be greater than extra. This
            // keeps the reads of text[p + i] inside the text when a sequence is cut off at the
            // end.
            if (text.size() - p <= extra)
                return false;
            for (std::size_t i = 1; i <= extra; ++i)
            {
                const auto next = static_cast<unsigned char> (text[p + i]);
                if ((next & 0xC0) != 0x80)
                    return false;
                // Each continuation byte adds six bits. For E2 82 AC the value goes from 0x2 to
                // 0x82 to 0x20AC.
                value = (value << 6) | (next & 0x3Fu);
            }

            // The lead byte alone cannot rule these out: E0 80 AF decodes to 0x2F, which belongs
            // in one byte, ED A0 80 decodes to the surrogate 0xD800, and F4 90 80 80 to 0x110000.
            const bool overlong = (extra == 2 && value < 0x800) || (extra == 3 && value < 0x10000);
            if (overlong || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
                return false;
            p += extra + 1;
        }
        return true;
    }

    // A strict well-formedness check of the markup before the framework's parser sees it. The
    // parser recurses once per level, expands the entities of a document type declaration, loops
    // for ever on a processing instruction followed by text inside an element, and recovers from
    // some errors in ways that shift what it reads as markup. A document passes only when it is
    // plainly well-formed: a prolog of blanks, comments and processing instructions, then one root
    // element whose tags, attributes and nesting (at most maximumNesting deep) are regular and
    // whose content holds only text, elements, comments and CDATA sections. What follows the root
    // is never read by the parser and is not looked at. Whatever fails here is text the parser
    // would reject or misread.
    class MarkupCheck
    {
    public:
        // Holds only a view, so the text must outlive the check. An object is good for one call of
        // passes, since the position is not reset.
        explicit MarkupCheck (std::string_view t) : text (t) {}

        bool passes()
        {
            // A UTF-8 byte order mark is optional, and take leaves the position alone when there
            // is none.
            take ("\xef\xbb\xbf");
            for (;;)
            {
                skipBlanks();
                if (take ("<?"))
                {
                    if (! skipPast ("?>"))
                        return false;
                }
                else if (take ("<!--"))
                {
                    if (! skipPast ("-->"))
                        return false;
                }
                else
                    break;
            }

            // Nowhere after the root's start, not even inside a comment or a value, in case the
            // parser's error recovery should read it as content.
            if (text.find ("<?", at) != std::string_view::npos)
                return false;

            // The names of the elements still open, innermost last, as views into the text.
            std::vector<std::string_view> open;
            // A document type declaration ends up here too and fails, because '!' cannot begin a
            // name. A self-closing root leaves the stack empty, so the loop below is skipped and
            // the document passes.
            if (! startTag (open))
                return false;
            while (! open.empty())
            {
                // Character data is skipped unread up to the next '<'. Reaching the end of the
                // text here means that an element was never closed.
                const auto next = text.find ('<', at);
                if (next == std::string_view::npos)
                    return false;
                at = next;
                // The longer openings are tried before startTag, which would take their '<' and
                // then fail on the missing name.
                if (take ("<!--"))
                {
                    if (! skipPast ("-->"))
                        return false;
                }
                else if (take ("<![CDATA["))
                {
                    if (! skipPast ("]]>"))
                        return false;
                }
                else if (take ("</"))
                {
                    // An end tag must name the innermost open element, so <a><b></a></b> fails at
                    // </a>. The stack is not empty here, as the loop condition guarantees for
                    // back().
                    if (name() != open.back())
                        return false;
                    skipBlanks();
                    if (! take (">"))
                        return false;
                    open.pop_back();
                }
                else if (! startTag (open))
                    return false;
            }
            return true;
        }

    private:
        // Reads one start tag with its attributes and pushes its name onto open, unless the tag
        // closes itself. False means malformed or nested too deeply, and the caller then gives up,
        // so the position need not be restored.
        bool startTag (std::vector<std::string_view>& open)
        {
            if (! take ("<"))
                return false;
            const auto tag = name();
            if (tag.empty())
                return false;
            for (;;)
            {
                // Remembered because an attribute needs a blank before it: <a x="1"y="2"> is
                // refused at y, while <a x="1"/> needs none before the end.
                const bool blank = skipBlanks();
                if (take ("/>"))
                    return true;
                if (take (">"))
                {
                    open.push_back (tag);
                    // Tested after the push, so 32 open elements pass and opening a 33rd fails.
                    return static_cast<int> (open.size()) <= ComponentSerializer::maximumNesting;
                }
                if (! blank || name().empty())
                    return false;
                skipBlanks();
                if (! take ("="))
                    return false;
                skipBlanks();
                if (at >= text.size() || (text[at] != '"' && text[at] != '\''))
                    return false;
                // The value runs to the next quote of the same kind, so the other kind may appear
                // inside it. A '<' inside the value is refused, as XML requires.
                const char quote = text[at++];
                const auto close = text.find (quote, at);
                if (close == std::string_view::npos
                    || text.substr (at, close - at).find ('<') != std::string_view::npos)
                    return false;
                at = close + 1;
            }
        }

        // Takes the longest run of name characters. An empty result means that none stood here and
        // the position has not moved; callers use that as their error test. Names with characters
        // outside ASCII are not matched.
        std::string_view name()
        {
            const auto from = at;
            const auto isNameCharacter = [] (char c) {
                return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'
                       || c == '-' || c == ':' || c == '.';
            };
            while (at < text.size() && isNameCharacter (text[at]))
                ++at;
            return text.substr (from, at - from);
        }

        bool skipBlanks()
        {
            const auto from = at;
            while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\r' || text[at] == '\n'))
                ++at;
            return at != from;
        }

        // Consumes the prefix if it stands at the current position, and otherwise changes nothing,
        // so alternatives can be tried one after another.
        bool take (std::string_view prefix)
        {
            // compare would throw for a start beyond the end, but the position moves only over
            // characters that were found, so it is at most text.size(). A prefix longer than the
            // rest simply does not match.
            if (text.compare (at, prefix.size(), prefix) != 0)
                return false;
            at += prefix.size();
            return true;
        }

        // Moves to just after the next terminator. The opening has been consumed before the call,
        // so its characters cannot serve as part of the terminator: <!--> does not close itself.
        bool skipPast (std::string_view terminator)
        {
            const auto found = text.find (terminator, at);
            if (found == std::string_view::npos)
                return false;
            at = found + terminator.size();
            return true;
        }

        std::string_view text;
        std::size_t at = 0;
    };

    bool isAcceptable (std::string_view text)
    {
        // The order matters: the size test is cheapest and bounds the work of the other two, and
        // the markup is examined only once the bytes are known to be valid UTF-8.
        return text.size() <= ComponentSerializer::maximumDocumentSize && isWellFormedUtf8 (text)
               && MarkupCheck (text).passes();
    }

    // A missing property, or a tree that is itself invalid, gives empty text.
    std::string textOf (const juce::ValueTree& tree, const juce::Identifier& name)
    {
        return tree.getProperty (name).toString().toStdString();
    }

    // The framework's text-to-integer reading (leading blanks, an optional minus, the leading
    // digits), wrapping in unsigned arithmetic where the framework's signed one would overflow.
    int leadingInteger (const juce::String& text)
    {
        auto s = text.getCharPointer().findEndOfWhitespace();
        const bool negative = *s == '-';
        if (negative)
            ++s;

        std::uint32_t magnitude = 0;
        // Stops at the first character that is not a digit, including the terminator: " -12px"
        // gives -12, while "+5" and "" give 0. Overflow wraps modulo 2^32, so "4294967297" gives
        // 1.
        for (auto c = s.getAndAdvance(); c >= '0' && c <= '9'; c = s.getAndAdvance())
            magnitude = magnitude * 10u + static_cast<std::uint32_t> (c - '0');
        // Negating while still unsigned also handles -2147483648, whose magnitude does not fit in
        // an int.
        return static_cast<int> (negative ? 0u - magnitude : magnitude);
    }

    int integerOf (const juce::ValueTree& tree, const juce::Identifier& name)
    {
        return leadingInteger (tree.getProperty (name).toString());
    }

    bool boolOf (const juce::ValueTree& tree, const juce::Identifier& name)
    {
        const auto text = tree.getProperty (name).toString();
        const auto trimmed = text.trim();
        // A number with any non-zero leading integer counts as true, so "2" does and "0.5" does
        // not. Other words, such as "false" or "on", read as 0 and match neither name.
        return leadingInteger (text) != 0 || trimmed.equalsIgnoreCase ("true") || trimmed.equalsIgnoreCase ("yes");
    }

    // Each child's first attribute, in order; the first value of a key wins, and a child without
    // attributes gives an empty key with an empty value.
    std::unordered_map<std::string, std::string> collectParameterAttributes (const juce::ValueTree& parameterSet)
    {
        std::unordered_map<std::string, std::string> values;
        for (const auto& parameter : parameterSet)
        {
            if (parameter.getNumProperties() == 0)
            {
                // emplace keeps an existing entry, so an earlier value under the empty key is not
                // replaced.
                values.emplace (std::string(), std::string());
                continue;
            }
            const auto key = parameter.getPropertyName (0);
            values.emplace (key.toString().toStdString(), textOf (parameter, key));
        }
        return values;
    }

    juce::String fromStd (const std::string& text)
    {
        // Goes through fromUTF8 because JUCE's constructor from a plain char pointer expects
        // ASCII.
        return juce::String::fromUTF8 (text.data(), static_cast<int> (text.size()));
    }

    namespace id
    {
        // Shared by load and save, so that both use the same spelling. Some serve as element and
        // attribute name alike: color is an element whose attribute is also color.
        const juce::Identifier projectData ("projectData"), canvas ("canvas"), size ("size"), color ("color"),
            components ("components"), component ("component"), general ("general"), bounds ("bounds"),
            parameterSet ("parameterSet"), parameter ("parameter"), width ("width"), height ("height"), x ("x"),
            y ("y"), uuid ("uuid"), name ("name"), typeName ("typeName"), isVisible ("isVisible");
    } // namespace id
} // namespace

ComponentSerializer::ComponentSerializer (core::IComponentManager& m) : manager (m) {}

void ComponentSerializer::load (const std::string& text)
{
    // Refused text becomes an invalid tree, whose children are invalid too, so the code below runs
    // without a special case. The root's own name is not compared with projectData.
    const auto root = isAcceptable (text) ? juce::ValueTree::fromXml (fromStd (text)) : juce::ValueTree();

    // Comes after parsing but before any component is decoded, so an exception further down cannot
    // bring the previous page back.
    manager.clear();

    const auto canvasTree = root.getChildWithName (id::canvas);
    const auto size = canvasTree.getChildWithName (id::size);
    manager.setCanvas ({ integerOf (size, id::width), integerOf (size, id::height),
                         textOf (canvasTree.getChildWithName (id::color), id::color) });

    for (const auto& entry : root.getChildWithName (id::components))
    {
        const auto general = entry.getChildWithName (id::general);
        const auto bounds = entry.getChildWithName (id::bounds);

        // Filled in completely before the manager sees it. If the type lookup or the decoding
        // throws, this component is not added at all.
        ComponentInfo info;
        info.uuid = textOf (general, id::uuid);
        info.name = textOf (general, id::name);
        info.typeName = textOf (general, id::typeName);
        info.isVisible = boolOf (general, id::isVisible);
        info.bounds = { integerOf (bounds, id::x), integerOf (bounds, id::y), integerOf (bounds, id::width),
                        integerOf (bounds, id::height) };
        info.parameterSet = decodeParameterSet (collectParameterAttributes (entry.getChildWithName (id::parameterSet)),
                                                typeHandler.getParameterSetType (info.typeName));

        manager.addComponent (info);
        // Has to follow addComponent, since the manager finds the component by its uuid.
        manager.setComponentVisible (info.uuid, info.isVisible);
    }
}

std::string ComponentSerializer::save()
{
    // The tree is built detached from the manager, which is only read here. The null arguments to
    // appendChild mean that no undo manager records the steps.
    juce::ValueTree root (id::projectData);

    const auto& canvas = manager.getCanvas();
    juce::ValueTree canvasTree (id::canvas);
    canvasTree.appendChild (juce::ValueTree (id::size, { { id::width, canvas.width }, { id::height, canvas.height } }),
                            nullptr);
    canvasTree.appendChild (juce::ValueTree (id::color, { { id::color, fromStd (canvas.color) } }), nullptr);
    root.appendChild (canvasTree, nullptr);

    juce::ValueTree componentsTree (id::components);
    for (const auto& info : manager.getComponents())
    {
        juce::ValueTree parameterSet (id::parameterSet);
        // The key becomes the attribute's name, not its value, which is why
        // collectParameterAttributes reads each child's first property on loading.
        for (const auto& [key, value] : encodeParameterSet (info.parameterSet))
            parameterSet.appendChild (
                juce::ValueTree (id::parameter, { { juce::Identifier (fromStd (key)), fromStd (value) } }), nullptr);

        const auto& b = info.bounds;
        // List order is written as document order, and load appends in that order, so stacking
        // survives a round trip.
        componentsTree.appendChild (
            juce::ValueTree (id::component, {},
                             { juce::ValueTree (id::general, { { id::uuid, fromStd (info.uuid) },
                                                               { id::name, fromStd (info.name) },
                                                               { id::typeName, fromStd (info.typeName) },
                                                               { id::isVisible, info.isVisible } }),
                               juce::ValueTree (id::bounds, { { id::x, b.getX() },
                                                              { id::y, b.getY() },
                                                              { id::width, b.getWidth() },
                                                              { id::height, b.getHeight() } }),
                               parameterSet }),
            nullptr);
    }
    root.appendChild (componentsTree, nullptr);

    return root.toXmlString().toStdString();
}
} // namespace fenvox::fenUI
