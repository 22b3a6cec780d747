/*
 * Keeps three preferences as children of one XML tree and reads them back by key. The reads go
 * through readValue and the cached tree, so fetching all three costs one parse while the file
 * stays unchanged. write builds a complete new tree, replaces the file with it and then makes the
 * cache forget, so the next read parses what is on disk.
 */
#include "plugin/core/services/PreferenceHandler.h"

#include "plugin/core/services/FileSystemLocation.h"
#include "plugin/core/services/NativeFiles.h"
#include "plugin/core/services/XmlTreeFile.h"

namespace fenvox::reverb
{
namespace
{
    const char* const selectedEQTabKey = "selectedEQTab";
    const char* const isEqPanelVisibleKey = "isEqPanelVisible";
    const char* const scaleFactorKey = "scaleFactor";
    const char* const valueProperty = "Value";

    juce::ValueTree entry (const char* key, const juce::var& value)
    {
        juce::ValueTree child (key);
        child.setProperty (valueProperty, value, nullptr);
        return child;
    }
} // namespace

std::shared_ptr<PreferenceHandler> PreferenceHandler::share()
{
    // The folder is looked up on the first call only, so a later change of the environment does
    // not move the file.
    static const auto instance = std::make_shared<PreferenceHandler> (getUserDataFolder()
                                                                      + "/OstraneNello/preferences.xml");
    return instance;
}

PreferenceHandler& PreferenceHandler::getInstance()
{
    return *share();
}

// cache is built from the member, as the parameter has been moved from by then; path must stay
// declared before cache.
PreferenceHandler::PreferenceHandler (std::string filePath) : path (std::move (filePath)), cache (path) {}

const std::string& PreferenceHandler::getPath() const
{
    return path;
}

bool PreferenceHandler::exists() const
{
    return pathExists (path);
}

bool PreferenceHandler::isReadable() const
{
    // Bypasses the cache and reads the bytes, so a folder or an oversized file gives false here
    // although exists() gives true.
    return readRegularFile (juce::File (juce::String::fromUTF8 (path.c_str())), xmlTreeFile::maximumFileSize)
        .has_value();
}

juce::var PreferenceHandler::readValue (const char* key) const
{
    if (path.empty())
        return {};
    // A missing file or key yields a void var, which the callers' converters turn into 0, false or
    // 0.0.
    return cache.read().getChildWithName (key).getProperty (valueProperty);
}

int PreferenceHandler::readSelectedEQTab() const
{
    return xmlTreeFile::toInt (readValue (selectedEQTabKey));
}

bool PreferenceHandler::readIsEqPanelVisible() const
{
    return xmlTreeFile::toBool (readValue (isEqPanelVisibleKey));
}

float PreferenceHandler::readScaleFactor() const
{
    return xmlTreeFile::toFloat (readValue (scaleFactorKey));
}

void PreferenceHandler::write (int selectedEQTab, bool isEqPanelVisible, float scaleFactor)
{
    // A file that cannot be read may still be the user's: it is not replaced.
    if (path.empty() || (exists() && ! isReadable()))
        return;

    juce::ValueTree tree ("Preferences");
    tree.appendChild (entry (selectedEQTabKey, selectedEQTab), nullptr);
    tree.appendChild (entry (isEqPanelVisibleKey, isEqPanelVisible), nullptr);
    tree.appendChild (entry (scaleFactorKey, static_cast<double> (scaleFactor)), nullptr);

    const juce::File file (juce::String::fromUTF8 (path.c_str()));
    // Only the folders: an empty file left behind by a failed write would later load as 0, false, 0.0.
    if (! file.getParentDirectory().createDirectory().wasOk())
        return;
    xmlTreeFile::replaceAtomically (file, xmlTreeFile::toXmlText (tree));
    // Changing tab 2 to 3 leaves the file size the same, so the cache is told outright and need
    // not rely on the attributes.
    cache.forget();
}
} // namespace fenvox::reverb
