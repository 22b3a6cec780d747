/*
 * Joins the processor, the factory and the editor for JUCE: the entry function makes a processor
 * that owns its own Factory and receives the function that later builds its editor.
 */
#include "plugin/composition/PluginEntry.h"

#include "editor/Editor.h"
#include "plugin/composition/Factory.h"
#include "plugin/processor/Processor.h"

namespace fenvox::reverb
{
juce::AudioProcessorEditor* createEditorFor (Processor& processor)
{
    return new Editor (processor, processor.getPropertySet(), processor.getBundleInfo(), processor.getSupportedValue());
}
} // namespace fenvox::reverb

// Defined outside the namespace because JUCE declares and calls it as a global function.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new fenvox::reverb::Processor (std::make_unique<fenvox::reverb::Factory>(), fenvox::reverb::createEditorFor);
}
