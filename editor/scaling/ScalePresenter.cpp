#include "editor/scaling/ScalePresenter.h"

namespace fenvox::reverb::core
{
ScalePresenter::ScalePresenter (IScaleComponent& view_, IFloatValue& value_) : view (view_), value (value_)
{
    value.addListener (this);
    view.setScale (value.get());
}

ScalePresenter::~ScalePresenter()
{
    value.removeListener (this);
}

// The current value, not the notified one: a listener of the same value may set it again while this
// round is under way (the fit check walking down), and the rest of the older round must not
// overwrite the newer scale.
void ScalePresenter::onValueChanged (float)
{
    view.setScale (value.get());
}
} // namespace fenvox::reverb::core
