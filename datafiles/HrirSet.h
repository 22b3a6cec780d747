#pragma once

#include "datafiles/IHrirSet.h"

#include <memory>
#include <vector>

namespace fenvox::fenSerial
{
/** One HRIR set: a response per grid direction, rows from elevation -90 upwards, each row from
    azimuth -180 to 180 in steps of angularStep degrees.

    A step of 0, or one above the int32 range (a negative step widened from the file), has no
    grid: getHrir then always gives null. So does a direction whose grid index lies beyond the
    responses the set holds, so a short direction list is never read past its end. */
class HrirSet final : public IHrirSet
{
public:
    HrirSet (std::int32_t id, std::string name, std::uint64_t angularStep, std::vector<kutil::AudioBufferPtr> irs);

    std::int32_t getId() const override;
    const std::string& getName() const override;
    const kutil::AudioBuffer<float>* getHrir (std::int32_t azimuth, std::int32_t elevation) const override;

private:
    std::int32_t id;
    std::string name;
    std::uint64_t angularStep;
    std::uint64_t rowLength; // 0 when the step has no grid
    std::vector<kutil::AudioBufferPtr> irs;
};
} // namespace fenvox::fenSerial
