#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <stdlib.h>

namespace nello::test
{
/** A new, empty folder under the system's temporary folder, removed with everything in it.

    The name is taken atomically (mkdtemp): test processes run side by side, and a name picked
    first and created later could be shared, and deleted, by two of them. */
class TempFolder
{
public:
    TempFolder()
    {
        auto pattern = (std::filesystem::temp_directory_path() / "nello-test-XXXXXX").string();
        if (::mkdtemp (pattern.data()) == nullptr)
            throw std::runtime_error ("mkdtemp failed");
        folder = pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all (folder, ignored);
    }
    TempFolder (const TempFolder&) = delete;
    TempFolder& operator= (const TempFolder&) = delete;

    const std::filesystem::path& path() const noexcept { return folder; }
    std::string file (const std::string& name) const { return (folder / name).string(); }

    /** Names of every entry in the folder, hidden ones included. */
    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (const auto& entry : std::filesystem::directory_iterator (folder))
            result.push_back (entry.path().filename().string());
        return result;
    }

private:
    std::filesystem::path folder;
};

inline std::vector<std::uint8_t> readBytes (const std::string& path)
{
    std::ifstream in (path, std::ios::binary);
    return { std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>() };
}
} // namespace nello::test
