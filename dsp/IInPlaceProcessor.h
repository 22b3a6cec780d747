#pragma once

#include "dsp/AudioBuffer.h"

namespace fenvox::kdsp
{
/** Processes a multichannel buffer in place. */
class IInPlaceProcessor
{
public:
    virtual ~IInPlaceProcessor() = default;
    virtual void process (kutil::AudioBuffer<float>& buffer) = 0;
};
} // namespace fenvox::kdsp
