/*
 * Tests the editor's UI scale from single functions up to the whole chain. Two shared values carry
 * it: the stored scale, which a menu pick or a window resize sets, and the applied scale, which
 * the page, corner, window and menu text follow. A synchronizer links them and lowers the stored
 * scale until the window fits the screen. ScaleChainTest wires this around a real constrained
 * window and a fake screen; its tests call open(), may cause a change and compare the parts, with
 * close() before another open(). The other tests take the presenters and the screen notifier
 * alone.
 */
#include "editor/scaling/ConstrainedResizeComponentPresenter.h"
#include "editor/scaling/ScalePresenter.h"
#include "editor/scaling/ScaleSteps.h"
#include "editor/scaling/ScreenSizeChangeNotifier.h"
#include "editor/scaling/UiScaleDropDownMenuPresenter.h"
#include "editor/scaling/UiScaleSynchronizer.h"
#include "editor/views/UiScaleDropDownMenu.h"
#include "plugin/core/values/BoolValue.h"
#include "plugin/core/values/FloatValue.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/plugin/core/ServiceTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace
{
using namespace fenvox::reverb;
using Size = std::pair<int, int>;

TEST (ScaleStepsTest, NextLowerStepRoundingAndPercentText)
{
    struct StepCase
    {
        float scale, lower;
    };
    // A scale on a step moves to the step beneath, 1.5 to 1.25, while one between steps drops to
    // the nearest step below, 1.6 to 1.5. The lowest step is the floor: 0.5, 0.2 and -1 give 0.5,
    // so a caller that keeps lowering comes to rest there.
    for (auto c : { StepCase { 1.5f, 1.25f }, StepCase { 1.6f, 1.5f }, StepCase { 2.0f, 1.75f },
                    StepCase { 2.5f, 2.0f }, StepCase { 1.0f, 0.75f }, StepCase { 0.75f, 0.5f },
                    StepCase { 0.5f, 0.5f }, StepCase { 0.2f, 0.5f }, StepCase { -1.0f, 0.5f } })
        EXPECT_EQ (core::nextLowerScaleStep (c.scale), c.lower) << c.scale;

    struct RoundCase
    {
        float x;
        int rounded;
    };
    // Halves round away from zero: 0.5 gives 1 and -0.5 gives -1. Input an int cannot hold is
    // clamped to 2147483520, the largest float below 2^31, or its negative, and NaN gives 0, so
    // the result is defined for these too.
    for (auto c :
         { RoundCase { 498.75f, 499 }, RoundCase { 0.5f, 1 }, RoundCase { -0.5f, -1 }, RoundCase { 341.9f, 342 },
           RoundCase { std::numeric_limits<float>::quiet_NaN(), 0 },
           RoundCase { std::numeric_limits<float>::infinity(), 2147483520 }, RoundCase { -1e30f, -2147483520 } })
        EXPECT_EQ (core::roundToPixels (c.x), c.rounded) << c.x;

    struct PercentCase
    {
        float scale;
        const char* text;
    };
    for (auto c : { PercentCase { 1.0f, "100" }, PercentCase { 0.87f, "87" }, PercentCase { 1.09375f, "109" },
                    PercentCase { 0.875f, "88" }, PercentCase { -1.0f, "-100" }, PercentCase { 0.0f, "0" } })
        EXPECT_EQ (core::formatPercent (c.scale), c.text) << c.scale;
}

/** A window as the editor is one: a constrained component that tells its listeners of every size
    change. It lives in a large parent, so the constrainer's screen limits never interfere. */
class TestWindow final : public juce::Component, public core::IConstrainedResizeComponent
{
public:
    TestWindow()
    {
        desk.setBounds (0, 0, 4000, 4000);
        desk.addAndMakeVisible (this);
    }
    // The desk is a member and so is destroyed before the Component base of this window; the
    // window leaves it first, while both are whole.
    ~TestWindow() override { desk.removeChildComponent (this); }

    void setFixedAspectRatio (float ratio) override { constrainer.setFixedAspectRatio (ratio > 0.0f ? ratio : 0.0); }
    void setSizeLimits (Size minimum, Size maximum) override
    {
        constrainer.setSizeLimits (minimum.first, minimum.second, maximum.first, maximum.second);
        limits = { minimum, maximum };
    }
    // Bypasses the constrainer. A new size calls resized() and so the listeners again, even from
    // inside onResized(); setting the size the window already has calls nobody, which lets such a
    // round end.
    void resize (Size size) override { setBounds (0, 0, size.first, size.second); }
    void addListener (Listener* l) override { listeners.add (l); }
    void removeListener (Listener* l) override { listeners.remove (l); }

    void resized() override
    {
        // Read once, so that each listener gets the same numbers even if an earlier one resizes
        // the window during the call.
        const auto w = getWidth(), h = getHeight();
        listeners.call ([w, h] (Listener& l) { l.onResized (w, h); });
    }

    /** What the resize corner does while the user drags it to (width, height). */
    void dragCornerTo (int width, int height)
    {
        constrainer.setBoundsForComponent (this, { 0, 0, width, height }, false, false, true, true);
    }

    Size size() const { return { getWidth(), getHeight() }; }

    juce::ComponentBoundsConstrainer constrainer;
    std::pair<Size, Size> limits;

private:
    juce::Component desk;
    JuceListeners<Listener> listeners;
};

class FakeScreen final : public core::IScreenSizeChangeNotifier
{
public:
    Size getScreenSize() const override { return size; }
    void addListener (Listener* l) override { listeners.add (l); }
    void removeListener (Listener* l) override { listeners.remove (l); }
    void change (Size newSize)
    {
        size = newSize;
        listeners.call ([newSize] (Listener& l) { l.onScreenSizeChanged (newSize.first, newSize.second); });
    }

    Size size { 1920, 1040 };

private:
    JuceListeners<Listener> listeners;
};

struct RecordedScale final : core::IScaleComponent
{
    void setScale (float s) override { scale = s; }
    float scale = 0.0f;
};

/** The scaling objects wired as the editor wires them, around the UI-size menu of the page. */
class ScaleChainTest : public nello::test::MessageThreadTest
{
protected:
    void open (float stored, Size screenSize)
    {
        storedScale.set (stored);
        screen.size = screenSize;
        int id = 1;
        // The ids follow the order of the steps from 1: 50% is 1, 100% is 3, 200% is 7. The
        // expected menu ids in the tests rest on this.
        for (auto step : core::scaleSteps)
            menuBox.addItem (juce::String (static_cast<int> (step * 100.0f)) + "%", id++);

        editorScale = std::make_unique<FloatValue> (storedScale.get());
        presenters.push_back (std::make_unique<core::ScalePresenter> (page, *editorScale));
        presenters.push_back (std::make_unique<core::ScalePresenter> (corner, *editorScale));
        presenters.push_back (std::make_unique<core::ConstrainedResizeComponentPresenter> (
            window, storedScale, *editorScale, panelVisible, canvas, 0));
        // Made once the presenters of page, corner and window exist. The window's presenter sizes
        // nothing when made, so the opening size comes from a change after that point.
        synchronizer = std::make_unique<core::UiScaleSynchronizer> (screen, storedScale, *editorScale, panelVisible,
                                                                    canvas, 0);
        presenters.push_back (std::make_unique<core::UiScaleDropDownMenuPresenter> (makeUiScaleDropDownMenu (menuBox),
                                                                                    storedScale, *editorScale));
    }

    /** Tears the chain down and leaves a window as a new editor's is, without a size. */
    void close()
    {
        // The synchronizer and presenters must go before the next open() replaces editorScale,
        // which they use, and before the window shrinks to nothing: a listening presenter would
        // take that as a size outside the limits and put the window back.
        synchronizer.reset();
        presenters.clear();
        menuBox.clear (juce::dontSendNotification);
        window.setSize (0, 0);
    }

    void expectScale (float stored, float applied, Size size, const char* menuText, int menuId)
    {
        EXPECT_FLOAT_EQ (storedScale.get(), stored);
        EXPECT_FLOAT_EQ (editorScale->get(), applied);
        EXPECT_EQ (window.size(), size);
        EXPECT_FLOAT_EQ (page.scale, applied);
        EXPECT_FLOAT_EQ (corner.scale, applied);
        EXPECT_EQ (menuBox.getText(), menuText);
        EXPECT_EQ (menuBox.getSelectedId(), menuId);
    }

    const Size canvas { 640, 456 };
    float storedStorage = 1.0f;
    FloatValue storedScale { &storedStorage };
    BoolValue panelVisible; // with a panel height of 0, as in the editor, the flag changes no size
    FakeScreen screen;
    TestWindow window;
    RecordedScale page, corner;
    juce::ComboBox menuBox;
    std::unique_ptr<FloatValue> editorScale;
    std::vector<std::unique_ptr<core::IPresenter>> presenters;
    std::unique_ptr<core::ISynchronizer> synchronizer;

    ~ScaleChainTest() override
    {
        synchronizer.reset();
        presenters.clear();
    }
};

TEST_F (ScaleChainTest, OpeningFitsTheStoredScaleStrictlyInsideTheUsableArea)
{
    struct Case
    {
        float stored;
        Size screen;
        float settled;
        Size window;
        const char* menuText;
        int menuId;
    };
    // A window as large as the area does not fit: 640x456 on a screen of 640x456 drops to 0.75.
    // From 2.0 on 700x500 the scale passes 1.75, 1.5 and 1.25 (800x570) before 1.0 fits. At 0.5 it
    // stops even if the window, 320x228, is larger than the screen.
    for (auto c : { Case { 1.0f, { 1920, 1040 }, 1.0f, { 640, 456 }, "100%", 3 },
                    Case { 1.0f, { 640, 456 }, 0.75f, { 480, 342 }, "75%", 2 },
                    Case { 2.0f, { 1280, 1000 }, 1.75f, { 1120, 798 }, "175%", 6 },
                    Case { 2.0f, { 700, 500 }, 1.0f, { 640, 456 }, "100%", 3 },
                    Case { 0.5f, { 300, 200 }, 0.5f, { 320, 228 }, "50%", 1 },
                    Case { 1.0f, { 0, 0 }, 0.5f, { 320, 228 }, "50%", 1 } })
    {
        SCOPED_TRACE (testing::Message() << c.stored << " on " << c.screen.first << "x" << c.screen.second);
        open (c.stored, c.screen);
        expectScale (c.settled, c.settled, c.window, c.menuText, c.menuId);
        EXPECT_EQ (window.limits, (std::pair<Size, Size> { { 320, 228 }, { 1280, 912 } }));
        EXPECT_NEAR (window.constrainer.getFixedAspectRatio(), 640.0 / 456.0, 1e-6);
        close();
    }
}

TEST_F (ScaleChainTest, ADragSetsTheStoredScaleFromTheWidthWithinTheLimits)
{
    open (1.0f, { 3000, 2000 });

    window.dragCornerTo (960, 684);
    expectScale (1.5f, 1.5f, { 960, 684 }, "150%", 5);

    // The scale comes from the width, 700 / 640 = 1.09375, and gives a height of 456 * 1.09375 =
    // 498.75, rounded to 499. No step has this scale, so the menu shows the text with no item
    // selected, which reads as id 0.
    window.dragCornerTo (700, 499);
    expectScale (1.09375f, 1.09375f, { 700, 499 }, "109%", 0);

    window.dragCornerTo (1600, 1140);
    expectScale (2.0f, 2.0f, { 1280, 912 }, "200%", 7);

    window.dragCornerTo (100, 71);
    expectScale (0.5f, 0.5f, { 320, 228 }, "50%", 1);
}

TEST_F (ScaleChainTest, APickInTheMenuAndAHostResizeRunTheWholeChain)
{
    open (1.0f, { 1920, 1040 });

    // The fifth step is 1.5. The synchronous notification runs the chain before the call returns,
    // so no pumping is needed.
    menuBox.setSelectedId (5, juce::sendNotificationSync);
    expectScale (1.5f, 1.5f, { 960, 684 }, "150%", 5);

    // A host sets the size itself; the stored scale follows the width and the window snaps.
    window.setSize (800, 600);
    // The width gives 800 / 640 = 1.25, and 456 * 1.25 = 570 replaces the height of 600.
    expectScale (1.25f, 1.25f, { 800, 570 }, "125%", 4);
}

TEST_F (ScaleChainTest, ASizeOutsideTheLimitsIsNoChoiceAndPutsTheWindowBack)
{
    open (1.5f, { 1920, 1040 });
    // What a host's onSize does when it skips the size check: the window takes the size as it is.
    for (auto [width, height] : { Size { 0, 0 }, Size { 1, 1 }, Size { -20, -10 }, Size { 10, 912 }, Size { 1281, 912 },
                                  Size { 640, 50 }, Size { 3000, 3000 } })
    {
        // Each round starts from 960x684, since the one before was put back. Either side alone is
        // enough to refuse a size: 1281 is one pixel too wide, and 640x50 has a good width but too
        // little height.
        SCOPED_TRACE (testing::Message() << width << "x" << height);
        window.setBounds (0, 0, width, height);
        expectScale (1.5f, 1.5f, { 960, 684 }, "150%", 5);
    }
    // The limits themselves are a choice.
    window.setBounds (0, 0, 320, 228);
    expectScale (0.5f, 0.5f, { 320, 228 }, "50%", 1);
    window.setBounds (0, 0, 1280, 912);
    expectScale (2.0f, 2.0f, { 1280, 912 }, "200%", 7);
}

TEST_F (ScaleChainTest, AShrinkingDisplayWalksTheScaleDownOneStepAtATime)
{
    open (2.0f, { 1920, 1040 });
    expectScale (2.0f, 2.0f, { 1280, 912 }, "200%", 7);

    screen.change ({ 1100, 800 });
    // At 1.75 the window would need 1120x798, wider than 1100, so the scale goes on to 1.5.
    expectScale (1.5f, 1.5f, { 960, 684 }, "150%", 5);
    screen.change ({ 1920, 1040 });
    // The stored scale itself was lowered, so a larger screen does not bring 2.0 back.
    expectScale (1.5f, 1.5f, { 960, 684 }, "150%", 5);
}

TEST_F (ScaleChainTest, AStoredScaleOutsideTheStepsFromABadPreferencesFileSettlesInsideThem)
{
    struct Case
    {
        float stored, settled;
    };
    // The scales 1e30 and 7 come down through the steps until 960x684 fits 1100x800. A scale of
    // 0.3 would fit as it is, at 192x137, but is raised to the lowest step.
    for (auto c :
         { Case { 0.0f, 0.5f }, Case { -3.0f, 0.5f }, Case { 1e30f, 1.5f }, Case { 7.0f, 1.5f }, Case { 0.3f, 0.5f } })
    {
        SCOPED_TRACE (c.stored);
        open (c.stored, { 1100, 800 });
        EXPECT_FLOAT_EQ (storedScale.get(), c.settled);
        EXPECT_FLOAT_EQ (editorScale->get(), c.settled);
        EXPECT_EQ (window.size(), core::scaleSize (canvas, c.settled));
        close();
    }
}

TEST (UiScaleDropDownMenuPresenterTest, PicksOutsideTheSevenStepsAreIgnored)
{
    nello::test::CallLog log;
    FloatValue stored (1.0f), applied (0.87f);
    auto menu = std::make_unique<nello::test::FakeDropDownMenu> (log);
    auto& box = *menu;
    core::UiScaleDropDownMenuPresenter presenter (std::move (menu), stored, applied);
    // The text shows the applied scale, 0.87, and not the stored 1.0.
    EXPECT_EQ (log, (nello::test::CallLog { "text 87%" }));

    for (int index : { -1, 7, 100 })
        box.pick (index);
    EXPECT_FLOAT_EQ (stored.get(), 1.0f);
    for (int index = 0; index < 7; ++index)
    {
        box.pick (index);
        EXPECT_FLOAT_EQ (stored.get(), core::scaleSteps[static_cast<std::size_t> (index)]);
    }
}

TEST (ConstrainedResizePresenterTest, AHiddenPanelTakesItsHeightOffTheCanvas)
{
    struct RecordingWindow final : core::IConstrainedResizeComponent
    {
        void setFixedAspectRatio (float r) override { ratio = r; }
        void setSizeLimits (Size mn, Size mx) override { limits = { mn, mx }; }
        void resize (Size s) override { size = s; }
        void addListener (Listener*) override {}
        void removeListener (Listener*) override {}
        float ratio = 0.0f;
        std::pair<Size, Size> limits;
        Size size;
    } window;
    FloatValue stored (1.0f), applied (1.0f);
    BoolValue panel;
    panel.set (true);
    core::ConstrainedResizeComponentPresenter presenter (window, stored, applied, panel, { 640, 456 }, 100);
    EXPECT_EQ (window.size, (Size { 0, 0 })) << "nothing is applied when made";

    applied.set (1.5f);
    EXPECT_EQ (window.size, (Size { 960, 684 }));
    // With the panel hidden the canvas is 456 - 100 = 356 high: at 1.5 that is 534, and the height
    // limits become 178 and 712. The flag alone triggers this; the scale is unchanged.
    panel.set (false);
    EXPECT_EQ (window.size, (Size { 960, 534 }));
    EXPECT_FLOAT_EQ (window.ratio, 640.0f / 356.0f);
    EXPECT_EQ (window.limits, (std::pair<Size, Size> { { 320, 178 }, { 1280, 712 } }));
}

using ScreenSizeChangeNotifierTest = nello::test::MessageThreadTest;

TEST_F (ScreenSizeChangeNotifierTest, ReportsTheUsableAreaOfTheEditorsDisplayAndPollsIt)
{
    juce::Component editor;
    ScreenSizeChangeNotifier notifier (editor);

    // Stays at 0 by 0 where no display is found, and the notifier has to report the same.
    Size expected { 0, 0 };
    if (const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (editor.getScreenBounds()))
        expected = { display->userArea.getWidth(), display->userArea.getHeight() };
    EXPECT_EQ (notifier.getScreenSize(), expected);

    struct Counter final : core::IScreenSizeChangeNotifier::Listener
    {
        void onScreenSizeChanged (int, int) override { ++calls; }
        int calls = 0;
    } counter;
    notifier.addListener (&counter);
    notifier.check();
    EXPECT_EQ (counter.calls, 0) << "an unchanged area tells nobody";
    // The counter is declared after the notifier and so destroyed first; it must not stay
    // registered.
    notifier.removeListener (&counter);
}
} // namespace
