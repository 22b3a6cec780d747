/*
 * Checks the two presenters that tie a triangular pad to the early_late and dry_wet parameters, in
 * both directions. Parameter changes travel from the tree through the presenters to the recorded
 * cursor; drags travel from the pad to the parameters and are read back through a host listener. x
 * stands for early_late and y for dry_wet, each mapped from 0 ... 100 to -1 ... 1. The presenters
 * have to be bound before a drag or a host change is played, and cleared before they are bound
 * again. The last test drives one presenter from a second thread and lets the message thread
 * deliver the result.
 */
#include "editor/presenters/TrianglePadPresenter.h"
#include "editor/views/MessageThreadHandOver.h"
#include "plugin/core/parameters/FloatParameter.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/plugin/core/ParameterTestSupport.h"
#include "tests/plugin/core/ServiceTestSupport.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
using namespace fenvox::reverb;
using Position = std::pair<float, float>;

void expectCursor (const std::vector<Position>& actual, const std::vector<Position>& expected)
{
    // The assertion leaves this helper when the sizes differ, which keeps the loop from reading
    // past the end of the shorter list. The calling test goes on.
    ASSERT_EQ (actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
    {
        EXPECT_NEAR (actual[i].first, expected[i].first, 1e-6f) << i;
        EXPECT_NEAR (actual[i].second, expected[i].second, 1e-6f) << i;
    }
}

/** What a host sees of the parameters: gestures and changes, in order. */
struct HostLog final : juce::AudioProcessorListener
{
    // Records only while it lives, so a test makes it after its setup to keep those changes out of
    // the log. The processor has to outlive it.
    explicit HostLog (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~HostLog() override { processor.removeListener (this); }

    std::string idOf (int index) const
    {
        return dynamic_cast<juce::RangedAudioParameter*> (processor.getParameters()[index])
            ->getParameterID()
            .toStdString();
    }
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float normalised) override
    {
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (processor.getParameters()[index]);
        // The host gets normalised values; they are converted back to the parameter's own range so
        // that the entries read in the units of the tests.
        entries.push_back (idOf (index) + " " + juce::String (p->convertFrom0to1 (normalised)).toStdString());
    }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        entries.push_back ("begin " + idOf (index));
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        entries.push_back ("end " + idOf (index));
    }

    juce::AudioProcessor& processor;
    std::vector<std::string> entries;
};

class TrianglePadPresenterTest : public nello::test::ParameterTreeTest
{
protected:
    /** Both presenters on one pad, made in the main page's order. */
    void bind()
    {
        // The early/late presenter comes first, and the order shows: its gesture begins and ends
        // before the other one's in the host log. Each presenter gets its own adapter to the same
        // pad, and its own parameter first.
        presenters.push_back (std::make_unique<core::TrianglePadEarlyLatePresenter> (
            pad.makeAdapter(), parameterView ("early_late"), parameterView ("dry_wet")));
        presenters.push_back (std::make_unique<core::TrianglePadDryWetPresenter> (
            pad.makeAdapter(), parameterView ("dry_wet"), parameterView ("early_late")));
    }

    std::unique_ptr<core::IFloatParameter> parameterView (const char* id)
    {
        return std::make_unique<FloatParameter> (tree, id);
    }

    float plain (const char* id) { return parameter (id).convertFrom0to1 (parameter (id).getValue()); }

    nello::test::FakePadWidget pad;
    std::vector<std::unique_ptr<core::IPresenter>> presenters;
};

TEST_F (TrianglePadPresenterTest, BothPresentersPlaceTheCursorFromBothParameters)
{
    struct Case
    {
        float dryWet, earlyLate;
        Position cursor;
    };
    // A value v maps to v / 50 - 1, so early_late 75 gives x = 0.5 and dry_wet 25 gives y = -0.5.
    for (auto c : { Case { 100.0f, 0.0f, { -1.0f, 1.0f } }, Case { 50.0f, 50.0f, { 0.0f, 0.0f } },
                    Case { 25.0f, 75.0f, { 0.5f, -0.5f } } })
    {
        setPlain ("dry_wet", c.dryWet);
        setPlain ("early_late", c.earlyLate);
        pad.cursor.clear();
        bind();
        SCOPED_TRACE (testing::Message() << c.dryWet << " / " << c.earlyLate);
        // Two equal entries, because each presenter places the cursor once when it is made, and
        // each reads both parameters for it.
        expectCursor (pad.cursor, { c.cursor, c.cursor });
        presenters.clear();
    }
}

TEST_F (TrianglePadPresenterTest, HostChangesMoveTheCursorOnlyOutsideADrag)
{
    setPlain ("dry_wet", 50.0f);
    setPlain ("early_late", 50.0f);
    bind();
    pad.cursor.clear();

    setPlain ("dry_wet", 100.0f);
    setPlain ("early_late", 0.0f);
    // One placement for each change: the first still has early_late at 50 and so x = 0, the second
    // has both new values.
    expectCursor (pad.cursor, { { 0.0f, 1.0f }, { -1.0f, 1.0f } });

    pad.cursor.clear();
    pad.startDrag();
    setPlain ("dry_wet", 10.0f);
    setPlain ("early_late", 90.0f);
    EXPECT_TRUE (pad.cursor.empty());
    pad.endDrag();

    setPlain ("dry_wet", 0.0f);
    // The changes made during the drag were not lost, only not shown. The next change outside it
    // reads early_late as 90, which gives x = 90 / 50 - 1 = 0.8. The single entry also shows that
    // ending the drag places nothing itself.
    expectCursor (pad.cursor, { { 0.8f, -1.0f } });
}

TEST_F (TrianglePadPresenterTest, ADragSetsEachParameterInsideItsOwnGesture)
{
    struct Case
    {
        Position to;
        float earlyLate, dryWet;
    };
    // Positions beyond the pad are written as they are; the parameters hold them to 0 ... 100.
    for (auto c : { Case { { 0.5f, -0.5f }, 75.0f, 25.0f }, Case { { -1.0f, 1.0f }, 0.0f, 100.0f },
                    Case { { 1.4f, -1.6f }, 100.0f, 0.0f } })
    {
        // Both parameters start in the middle, so that every case changes both of them and each
        // change appears in the log.
        setPlain ("dry_wet", 50.0f);
        setPlain ("early_late", 50.0f);
        bind();
        pad.cursor.clear();
        HostLog host (processor);

        pad.startDrag();
        // A position p is written as (p + 1) x 50: 1.4 would give 120 and is held to 100, -1.6
        // would give -30 and is held to 0.
        pad.dragTo (c.to.first, c.to.second);
        pad.endDrag();

        // Formatted with the same juce::String conversion as HostLog uses, so the texts match
        // however it writes a whole number.
        const auto el = juce::String (c.earlyLate).toStdString(), dw = juce::String (c.dryWet).toStdString();
        EXPECT_EQ (host.entries, (std::vector<std::string> { "begin early_late", "begin dry_wet", "early_late " + el,
                                                             "dry_wet " + dw, "end early_late", "end dry_wet" }));
        EXPECT_FLOAT_EQ (plain ("early_late"), c.earlyLate);
        EXPECT_FLOAT_EQ (plain ("dry_wet"), c.dryWet);
        EXPECT_TRUE (pad.cursor.empty()) << "the pad is the source during its own drag";
        presenters.clear();
    }
}

TEST_F (TrianglePadPresenterTest, AnEndWithoutABeginEndsNoGestureAndTeardownLeavesEverything)
{
    bind();
    HostLog host (processor);
    // No drag has started, so no gesture is open; an end sent to the host here would have no
    // matching begin.
    pad.endDrag();
    EXPECT_TRUE (host.entries.empty());

    // The parameter views leave the tree with their presenters: later changes reach nobody.
    presenters.clear();
    pad.cursor.clear();
    setPlain ("dry_wet", 10.0f);
    EXPECT_TRUE (pad.cursor.empty());
}
/** A pad adapter that hands its placements to the message thread, as the real one does. */
struct HandingOverPad final : core::ITrianglePad
{
    struct Point
    {
        float x, y;
    };
    void setPosition (float x, float y) override { handOver.request ({ x, y }); }
    void addListener (Listener*) override {}
    void removeListener (Listener*) override {}

    // Declared before handOver, whose callback writes into it, so it is destroyed after it.
    std::vector<std::pair<float, float>> placed;
    MessageThreadHandOver<Point> handOver { [this] (Point p) { placed.emplace_back (p.x, p.y); } };
};

TEST_F (TrianglePadPresenterTest, AHostChangeOnTheAudioThreadReachesThePadWithoutAllocatingOrLocking)
{
    setPlain ("dry_wet", 50.0f);
    setPlain ("early_late", 50.0f);
    auto padView = std::make_unique<HandingOverPad>();
    // The presenter takes the pad over, so the reference is taken first and can be used as long as
    // the presenter lives.
    auto& placements = *padView;
    core::TrianglePadDryWetPresenter presenter (std::move (padView), parameterView ("dry_wet"),
                                                parameterView ("early_late"));
    // Drops what was placed during construction, so that only the values from the other thread
    // count.
    placements.placed.clear();

    // The framework's own notification of a host change locks (its listener lock), so the
    // presenter's part of the path is driven directly, as the parameter view would drive it.
    auto& listener = static_cast<core::IFloatValue::Listener&> (presenter);
    std::size_t allocations = 0, locks = 0;
    std::thread audio ([&] {
        // The counts are read inside the thread because the guard ends with it; join() then makes
        // them visible to the test.
        nello::test::RealtimeGuard guard;
        // The parameter itself stays at 50 throughout, so the y that arrives later can only come
        // from the value passed here.
        listener.onValueChanged (100.0f);
        listener.onValueChanged (0.0f);
        allocations = guard.allocations();
        locks = guard.locks();
    });
    audio.join();
    EXPECT_EQ (allocations, 0u);
    // Locks are compared only where the test support is able to count them.
    if (nello::test::canCountLocks())
    {
        EXPECT_EQ (locks, 0u);
    }
    // No message has been dispatched on this thread yet, so a placement here would mean that the
    // pad was touched directly from the audio thread.
    EXPECT_TRUE (placements.placed.empty());

    const auto end = juce::Time::getMillisecondCounter() + 5000;
    // Nothing else runs the message loop, so the test pumps it by hand until the first placement
    // or for at most five seconds. The argument makes the call return when the queue is empty, and
    // the short sleep keeps the wait from spinning.
    while (placements.placed.empty() && juce::Time::getMillisecondCounter() < end)
        if (! juce::dispatchNextMessageOnSystemQueue (true))
            juce::Thread::sleep (1);
    EXPECT_EQ (placements.placed, (std::vector<Position> { { 0.0f, -1.0f } })) << "one placement, the last one";
}
} // namespace
