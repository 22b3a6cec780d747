/*
 * Satisfies PrivateDisplay.h with empty functions, so callers need no platform checks.
 */
#include "tools/offline-host/PrivateDisplay.h"

namespace fenvox::offlinehost
{
void ensureDisplay() {}

NoDisplay::NoDisplay() = default;
NoDisplay::~NoDisplay() = default;
} // namespace fenvox::offlinehost
