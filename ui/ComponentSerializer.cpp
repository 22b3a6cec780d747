#include "ui/ComponentSerializer.h"

#include "ui/ParameterSetCodec.h"

#include <juce_data_structures/juce_data_structures.h>

#include <cstdint>
#include <string_view>
#include <unordered_map>

namespace fenvox::fenUI
{
namespace
{
    bool startsWith (std::string_view text, std::size_t at, std::string_view prefix)
    {
        return text.compare (at, prefix.size(), prefix) == 0;
    }

    std::size_t skipPast (std::string_view text, std::size_t from, std::string_view terminator)
    {
        const auto found = text.find (terminator, from);
        return found == std::string_view::npos ? text.size() : found + terminator.size();
    }

    // A conservative look at the markup before the framework's recursive parser and tree
    // conversion see it: the depth counted here is never below the parser's, and document type
    // declarations (with their entity expansion) are refused outright.
    bool isAcceptable (std::string_view text)
    {
        if (text.size() > ComponentSerializer::maximumDocumentSize)
            return false;

        int depth = 0;
        std::size_t p = 0;
        while (p < text.size())
        {
            p = text.find ('<', p);
            if (p == std::string_view::npos)
                break;

            if (startsWith (text, p, "<!--"))
                p = skipPast (text, p + 4, "-->");
            else if (startsWith (text, p, "<![CDATA["))
                p = skipPast (text, p + 9, "]]>");
            else if (startsWith (text, p, "<!"))
                return false;
            else if (startsWith (text, p, "<?"))
                p = skipPast (text, p + 2, "?>");
            else if (startsWith (text, p, "</"))
            {
                depth = depth > 0 ? depth - 1 : 0;
                p = skipPast (text, p + 2, ">");
            }
            else
            {
                char quote = 0;
                auto q = p + 1;
                for (; q < text.size(); ++q)
                {
                    const char c = text[q];
                    if (quote != 0)
                    {
                        if (c == quote)
                            quote = 0;
                    }
                    else if (c == '"' || c == '\'')
                        quote = c;
                    else if (c == '>')
                        break;
                }

                const bool selfClosing = q < text.size() && text[q - 1] == '/';
                if (! selfClosing && ++depth > ComponentSerializer::maximumNesting)
                    return false;
                p = q + 1;
            }
        }
        return true;
    }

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
        for (auto c = s.getAndAdvance(); c >= '0' && c <= '9'; c = s.getAndAdvance())
            magnitude = magnitude * 10u + static_cast<std::uint32_t> (c - '0');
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
        return juce::String::fromUTF8 (text.data(), static_cast<int> (text.size()));
    }

    namespace id
    {
        const juce::Identifier projectData ("projectData"), canvas ("canvas"), size ("size"), color ("color"),
            components ("components"), component ("component"), general ("general"), bounds ("bounds"),
            parameterSet ("parameterSet"), parameter ("parameter"), width ("width"), height ("height"), x ("x"),
            y ("y"), uuid ("uuid"), name ("name"), typeName ("typeName"), isVisible ("isVisible");
    } // namespace id
} // namespace

ComponentSerializer::ComponentSerializer (core::IComponentManager& m) : manager (m) {}

void ComponentSerializer::load (const std::string& text)
{
    const auto root = isAcceptable (text) ? juce::ValueTree::fromXml (fromStd (text)) : juce::ValueTree();

    manager.clear();

    const auto canvasTree = root.getChildWithName (id::canvas);
    const auto size = canvasTree.getChildWithName (id::size);
    manager.setCanvas ({ integerOf (size, id::width), integerOf (size, id::height), textOf (canvasTree.getChildWithName (id::color), id::color) });

    for (const auto& entry : root.getChildWithName (id::components))
    {
        const auto general = entry.getChildWithName (id::general);
        const auto bounds = entry.getChildWithName (id::bounds);

        ComponentInfo info;
        info.uuid = textOf (general, id::uuid);
        info.name = textOf (general, id::name);
        info.typeName = textOf (general, id::typeName);
        info.isVisible = boolOf (general, id::isVisible);
        info.bounds = { integerOf (bounds, id::x), integerOf (bounds, id::y), integerOf (bounds, id::width), integerOf (bounds, id::height) };
        info.parameterSet = decodeParameterSet (collectParameterAttributes (entry.getChildWithName (id::parameterSet)),
                                                typeHandler.getParameterSetType (info.typeName));

        manager.addComponent (info);
        manager.setComponentVisible (info.uuid, info.isVisible);
    }
}

std::string ComponentSerializer::save()
{
    juce::ValueTree root (id::projectData);

    const auto& canvas = manager.getCanvas();
    juce::ValueTree canvasTree (id::canvas);
    canvasTree.appendChild (juce::ValueTree (id::size, { { id::width, canvas.width }, { id::height, canvas.height } }), nullptr);
    canvasTree.appendChild (juce::ValueTree (id::color, { { id::color, fromStd (canvas.color) } }), nullptr);
    root.appendChild (canvasTree, nullptr);

    juce::ValueTree componentsTree (id::components);
    for (const auto& info : manager.getComponents())
    {
        juce::ValueTree parameterSet (id::parameterSet);
        for (const auto& [key, value] : encodeParameterSet (info.parameterSet))
            parameterSet.appendChild (juce::ValueTree (id::parameter, { { juce::Identifier (fromStd (key)), fromStd (value) } }), nullptr);

        const auto& b = info.bounds;
        componentsTree.appendChild (
            juce::ValueTree (id::component,
                             {},
                             { juce::ValueTree (id::general, { { id::uuid, fromStd (info.uuid) }, { id::name, fromStd (info.name) }, { id::typeName, fromStd (info.typeName) }, { id::isVisible, info.isVisible } }),
                               juce::ValueTree (id::bounds, { { id::x, b.getX() }, { id::y, b.getY() }, { id::width, b.getWidth() }, { id::height, b.getHeight() } }),
                               parameterSet }),
            nullptr);
    }
    root.appendChild (componentsTree, nullptr);

    return root.toXmlString().toStdString();
}
} // namespace fenvox::fenUI
