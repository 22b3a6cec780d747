#include "plugin/core/services/FileSystemLocation.h"

#include "plugin/core/services/LocationExceptions.h"

#include <windows.h>
// The shell's header follows windows.h, on which it builds.
#include <shlobj.h>

namespace fenvox::reverb
{
namespace
{
    const char* const makerFolder = "Fennick";
    const char* const productFolder = "OstraneNello";
    const char* const bundleFileName = "available_reverb_bundle.dat";

    // The shell's special folder, never created here. A failing query leaves an empty base, and
    // the folder words then stand alone below the root of the current drive.
    juce::File specialFolderChild (int folder, const char* word)
    {
        wchar_t path[MAX_PATH + 1] = {};
        if (SHGetSpecialFolderPathW (nullptr, path, folder, FALSE) == FALSE)
            path[0] = 0;
        return juce::File (juce::String (path) + "\\" + word);
    }

    bool isValidUtf8 (const std::string& text)
    {
        return text.find ('\0') == std::string::npos
               && juce::CharPointer_UTF8::isValidString (text.data(), static_cast<int> (text.size()));
    }
} // namespace

std::string getUserDataFolder()
{
    return specialFolderChild (CSIDL_APPDATA, makerFolder).getFullPathName().toStdString();
}

juce::File getMachineDataFolder()
{
    return specialFolderChild (CSIDL_COMMON_APPDATA, makerFolder).getChildFile (productFolder);
}

std::string getReverbBundlePath()
{
    const auto path = getMachineDataFolder().getChildFile (bundleFileName).getFullPathName();
    if (path.isEmpty() || GetFileAttributesW (path.toWideCharPointer()) == INVALID_FILE_ATTRIBUTES)
        throw core::ReverbBundleNotFoundException();
    return path.toStdString();
}

// The framework hands a single pattern to the system's file search, which ignores letter case and
// reads "*" and "?" in the entry name as wildcards.
std::vector<std::string> FileSystemLocation::findReverbFiles (const std::vector<std::string>& entryNames)
{
    std::vector<std::string> paths;
    paths.reserve (entryNames.size());
    for (const auto& name : entryNames)
        paths.push_back (findReverbFile (name));
    return paths;
}

std::string FileSystemLocation::findReverbFile (const std::string& entryName)
{
    if (! isValidUtf8 (entryName))
        throw core::NlirFileNotFoundException (entryName);

    const auto matches = getMachineDataFolder().findChildFiles (juce::File::findFiles | juce::File::ignoreHiddenFiles,
                                                                false,
                                                                juce::String::fromUTF8 (entryName.c_str()) + ".dat",
                                                                juce::File::FollowSymlinks::no);
    if (matches.size() > 1)
        throw core::NlirFileDuplicatesFoundException (entryName);
    if (matches.isEmpty())
        throw core::NlirFileNotFoundException (entryName);
    return matches.getFirst().getFullPathName().toStdString();
}
} // namespace fenvox::reverb
