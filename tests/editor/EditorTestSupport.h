/*
 * Stands in for the editor's views, pinger, choice value, analyzer and processor, so that
 * presenters and helpers can be driven without a window. Calls into a fake view become lines in
 * the test's CallLog or stored values; calls the other way start at methods such as click(),
 * pick() or ping() and go through FakeListenable to whoever registered. The logging fakes keep
 * only a reference to the log, so the test must declare the log first and let it outlive them.
 */
#pragma once

#include "editor/views/IButton.h"
#include "editor/views/IClickable.h"
#include "editor/views/IDropDownMenu.h"
#include "editor/views/ILabel.h"
#include "editor/views/IMeter.h"
#include "editor/views/IMouseOverHandler.h"
#include "editor/views/IShowable.h"
#include "editor/views/ITrianglePad.h"
#include "plugin/core/IProcessor.h"
#include "plugin/core/values/IChoiceValue.h"
#include "plugin/core/values/IPinger.h"
#include "plugin/core/values/JuceListeners.h"
#include "plugin/engine/IAnalyzer.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Small fake views: each records what it is told, in order, and lets the test play the widget.
namespace nello::test
{
using namespace fenvox::reverb;

/** A shared log of view calls, such as "level -60" or "show 1". */
using CallLog = std::vector<std::string>;

// Listener bookkeeping shared by the fakes. Its addListener and removeListener are not virtual and
// do not implement those of the view interfaces, so a fake that inherits from both overrides the
// interface's pair and forwards here. The forwarding call must name the class: unqualified, it
// would call the override again without end.
template <typename Listener>
class FakeListenable
{
public:
    void addListener (Listener* l) { listeners.add (l); }
    void removeListener (Listener* l) { listeners.remove (l); }
    // Lets a test see that a presenter took its listener away again, or never registered one.
    int listenerCount() const { return listeners.size(); }

    template <typename Callback>
    void tell (Callback&& callback)
    {
        // Passed on as an lvalue, not forwarded, since the one callback has to serve several
        // listeners.
        listeners.call (callback);
    }

private:
    JuceListeners<Listener> listeners;
};

struct FakeShowable final : core::IShowable
{
    explicit FakeShowable (CallLog& log_) : log (log_) {}
    void setVisible (bool v) override { log.push_back (std::string ("show ") + (v ? "1" : "0")); }
    CallLog& log;
};

struct FakeLabel final : core::ILabel
{
    explicit FakeLabel (CallLog& log_) : log (log_) {}
    void setText (const std::string& s) override { log.push_back ("text " + s); }
    void setVisible (bool v) override { log.push_back (std::string ("show ") + (v ? "1" : "0")); }
    CallLog& log;
};

struct FakeMeter final : core::IMeter
{
    explicit FakeMeter (CallLog& log_) : log (log_) {}
    // Tests rely on a whole number printing without decimals, -60.0f as "level -60"; for other
    // values they build the expected text with this same conversion.
    void setLevel (float dB) override { log.push_back ("level " + juce::String (dB).toStdString()); }
    void setPeak (float dB) override { log.push_back ("peak " + juce::String (dB).toStdString()); }
    void setClipping (bool c) override { log.push_back (c ? "clipping red" : "clipping cyan"); }
    CallLog& log;
};

struct FakeButton final : core::IButton, FakeListenable<core::IButton::Listener>
{
    void addListener (Listener* l) override { FakeListenable::addListener (l); }
    void removeListener (Listener* l) override { FakeListenable::removeListener (l); }
    void click()
    {
        tell ([] (Listener& l) { l.onClicked(); });
    }
};

struct FakeClickable final : core::IClickable, FakeListenable<core::IClickable::Listener>
{
    void addListener (Listener* l) override { FakeListenable::addListener (l); }
    void removeListener (Listener* l) override { FakeListenable::removeListener (l); }
    void press()
    {
        tell ([] (Listener& l) { l.onMouseDown(); });
    }
    void release()
    {
        tell ([] (Listener& l) { l.onMouseUp(); });
    }
};

struct FakeMouseOverHandler final : core::IMouseOverHandler, FakeListenable<core::IMouseOverHandler::Listener>
{
    void addListener (Listener* l) override { FakeListenable::addListener (l); }
    void removeListener (Listener* l) override { FakeListenable::removeListener (l); }
    void enter()
    {
        tell ([] (Listener& l) { l.onMouseEnter(); });
    }
    void exit()
    {
        tell ([] (Listener& l) { l.onMouseExit(); });
    }
};

struct FakeDropDownMenu final : core::IDropDownMenu, FakeListenable<core::IDropDownMenu::Listener>
{
    explicit FakeDropDownMenu (CallLog& log_) : log (log_) {}
    void setSelectedIndex (int i) override { log.push_back ("select " + std::to_string (i)); }
    void setText (const std::string& s) override { log.push_back ("text " + s); }
    void addListener (Listener* l) override { FakeListenable::addListener (l); }
    void removeListener (Listener* l) override { FakeListenable::removeListener (l); }
    // Plays the user's choice and only informs the listeners. It writes nothing to the log, so a
    // "select" line that follows a pick is the presenter's answer.
    void pick (int i)
    {
        tell ([i] (Listener& l) { l.onSelectionChanged (i); });
    }
    CallLog& log;
};

/** One pad widget seen through as many adapters as presenters share it. */
class FakePadWidget
{
public:
    struct Adapter final : core::ITrianglePad, FakeListenable<core::ITrianglePad::Listener>
    {
        // The widget stores the bare address, so it must outlive its adapters, and an adapter must
        // stay where it was built.
        explicit Adapter (FakePadWidget& w) : widget (w) { widget.adapters.push_back (this); }
        ~Adapter() override
        {
            // The constructor put this adapter in the list, so find cannot miss. Without the
            // erase, the next drag would call a destroyed adapter.
            widget.adapters.erase (std::find (widget.adapters.begin(), widget.adapters.end(), this));
        }
        // Positions from all adapters land in the widget's one list. Listeners are not told, so
        // moving the cursor from a presenter does not look like a drag.
        void setPosition (float x, float y) override { widget.cursor.push_back ({ x, y }); }
        void addListener (Listener* l) override { FakeListenable::addListener (l); }
        void removeListener (Listener* l) override { FakeListenable::removeListener (l); }
        FakePadWidget& widget;
    };

    // The caller owns the adapter; the widget merely knows its address until the adapter is
    // destroyed.
    std::unique_ptr<core::ITrianglePad> makeAdapter() { return std::make_unique<Adapter> (*this); }

    void startDrag()
    {
        tellAll ([] (core::ITrianglePad::Listener& l) { l.onDragStarted(); });
    }
    void dragTo (float x, float y)
    {
        tellAll ([x, y] (core::ITrianglePad::Listener& l) { l.onPositionChanged (x, y); });
    }
    void endDrag()
    {
        tellAll ([] (core::ITrianglePad::Listener& l) { l.onDragEnded(); });
    }

    /** Every cursor placement asked for, in order. */
    std::vector<std::pair<float, float>> cursor;

private:
    template <typename Callback>
    void tellAll (Callback callback)
    {
        // A drag on the one widget reaches the listeners of every living adapter, in the order the
        // adapters were made. The callback must not create or destroy an adapter, because that
        // would change the list during this loop.
        for (auto* adapter : adapters)
            adapter->tell (callback);
    }

    std::vector<Adapter*> adapters;
};

// Replaces a timer: no time passes for the listeners until the test calls ping(), so each refresh
// happens at a known point.
class FakePinger final : public core::IPinger, public FakeListenable<core::IPinger::Listener>
{
public:
    void addListener (Listener* l) override { FakeListenable::addListener (l); }
    void removeListener (Listener* l) override { FakeListenable::removeListener (l); }
    void ping()
    {
        tell ([] (Listener& l) { l.onPing(); });
    }
};

template <typename T>
class FakeChoiceValue final : public core::IChoiceValue<T>,
                              public FakeListenable<typename core::IChoiceValue<T>::Listener>
{
public:
    using Listener = typename core::IChoiceValue<T>::Listener;
    using Base = FakeListenable<Listener>;

    // The count is merely reported through getCount(). Neither this constructor nor set() checks a
    // value against it, which lets a test store a choice far outside the range.
    explicit FakeChoiceValue (T initial, std::uint64_t count = 3) : value (initial), choices (count) {}
    // Stores and counts before it tells, so a listener that calls get() already reads the new
    // value. It notifies even when the value is unchanged.
    void set (T v) override
    {
        value = v;
        ++sets;
        // The qualifier is needed because the base depends on T, and an unqualified tell would not
        // be looked up there.
        Base::tell ([v] (Listener& l) { l.onValueChanged (v); });
    }
    T get() const override { return value; }
    std::uint64_t getCount() const override { return choices; }
    void addListener (Listener* l) override { Base::addListener (l); }
    void removeListener (Listener* l) override { Base::removeListener (l); }

    T value;
    std::uint64_t choices;
    // Counts calls of set() from the test and the presenter alike, so compare it before and after
    // a step.
    int sets = 0;
};
struct FakeAnalyzer final : engine::IAnalyzer
{
    std::pair<engine::Level, engine::Level> getInputLevels() const override { return input; }
    std::pair<engine::Level, engine::Level> getOutputLevels() const override { return output; }
    float getRt60() const override { return rt60; }
    double getTailLengthSeconds() const override { return 0.0; }
    // In each pair the first level is the left channel and the second the right.
    std::pair<engine::Level, engine::Level> input, output;
    float rt60 = 0.0f;
};

/** The processor's face to the editor; it counts how often it is asked for the analyzer. */
struct FakeProcessor final : core::IProcessor
{
    // Answers null until the test assigns an analyzer, which plays a processor without an engine.
    // A request is counted in either case.
    std::shared_ptr<engine::IAnalyzer> getAnalyzer() override
    {
        ++requests;
        return analyzer;
    }
    std::shared_ptr<FakeAnalyzer> analyzer;
    int requests = 0;
};
} // namespace nello::test
