#include "plugin/composition/PluginEntry.h"

#include "plugin/composition/Factory.h"
#include "plugin/processor/Processor.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new fenvox::reverb::Processor (std::make_unique<fenvox::reverb::Factory>());
}
