/*
 * Keeps three values in memory and the stored preferences in step. The constructor decides which
 * side wins at the start: existing preferences overwrite the values, otherwise the values are
 * written out. After that the three callbacks all end in writeCurrentValues. The property set's
 * values and the handler are held by reference and must outlive this object.
 */
#include "plugin/core/services/PreferenceSynchronizer.h"

namespace fenvox::reverb::core
{
PreferenceSynchronizer::PreferenceSynchronizer (IPersistentPropertySet& properties,
                                                IPreferenceHandler& preferenceHandler)
    : selectedEQTab (properties.getSelectedEQTab()),
      isEqPanelVisible (properties.getIsEqPanelVisible()),
      scaleFactor (properties.getScaleFactor()),
      handler (preferenceHandler)
{
    if (handler.exists())
    {
        // PreferenceHandler reports an entry it cannot find as 0, false or 0.0, so the set's
        // defaults stay only when nothing exists at the path.
        selectedEQTab.set (static_cast<EQTab> (handler.readSelectedEQTab()));
        isEqPanelVisible.set (handler.readIsEqPanelVisible());
        scaleFactor.set (handler.readScaleFactor());
    }
    else
    {
        writeCurrentValues();
    }

    // Registered only now, so that the loads above write nothing.
    selectedEQTab.addListener (this);
    isEqPanelVisible.addListener (this);
    scaleFactor.addListener (this);
}

PreferenceSynchronizer::~PreferenceSynchronizer()
{
    scaleFactor.removeListener (this);
    isEqPanelVisible.removeListener (this);
    selectedEQTab.removeListener (this);
}

void PreferenceSynchronizer::onValueChanged (EQTab)
{
    writeCurrentValues();
}

void PreferenceSynchronizer::onValueChanged (bool)
{
    writeCurrentValues();
}

void PreferenceSynchronizer::onValueChanged (float)
{
    writeCurrentValues();
}

void PreferenceSynchronizer::writeCurrentValues()
{
    // Reads all three values back, because write takes the complete set and the callback brings
    // just one.
    handler.write (static_cast<int> (selectedEQTab.get()), isEqPanelVisible.get(), scaleFactor.get());
}
} // namespace fenvox::reverb::core
