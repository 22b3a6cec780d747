#pragma once

#include "datafiles/IFactory.h"
#include "datafiles/IHrirDat.h"

#include <memory>

namespace fenvox::fenSerial
{
/** Reads an HRIR file ("HRIR") completely at construction, for one sample rate. It keeps the
    factory, which makes its sets, so the factory must outlive it. */
class HrirDat final : public IHrirDat
{
public:
    HrirDat (const std::string& path, double sampleRate, IFactory& factory);
    ~HrirDat() override;

    const std::string& getVersion() const override;
    std::unique_ptr<IHrirSet> getHrirSet (const std::string& name) const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
} // namespace fenvox::fenSerial
