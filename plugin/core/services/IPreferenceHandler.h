#pragma once

namespace fenvox::reverb::core
{
/** The preferences file. Reads of a missing or malformed file give 0, false and 0.0. */
class IPreferenceHandler
{
public:
    virtual ~IPreferenceHandler() = default;

    virtual bool exists() const = 0;
    /** A regular file is at the path and its content can be read (as text, whether or not it
        parses). */
    virtual bool isReadable() const = 0;
    virtual int readSelectedEQTab() const = 0;
    virtual bool readIsEqPanelVisible() const = 0;
    virtual float readScaleFactor() const = 0;
    /** Replaces the file as a whole; something at the path that cannot be read is left as it is. */
    virtual void write (int selectedEQTab, bool isEqPanelVisible, float scaleFactor) = 0;
};
} // namespace fenvox::reverb::core
