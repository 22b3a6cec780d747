#include "editor/Editor.h"
#include "plugin/composition/PluginEntry.h"
#include "plugin/processor/Processor.h"
#include "tests/plugin/core/ServiceTestSupport.h"
#include "tests/plugin/processor/ProcessorTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

// A host may destroy the instance before it closes the instance's editor.
namespace
{
using namespace fenvox::reverb;
using namespace nello::test;

class EditorTeardown : public MessageThreadTest
{
protected:
    DataFolderEnvironment data;
};

TEST_F (EditorTeardown, AnEditorOutlivingItsProcessorTouchesNothingOfIt)
{
    data.writeComplete();
    std::unique_ptr<Processor> processor (dynamic_cast<Processor*> (createPluginFilter()));
    ASSERT_NE (processor, nullptr);
    processor->prepareToPlay (48000.0, 512);
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor->createEditorIfNeeded());
    ASSERT_NE (dynamic_cast<Editor*> (editor.get()), nullptr);
    // The level timer reads the processor's analyzer every 33 ms while the editor is open.
    pumpUntil ([] { return false; }, 100);

    processor.reset();
    // The address sanitizer build reports any read of the freed processor: the timers keep firing,
    // and the editor is resized and destroyed afterwards.
    pumpUntil ([] { return false; }, 150);
    editor->setSize (960, 684);
    editor.reset();
    pumpUntil ([] { return false; }, 50);
}
} // namespace
