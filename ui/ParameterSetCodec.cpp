/*
 * Converts a parameter set held in a boost::any to key/value texts and back. Both directions share
 * the same steps: dispatch finds the concrete set type by comparing type_info, forEachMember lists
 * that type's members under their keys, and the toText or fromText overload for the member's type
 * converts each value. Encoding follows writer order, while decoding looks each key up in a map,
 * so the order of the pairs does not matter when reading. Nothing is kept between calls.
 */
#include "ui/ParameterSetCodec.h"

#include "ui/ParameterSets.h"

#include <stdexcept>

namespace fenvox::fenUI
{
namespace
{
    // Each set's members as (key, member) in member order. Visiting a const set encodes it,
    // visiting a mutable one decodes into it.
    template <typename Set, typename Visit>
    void forEachMember (Set& s, TextButtonParameterSet*, Visit&& visit)
    {
        // The key strings are part of the text format. After a key is renamed, or a member is
        // added, decoding a text that lacks the new key throws std::out_of_range, because there is
        // no fallback to the member's default.
        visit ("buttonText", s.buttonText);
        visit ("font", s.font);
        visit ("fontBodyHeight", s.fontBodyHeight);
        visit ("textColor", s.textColor);
        visit ("hoverStateTextColor", s.hoverStateTextColor);
        visit ("clickStateTextColor", s.clickStateTextColor);
        visit ("backgroundColor", s.backgroundColor);
        visit ("hoverStateBackgroundColor", s.hoverStateBackgroundColor);
        visit ("clickStateBackgroundColor", s.clickStateBackgroundColor);
        visit ("borderColor", s.borderColor);
        visit ("hoverStateBorderColor", s.hoverStateBorderColor);
        visit ("clickStateBorderColor", s.clickStateBorderColor);
    }

    // The unnamed pointer is only a tag that picks the overload and is always null. Set is deduced
    // from s as const or mutable, so one list serves both encoding and decoding.
    template <typename Set, typename Visit>
    void forEachMember (Set& s, TextToggleParameterSet*, Visit&& visit)
    {
        visit ("buttonOnText", s.buttonOnText);
        visit ("buttonOffText", s.buttonOffText);
        visit ("fontBodyHeight", s.fontBodyHeight);
    }

    // The same thirteen keys are listed again, in another order, in the TextField overload of
    // forEachWrittenMember. A member added only here is never written, and decoding that output
    // then throws std::out_of_range for its key.
    template <typename Set, typename Visit>
    void forEachMember (Set& s, TextFieldParameterSet*, Visit&& visit)
    {
        visit ("hintText", s.hintText);
        visit ("text", s.text);
        visit ("font", s.font);
        visit ("fontBodyHeight", s.fontBodyHeight);
        visit ("textColor", s.textColor);
        visit ("backgroundColor", s.backgroundColor);
        visit ("hoverStateBackgroundColor", s.hoverStateBackgroundColor);
        visit ("clickStateBackgroundColor", s.clickStateBackgroundColor);
        visit ("textAlignment", s.textAlignment);
        visit ("isReadOnly", s.isReadOnly);
        visit ("isMultiLine", s.isMultiLine);
        visit ("lineSpacing", s.lineSpacing);
        visit ("showOutline", s.showOutline);
    }

    template <typename Set, typename Visit>
    void forEachMember (Set& s, LabelParameterSet*, Visit&& visit)
    {
        visit ("text", s.text);
        visit ("textColor", s.textColor);
        visit ("hoverStateTextColor", s.hoverStateTextColor);
        visit ("clickStateTextColor", s.clickStateTextColor);
        visit ("font", s.font);
        visit ("fontBodyHeight", s.fontBodyHeight);
        visit ("textAlignment", s.textAlignment);
    }

    template <typename Set, typename Visit>
    void forEachMember (Set& s, SliderParameterSet*, Visit&& visit)
    {
        visit ("fontBodyHeight", s.fontBodyHeight);
        visit ("decimalCount", s.decimalCount);
        visit ("fillbarThickness", s.fillbarThickness);
    }

    template <typename Set, typename Visit>
    void forEachMember (Set& s, KnobParameterSet*, Visit&& visit)
    {
        visit ("fontBodyHeight", s.fontBodyHeight);
        visit ("decimalCount", s.decimalCount);
        visit ("fillbarThickness", s.fillbarThickness);
        visit ("backgroundColor", s.backgroundColor);
        visit ("showKiloUnits", s.showKiloUnits);
        visit ("numberOfDigits", s.numberOfDigits);
        visit ("segmentCount", s.segmentCount);
    }

    template <typename Set, typename Visit>
    void forEachMember (Set& s, PanelParameterSet*, Visit&& visit)
    {
        visit ("color1", s.color1);
        visit ("color2", s.color2);
        visit ("gradientType", s.gradientType);
        visit ("cornerSize", s.cornerSize);
    }

    template <typename Set, typename Visit>
    void forEachMember (Set& s, ValueFieldParameterSet*, Visit&& visit)
    {
        visit ("color1", s.color1);
        visit ("color2", s.color2);
        visit ("gradientDirection", s.gradientDirection);
        visit ("textColor", s.textColor);
        visit ("fontBodyHeight", s.fontBodyHeight);
        visit ("decimalCount", s.decimalCount);
    }

    // The text colour goes under "fontColor" here, not under "textColor" as in the other sets, so
    // a value map made for another set type does not fit this one.
    template <typename Set, typename Visit>
    void forEachMember (Set& s, DropDownMenuParameterSet*, Visit&& visit)
    {
        visit ("fontBodyHeight", s.fontBodyHeight);
        visit ("borderThickness", s.borderThickness);
        visit ("fontColor", s.fontColor);
        visit ("hoverStateHeaderFontColor", s.hoverStateHeaderFontColor);
        visit ("clickStateHeaderFontColor", s.clickStateHeaderFontColor);
        visit ("arrowColor", s.arrowColor);
        visit ("hoverStateArrowColor", s.hoverStateArrowColor);
        visit ("clickStateArrowColor", s.clickStateArrowColor);
        visit ("borderColor", s.borderColor);
        visit ("hoverStateHeaderBorderColor", s.hoverStateHeaderBorderColor);
        visit ("clickStateHeaderBorderColor", s.clickStateHeaderBorderColor);
        visit ("backgroundColor", s.backgroundColor);
        visit ("selectionBackgroundColor", s.selectionBackgroundColor);
    }

    // Visits nothing, so encoding gives an empty list and decoding never touches the map.
    template <typename Set, typename Visit>
    void forEachMember (Set&, EmptyParameterSet*, Visit&&)
    {
    }

    // The writer's order: the member order, except for TextField.
    template <typename Set, typename Visit>
    void forEachWrittenMember (const Set& s, Visit&& visit)
    {
        // Set is deduced without const, so the tag is a plain pointer as the overloads above
        // expect, while s itself stays const and is only read.
        forEachMember (s, static_cast<Set*> (nullptr), visit);
    }

    // More specialised than the template above, so overload resolution prefers it for a
    // TextFieldParameterSet. It writes the four colours last; a member added only here would be
    // written but never read back.
    template <typename Visit>
    void forEachWrittenMember (const TextFieldParameterSet& s, Visit&& visit)
    {
        visit ("hintText", s.hintText);
        visit ("text", s.text);
        visit ("font", s.font);
        visit ("fontBodyHeight", s.fontBodyHeight);
        visit ("textAlignment", s.textAlignment);
        visit ("isReadOnly", s.isReadOnly);
        visit ("isMultiLine", s.isMultiLine);
        visit ("lineSpacing", s.lineSpacing);
        visit ("showOutline", s.showOutline);
        visit ("textColor", s.textColor);
        visit ("backgroundColor", s.backgroundColor);
        visit ("hoverStateBackgroundColor", s.hoverStateBackgroundColor);
        visit ("clickStateBackgroundColor", s.clickStateBackgroundColor);
    }

    // The toText and fromText overloads form pairs by member type, and a member of a new type
    // needs one of each. Since fromText takes a non-const reference, its overload must match the
    // member's type exactly.
    std::string toText (const std::string& value)
    {
        return value;
    }
    // Writes six digits after the point: 0.5 becomes "0.500000", and finer digits are rounded
    // away, so a value may come back slightly changed.
    std::string toText (float value)
    {
        return std::to_string (value);
    }
    std::string toText (std::size_t value)
    {
        return std::to_string (value);
    }
    std::string toText (int value)
    {
        return std::to_string (value);
    }
    std::string toText (bool value)
    {
        return value ? "1" : "0";
    }
    // Leading zeros are dropped: a colour with the value 0x00102030 is written as "102030" and
    // reads back with alpha 0.
    std::string toText (const juce::Colour& value)
    {
        return value.toString().toStdString();
    }
    // Only the typeface survives, as its registry name. The height is not written here; sets with
    // a font carry it separately in fontBodyHeight.
    std::string toText (const juce::Font& value)
    {
        return fontNameForTypeface (value);
    }
    std::string toText (const TextAlignment& value)
    {
        return nameForJustification (value.justification);
    }

    void fromText (const std::string& text, std::string& value)
    {
        value = text;
    }
    // Like the other standard conversions here, std::stof stops at the first character that does
    // not fit, so "12.5x" gives 12.5; it throws only when no number can be read or the number is
    // out of range.
    void fromText (const std::string& text, float& value)
    {
        value = std::stof (text);
    }
    void fromText (const std::string& text, std::size_t& value)
    {
        value = std::stoul (text, nullptr, 10);
    }
    void fromText (const std::string& text, int& value)
    {
        value = static_cast<int> (std::stoul (text, nullptr, 10));
    }
    // Accepts numbers only: "0" is false, "1" and "2" are true, and the word "true" throws
    // std::invalid_argument.
    void fromText (const std::string& text, bool& value)
    {
        value = std::stoi (text, nullptr, 10) != 0;
    }
    void fromText (const std::string& text, juce::Colour& value)
    {
        value = juce::Colour::fromString (juce::String::fromUTF8 (text.data(), static_cast<int> (text.size())));
    }
    // The font arrives at the framework's default height, so whoever uses the set must apply
    // fontBodyHeight as well.
    void fromText (const std::string& text, juce::Font& value)
    {
        value = typefaceForFontName (text);
    }
    void fromText (const std::string& text, TextAlignment& value)
    {
        value = textAlignmentForName (text);
    }

    // Carries a list of types at compile time and holds no data; dispatch peels off one type per
    // call.
    template <typename... Sets>
    struct SetTypes
    {
    };

    // Both directions test the types in this order and take the first match.
    using AllSets = SetTypes<TextButtonParameterSet,
                             TextToggleParameterSet,
                             TextFieldParameterSet,
                             LabelParameterSet,
                             SliderParameterSet,
                             KnobParameterSet,
                             PanelParameterSet,
                             ValueFieldParameterSet,
                             DropDownMenuParameterSet,
                             EmptyParameterSet>;

    [[noreturn]] void throwUnknownType()
    {
        throw std::runtime_error ("unknown type");
    }

    // Ends the recursion when no type matched. The explicit return type is needed because the body
    // returns nothing: plain auto would deduce void and clash with the type that action returns in
    // the overload below.
    template <typename Action>
    auto dispatch (const std::type_info&, SetTypes<>, Action&&)
        -> decltype (std::declval<Action>() (static_cast<EmptyParameterSet*> (nullptr)))
    {
        throwUnknownType();
    }

    // Compares type with First and otherwise recurses on the rest. Each branch is compiled for its
    // own set type, so action must return the same type for all of them. The tag handed to action
    // is null and must never be dereferenced.
    template <typename First, typename... Rest, typename Action>
    auto dispatch (const std::type_info& type, SetTypes<First, Rest...>, Action&& action)
    {
        // This is an exact type comparison, so a class derived from a set does not match that set.
        if (type == typeid (First))
            return action (static_cast<First*> (nullptr));
        return dispatch (type, SetTypes<Rest...> {}, action);
    }
} // namespace

std::vector<std::pair<std::string, std::string>> encodeParameterSet (const boost::any& set)
{
    if (set.empty())
        throwUnknownType();

    // The lambda is instantiated once per set type and gets the type back from the tag. The cast
    // to a const reference reads the set in place and cannot fail, since dispatch has just matched
    // the type.
    return dispatch (set.type(), AllSets {}, [&set] (auto* tag) {
        using Set = std::remove_pointer_t<decltype (tag)>;
        std::vector<std::pair<std::string, std::string>> pairs;
        forEachWrittenMember (boost::any_cast<const Set&> (set), [&pairs] (const char* key, const auto& member) {
            pairs.emplace_back (key, toText (member));
        });
        return pairs;
    });
}

boost::any decodeParameterSet (const std::unordered_map<std::string, std::string>& values,
                               const std::type_info& setType)
{
    return dispatch (setType, AllSets {}, [&values] (auto* tag) {
        using Set = std::remove_pointer_t<decltype (tag)>;
        Set set;
        // An exception from a missing key or a bad text leaves through here and discards the
        // half-filled set, so the caller gets a complete set or none.
        forEachMember (set, tag, [&values] (const char* key, auto& member) { fromText (values.at (key), member); });
        return boost::any (std::move (set));
    });
}
} // namespace fenvox::fenUI
