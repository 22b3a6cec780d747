/*
 * Turns the parameter specs into the framework parameters the tree is built from. The product's
 * version text is first parsed into one number, which every parameter id then carries as its hint.
 * The specs are then visited in order, and each one's kind decides which parameter class is made.
 * A version text that does not parse throws before any parameter exists.
 */
#include "plugin/core/parameters/ParameterLayout.h"

#include "plugin/core/parameters/FiniteChoiceParameter.h"
#include "plugin/core/parameters/FiniteFloatParameter.h"

#include <ProductVersion.h>

#include <stdexcept>
#include <vector>

namespace fenvox::reverb
{
namespace
{
    int toInt (const std::string& token)
    {
        // The wording of the library's own exceptions differs between implementations, so each is
        // thrown again with the same type and a fixed text.
        try
        {
            return std::stoi (token);
        }
        catch (const std::invalid_argument&)
        {
            throw std::invalid_argument ("invalid stoi argument");
        }
        catch (const std::out_of_range&)
        {
            throw std::out_of_range ("stoi argument out of range");
        }
    }

    juce::String toJuce (std::string_view text)
    {
        // A string_view need not end in a null character, so the length is passed along.
        return juce::String::fromUTF8 (text.data(), static_cast<int> (text.size()));
    }
} // namespace

int getParameterVersionHint()
{
    return getParameterVersionHint (productVersion);
}

int getParameterVersionHint (const std::string& versionText)
{
    std::vector<int> numbers;
    std::string::size_type start = 0;
    for (;;)
    {
        const auto dot = versionText.find ('.', start);
        // For the last token dot is npos, and the huge count that results is cut by substr to the
        // rest of the text. An empty token, as in "1..0", makes toInt throw.
        numbers.push_back (toInt (versionText.substr (start, dot - start)));
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    // The count is checked after all tokens are converted, so a bad token is reported ahead of a
    // wrong count.
    if (numbers.size() != 3)
        throw std::runtime_error ("Cannot extract a proper version number");
    // "2.14.5" gives 200000 + 14000 + 5 = 214005.
    return numbers[0] * 100000 + numbers[1] * 1000 + numbers[2];
}

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout (const core::IParameterSpecSet& specs)
{
    const int versionHint = getParameterVersionHint();
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    specs.forEach ([&] (const core::ParameterSpec& spec) {
        const juce::ParameterID parameterId { toJuce (spec.id), versionHint };
        const auto name = toJuce (spec.name);
        const auto label = toJuce (spec.unit);

        switch (spec.kind)
        {
            case core::ParameterKind::Float:
            {
                // The cast is unchecked: kind must name the spec's real type, here and in the
                // cases below.
                const auto& f = static_cast<const core::ParameterSpecFloat&> (spec);
                layout.add (std::make_unique<FiniteFloatParameter> (
                    parameterId, name, juce::NormalisableRange<float> (f.min, f.max, 0.01f, f.skew, false),
                    f.defaultValue, juce::AudioParameterFloatAttributes().withLabel (label)));
                break;
            }
            case core::ParameterKind::Choice:
            {
                const auto& c = static_cast<const core::ParameterSpecChoice&> (spec);
                juce::StringArray choices;
                for (const auto& choice : c.choices)
                    choices.add (juce::String::fromUTF8 (choice.data(), static_cast<int> (choice.size())));
                // The default is a zero-based position in choices, so the list must be longer than
                // that index.
                layout.add (std::make_unique<FiniteChoiceParameter> (
                    parameterId, name, choices, static_cast<int> (c.defaultIndex),
                    juce::AudioParameterChoiceAttributes().withLabel (label)));
                break;
            }
            case core::ParameterKind::Bool:
            {
                const auto& b = static_cast<const core::ParameterSpecBool&> (spec);
                layout.add (std::make_unique<juce::AudioParameterBool> (
                    parameterId, name, b.defaultValue, juce::AudioParameterBoolAttributes().withLabel (label)));
                break;
            }
        }
    });
    return layout;
}
} // namespace fenvox::reverb
