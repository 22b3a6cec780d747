#include "datafiles/HrirSet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace fenvox::fenSerial
{
namespace
{
    bool hasGrid (std::uint64_t step)
    {
        return step > 0 && step <= static_cast<std::uint64_t> (std::numeric_limits<std::int32_t>::max());
    }
} // namespace

HrirSet::HrirSet (std::int32_t setId,
                  std::string setName,
                  std::uint64_t step,
                  std::vector<kutil::AudioBufferPtr> buffers)
    : id (setId),
      name (std::move (setName)),
      angularStep (step),
      rowLength (hasGrid (step) ? 360 / step + 1 : 0),
      irs (std::move (buffers))
{
}

std::int32_t HrirSet::getId() const
{
    return id;
}

const std::string& HrirSet::getName() const
{
    return name;
}

const kutil::AudioBuffer<float>* HrirSet::getHrir (std::int32_t azimuth, std::int32_t elevation) const
{
    if (rowLength == 0)
        return nullptr;

    // The remainder is taken before a flip, which gives the same angle and cannot overflow.
    std::int32_t a = azimuth % 360;
    std::int32_t e = elevation % 360;
    if (e < -90 || e > 90)
    {
        // Over a pole: the elevation folds back and the azimuth turns to the other side.
        if (std::abs (e) < 270)
            a = -a;
        e = static_cast<std::int32_t> (std::floor ((e + 90) / 180.0) * 180.0 - e);
    }
    if (a <= -180)
        a += 360;
    else if (a > 180)
        a -= 360;
    a = std::clamp (a, -180, 180);
    e = std::clamp (e, -90, 90);

    const auto step = static_cast<std::int32_t> (angularStep);
    const auto column = static_cast<std::uint64_t> ((a + 180) / step);
    const auto row = static_cast<std::uint64_t> ((e + 90) / step);
    const auto index = row * rowLength + column;
    return index < irs.size() ? irs[index].get() : nullptr;
}
} // namespace fenvox::fenSerial
