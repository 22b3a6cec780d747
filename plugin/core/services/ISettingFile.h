#pragma once

namespace fenvox::reverb::core
{
/** The settings file with its one usage-data consent flag. */
class ISettingFile
{
public:
    virtual ~ISettingFile() = default;

    /** The file holds a decision. */
    virtual bool hasValue() const = 0;
    /** The stored flag; false whenever there is none. */
    virtual bool read() const = 0;
    /** Stores the flag; returns whether the file now holds it. */
    virtual bool write (bool enable) = 0;
};
} // namespace fenvox::reverb::core
