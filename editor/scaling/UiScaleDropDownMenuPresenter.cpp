/*
 * Links the size menu to two scales: a pick writes the stored scale, while the text follows the
 * editor scale. The text therefore does not change on the pick itself, but when the editor scale
 * notifies.
 */
#include "editor/scaling/UiScaleDropDownMenuPresenter.h"

#include "editor/scaling/ScaleSteps.h"

#include <utility>

namespace fenvox::reverb::core
{
UiScaleDropDownMenuPresenter::UiScaleDropDownMenuPresenter (std::unique_ptr<IDropDownMenu> menu_,
                                                            IFloatValue& storedScale_,
                                                            IFloatValue& editorScale_)
    : menu (std::move (menu_)), storedScale (storedScale_), editorScale (editorScale_)
{
    menu->addListener (this);
    editorScale.addListener (this);
    // Fills in the text at once instead of waiting for the first notification; the argument is
    // ignored.
    onValueChanged (0.0f);
}

UiScaleDropDownMenuPresenter::~UiScaleDropDownMenuPresenter()
{
    editorScale.removeListener (this);
    menu->removeListener (this);
}

// As ScalePresenter does, the current editor scale, since a newer set may have overtaken this round.
void UiScaleDropDownMenuPresenter::onValueChanged (float)
{
    menu->setText (formatPercent (editorScale.get()) + "%");
}

void UiScaleDropDownMenuPresenter::onSelectionChanged (int index)
{
    // An index outside the steps, such as -1, leaves the stored scale alone; index 3 sets 1.25.
    if (index >= 0 && index < static_cast<int> (scaleSteps.size()))
        storedScale.set (scaleSteps[static_cast<std::size_t> (index)]);
}
} // namespace fenvox::reverb::core
