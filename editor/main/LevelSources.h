#pragma once

#include "plugin/core/IProcessor.h"
#include "plugin/engine/Level.h"

namespace fenvox::reverb
{
/** The meters' sources: one channel's level and peak of the current engine, asked for once per
    call; (-60, -60) while there is no engine. */
engine::Level readLeftInputLevel (core::IProcessor& processor);
engine::Level readRightInputLevel (core::IProcessor& processor);
engine::Level readLeftOutputLevel (core::IProcessor& processor);
engine::Level readRightOutputLevel (core::IProcessor& processor);
} // namespace fenvox::reverb
