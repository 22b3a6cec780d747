#pragma once

#include "plugin/core/services/CachedXmlTreeFile.h"
#include "plugin/core/services/ISettingFile.h"

#include <string>

namespace fenvox::reverb
{
/** settings.xml: root "Settings" with one child "EnableAnalytics" whose attribute "Value" is "1"
    (share) or "0" (do not share). The file is read afresh on every query; a missing, unreadable
    or malformed file, element or attribute means no decision. The file is parsed again only when
    its modification time or size (or the file itself) changed, so the synchronizers' polling of an
    unchanged file costs one attribute query. */
class SettingFile final : public core::ISettingFile
{
public:
    /** The file <user data folder>/OstraneNello/settings.xml. */
    SettingFile();
    explicit SettingFile (std::string path);

    const std::string& getPath() const;

    bool hasValue() const override;
    bool read() const override;
    /** Makes the missing folders and replaces the file as a whole; false leaves the old file. */
    bool write (bool enable) override;

    /** How often the file has been parsed. */
    int getParseCount() const { return cache.getParseCount(); }

private:
    juce::ValueTree decision() const;

    std::string path;
    CachedXmlTreeFile cache;
};
} // namespace fenvox::reverb
