#pragma once

#include "dsp/ChannelView.h"

namespace fenvox::kdsp
{
/** Processes one channel in place. */
class IChannelProcessor
{
public:
    virtual ~IChannelProcessor() = default;
    virtual void process (kutil::ChannelView block) = 0;
};
} // namespace fenvox::kdsp
