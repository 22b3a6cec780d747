/*
 * Resolves the user folder and the machine folder from the environment and finds reverb data files
 * in the latter. Base folders come from XDG variables with fallbacks, and childOf appends the
 * folder words. A search lists the machine folder once, keeps the usable names with a lower-cased
 * copy, and then matches each entry name against that list as a wildcard pattern. Nothing is
 * cached between calls, so a changed environment or folder takes effect on the next one.
 */
#include "plugin/core/services/FileSystemLocation.h"

#include "plugin/core/services/LocationExceptions.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace fenvox::reverb
{
namespace
{
    const char* const makerFolder = "Fennick";
    const char* const productFolder = "OstraneNello";
    const char* const bundleFileName = "available_reverb_bundle.dat";

    std::string environment (const char* name)
    {
        const char* value = std::getenv (name);
        // An unset variable and an empty one both come back as an empty string, so callers test
        // for emptiness alone.
        return value != nullptr ? std::string (value) : std::string();
    }

    // Relative entries are ignored, as the XDG base directory rules require.
    bool isAbsolute (const std::string& path)
    {
        return ! path.empty() && path.front() == '/';
    }

    std::string homeFolder()
    {
        auto home = environment ("HOME");
        if (isAbsolute (home))
            return home;

        // With HOME unset or relative, the password database entry of the real user id supplies
        // the folder, under the same absolute-path rule.
        if (const auto* entry = getpwuid (getuid()); entry != nullptr && entry->pw_dir != nullptr)
            if (std::string dir (entry->pw_dir); isAbsolute (dir))
                return dir;

        return {};
    }

    std::string userConfigBase()
    {
        auto config = environment ("XDG_CONFIG_HOME");
        if (isAbsolute (config))
            return config;

        auto home = homeFolder();
        return home.empty() ? std::string() : home + "/.config";
    }

    std::vector<std::string> dataDirectories()
    {
        auto list = environment ("XDG_DATA_DIRS");
        if (list.empty())
            list = "/usr/local/share:/usr/share";

        std::vector<std::string> folders;
        std::string::size_type start = 0;
        // Splits at colons and keeps absolute entries in order: "/a::b:/c" gives "/a" and "/c".
        // The last entry sets start to size + 1, which ends the loop.
        while (start <= list.size())
        {
            auto end = list.find (':', start);
            if (end == std::string::npos)
                end = list.size();
            if (auto entry = list.substr (start, end - start); isAbsolute (entry))
                folders.push_back (entry);
            start = end + 1;
        }
        return folders;
    }

    // An empty base gives the folder words alone, below the root, as the framework forms it.
    juce::File childOf (const std::string& base, const char* word)
    {
        return juce::File (juce::String::fromUTF8 (base.empty() ? "/" : base.c_str())).getChildFile (word);
    }

    bool pathExists (const std::string& path)
    {
        struct stat info;
        return ! path.empty() && ::stat (path.c_str(), &info) == 0;
    }

    bool isRegularFile (const std::string& path)
    {
        struct stat info;
        return ::stat (path.c_str(), &info) == 0 && S_ISREG (info.st_mode);
    }

    bool isValidUtf8 (const std::string& text)
    {
        // A NUL is valid UTF-8 but would end a C string early, so it is searched for separately.
        return text.find ('\0') == std::string::npos
               && juce::CharPointer_UTF8::isValidString (text.data(), static_cast<int> (text.size()));
    }

    // Works in whole code points, not bytes, so that one "?" stands for one character even where
    // UTF-8 needs several bytes for it.
    std::u32string lowerCaseCharacters (const std::string& utf8)
    {
        const auto lower = juce::String::fromUTF8 (utf8.data(), static_cast<int> (utf8.size())).toLowerCase();
        std::u32string characters;
        for (auto c = lower.getCharPointer(); ! c.isEmpty();)
            characters.push_back (static_cast<char32_t> (c.getAndAdvance()));
        return characters;
    }

    // "*" and "?" wildcards, with one backtrack point: linear in practice and at worst
    // pattern x name steps, so a hostile entry name full of stars cannot stall the search.
    bool matchesWildcard (const std::u32string& pattern, const std::u32string& name)
    {
        constexpr auto none = std::u32string::npos;
        std::size_t p = 0, n = 0, star = none, resume = 0;

        while (n < name.size())
        {
            if (p < pattern.size() && pattern[p] == U'*')
            {
                // Remembers the star and lets it match nothing at first; a later star replaces
                // this one as the point to return to.
                star = p++;
                resume = n;
            }
            else if (p < pattern.size() && (pattern[p] == U'?' || pattern[p] == name[n]))
            {
                ++p;
                ++n;
            }
            else if (star != none)
            {
                // On a mismatch the last star takes one more character and matching restarts
                // behind it. Pattern "*ab" on "aab" fails at the second "a", resumes with n = 1
                // and then matches to the end.
                p = star + 1;
                n = ++resume;
            }
            else
            {
                return false;
            }
        }

        // The name is used up, so what is left of the pattern may only be stars, which match
        // nothing.
        while (p < pattern.size() && pattern[p] == U'*')
            ++p;
        return p == pattern.size();
    }

    bool hasDatExtension (const std::string& name)
    {
        if (name.size() < 4)
            return false;
        const char* end = name.data() + name.size() - 4;
        // Setting bit 0x20 maps an ASCII capital to its small letter ('D' 0x44 becomes 'd' 0x64),
        // so ".DAT" passes too.
        return end[0] == '.' && (end[1] | 0x20) == 'd' && (end[2] | 0x20) == 'a' && (end[3] | 0x20) == 't';
    }

    // Lets a unique_ptr close the directory stream on every way out, exceptions included.
    struct DirectoryCloser
    {
        void operator() (DIR* dir) const { ::closedir (dir); }
    };
} // namespace

std::string getUserDataFolder()
{
    return childOf (userConfigBase(), makerFolder).getFullPathName().toStdString();
}

juce::File getMachineDataFolder()
{
    const auto folders = dataDirectories();

    // List order is precedence: the first folder that already holds the product folder wins, even
    // if later ones hold it too.
    for (const auto& folder : folders)
    {
        auto candidate = childOf (folder, makerFolder).getChildFile (productFolder);
        if (pathExists (candidate.getFullPathName().toStdString()))
            return candidate;
    }

    // Nothing exists yet, so the result is only a path. The list is empty when XDG_DATA_DIRS holds
    // relative entries alone, and the base is then the root.
    return childOf (folders.empty() ? std::string() : folders.front(), makerFolder).getChildFile (productFolder);
}

std::string getReverbBundlePath()
{
    auto path = getMachineDataFolder().getChildFile (bundleFileName).getFullPathName().toStdString();
    if (! pathExists (path))
        throw core::ReverbBundleNotFoundException();
    return path;
}

std::string FileSystemLocation::findReverbFile (const std::string& entryName)
{
    // Taking the front needs no check, because the call either throws or returns one path per
    // entry.
    return findReverbFiles ({ entryName }).front();
}

std::vector<std::string> FileSystemLocation::findReverbFiles (const std::vector<std::string>& entryNames)
{
    // One listing for all entries, each candidate's name lower-cased once: a folder of many files
    // would otherwise be read, and every name converted, once per entry.
    struct Candidate
    {
        std::string name;
        std::u32string lowerCase;
    };
    std::vector<Candidate> candidates;
    const auto folder = getMachineDataFolder().getFullPathName().toStdString();
    // A folder that cannot be opened leaves the candidates empty, so the first entry asked for is
    // reported as not found.
    if (std::unique_ptr<DIR, DirectoryCloser> dir { ::opendir (folder.c_str()) })
    {
        while (const dirent* entry = ::readdir (dir.get()))
        {
            std::string name (entry->d_name);
            // Every pattern ends in a literal ".dat", so nothing else can match.
            if (name.empty() || name.front() == '.' || ! hasDatExtension (name) || ! isValidUtf8 (name))
                continue;
            // Must come before the next line, which moves the name away.
            auto lowerCase = lowerCaseCharacters (name);
            candidates.push_back ({ std::move (name), std::move (lowerCase) });
        }
    }

    std::vector<std::string> paths;
    paths.reserve (entryNames.size());
    for (const auto& entryName : entryNames)
    {
        std::vector<std::string> matches;
        // A name that is not valid UTF-8 (or hides a NUL) cannot name a file; it matches nothing.
        if (isValidUtf8 (entryName))
        {
            // The extension joins the pattern before lower-casing, so entry "Hall*" becomes
            // "hall*.dat".
            const auto pattern = lowerCaseCharacters (entryName + ".dat");
            for (const auto& candidate : candidates)
            {
                if (! matchesWildcard (pattern, candidate.lowerCase))
                    continue;
                auto path = folder + "/" + candidate.name;
                // The file type is queried after the name has matched, so other names cost no
                // system call.
                if (isRegularFile (path))
                    matches.push_back (std::move (path));
                // Stops at the second hit. On a case-sensitive file system "Hall.dat" and
                // "hall.DAT" both match entry "hall" and end here.
                if (matches.size() > 1)
                    throw core::NlirFileDuplicatesFoundException (entryName);
            }
        }
        if (matches.empty())
            throw core::NlirFileNotFoundException (entryName);
        // Exactly one match is left at this point, which keeps the paths parallel to the entry
        // names.
        paths.push_back (std::move (matches.front()));
    }
    return paths;
}
} // namespace fenvox::reverb
