#pragma once

#include "editor/presenters/ISynchronizer.h"
#include "plugin/core/values/IBoolValue.h"

namespace fenvox::reverb::core
{
/** The warning overlay is visible unless processing is supported or the overlay is suppressed.
    Set when made and again on every change of either input, on the thread that changed it. */
class WarningOverlayVisibilitySynchronizer final : public ISynchronizer, public IBoolValue::Listener
{
public:
    WarningOverlayVisibilitySynchronizer (IBoolValue& visible, IBoolValue& supported, IBoolValue& suppressed);
    ~WarningOverlayVisibilitySynchronizer() override;

private:
    void onValueChanged (bool) override;

    IBoolValue& visible;
    IBoolValue& supported;
    IBoolValue& suppressed;
};
} // namespace fenvox::reverb::core
