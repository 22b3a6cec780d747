#include "editor/scaling/ScalePresenter.h"

namespace fenvox::reverb::core
{
ScalePresenter::ScalePresenter (IScaleComponent& view_, IFloatValue& value_) : view (view_), value (value_)
{
    value.addListener (this);
    view.setScale (value.get());
}

ScalePresenter::~ScalePresenter() { value.removeListener (this); }

void ScalePresenter::onValueChanged (float scale) { view.setScale (scale); }
} // namespace fenvox::reverb::core
