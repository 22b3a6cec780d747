// The two loading functions over one input, written to a file since they take paths. They map
// file errors to empty results, so any exception, crash or sanitizer report is a finding.

#include "plugin/data/ReverbDataLoading.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
const std::string& inputPath()
{
    static const std::string path = [] {
        const char* dir = std::getenv ("TMPDIR");
        std::string pattern = std::string (dir != nullptr ? dir : "/tmp") + "/nello-fuzz-XXXXXX";
        const int fd = mkstemp (pattern.data());
        if (fd < 0)
            std::abort();
        close (fd);
        std::atexit ([] { std::remove (inputPath().c_str()); });
        return pattern;
    }();
    return path;
}
} // namespace

// The fuzzer's entry point, declared here since no header of ours declares it.
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto& path = inputPath();
    std::FILE* file = std::fopen (path.c_str(), "wb");
    if (file == nullptr)
        std::abort();
    if (size > 0 && std::fwrite (data, 1, size, file) != size)
        std::abort();
    std::fclose (file);

    (void) fenvox::reverb::readReverbBundleInfo (path);
    for (const double rate : { 44100.0, 48000.0 })
    {
        const auto ir = fenvox::reverb::readNlirData (path, rate);
        if (ir.first[0].size() != ir.first[1].size())
            std::abort(); // both channels of a pair have the response's length
    }
    return 0;
}
