#pragma once

#include "plugin/core/parameters/IParameterSynchronizer.h"
#include "plugin/core/services/IPersistentPropertySet.h"
#include "plugin/core/services/IPreferenceHandler.h"
#include "plugin/core/values/IBoolValue.h"
#include "plugin/core/values/IChoiceValue.h"
#include "plugin/core/values/IFloatValue.h"

namespace fenvox::reverb::core
{
/** Loads the preferences into the property set at construction (or, with no file yet, writes the
    set's values), then rewrites the whole file with the current three values whenever one of them
    changes. */
class PreferenceSynchronizer final : public IParameterSynchronizer,
                                     public IChoiceValue<EQTab>::Listener,
                                     public IBoolValue::Listener,
                                     public IFloatValue::Listener
{
public:
    PreferenceSynchronizer (IPersistentPropertySet& properties, IPreferenceHandler& handler);
    ~PreferenceSynchronizer() override;

    PreferenceSynchronizer (const PreferenceSynchronizer&) = delete;
    PreferenceSynchronizer& operator= (const PreferenceSynchronizer&) = delete;

    void onValueChanged (EQTab newValue) override;
    void onValueChanged (bool newValue) override;
    void onValueChanged (float newValue) override;

private:
    void writeCurrentValues();

    IChoiceValue<EQTab>& selectedEQTab;
    IBoolValue& isEqPanelVisible;
    IFloatValue& scaleFactor;
    IPreferenceHandler& handler;
};
} // namespace fenvox::reverb::core
