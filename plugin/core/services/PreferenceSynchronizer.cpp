#include "plugin/core/services/PreferenceSynchronizer.h"

#include <algorithm>
#include <cmath>

namespace fenvox::reverb::core
{
PreferenceSynchronizer::PreferenceSynchronizer (IPersistentPropertySet& properties,
                                                IPreferenceHandler& preferenceHandler,
                                                const DelayMaker& makeDelay)
    : selectedEQTab (properties.getSelectedEQTab()),
      isEqPanelVisible (properties.getIsEqPanelVisible()),
      scaleFactor (properties.getScaleFactor()),
      handler (preferenceHandler)
{
    if (makeDelay)
        delayedWrite = makeDelay ([this] { flush(); });

    if (! handler.exists())
    {
        writeCurrentValues();
    }
    else if (handler.isReadable())
    {
        selectedEQTab.set (static_cast<EQTab> (handler.readSelectedEQTab()));
        isEqPanelVisible.set (handler.readIsEqPanelVisible());
        scaleFactor.set (readScaleFactor());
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
    flush();
    // The delay goes with its member, after the write it would have made.
}

float PreferenceSynchronizer::clampStoredScale (float scale)
{
    return std::isnan (scale) ? minimumScale : std::clamp (scale, minimumScale, maximumScale);
}

float PreferenceSynchronizer::readScaleFactor() const
{
    return clampStoredScale (handler.readScaleFactor());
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
    if (delayedWrite == nullptr)
    {
        writeCurrentValues();
        return;
    }
    writePending = true;
    delayedWrite->start();
}

void PreferenceSynchronizer::reloadScaleFactor()
{
    // A change of this instance still waiting for its delay is the newest choice: it is written, not
    // replaced by the older one on disk.
    if (writePending)
    {
        flush();
        return;
    }
    if (! handler.exists() || ! handler.isReadable())
        return;

    const auto stored = readScaleFactor();
    scaleFactor.removeListener (this);
    scaleFactor.set (stored);
    scaleFactor.addListener (this);
}

void PreferenceSynchronizer::flush()
{
    if (writePending)
        writeCurrentValues();
}

void PreferenceSynchronizer::writeCurrentValues()
{
    writePending = false;
    const auto tab = static_cast<int> (selectedEQTab.get());
    const auto visible = isEqPanelVisible.get();
    const auto scale = scaleFactor.get();

    if (handler.exists())
    {
        // What could not be read is kept as it is; what already holds these values needs no write.
        if (! handler.isReadable())
            return;
        if (handler.readSelectedEQTab() == tab && handler.readIsEqPanelVisible() == visible
            && handler.readScaleFactor() == scale)
            return;
    }
    handler.write (tab, visible, scale);
}
} // namespace fenvox::reverb::core
