/*
 * Turns the command line into demo options, runs the folder writer with them and maps the outcome
 * to a message and an exit status. Parsing finishes before the writer is called, so a bad argument
 * stops the run before anything is written. The parsing helpers report a bad argument by throwing
 * UsageError, and runNelloData tells it apart from other exceptions: it gets status 2 and the
 * usage text, the others status 1 and just their message.
 */
#include "tools/nello-data/NelloDataCommand.h"

#include "tools/nello-data/DataFolderError.h"
#include "tools/nello-data/DemoFolderWriter.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <ostream>
#include <stdexcept>

namespace fenvox::datafolder
{
namespace
{
    constexpr const char* kUsage =
        "usage: nello-data demo --out DIR [--rates 44100,48000,96000] [--seed N] [--force]\n"
        "Writes a demo data folder: available_reverb_bundle.dat and one impulse-response file per\n"
        "reverb, synthesized from the seed (default 1) at the sample rates. Existing files are only\n"
        "replaced with --force.\n";

    // Both limits are inclusive. The error text in parseRates and the rates in its message are
    // written out by hand, so they must change together with these.
    constexpr std::uint64_t kLowestRate = 8000;
    constexpr std::uint64_t kHighestRate = 384000;

    class UsageError : public std::runtime_error
    {
    public:
        using std::runtime_error::runtime_error;
    };

    std::uint64_t parseUnsigned (const std::string& text, const std::string& what)
    {
        // std::stoull alone would accept leading spaces, a sign and trailing text, and would wrap
        // "-1" to a huge value, so only plain digits pass. Empty text needs its own test because
        // all_of is true for an empty range.
        if (text.empty() || ! std::all_of (text.begin(), text.end(), [] (char c) { return c >= '0' && c <= '9'; }))
            throw UsageError (what + " must be a decimal number: \"" + text + "\"");
        try
        {
            return std::stoull (text);
        }
        catch (const std::out_of_range&)
        {
            // Digits alone can still exceed 64 bits: 18446744073709551616 ends here.
            throw UsageError (what + " is too large: \"" + text + "\"");
        }
    }

    std::vector<std::uint32_t> parseRates (const std::string& list)
    {
        std::vector<std::uint32_t> rates;
        std::size_t start = 0;
        while (true)
        {
            // An empty item, as in "44100,,48000" or after a trailing comma, reaches parseUnsigned
            // as empty text and is refused there.
            const auto comma = list.find (',', start);
            const auto item = list.substr (start, comma == std::string::npos ? std::string::npos : comma - start);
            const auto rate = parseUnsigned (item, "a sample rate");
            if (rate < kLowestRate || rate > kHighestRate)
                throw UsageError ("sample rate " + item + " is outside 8000 to 384000 Hz");
            // The numbers are compared, not their spelling, so "44100,044100" counts as a
            // duplicate.
            if (std::find (rates.begin(), rates.end(), rate) != rates.end())
                throw UsageError ("sample rate " + item + " is given twice");
            // The range check above makes this narrowing to 32 bits lossless.
            rates.push_back (static_cast<std::uint32_t> (rate));
            if (comma == std::string::npos)
                return rates;
            start = comma + 1;
        }
    }

    DemoOptions parseDemo (const std::vector<std::string>& arguments)
    {
        DemoOptions options;
        bool haveFolder = false;
        // Starts at 1 because arguments[0] is the command word that runNelloData has already
        // checked.
        for (std::size_t i = 1; i < arguments.size(); ++i)
        {
            const auto& option = arguments[i];
            const auto value = [&]() -> const std::string& {
                if (i + 1 >= arguments.size())
                    throw UsageError (option + " needs a value");
                // Advances the loop's own index, so the value is not read again as an option.
                return arguments[++i];
            };
            if (option == "--out")
            {
                options.folder = value();
                haveFolder = ! options.folder.empty();
            }
            else if (option == "--rates")
                options.sampleRates = parseRates (value());
            else if (option == "--seed")
                options.seed = parseUnsigned (value(), "the seed");
            else if (option == "--force")
                options.replace = true;
            else
                throw UsageError ("unknown option " + option);
        }
        if (! haveFolder)
            throw UsageError ("--out DIR is required");
        return options;
    }
} // namespace

int runNelloData (const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    if (arguments.size() == 1 && (arguments[0] == "--help" || arguments[0] == "-h"))
    {
        out << kUsage;
        return 0;
    }

    try
    {
        if (arguments.empty() || arguments[0] != "demo")
            throw UsageError (arguments.empty() ? "no command given" : "unknown command " + arguments[0]);
        const auto options = parseDemo (arguments);
        const auto written = writeDemoFolder (options);
        out << "wrote " << written.size() << " files to " << options.folder << "\n";
        return 0;
    }
    catch (const UsageError& e)
    {
        // This handler must stay ahead of the std::exception one, which would otherwise catch
        // UsageError too, as its base class.
        err << "nello-data: " << e.what() << "\n" << kUsage;
        return 2;
    }
    catch (const std::exception& e)
    {
        err << "nello-data: " << e.what() << "\n";
        return 1;
    }
}
} // namespace fenvox::datafolder
