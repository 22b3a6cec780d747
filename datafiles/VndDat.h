#pragma once

#include "datafiles/IFactory.h"
#include "datafiles/IVndDat.h"

#include <memory>

namespace fenvox::fenSerial
{
/** Reads a velvet-noise decorrelation impulse-response file ("VEND") completely at construction. */
class VndDat final : public IVndDat
{
public:
    VndDat (const std::string& path, IFactory& factory);
    ~VndDat() override;

    const std::string& getVersion() const override;
    kutil::AudioBufferPtr getIr (std::int32_t id, double sampleRate) const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
} // namespace fenvox::fenSerial
