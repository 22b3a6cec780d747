/*
 * The desktop is already there on Windows, so this returns at once.
 */
#include "tools/offline-host/PrivateDisplay.h"

namespace fenvox::offlinehost
{
void ensureDisplay() {}
} // namespace fenvox::offlinehost
