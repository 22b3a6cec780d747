/*
 * Derives one flag from two others: a change of either input leads to the same recomputation,
 * which reads both afresh.
 */
#include "editor/overlay/WarningOverlayVisibilitySynchronizer.h"

namespace fenvox::reverb::core
{
WarningOverlayVisibilitySynchronizer::WarningOverlayVisibilitySynchronizer (IBoolValue& visible_,
                                                                            IBoolValue& supported_,
                                                                            IBoolValue& suppressed_)
    : visible (visible_), supported (supported_), suppressed (suppressed_)
{
    supported.addListener (this);
    suppressed.addListener (this);
    // Computed after registering, so a change made in between is not missed. The argument is
    // ignored: it would carry only one input's value.
    onValueChanged (false);
}

WarningOverlayVisibilitySynchronizer::~WarningOverlayVisibilitySynchronizer()
{
    suppressed.removeListener (this);
    supported.removeListener (this);
}

void WarningOverlayVisibilitySynchronizer::onValueChanged (bool)
{
    visible.set (! (supported.get() || suppressed.get()));
}
} // namespace fenvox::reverb::core
