#pragma once

#include "plugin/core/parameters/IParameterSynchronizer.h"

namespace fenvox::reverb::core
{
/** Keeps a property set and the preferences file in step. Message thread only. */
class IPreferenceSynchronizer : public IParameterSynchronizer
{
public:
    /** Sets the scale value to the scale the file holds now, as another instance may have stored
        one since this set was loaded; a change of this set still waiting to be written is written
        instead. */
    virtual void reloadScaleFactor() = 0;
    /** Writes a change still waiting for its delay now. */
    virtual void flush() = 0;
};
} // namespace fenvox::reverb::core
