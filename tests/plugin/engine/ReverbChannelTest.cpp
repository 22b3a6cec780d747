#include "plugin/engine/ReverbChannel.h"
#include "plugin/engine/LateReverbStage.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace fenvox::reverb::engine;

// The channel's equalisers, delays and ramps exist by the time its convolutions refuse a block size
// of 0; the throw must take them all down with it (the sanitizer build's leak check sees any left).
TEST (ReverbChannel, AMakeThatThrowsPartWayLeavesNothingBehind)
{
    EXPECT_THROW (makeReverbChannel (48000.0, 0, 4096, makeDefaultChannelSettings()), std::invalid_argument);
}

TEST (ReverbChannel, TheFreeFunctionsIgnoreNull)
{
    freeReverbChannel (nullptr);
    freeLateReverbStage (nullptr);
    freeEqSection (nullptr);
    freeDelayStage (nullptr);
}
