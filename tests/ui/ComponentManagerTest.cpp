/*
 * Drives ComponentManager through its public calls and compares the notifications it sends, in
 * order, with the expected ones. A Recorder registered as listener turns each callback into a line
 * of text, and take() hands over the lines gathered since the last call, so each step is checked
 * by itself. Most tests start from a manager holding A, B and C, where the position in the list is
 * both the selection index and the z-order, with the front at the end. The final part checks the
 * uuids that identify components.
 */
#include "ui/ComponentManager.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/ComponentUuid.h"
#include "ui/ParameterSets.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace
{
using namespace fenvox::fenUI;
using core::ComponentManager;
using core::IComponentManager;

/** Records every notification as one line of text. */
class Recorder : public IComponentManager::Listener
{
public:
    // Kept in the order of arrival, since several tests depend on which of two notifications comes
    // first.
    std::vector<std::string> events;

    void selectionChanged() override { events.push_back ("selectionChanged"); }
    void cleared() override { events.push_back ("cleared"); }
    void componentAdded (const ComponentInfo& c) override { events.push_back ("added " + c.name); }
    void componentRemoved (const std::string& uuid) override { events.push_back ("removed " + uuid); }
    void componentChanged (const ComponentInfo& c) override { events.push_back ("changed " + c.name); }
    void componentMovedToFront (const ComponentInfo& c) override { events.push_back ("front " + c.name); }
    void componentMovedToBack (const ComponentInfo& c) override { events.push_back ("back " + c.name); }
    void canvasChanged() override { events.push_back ("canvasChanged"); }
    // Visibility and removal are reported with the uuid alone, so these lines show "{A}" where the
    // others show the name.
    void visibilityChanged (const std::string& uuid, bool v) override
    {
        events.push_back ("visible " + uuid + (v ? " 1" : " 0"));
    }
    void modeFlagChanged (bool v) override { events.push_back (v ? "mode 1" : "mode 0"); }

    // std::exchange returns the lines and leaves the list empty in one step. Calling it without
    // using the result discards the events of the preparation.
    std::vector<std::string> take() { return std::exchange (events, {}); }
};

// The uuid is the name in braces, so tests can write "{B}" directly and two calls with one name
// give the same uuid. The corner size follows the length of the name, which gives the parameter
// set a value of its own to compare.
ComponentInfo component (const std::string& name)
{
    PanelParameterSet set;
    set.cornerSize = static_cast<float> (name.size());
    return { "{" + name + "}", name, { 1, 2, 3, 4 }, "Panel", set, true };
}

// Lists the names from back to front, so that one comparison checks both the contents and the
// z-order.
std::vector<std::string> namesOf (const ComponentManager& manager)
{
    std::vector<std::string> names;
    for (const auto& c : manager.getComponents())
        names.push_back (c.name);
    return names;
}

/** A manager holding A, B, C with a recorder registered. */
struct ComponentManagerAbc : ::testing::Test
{
    ComponentManager manager;
    Recorder recorder;

    ComponentManagerAbc()
    {
        for (const char* name : { "A", "B", "C" })
            manager.addComponent (component (name));
        // Registered after the components are added, so the recorder starts without any "added"
        // lines.
        manager.addListener (&recorder);
    }
};

TEST (ComponentManager, InitialStateAndCanvas)
{
    ComponentManager manager;
    EXPECT_TRUE (manager.getComponents().empty());
    EXPECT_EQ (manager.getCanvas().width, 600);
    EXPECT_EQ (manager.getCanvas().height, 400);
    EXPECT_EQ (manager.getCanvas().color, "FF000000");
    EXPECT_EQ (manager.getSelection(), boost::none);
    EXPECT_EQ (manager.getSelected(), nullptr);
    EXPECT_FALSE (manager.getModeFlag());

    Recorder recorder;
    manager.addListener (&recorder);
    manager.setCanvas ({ 640, 456, "d9101012" });
    // The flag is already false, yet listeners are told: setModeFlag reports every call, unlike
    // setSelection, which stays silent when nothing changes.
    manager.setModeFlag (false);
    manager.setModeFlag (true);
    EXPECT_EQ (manager.getCanvas().color, "d9101012");
    EXPECT_TRUE (manager.getModeFlag());
    EXPECT_EQ (recorder.take(), (std::vector<std::string> { "canvasChanged", "mode 0", "mode 1" }));
}

TEST (ComponentManager, ListenersAreASetAndAreToldOnceEach)
{
    ComponentManager manager;
    Recorder first, second;
    manager.addListener (&first);
    // The second registration of the same listener must have no effect, or each event would appear
    // twice in the list below.
    manager.addListener (&first);
    manager.addListener (&second);
    manager.addComponent (component ("A"));
    manager.setModeFlag (true);
    manager.clear();
    EXPECT_EQ (first.take(), (std::vector<std::string> { "added A", "mode 1", "cleared" }));
    EXPECT_EQ (second.take(), (std::vector<std::string> { "added A", "mode 1", "cleared" }));
    EXPECT_TRUE (manager.getComponents().empty());
    // clear() removes the components but keeps the canvas and the mode flag.
    EXPECT_EQ (manager.getCanvas().width, 600);
    EXPECT_TRUE (manager.getModeFlag());

    manager.removeListener (&first);
    // Removing a listener that is no longer registered is allowed and does nothing.
    manager.removeListener (&first);
    manager.clear();
    EXPECT_TRUE (first.take().empty());
    EXPECT_EQ (second.take(), (std::vector<std::string> { "cleared" }));

    // A listener that removes another during a notification does not break the round.
    struct Remover final : Recorder
    {
        ComponentManager* manager = nullptr;
        Recorder* victim = nullptr;
        void cleared() override { manager->removeListener (victim); }
    };
    Remover remover;
    remover.manager = &manager;
    remover.victim = &second;
    manager.addListener (&remover);
    manager.clear();
    manager.clear();
    // The first clear() may reach second before or after the remover takes it out, depending on
    // the order of the listeners, so 0 or 1 event is right. The other clear() comes after the
    // removal and must not add another.
    EXPECT_LE (second.take().size(), 1u);
}

TEST_F (ComponentManagerAbc, Selection)
{
    manager.setSelection (2);
    // Selecting the same index again is no change, so the two calls give one event.
    manager.setSelection (2);
    EXPECT_EQ (recorder.take(), (std::vector<std::string> { "selectionChanged" }));
    EXPECT_EQ (manager.getSelected()->name, "C");

    manager.selectComponent ("{B}");
    EXPECT_EQ (manager.getSelection(), boost::make_optional<std::size_t> (1));
    manager.selectComponent ("{nobody}");
    EXPECT_EQ (manager.getSelection(), boost::none);
    manager.setSelection (boost::none);
    // Three calls, two events: "{B}" moves the selection from 2 to 1 and the unknown uuid clears
    // it, but setting it to none after that changes nothing.
    EXPECT_EQ (recorder.take(), (std::vector<std::string> { "selectionChanged", "selectionChanged" }));

    // Adding does not move the selection.
    manager.setSelection (0);
    manager.addComponent (component ("D"));
    EXPECT_EQ (manager.getSelected()->name, "A");
    EXPECT_EQ (recorder.take(), (std::vector<std::string> { "selectionChanged", "added D" }));
}

TEST_F (ComponentManagerAbc, EditingTheSelected)
{
    manager.setSelection (1);
    recorder.take();
    manager.setSelectedName ("B2");
    // Each setter sends its own "changed" event, and the events already carry the new name because
    // the rename comes first.
    manager.setSelectedBounds ({ 5, 6, 7, 8 });
    PanelParameterSet radial;
    radial.gradientType = 1;
    manager.setSelectedParameterSet (radial);
    EXPECT_EQ (recorder.take(), (std::vector<std::string> { "changed B2", "changed B2", "changed B2" }));
    const auto& b = manager.getComponents()[1];
    EXPECT_EQ (b.bounds, juce::Rectangle<int> (5, 6, 7, 8));
    EXPECT_EQ (boost::any_cast<const PanelParameterSet&> (b.parameterSet).gradientType, 1);

    // With nothing selected (or a selection past the end) they throw and change nothing.
    for (const boost::optional<std::size_t> selection :
         { boost::optional<std::size_t>(), boost::make_optional<std::size_t> (7) })
    {
        // setSelection accepts 7 although there are only three components. The index is checked
        // when it is used, so getSelected() returns null for it just as it does for no selection.
        manager.setSelection (selection);
        // Drops a possible "selectionChanged" from the line above, so the check at the end sees
        // only what the calls below send.
        recorder.take();
        EXPECT_EQ (manager.getSelected(), nullptr);
        EXPECT_THROW (manager.setSelectedName ("x"), boost::bad_optional_access);
        EXPECT_THROW (manager.setSelectedBounds ({}), boost::bad_optional_access);
        EXPECT_THROW (manager.setSelectedParameterSet (EmptyParameterSet {}), boost::bad_optional_access);
        EXPECT_THROW (manager.duplicateSelected(), boost::bad_optional_access);
        // Unlike the setters and duplicateSelected, these three do nothing when no component is
        // selected: no exception and no event.
        manager.removeSelected();
        manager.moveSelectedToFront();
        manager.moveSelectedToBack();
        EXPECT_TRUE (recorder.take().empty());
        EXPECT_EQ (namesOf (manager), (std::vector<std::string> { "A", "B2", "C" }));
    }
}

TEST_F (ComponentManagerAbc, ZOrder)
{
    manager.setSelection (1);
    recorder.take();
    // Moving to the front takes B out of index 1 and puts it at the end. The selection follows the
    // component and not the index, going from 1 to 2, and its event comes after the "front" one.
    manager.moveSelectedToFront();
    EXPECT_EQ (namesOf (manager), (std::vector<std::string> { "A", "C", "B" }));
    EXPECT_EQ (manager.getSelection(), boost::make_optional<std::size_t> (2));
    EXPECT_EQ (recorder.take(), (std::vector<std::string> { "front B", "selectionChanged" }));

    manager.moveSelectedToBack();
    EXPECT_EQ (namesOf (manager), (std::vector<std::string> { "B", "A", "C" }));
    EXPECT_EQ (manager.getSelection(), boost::make_optional<std::size_t> (0));
    EXPECT_EQ (recorder.take(), (std::vector<std::string> { "back B", "selectionChanged" }));

    // Already at the back: the order and the selection stay, and nobody hears of a selection change.
    manager.moveSelectedToBack();
    EXPECT_EQ (namesOf (manager), (std::vector<std::string> { "B", "A", "C" }));
    EXPECT_EQ (recorder.take(), (std::vector<std::string> { "back B" }));

    // Index 2 is now C, since the list stands at B, A, C. The others keep their order behind it,
    // which gives C, B, A.
    manager.setSelection (2);
    manager.moveSelectedToBack();
    EXPECT_EQ (namesOf (manager), (std::vector<std::string> { "C", "B", "A" }));
    EXPECT_EQ (manager.getSelection(), boost::make_optional<std::size_t> (0));
}

TEST_F (ComponentManagerAbc, RemoveAndDuplicate)
{
    manager.setSelection (1);
    // The copy goes to the end of the list, in front of everything, and the selection stays on the
    // original at index 1.
    manager.duplicateSelected();
    ASSERT_EQ (namesOf (manager), (std::vector<std::string> { "A", "B", "C", "B" }));
    EXPECT_EQ (manager.getSelection(), boost::make_optional<std::size_t> (1));
    const auto& copy = manager.getComponents()[3];
    EXPECT_NE (copy.uuid, "{B}");
    EXPECT_EQ (copy.uuid.size(), 38u);
    // The expected entry is B with only the uuid replaced by the copy's, so any other member that
    // was not copied fails here.
    nello::test::expectSameComponents ({ manager.getComponents()[3] }, { [&] {
                                           auto b = manager.getComponents()[1];
                                           b.uuid = copy.uuid;
                                           return b;
                                       }() });
    EXPECT_EQ (recorder.take(), (std::vector<std::string> { "selectionChanged", "added B" }));

    // Removes the original B at index 1, not the copy of the same name, as the uuid "{B}" in the
    // event shows. The selection is cleared and does not pass to the component that moves into the
    // gap.
    manager.removeSelected();
    EXPECT_EQ (namesOf (manager), (std::vector<std::string> { "A", "C", "B" }));
    EXPECT_EQ (manager.getSelection(), boost::none);
    EXPECT_EQ (recorder.take(), (std::vector<std::string> { "removed {B}", "selectionChanged" }));
}

TEST_F (ComponentManagerAbc, VisibilityByUuid)
{
    // Gives a second component the uuid "{A}" on purpose. Only the name tells the two apart.
    auto twin = component ("A");
    twin.name = "A twin";
    manager.addComponent (twin);
    recorder.take();

    // With a uuid held twice only the first match, at index 0, changes, and one event is sent. An
    // unknown uuid is ignored without an event.
    manager.setComponentVisible ("{A}", false);
    EXPECT_FALSE (manager.getComponents()[0].isVisible);
    EXPECT_TRUE (manager.getComponents()[3].isVisible);
    manager.setComponentVisible ("{nobody}", false);
    EXPECT_EQ (recorder.take(), (std::vector<std::string> { "visible {A} 0" }));
    for (const auto& c : manager.getComponents())
        EXPECT_EQ (c.isVisible, c.uuid != "{A}" || c.name == "A twin") << c.name;
}

// An empty text passes too, so callers have to check the length themselves.
bool isLowerHex (const std::string& text)
{
    return text.find_first_not_of ("0123456789abcdef") == std::string::npos;
}

// "{" 8 "-" 4 "-" 4 "-" 4 "-" 12 "}" with lower-case hexadecimal groups.
bool hasUuidForm (const std::string& uuid)
{
    // The length is 32 digits, 4 dashes and 2 braces. Checking it first keeps front() and back()
    // from being called on an empty string and the indexes below inside the text.
    if (uuid.size() != 38 || uuid.front() != '{' || uuid.back() != '}')
        return false;
    std::size_t at = 1;
    for (const std::size_t length : std::initializer_list<std::size_t> { 8, 4, 4, 4, 12 })
    {
        if (! isLowerHex (uuid.substr (at, length)))
            return false;
        at += length;
        // After each group, at stands on its separator: 9, 14, 19 and 24 for the dashes and 37,
        // the last character, for the closing brace.
        if (uuid[at] != (length == 12 ? '}' : '-'))
            return false;
        ++at;
    }
    return true;
}

TEST (ComponentUuid, BracedRandomGroups)
{
    std::set<std::string> seen;
    std::set<char> digits;
    // 200 uuids hold 6400 hexadecimal digits, enough for each of the 16 to turn up when they are
    // random.
    for (int i = 0; i < 200; ++i)
    {
        const auto uuid = makeComponentUuid();
        ASSERT_EQ (uuid.size(), 38u);
        EXPECT_TRUE (hasUuidForm (uuid)) << uuid;
        seen.insert (uuid);
        digits.insert (uuid.begin(), uuid.end());
    }
    EXPECT_EQ (seen.size(), 200u);
    EXPECT_EQ (digits.size(), 16u + 3u); // every hexadecimal digit, the braces and the dash

    EXPECT_EQ (makeRandomHex (0), "");
    const auto hex = makeRandomHex (5);
    // The argument counts pairs of digits, not characters: 5 gives 10.
    EXPECT_EQ (hex.size(), 10u);
    EXPECT_TRUE (isLowerHex (hex)) << hex;
    // These two test the checker itself. The first has the right length but groups of 12-4-4-4-8,
    // so index 9 holds a digit and not a dash; the second fails on the capitals in "89AB".
    EXPECT_FALSE (hasUuidForm ("{0123456789ab-cdef-0123-4567-89abcdef}"));
    EXPECT_FALSE (hasUuidForm ("{01234567-89AB-cdef-0123-456789abcdef}"));
}
} // namespace
