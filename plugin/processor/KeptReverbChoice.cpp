/*
 * Carries a restored parameter value past the tree's clamping: restore compares it with the range
 * and remembers it, parameterChanged forgets it, and writeInto puts it into a state to be saved.
 */
#include "plugin/processor/KeptReverbChoice.h"

#include "plugin/processor/StateBlob.h"

#include <utility>

namespace fenvox::reverb
{
namespace
{
    const juce::Identifier idProperty ("id");
    const juce::Identifier valueProperty ("value");
} // namespace

KeptReverbChoice::KeptReverbChoice (juce::AudioProcessorValueTreeState& tree_, juce::String parameterId)
    : tree (tree_), id (std::move (parameterId))
{
    tree.addParameterListener (id, this);
}

KeptReverbChoice::~KeptReverbChoice()
{
    tree.removeParameterListener (id, this);
}

void KeptReverbChoice::restore (const juce::ValueTree& restored, const std::function<void()>& replaceState)
{
    float value = 0.0f;
    const bool given =
        stateBlob::readFiniteValue (restored.getChildWithProperty (idProperty, id).getProperty (valueProperty), value);
    const auto* parameter = tree.getParameter (id);
    // The half step absorbs rounding: with a last choice of 3, a restored 3.2 still fits and 4 is
    // beyond.
    const bool beyond = given && parameter != nullptr && value > parameter->getNormalisableRange().end + 0.5f;

    restoring = true;
    replaceState();
    restoring = false;

    // The value is stored before the flag, so a writeInto that sees kept turn true reads this
    // value. A restore without a usable value clears an earlier kept choice.
    keptValue = value;
    kept = beyond;
}

void KeptReverbChoice::writeInto (juce::ValueTree& state) const
{
    if (! kept.load())
        return;
    auto child = state.getChildWithProperty (idProperty, id);
    if (child.isValid())
        child.setProperty (valueProperty, keptValue.load(), nullptr);
}

void KeptReverbChoice::parameterChanged (const juce::String&, float)
{
    if (! restoring.load())
        kept = false;
}
} // namespace fenvox::reverb
