#pragma once

#include "datafiles/IHrirSet.h"

#include <memory>
#include <string>

namespace fenvox::fenSerial
{
/** A file of HRIR sets, read for one sample rate. */
class IHrirDat
{
public:
    virtual ~IHrirDat() = default;
    virtual const std::string& getVersion() const = 0;
    /** A new set from the first set of that name. Throws FlatBufferDatFileHrirNotFoundException
        for an unknown name and FlatbufferDatSampleRateNotFoundException when a direction lacks
        the reader's sample rate. */
    virtual std::unique_ptr<IHrirSet> getHrirSet (const std::string& name) const = 0;
};
} // namespace fenvox::fenSerial
