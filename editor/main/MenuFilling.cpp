/*
 * Builds the items of two combo boxes. For the reverbs it sorts a list of indices and leaves the
 * bundle untouched, so the names appear in order while the item ids still come from bundle
 * positions.
 */
#include "editor/main/MenuFilling.h"

#include "editor/scaling/ScaleSteps.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

namespace fenvox::reverb
{
namespace
{
    // The casts matter where char is signed: the UTF-8 lead byte 0xC3 would be -61 there and sort
    // before 'A' (65), but as unsigned it is 195 and sorts after it.
    bool nameBefore (const std::string& a, const std::string& b)
    {
        return std::lexicographical_compare (a.begin(), a.end(), b.begin(), b.end(), [] (char x, char y) {
            return static_cast<unsigned char> (x) < static_cast<unsigned char> (y);
        });
    }
} // namespace

void fillReverbMenu (juce::ComboBox& comboBox, const ReverbBundleInfo& bundle)
{
    const auto& entries = bundle.entries;
    // Item ids are ints; an entry beyond their range could not be told apart, so it is not listed.
    const auto listed = std::min<std::size_t> (entries.size(),
                                               static_cast<std::size_t> (std::numeric_limits<int>::max() - 1));

    std::vector<std::size_t> order (listed);
    std::iota (order.begin(), order.end(), std::size_t { 0 });
    // Names "B", "A" give the order 1, 0, listed with ids 2 and 1.
    std::stable_sort (order.begin(), order.end(), [&entries] (std::size_t a, std::size_t b) {
        return nameBefore (entries[a].name, entries[b].name);
    });

    for (std::size_t category = 0; category < bundle.categories.size(); ++category)
    {
        juce::PopupMenu subMenu;
        // Ids start at 1 because JUCE keeps 0 for no selection.
        for (const auto index : order)
            if (entries[index].category == category)
                subMenu.addItem (static_cast<int> (index) + 1, juce::String::fromUTF8 (entries[index].name.c_str()),
                                 true, false);
        comboBox.getRootMenu()->addSubMenu (juce::String::fromUTF8 (bundle.categories[category].c_str()), subMenu);
    }
    comboBox.setTextWhenNothingSelected ("Reserved");
    comboBox.setTextWhenNoChoicesAvailable ("-");
}

// Expects an empty box, as ids start again at 1 on each call.
void fillUiScaleMenu (juce::ComboBox& comboBox)
{
    int id = 1;
    for (const auto step : core::scaleSteps)
        comboBox.addItem (juce::String (static_cast<int> (step * 100.0f)) + "%", id++);
}
} // namespace fenvox::reverb
