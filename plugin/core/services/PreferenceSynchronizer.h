#pragma once

#include "plugin/core/services/IPersistentPropertySet.h"
#include "plugin/core/services/IPreferenceHandler.h"
#include "plugin/core/services/IPreferenceSynchronizer.h"
#include "plugin/core/values/IBoolValue.h"
#include "plugin/core/values/IChoiceValue.h"
#include "plugin/core/values/IDelayedAction.h"
#include "plugin/core/values/IFloatValue.h"

#include <functional>
#include <memory>

namespace fenvox::reverb::core
{
/** Loads the preferences into the property set at construction (or, with no file yet, writes the
    set's values), then rewrites the whole file with the current three values when one of them
    changes and the file does not hold them already.

    The scale follows every step of a window's resize, so with a delay maker its changes are
    written once they have rested for the delay (a new change starts the delay again); a change
    of the tab or the panel, the flush and the destruction write a waiting one at once.

    The scale read from the file is held to minimumScale ... maximumScale (a damaged file may hold
    anything). A file that is there but cannot be read is never written over: the set keeps its
    defaults. */
class PreferenceSynchronizer final : public IPreferenceSynchronizer,
                                     public IChoiceValue<EQTab>::Listener,
                                     public IBoolValue::Listener,
                                     public IFloatValue::Listener
{
public:
    /** Makes the one-shot message-thread delay that runs the given write. */
    using DelayMaker = std::function<std::unique_ptr<IDelayedAction> (std::function<void()>)>;

    /** How long the scale rests before the factory's synchronizer writes it: a drag or a host's
        resize sends many steps a second. */
    static constexpr int writeDelayMs = 250;

    static constexpr float minimumScale = 0.5f;
    static constexpr float maximumScale = 2.0f;

    /** Without a delay maker every change is written at once. */
    PreferenceSynchronizer (IPersistentPropertySet& properties,
                            IPreferenceHandler& handler,
                            const DelayMaker& makeDelay = {});
    ~PreferenceSynchronizer() override;

    PreferenceSynchronizer (const PreferenceSynchronizer&) = delete;
    PreferenceSynchronizer& operator= (const PreferenceSynchronizer&) = delete;

    void onValueChanged (EQTab newValue) override;
    void onValueChanged (bool newValue) override;
    void onValueChanged (float newValue) override;

    void reloadScaleFactor() override;
    void flush() override;

    /** The file's scale held to minimumScale ... maximumScale; NaN gives the smallest. */
    static float clampStoredScale (float scale);

private:
    float readScaleFactor() const;
    void writeCurrentValues();

    IChoiceValue<EQTab>& selectedEQTab;
    IBoolValue& isEqPanelVisible;
    IFloatValue& scaleFactor;
    IPreferenceHandler& handler;
    std::unique_ptr<IDelayedAction> delayedWrite;
    bool writePending = false;
};
} // namespace fenvox::reverb::core
