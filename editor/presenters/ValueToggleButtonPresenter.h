#pragma once

#include "editor/presenters/IPresenter.h"
#include "editor/views/IButton.h"
#include "plugin/core/values/IBoolValue.h"

#include <memory>

namespace fenvox::reverb::core
{
/** Toggles a flag on every click of a button. */
class ValueToggleButtonPresenter : public IPresenter, public IButton::Listener
{
public:
    ~ValueToggleButtonPresenter() override;

protected:
    ValueToggleButtonPresenter (std::unique_ptr<IButton> button, IBoolValue& value);

private:
    void onClicked() override;

    std::unique_ptr<IButton> button;
    IBoolValue& value;
};

/** A filter's caption that switches the filter on and off. */
class FilterLabelPresenter final : public ValueToggleButtonPresenter
{
public:
    FilterLabelPresenter (std::unique_ptr<IButton> button, IBoolValue& value);
};

/** A button that shows and hides a panel. */
class VisibilityButtonPresenter final : public ValueToggleButtonPresenter
{
public:
    VisibilityButtonPresenter (std::unique_ptr<IButton> button, IBoolValue& value);
};
} // namespace fenvox::reverb::core
