/*
 * Checks the helpers that fill the reverb and UI size menus and those that read the meter levels
 * from the processor. The menu tests fill a real juce::ComboBox and either flatten it to strings
 * with describe() or step through it with a DropDownMenu. An entry's id is its position in the
 * bundle plus one, so grouping and sorting move entries without changing what an id refers to. The
 * level test runs the same four functions first without and then with an analyzer.
 */
#include "editor/main/LevelSources.h"
#include "editor/main/MenuFilling.h"
#include "editor/views/DropDownMenu.h"
#include "tests/editor/EditorTestSupport.h"
#include "tests/plugin/core/ServiceTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using namespace fenvox::reverb;

/** The menu as shown: "title: name=id, ..." per sub-menu, root items as "name=id". */
std::vector<std::string> describe (juce::ComboBox& box)
{
    std::vector<std::string> lines;
    // The iterator stays on the root level, so the inner loop below has to walk each sub-menu
    // itself.
    for (juce::PopupMenu::MenuItemIterator it (*box.getRootMenu()); it.next();)
    {
        const auto& item = it.getItem();
        auto line = item.text.toStdString();
        if (item.subMenu != nullptr)
        {
            line += ":";
            for (juce::PopupMenu::MenuItemIterator sub (*item.subMenu); sub.next();)
                line += " " + sub.getItem().text.toStdString() + "=" + std::to_string (sub.getItem().itemID);
        }
        else
        {
            line += "=" + std::to_string (item.itemID);
        }
        lines.push_back (line);
    }
    return lines;
}

using MenuFillingTest = nello::test::MessageThreadTest;

TEST_F (MenuFillingTest, EntriesAreGroupedByCategoryAndSortedByTheirBytesWithIdsFromTheBundle)
{
    struct Case
    {
        const char* what;
        ReverbBundleInfo bundle;
        std::vector<std::string> menu;
    };
    // In the first case b, A and a get ids 1, 2 and 3 from their positions. X holds b and a,
    // sorted to "a=3 b=1", and Y holds "A=2". In the second, the accented name begins with byte
    // 0xc3, which as a signed char would be negative and sort before the ASCII names; compared
    // unsigned it follows "Zoo". In the third, "lost" refers to category 5 of two and is left out.
    const std::vector<Case> cases {
        { "categories in bundle order, names by unsigned bytes",
          { {}, { "X", "Y" }, { { "b", 0 }, { "A", 1 }, { "a", 0 } }, 0 },
          { "X: a=3 b=1", "Y: A=2" } },
        { "a prefix first, equal names in bundle order, bytes above 0x7f after ASCII",
          { {},
            { "Rooms" },
            { { "Hall 2", 0 }, { "\xc3\x89glise", 0 }, { "Hall", 0 }, { "Zoo", 0 }, { "Hall", 0 } },
            0 },
          { "Rooms: Hall=3 Hall=5 Hall 2=1 Zoo=4 \xc3\x89glise=2" } },
        { "an entry of a category without a name is not listed; an empty category stays",
          { {}, { "X", "Y" }, { { "in", 0 }, { "lost", 5 } }, 0 },
          { "X: in=1", "Y:" } },
        { "the missing-bundle record",
          { { 0.0 }, { "" }, { { "Missing File Error!", 0 }, { "Missing File Error!", 0 } }, 99 },
          { ": Missing File Error!=1 Missing File Error!=2" } },
        { "an unreadable bundle", {}, {} },
    };
    for (const auto& c : cases)
    {
        juce::ComboBox box;
        fillReverbMenu (box, c.bundle);
        EXPECT_EQ (describe (box), c.menu) << c.what;
        EXPECT_EQ (box.getTextWhenNothingSelected(), "Reserved");
        EXPECT_EQ (box.getTextWhenNoChoicesAvailable(), "-");
    }
}

TEST_F (MenuFillingTest, TheArrowsNeverReachAnUnlistedEntryAndSelectingItShowsReserved)
{
    juce::ComboBox box;
    juce::TextButton previous, next;
    // b gets id 1 and a gets id 3. The entry "lost" would be id 2, but its category does not
    // exist, so the menu has a gap there.
    fillReverbMenu (box, { {}, { "X", "Y" }, { { "b", 0 }, { "lost", 5 }, { "a", 1 } }, 0 });
    DropDownMenu menu (box, previous, next);

    std::vector<int> visited;
    for (int i = 0; i < 4; ++i)
    {
        bool clicked = false;
        // triggerClick() only posts the click. This callback tells the loop when it has been
        // delivered, and without the wait the selected id could be read too early.
        next.onClick = [&clicked] { clicked = true; };
        next.triggerClick();
        ASSERT_TRUE (pumpUntil ([&] { return clicked; }));
        visited.push_back (box.getSelectedId());
    }
    // From no selection the arrow goes to 1, skips the missing 2 to reach 3, then wraps round to
    // 1.
    EXPECT_EQ (visited, (std::vector<int> { 1, 3, 1, 3 }));

    // Index 1 means id 2, the unlisted entry, so the box falls back to id 0, nothing selected.
    menu.setSelectedIndex (1);
    EXPECT_EQ (box.getSelectedId(), 0);
    EXPECT_TRUE (box.getText().isEmpty()) << "the box draws its nothing-selected text, \"Reserved\"";
}

TEST_F (MenuFillingTest, TheUiSizeMenuOffersTheSevenStepsAsPercentages)
{
    juce::ComboBox box;
    fillUiScaleMenu (box);
    // Id n stands for 25 * (n + 1) percent, so id 3 is 100%.
    EXPECT_EQ (describe (box),
               (std::vector<std::string> { "50%=1", "75%=2", "100%=3", "125%=4", "150%=5", "175%=6", "200%=7" }));
}

TEST (LevelSourcesTest, EachSourceReadsItsChannelOnceOrGivesTheFloorWithoutAnEngine)
{
    nello::test::FakeProcessor processor;
    using Source = engine::Level (*) (core::IProcessor&);
    // The order matches the rows of expected below: left and right input, then left and right
    // output.
    const Source sources[] { readLeftInputLevel, readRightInputLevel, readLeftOutputLevel, readRightOutputLevel };
    for (auto source : sources)
    {
        const auto level = source (processor);
        EXPECT_EQ (level.level, -60.0f);
        EXPECT_EQ (level.peak, -60.0f);
    }
    // One request for each source: level and peak must come from a single fetch of the analyzer.
    // The second round brings the total to 8.
    EXPECT_EQ (processor.requests, 4);

    processor.analyzer = std::make_shared<nello::test::FakeAnalyzer>();
    processor.analyzer->input = { { -1.0f, -2.0f }, { -3.0f, -4.0f } };
    processor.analyzer->output = { { -5.0f, 6.0f }, { -7.0f, 8.0f } };
    // All eight numbers differ, so a source that reads the wrong channel or side fails. The
    // positive peaks also show that nothing is cut off at 0 dB.
    const float expected[][2] { { -1.0f, -2.0f }, { -3.0f, -4.0f }, { -5.0f, 6.0f }, { -7.0f, 8.0f } };
    for (std::size_t i = 0; i < 4; ++i)
    {
        const auto level = sources[i](processor);
        EXPECT_EQ (level.level, expected[i][0]) << i;
        EXPECT_EQ (level.peak, expected[i][1]) << i;
    }
    EXPECT_EQ (processor.requests, 8);
}
} // namespace
