#pragma once

#include "datafiles/IFactory.h"
#include "datafiles/INlirDat.h"

#include <memory>

namespace fenvox::fenSerial
{
/** Reads a reverb's impulse-response file ("NLIR") completely at construction. Besides the common
    checks it requires the data table and its timing (FlatbufferDatFileReadableException). */
class NlirDat final : public INlirDat
{
public:
    NlirDat (const std::string& path, IFactory& factory);
    ~NlirDat() override;

    std::int32_t getId() const override;
    const std::string& getVersion() const override;
    kutil::AudioBufferPtr getFirstIr (double sampleRate) const override;
    kutil::AudioBufferPtr getSecondIr (double sampleRate) const override;
    kutil::AudioBufferPtr getThirdIr (double sampleRate) const override;
    const IrTiming& getTiming() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
} // namespace fenvox::fenSerial
