#pragma once

#include "plugin/core/services/CachedXmlTreeFile.h"
#include "plugin/core/services/IPreferenceHandler.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <string>

namespace fenvox::reverb
{
/** Reads and writes preferences.xml: root "Preferences" with the children "selectedEQTab",
    "isEqPanelVisible" and "scaleFactor", each holding its value in the attribute "Value". The file
    is parsed again only when its modification time or size (or the file itself) changed. */
class PreferenceHandler final : public core::IPreferenceHandler
{
public:
    /** The module-wide handler of <user data folder>/OstraneNello/preferences.xml, built on the
        first call (thread-safely). The module holds it until it unloads, or until the process
        exits, and each holder of the shared form as long as it wants: exit handlers run while an
        instance a host never destroyed may still use it. */
    static std::shared_ptr<PreferenceHandler> share();
    /** The object of share. */
    static PreferenceHandler& getInstance();

    explicit PreferenceHandler (std::string path);

    const std::string& getPath() const;

    /** Something is at the path, a folder too. */
    bool exists() const override;
    bool isReadable() const override;
    int readSelectedEQTab() const override;
    bool readIsEqPanelVisible() const override;
    float readScaleFactor() const override;
    /** Makes the missing folders and replaces the file as a whole; a failure leaves the old file,
        and so does a file there that cannot be read. */
    void write (int selectedEQTab, bool isEqPanelVisible, float scaleFactor) override;

    /** How often the file has been parsed. */
    int getParseCount() const { return cache.getParseCount(); }

private:
    juce::var readValue (const char* key) const;

    std::string path;
    CachedXmlTreeFile cache;
};
} // namespace fenvox::reverb
