/*
 * Stores a single yes-or-no decision in an XML file. Queries go through the cached tree, while a
 * write replaces the whole file and then drops that tree. Since read gives false both for a stored
 * 0 and for no decision, a caller that must tell them apart has to ask hasValue as well.
 */
#include "plugin/core/services/SettingFile.h"

#include "plugin/core/services/FileSystemLocation.h"
#include "plugin/core/services/NativeFiles.h"
#include "plugin/core/services/XmlTreeFile.h"

namespace fenvox::reverb
{
namespace
{
    const char* const decisionElement = "EnableAnalytics";
    const char* const valueProperty = "Value";

    juce::File toFile (const std::string& path)
    {
        return juce::File (juce::String::fromUTF8 (path.c_str()));
    }
} // namespace

SettingFile::SettingFile() : SettingFile (getUserDataFolder() + "/OstraneNello/settings.xml") {}

SettingFile::SettingFile (std::string filePath) : path (std::move (filePath)), cache (path) {}

juce::ValueTree SettingFile::decision() const
{
    return cache.read().getChildWithName (decisionElement);
}

const std::string& SettingFile::getPath() const
{
    return path;
}

bool SettingFile::hasValue() const
{
    // While the file is missing, a check costs one attribute query.
    if (! pathExists (path))
        return false;
    // Only the presence of the attribute counts here, not its text.
    return decision().hasProperty (valueProperty);
}

bool SettingFile::read() const
{
    if (path.empty())
        return false;
    // A missing element or attribute arrives as a void var, which converts to false.
    return xmlTreeFile::toBool (decision().getProperty (valueProperty));
}

bool SettingFile::write (bool enable)
{
    if (path.empty())
        return false;

    juce::ValueTree tree ("Settings");
    // This local hides the member function decision(), which reads the file.
    juce::ValueTree decision (decisionElement);
    decision.setProperty (valueProperty, enable, nullptr);
    tree.appendChild (decision, nullptr);

    const auto file = toFile (path);
    if (! file.getParentDirectory().createDirectory().wasOk())
        return false;
    const bool written = xmlTreeFile::replaceAtomically (file, xmlTreeFile::toXmlText (tree));
    // The cached tree is dropped even when the replacement failed; the result is kept beforehand
    // for the caller.
    cache.forget();
    return written;
}
} // namespace fenvox::reverb
