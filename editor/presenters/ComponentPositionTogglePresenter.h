#pragma once

#include "editor/presenters/IPresenter.h"
#include "editor/views/IMovable.h"
#include "plugin/core/values/IBoolValue.h"

#include <memory>

namespace fenvox::reverb::core
{
/** Keeps a view displaced by the offset while the flag is false; the view is made at its place
    for a true flag. */
class ComponentPositionTogglePresenter final : public IPresenter, public IBoolValue::Listener
{
public:
    ComponentPositionTogglePresenter (std::unique_ptr<IMovable> view, IBoolValue& value, int offset);
    ~ComponentPositionTogglePresenter() override;

private:
    void onValueChanged (bool newValue) override;

    std::unique_ptr<IMovable> view;
    IBoolValue& value;
    int offset;
};
} // namespace fenvox::reverb::core
