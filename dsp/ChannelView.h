#pragma once

#include <cstdint>

namespace kutil
{
/** A non-owning view of one channel's samples: the argument of every per-channel process call.
    An empty view is {nullptr, 0}. */
struct ChannelView
{
    float* data = nullptr;
    std::uint64_t count = 0;
};
} // namespace kutil
