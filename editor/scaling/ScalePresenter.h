#pragma once

#include "editor/presenters/IPresenter.h"
#include "editor/views/IScaleComponent.h"
#include "plugin/core/values/IFloatValue.h"

namespace fenvox::reverb::core
{
/** Draws a component at the scale value, from the moment it is made. */
class ScalePresenter final : public IPresenter, public IFloatValue::Listener
{
public:
    ScalePresenter (IScaleComponent& view, IFloatValue& value);
    ~ScalePresenter() override;

private:
    void onValueChanged (float) override;

    IScaleComponent& view;
    IFloatValue& value;
};
} // namespace fenvox::reverb::core
