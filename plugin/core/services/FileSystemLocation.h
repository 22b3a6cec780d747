#pragma once

#include "plugin/core/services/IFileSystemLocation.h"
#include "plugin/data/ReverbBundleInfo.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <string>
#include <vector>

namespace fenvox::reverb
{
/** The per-user folder of the preferences and settings files: $XDG_CONFIG_HOME (else
    ~/.config) with "Fennick" below it; the environment is read on every call. On Windows the
    shell's per-user application-data folder (CSIDL_APPDATA) with "Fennick" below it. */
std::string getUserDataFolder();

/** The machine data folder: "Fennick/OstraneNello" below the first folder of $XDG_DATA_DIRS
    (default /usr/local/share:/usr/share) under which it exists, else below the first folder of
    the list; the environment is read on every call. On Windows the same words below the shell's
    all-users application-data folder (CSIDL_COMMON_APPDATA). Neither is ever created here. */
juce::File getMachineDataFolder();

/** The path of available_reverb_bundle.dat in the machine data folder. Anything of that name
    passes, a folder too; the reader decides later. Throws core::ReverbBundleNotFoundException. */
std::string getReverbBundlePath();

/** Finds "<entry>.dat" directly in the machine data folder: letter case is ignored, "*" and "?"
    in the entry name are wildcards, and only regular files whose names do not start with a dot
    count (a symbolic link counts as what it points to); on Windows only files that are not
    hidden. The folder is listed on every call, once for all the entries of a findReverbFiles
    call. */
class FileSystemLocation final : public core::IFileSystemLocation
{
public:
    std::string findReverbFile (const std::string& entryName) override;
    std::vector<std::string> findReverbFiles (const std::vector<std::string>& entryNames) override;
};

/** True when the bundle's status is 0 and every entry's data file exists exactly once, looked up
    with one findReverbFiles call. False at the first entry that is missing or duplicated; other
    exceptions pass. The location is destroyed
    before the call returns, in every case. */
bool areAllReverbFilesAvailable (const ReverbBundleInfo& bundleInfo,
                                 std::unique_ptr<core::IFileSystemLocation> location);
} // namespace fenvox::reverb
