#pragma once

#include "dsp/ChannelView.h"

namespace fenvox::kdsp
{
/** Convolves one channel, block by block, with a replaceable impulse response. */
class IConvolution
{
public:
    virtual ~IConvolution() = default;
    /** In place: process (block, block). */
    virtual void process (kutil::ChannelView block) = 0;
    /** Consumes one block of input and writes the matching block of output; the two may be the
        same view. */
    virtual void process (kutil::ChannelView input, kutil::ChannelView output) = 0;
    /** Replaces the impulse response between two blocks; the input history is kept. */
    virtual void setImpulseResponse (kutil::ChannelView response) = 0;
};
} // namespace fenvox::kdsp
