#include "editor/Editor.h"
#include "plugin/composition/PluginEntry.h"
#include "plugin/core/services/NativeFiles.h"
#include "plugin/core/services/PreferenceHandler.h"
#include "plugin/core/services/PreferenceSynchronizer.h"
#include "plugin/processor/Processor.h"
#include "tests/editor/PointerShield.h"
#include "tests/plugin/core/ServiceTestSupport.h"
#include "tests/plugin/processor/ProcessorTestSupport.h"
#include "tools/offline-host/PrivateDisplay.h"
#include "ui/widgets/TrianglePad.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The editor in a real window on the X server, as a host shows it: opened and closed while audio
// runs and the host automates, driven by the host's parameter changes and by the mouse.
namespace
{
using namespace fenvox::reverb;
using namespace nello::test;

/** The windows need a display: the offline host's, which starts a private Xvfb when DISPLAY is
    empty and creates the window manager's atoms a bare X server lacks. */
class PrivateDisplay final : public ::testing::Environment
{
public:
    void SetUp() override
    {
        try
        {
            fenvox::offlinehost::ensureDisplay();
        }
        catch (const std::exception& e)
        {
            failure = e.what();
        }
    }

    static inline std::string failure;
};
const auto* const privateDisplay = ::testing::AddGlobalTestEnvironment (new PrivateDisplay);

/** What a host hears from the processor: parameter changes and gestures, from any thread. */
class HostListener final : public juce::AudioProcessorListener
{
public:
    struct Event
    {
        char kind; // 'b'egin, 'c'hange, 'e'nd
        int index;
    };

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override { add ('c', index); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { add ('b', index); }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { add ('e', index); }

    std::vector<Event> take()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return std::exchange (events, {});
    }

private:
    void add (char kind, int index)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        events.push_back ({ kind, index });
    }

    std::mutex mutex;
    std::vector<Event> events;
};

/** The host's window around the editor, which it does not own. */
class HostWindow final : public juce::DocumentWindow
{
public:
    explicit HostWindow (juce::AudioProcessorEditor& editor)
        : juce::DocumentWindow ("Ostrane NELLO", juce::Colours::black, 0, true)
    {
        setUsingNativeTitleBar (false);
        setTitleBarHeight (0);
        setContentNonOwned (&editor, true);
        setTopLeftPosition (40, 40);
        setVisible (true);
    }
    ~HostWindow() override { clearContentComponent(); }
};

/** Calls a step on a thread of its own, again and again with a short pause, until destroyed. */
class RepeatingThread
{
public:
    explicit RepeatingThread (std::function<void (int)> step)
        : thread ([this, step = std::move (step)] {
              for (int n = 0; ! stop.load(); ++n)
              {
                  step (n);
                  steps.fetch_add (1);
                  std::this_thread::sleep_for (std::chrono::milliseconds (1));
              }
          })
    {
    }
    ~RepeatingThread()
    {
        stop.store (true);
        thread.join();
    }
    std::atomic<int> steps { 0 };

private:
    std::atomic<bool> stop { false };
    std::thread thread;
};

/** The host's audio callback: one block of a sine after another. */
std::function<void (int)> playBlocks (juce::AudioProcessor& processor)
{
    auto buffer = std::make_shared<juce::AudioBuffer<float>> (2, 512);
    auto midi = std::make_shared<juce::MidiBuffer>();
    return [&processor, buffer, midi] (int block) {
        for (int i = 0; i < buffer->getNumSamples(); ++i)
        {
            const auto s = 0.3f * std::sin (0.03f * static_cast<float> (block * 512 + i));
            buffer->setSample (0, i, s);
            buffer->setSample (1, i, s);
        }
        processor.processBlock (*buffer, *midi);
    };
}

/** A host's automation: every parameter in turn, each change inside a gesture. */
std::function<void (int)> automate (juce::AudioProcessor& processor)
{
    return [&processor] (int step) {
        const auto& parameters = processor.getParameters();
        auto* parameter = parameters[step % parameters.size()];
        // A new reverb choice rebuilds the engine; every fifth turn is enough.
        const auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter);
        if (withId != nullptr && withId->getParameterID() == "reverb" && (step / parameters.size()) % 5 != 0)
            return;
        parameter->beginChangeGesture();
        parameter->setValueNotifyingHost (static_cast<float> ((step * 37) % 101) / 100.0f);
        parameter->endChangeGesture();
    };
}

class EditorWindowTest : public MessageThreadTest
{
protected:
    void SetUp() override
    {
        ASSERT_EQ (PrivateDisplay::failure, "") << "these tests open real windows and need an X server";
        ASSERT_NE (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay(), nullptr);
        data.writeComplete();
        processor.reset (dynamic_cast<Processor*> (createPluginFilter()));
        ASSERT_NE (processor, nullptr);
        processor->prepareToPlay (48000.0, 512);
        ASSERT_TRUE (processor->getSupportedValue().get());
    }

    void TearDown() override
    {
        window.reset();
        editor.reset();
        processor.reset();
    }

    void openWindow()
    {
        editor.reset (dynamic_cast<Editor*> (processor->createEditorIfNeeded()));
        ASSERT_NE (editor, nullptr);
        window = std::make_unique<HostWindow> (*editor);
        ASSERT_TRUE (pumpUntil ([this] { return editor->isShowing() && editor->getPeer() != nullptr; }))
            << "the window appears";
    }

    void closeWindow()
    {
        window.reset();
        editor.reset();
    }

    /** Runs what the message queue holds now (window events, repaints, timers due), as the message
        loop does between two input events; waits for nothing. */
    static void runPendingMessages()
    {
        for (int i = 0; i < 10000 && juce::dispatchNextMessageOnSystemQueue (true); ++i)
        {
        }
    }

    /** Keeps the message loop running for a while. */
    static void pumpFor (int milliseconds)
    {
        pumpUntil ([] { return false; }, milliseconds);
    }

    juce::RangedAudioParameter& parameter (const char* id) { return *processor->getParameterTree().getParameter (id); }

    template <typename Widget>
    Widget& widget (const char* name)
    {
        auto* found = editor->getMainComponent().findChildWithID (name);
        auto* typed = dynamic_cast<Widget*> (found);
        EXPECT_NE (typed, nullptr) << name;
        return *typed;
    }

    /** The text the value field's text box shows. */
    juce::String fieldText (const char* name)
    {
        for (auto* child : widget<juce::Slider> (name).getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return label->getText();
        ADD_FAILURE() << name << " has no text box";
        return {};
    }

    DataFolderEnvironment data;
    std::unique_ptr<Processor> processor;
    std::unique_ptr<Editor> editor;
    std::unique_ptr<HostWindow> window;
};

TEST_F (EditorWindowTest, OpensAndClosesFiftyTimesWhileAudioRunsAndTheHostAutomates)
{
    const auto windowsBefore = juce::Desktop::getInstance().getNumComponents();
    // The smallest UI size: the whole page is built and painted as at any size, in a quarter of
    // the pixels, which keeps fifty cycles short under the sanitizers.
    processor->getPropertySet().getScaleFactor().set (0.5f);
    {
        RepeatingThread audio (playBlocks (*processor));
        RepeatingThread automation (automate (*processor));
        for (int cycle = 0; cycle < 50; ++cycle)
        {
            SCOPED_TRACE (cycle);
            openWindow();
            ASSERT_EQ (processor->getActiveEditor(), editor.get());
            ASSERT_EQ (editor->getWidth(), 320);
            pumpFor (40); // long enough for the hand-over and the level timer to fire
            closeWindow();
            ASSERT_EQ (processor->getActiveEditor(), nullptr);
            ASSERT_EQ (juce::Desktop::getInstance().getNumComponents(), windowsBefore);
        }

        // With the editor gone, automation and audio go on: a listener the editor left behind would
        // now be called on freed memory (the address sanitizer build reports it).
        const auto changes = automation.steps.load();
        const auto blocks = audio.steps.load();
        ASSERT_TRUE (pumpUntil ([&] { return automation.steps.load() > changes + 100; }, 10000));
        ASSERT_TRUE (pumpUntil ([&] { return audio.steps.load() > blocks + 20; }, 10000));
        EXPECT_GT (blocks, 50);
    }

    // The values the editor listened to besides the parameters: the supported value, through an
    // unsupported and then a supported prepare, and the stored scale.
    processor->prepareToPlay (22050.0, 512);
    EXPECT_FALSE (processor->getSupportedValue().get());
    processor->prepareToPlay (48000.0, 512);
    EXPECT_TRUE (processor->getSupportedValue().get());
    auto& storedScale = processor->getPropertySet().getScaleFactor();
    storedScale.set (1.5f);
    storedScale.set (1.0f);
    pumpFor (50);
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), windowsBefore);
}

TEST_F (EditorWindowTest, AParameterTheHostChangesMovesThePadAndTheValueFields)
{
    openWindow();
    auto& pad = widget<fenvox::fenUI::TrianglePad> ("trianglePad");
    ASSERT_FALSE (pad.getBounds().isEmpty());

    const auto dryWetBefore = fieldText ("dryWetValueField");
    const auto earlyLateBefore = fieldText ("earlyLateValueField");

    // Where the cursor belongs for dry/wet 25 % and early/late 75 %: x 0.5, y -0.5.
    fenvox::fenUI::TrianglePad reference (true);
    reference.setBounds (pad.getBounds());
    reference.setCursorPosition ({ 0.5f, -0.5f });
    const auto expected = reference.getCursorPosition();
    ASSERT_GT (expected.getDistanceFrom (pad.getCursorPosition()), 5.0f) << "the cursor starts elsewhere";

    std::thread host ([this] {
        for (const auto& [id, value] : { std::pair { "dry_wet", 25.0f }, std::pair { "early_late", 75.0f } })
        {
            auto& p = parameter (id);
            p.beginChangeGesture();
            p.setValueNotifyingHost (p.convertTo0to1 (value));
            p.endChangeGesture();
        }
    });
    host.join();

    EXPECT_TRUE (pumpUntil ([&] { return pad.getCursorPosition().getDistanceFrom (expected) < 0.01f; }))
        << "cursor at " << pad.getCursorPosition().toString() << ", expected " << expected.toString();
    EXPECT_TRUE (pumpUntil ([&] {
        return fieldText ("dryWetValueField").getFloatValue() == 25.0f
               && fieldText ("earlyLateValueField").getFloatValue() == 75.0f;
    })) << fieldText ("dryWetValueField")
        << ", " << fieldText ("earlyLateValueField");
    EXPECT_NE (fieldText ("dryWetValueField"), dryWetBefore);
    EXPECT_NE (fieldText ("earlyLateValueField"), earlyLateBefore);
}

TEST_F (EditorWindowTest, ADragOnThePadChangesWhatTheHostSeesInsideGestures)
{
    openWindow();
    auto& pad = widget<fenvox::fenUI::TrianglePad> ("trianglePad");
    auto* peer = editor->getPeer();
    ASSERT_NE (peer, nullptr);
    // The mouse is the test's alone: the display's pointer, which other programs may move over the
    // window, would end the drag with a button-up of its own.
    ASSERT_TRUE (keepThePointerOut (peer->getNativeHandle())) << "the X server has no shape extension";
    runPendingMessages();

    HostListener host;
    processor->addListener (&host);

    // From the lower left of the triangle to a point right of its middle, never over its edges.
    const auto triangle = pad.getTrianglePath().getBounds();
    const auto padPoint = [&] (float fx, float fy) {
        const auto onPad = triangle.getRelativePoint (fx, fy);
        return peer->globalToLocal (pad.localPointToGlobal (onPad));
    };
    const juce::Point<float> path[] = { padPoint (0.35f, 0.85f), padPoint (0.45f, 0.75f), padPoint (0.55f, 0.65f),
                                        padPoint (0.6f, 0.6f) };
    const auto send = [&] (juce::Point<float> at, juce::ModifierKeys mods) {
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, mods,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                juce::Time::currentTimeMillis());
        runPendingMessages();
    };
    const auto button = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    send (path[0], {});
    for (const auto& at : path)
        send (at, button);
    send (path[std::size (path) - 1], {});
    processor->removeListener (&host);

    // The cursor went where the mouse took it, and the parameters with it.
    const auto normalised = pad.getCursor().getNormalisedPoint();
    EXPECT_NEAR (normalised.y, 0.2f, 0.05f);
    EXPECT_NEAR (parameter ("dry_wet").convertFrom0to1 (parameter ("dry_wet").getValue()),
                 (normalised.y + 1.0f) * 50.0f, 0.011f);
    EXPECT_NEAR (parameter ("early_late").convertFrom0to1 (parameter ("early_late").getValue()),
                 (normalised.x + 1.0f) * 50.0f, 0.011f);

    // Each of the two parameters: one gesture around all of its changes.
    const auto events = host.take();
    for (const char* id : { "dry_wet", "early_late" })
    {
        SCOPED_TRACE (id);
        const auto index = parameter (id).getParameterIndex();
        std::string sequence;
        for (const auto& event : events)
            if (event.index == index && (sequence.empty() || sequence.back() != event.kind))
                sequence += event.kind;
        EXPECT_EQ (sequence, "bce") << "b: gesture begun, c: changes, e: gesture ended";
    }
}
/** The stamp of the module's preferences file: a write replaces it, so the file number changes. */
FileStamp preferencesStamp()
{
    const auto stamp = stampOf (PreferenceHandler::getInstance().getPath());
    EXPECT_TRUE (stamp.has_value());
    return stamp.value_or (FileStamp {});
}

void writeStoredScale (const juce::String& scale)
{
    const juce::File file (PreferenceHandler::getInstance().getPath());
    file.getParentDirectory().createDirectory();
    file.replaceWithText (
        "<Preferences><selectedEQTab Value=\"2\"/><isEqPanelVisible Value=\"1\"/><scaleFactor Value=\"" + scale
        + "\"/></Preferences>");
}

// What a host hands over without asking: a VST3 host's onSize sets the editor's bounds as they are,
// whatever the editor's limits, and its setContentScaleFactor reaches setScaleFactor unchecked.
// Neither is the user's choice of size: the window goes back, the stored scale and the file stay.
TEST_F (EditorWindowTest, HostSizesAndScaleFactorsThatAreNoChoiceStoreNothing)
{
    processor->getPropertySet().getScaleFactor().set (1.5f);
    openWindow();
    const auto opened = editor->getLocalBounds();
    ASSERT_EQ (opened, juce::Rectangle<int> (960, 684));
    auto& stored = processor->getPropertySet().getScaleFactor();
    const auto before = preferencesStamp();

    for (auto [width, height] : { std::pair { 0, 0 }, std::pair { 1, 1 }, std::pair { -640, -456 },
                                  std::pair { 10, 912 }, std::pair { 5000, 4000 } })
    {
        SCOPED_TRACE (testing::Message() << "onSize " << width << "x" << height);
        editor->setSize (width, height);
        EXPECT_EQ (editor->getLocalBounds(), opened);
        EXPECT_EQ (stored.get(), 1.5f);
    }

    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    for (const auto factors :
         { std::vector { 0.0f }, std::vector { nan }, std::vector { inf }, std::vector { -inf }, std::vector { 1e30f },
           std::vector { -1.0f }, std::vector { 0.001f, 1.0f }, std::vector { 2.0f, 1.0f } })
    {
        SCOPED_TRACE (testing::Message() << "setContentScaleFactor " << factors.front());
        for (auto factor : factors)
            editor->setScaleFactor (factor);
        EXPECT_TRUE (editor->getTransform().isIdentity());
        EXPECT_EQ (editor->getLocalBounds(), opened);
        EXPECT_EQ (stored.get(), 1.5f);
    }
    // A display's scaling is applied, and is not the user's UI size either.
    editor->setScaleFactor (2.0f);
    EXPECT_EQ (editor->getTransform(), juce::AffineTransform::scale (2.0f));
    EXPECT_EQ (editor->getLocalBounds(), opened);
    editor->setScaleFactor (1.0f);

    pumpFor (core::PreferenceSynchronizer::writeDelayMs + 100);
    closeWindow();
    const auto after = preferencesStamp();
    EXPECT_EQ (after.inode, before.inode) << "the file was not written";
    EXPECT_EQ (after.nanoseconds, before.nanoseconds);
}

// Preferences are outside input: whatever scale the file holds, the editor opens within its sizes
// and the resize corner within its own (the sanitizer build reports a conversion out of range).
TEST_F (EditorWindowTest, AHostileStoredScaleOpensTheEditorWithinItsSizes)
{
    struct Case
    {
        const char* name;
        juce::String text;
        int width;
    };
    const Case cases[] = {
        { "2.2e8", "2.2e8", 1280 },   { "1e30", "1e30", 1280 },
        { "3.4e38", "3.4e38", 1280 }, { "sixty thousand nines", juce::String::repeatedString ("9", 60000), 1280 },
        { "NaN", "nan", 320 },        { "negative", "-1", 320 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        writeStoredScale (c.text);
        openWindow();
        EXPECT_EQ (editor->getWidth(), c.width);
        const auto cornerSize = c.width / 64; // 10 px at 640 wide
        int corners = 0;
        for (auto* child : editor->getChildren())
            if (auto* corner = dynamic_cast<ScaledResizableCorner*> (child))
            {
                ++corners;
                EXPECT_EQ (corner->getBounds(),
                           editor->getLocalBounds().removeFromBottom (cornerSize).removeFromRight (cornerSize));
            }
        EXPECT_EQ (corners, 1);
        closeWindow();
    }
}
} // namespace
