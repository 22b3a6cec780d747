// Writes the seed corpus of the fuzz targets: a small well-formed file of every kind and broken
// copies of them.

#include "tools/datwriter/DatFaults.h"
#include "tools/datwriter/DatWriter.h"

#include <cstdio>
#include <string>

using namespace fenvox::datwriter;

// Describes one small file of each kind, writes it intact with three damaged copies, and then adds
// special cases of the nlir file. The exit code is 2 when the output directory is not given.
int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    // Shared by the descriptions below. The lists at 48000 differ in length, three samples against
    // two, while those at 44100 have one each.
    const IrList irs { { 48000, { { 0.5f, 0.25f, -0.125f }, { 0.1f, 0.2f } } }, { 44100, { { 1.0f }, { -1.0f } } } };

    BundleDescription bundle;
    bundle.version = DatFileVersion { 1, 3, 0 };
    bundle.sampleRates = { 44100, 48000 };
    bundle.categories = { "Halls", "Rooms" };
    bundle.entries = { { "Large Hall", 0 }, { "Booth", 1 } };

    NlirDescription nlir;
    nlir.id = 3;
    nlir.first = irs;
    nlir.second = irs;
    nlir.third = irs;
    nlir.timing = IrTiming { 1800.0f, 20.0f };

    HeadphoneDescription hpc;
    hpc.entries = { { 1, "Studio", { { 1, irs }, { 0, irs } } } };
    MaterialDescription mt;
    mt.entries = { { 2, "Wood", irs } };
    RoomDescription rir;
    rir.entries = { { 4, "Room", 0.5f, irs, RoomRecords { { { 1, 2, 3, 0.1 } }, true } } };
    VndDescription vnd;
    vnd.entries = { { 1, irs } };
    HrirDescription hrir;
    // The fuzz target asks for these two names, so both places have to agree.
    hrir.sets = { { 1, "Head", 90, std::vector<IrList> (15, irs) }, { 2, "Set", 180, std::vector<IrList> (2, irs) } };

    const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files {
        { "bundle", writeBundle (bundle) }, { "nlir", writeNlir (nlir) }, { "hpir", writeHeadphone (hpc) },
        { "mtir", writeMaterial (mt) },     { "reir", writeRoom (rir) },  { "vend", writeVnd (vnd) },
        { "hrir", writeHrir (hrir) },
    };
    // The damage is relative to each file's size: one of 400 bytes is cut to 200, and its root
    // offset becomes 400, just past the last byte at 399. The identifier copy keeps its contents
    // and changes only the kind it claims to be.
    for (const auto& [name, bytes] : files)
    {
        saveFile (dir + "/" + name + ".dat", bytes);
        saveFile (dir + "/" + name + "-truncated.dat", truncated (bytes, bytes.size() / 2));
        saveFile (dir + "/" + name + "-identifier.dat", withIdentifier (bytes, "XXXX"));
        saveFile (dir + "/" + name + "-root.dat", withRootOffset (bytes, static_cast<std::uint32_t> (bytes.size())));
    }
    // Claims 1u << 30, over a thousand million elements, in a file of a few hundred values at
    // most, so a reader that trusts the length would allocate or read far too much.
    saveFile (dir + "/nlir-lying.dat",
              withVectorLength (writeNlir (nlir), { { 1 }, { 1, 0 }, { 1, 0 }, { 0 } }, 1u << 30));
    saveFile (dir + "/nlir-shared.dat", writeNlirWithSharedChannel (48000, { 1.0f, 2.0f }, 64));
    // Changes the description in place, so this has to stay after the files that need the timing.
    nlir.timing.reset();
    saveFile (dir + "/nlir-no-timing.dat", writeNlir (nlir));
    return 0;
}
