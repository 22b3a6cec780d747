/*
 * Turns the demo set into a folder of data files. Each reverb is synthesized at the requested
 * rates, packed into a description, serialized and written; a bundle listing the reverbs follows.
 * A reverb's position in the set ties the parts together: it selects the noise, becomes the file's
 * id and is the place of its entry in the bundle. All paths are worked out before the first file
 * is written.
 */
#include "tools/nello-data/DemoFolderWriter.h"

#include "tools/datwriter/DatWriter.h"
#include "tools/irsynth/IrSynthesizer.h"
#include "tools/nello-data/AtomicFileWriter.h"
#include "tools/nello-data/DataFolderError.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fenvox::datafolder
{
namespace
{
    // Stamped on the bundle and on the reverb files alike.
    constexpr datwriter::DatFileVersion kDataVersion { 1, 0, 0 };

    // Bundle entries refer to a category by its position in the set's list: the third one gives 2.
    // A name missing from the list throws, so no entry can point outside it.
    std::uint16_t categoryIndex (const irsynth::DemoSet& set, const std::string& category)
    {
        const auto found = std::find (set.categories.begin(), set.categories.end(), category);
        if (found == set.categories.end())
            throw DataFolderError ("reverb category " + category + " is not in the set");
        return static_cast<std::uint16_t> (found - set.categories.begin());
    }

    datwriter::IrAtRate stereo (std::uint32_t rate, const reverb::IrChannelPair& pair)
    {
        return { static_cast<std::int32_t> (rate), { pair[0], pair[1] } };
    }
} // namespace

std::string reverbFileName (const std::string& reverbName)
{
    return reverbName + ".dat";
}

datwriter::BundleDescription demoBundle (const irsynth::DemoSet& set, const std::vector<std::uint32_t>& sampleRates)
{
    datwriter::BundleDescription bundle;
    bundle.version = kDataVersion;
    bundle.status = 0;
    bundle.sampleRates = sampleRates;
    bundle.categories = set.categories;
    // Keeps the set's order, so that entry i describes the reverb whose file has the id i.
    for (const auto& reverb : set.reverbs)
        bundle.entries.push_back ({ reverb.name, categoryIndex (set, reverb.category) });
    return bundle;
}

datwriter::NlirDescription demoNlir (const irsynth::DemoSet& set,
                                     std::uint32_t index,
                                     const std::vector<std::uint32_t>& sampleRates,
                                     std::uint64_t seed)
{
    // An index past the end of the set throws std::out_of_range here, before any synthesis.
    const auto& design = set.reverbs.at (index);
    // Passing all rates in one call measures the reverb time once, and the responses come back in
    // the order of the rates, which the loop below relies on to pair them by index.
    const std::vector<double> rates (sampleRates.begin(), sampleRates.end());
    const auto responses = irsynth::IrSynthesizer (seed).synthesize (design, index, rates);

    datwriter::NlirDescription nlir;
    nlir.version = kDataVersion;
    nlir.id = static_cast<std::int32_t> (index);
    for (std::size_t i = 0; i < responses.size(); ++i)
    {
        nlir.first.push_back (stereo (sampleRates[i], responses[i].first));
        nlir.second.push_back (stereo (sampleRates[i], responses[i].second));
        nlir.third.push_back (stereo (sampleRates[i], responses[i].third));
    }
    // The file has a single timing for all rates, taken from the first response. Without rates
    // there is no response to read, and the timing keeps its default.
    if (! responses.empty())
        nlir.timing = datwriter::IrTiming { responses.front().rt60Ms, responses.front().delayMs };
    return nlir;
}

std::vector<std::string> writeDemoFolder (const DemoOptions& options)
{
    const auto& set = irsynth::demoSet();
    const std::filesystem::path folder (options.folder);

    std::error_code error;
    // A folder that already exists is no error here; the error_code overload lets a failure be
    // rethrown as a DataFolderError.
    std::filesystem::create_directories (folder, error);
    if (error)
        throw DataFolderError ("cannot create " + folder.string() + ": " + error.message());

    std::vector<std::string> paths;
    for (const auto& reverb : set.reverbs)
        paths.push_back ((folder / reverbFileName (reverb.name)).string());
    // Appended last, so paths[i] belongs to reverb i and paths.back() to the bundle: with three
    // reverbs, 0 to 2 and then 3.
    paths.push_back ((folder / kBundleFileName).string());

    // Refuse before writing anything, so that a refused run leaves the folder exactly as it was.
    if (! options.replace)
        for (const auto& path : paths)
            if (std::filesystem::symlink_status (path).type() != std::filesystem::file_type::not_found)
                throw DataFileExistsError (path);

    // The bundle goes last: a folder with a bundle has all of its reverbs' files.
    for (std::uint32_t i = 0; i < set.reverbs.size(); ++i)
        writeFileAtomically (paths[i], datwriter::writeNlir (demoNlir (set, i, options.sampleRates, options.seed)),
                             options.replace);
    // A throw while writing a reverb skips this step; files finished before it stay in the folder.
    writeFileAtomically (paths.back(), datwriter::writeBundle (demoBundle (set, options.sampleRates)), options.replace);
    return paths;
}
} // namespace fenvox::datafolder
