// Writes the seed corpus of the state-blob fuzz target: a saved state of the seven parameters, one
// whose reverb lies beyond the list, foreign content, values that are no finite number, and the
// documents that the structure rules turn away.

#include "tests/support/HostileInput.h"

#include <cstdio>
#include <string>

// Wraps each document in the binary form in which a host stores the state, so that fuzzing starts
// from inputs that get past the framing to the XML. Returns 2 for a wrong call and 1 at the first
// file that cannot be written; files written before that stay.
int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    // Names all seven parameters, the number that the fuzz target demands of each state the
    // processor saves.
    const std::string full = "<PARAMETERS><PARAM id=\"reverb\" value=\"1\"/><PARAM id=\"input_level\" value=\"-3.5\"/>"
                             "<PARAM id=\"pre_delay\" value=\"42\"/><PARAM id=\"dry_wet\" value=\"50\"/>"
                             "<PARAM id=\"early_late\" value=\"25\"/><PARAM id=\"decay\" value=\"100\"/>"
                             "<PARAM id=\"output_level\" value=\"0\"/></PARAMETERS>";
    // In "foreign", decay appears inside an unknown element and twice at the top level, next to a
    // PARAM without a value. In "not-finite", 1e999 is written as a number but exceeds the range
    // of a double.
    const std::pair<const char*, std::string> seeds[] = {
        { "full", full },
        { "kept-reverb", "<PARAMETERS><PARAM id=\"reverb\" value=\"7\"/></PARAMETERS>" },
        { "foreign",
          "<PARAMETERS x=\"1\"><FOREIGN><PARAM id=\"decay\" value=\"3\"/></FOREIGN>"
          "<PARAM id=\"decay\" value=\"1e3\" y=\"2\"/><PARAM id=\"decay\" value=\"4\"/><PARAM id=\"other\"/></PARAMETERS>" },
        { "not-finite", "<PARAMETERS><PARAM id=\"dry_wet\" value=\"nan\"/><PARAM id=\"decay\" value=\"-inf\"/>"
                        "<PARAM id=\"pre_delay\" value=\"1e999\"/><PARAM id=\"reverb\" value=\"inf\"/></PARAMETERS>" },
        { "entity", nello::test::selfReferencingEntityState ("pre_delay") },
        { "nested", nello::test::deeplyNestedState (40, "pre_delay", "7") },
        { "comments",
          "<?xml version=\"1.0\"?><!-- c --><PARAMETERS><![CDATA[<x>]]><PARAM id='reverb' value='0'/></PARAMETERS>" },
    };
    for (const auto& [name, text] : seeds)
    {
        const auto bytes = nello::test::stateBlobBytes (text);
        const auto path = dir + "/state-" + name;
        std::FILE* file = std::fopen (path.c_str(), "wb");
        // The order matters: nothing is written without a file, and closing comes last because
        // buffered bytes may fail to reach the disk only then.
        if (file == nullptr || std::fwrite (bytes.data(), 1, bytes.size(), file) != bytes.size()
            || std::fclose (file) != 0)
        {
            std::fprintf (stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
