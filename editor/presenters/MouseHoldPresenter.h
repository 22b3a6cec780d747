#pragma once

#include "editor/presenters/IPresenter.h"
#include "editor/views/IClickable.h"
#include "plugin/core/values/IBoolValue.h"

#include <memory>

namespace fenvox::reverb::core
{
/** Toggles the flag on every press and every release, so a flag that starts false is true exactly
    while the mouse is held (also when it is released elsewhere). */
class MouseHoldPresenter final : public IPresenter, public IClickable::Listener
{
public:
    MouseHoldPresenter (std::unique_ptr<IClickable> clickable, IBoolValue& value);
    ~MouseHoldPresenter() override;

private:
    void onMouseDown() override;
    void onMouseUp() override;

    std::unique_ptr<IClickable> clickable;
    IBoolValue& value;
};
} // namespace fenvox::reverb::core
