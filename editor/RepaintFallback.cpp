/*
 * The watch pointer stays null here, so building or destroying this object starts nothing.
 */
#include "editor/RepaintFallback.h"

namespace fenvox::reverb
{
class RepaintFallback::Watch
{
};

RepaintFallback::RepaintFallback (juce::Component&) {}

RepaintFallback::~RepaintFallback() = default;
} // namespace fenvox::reverb
