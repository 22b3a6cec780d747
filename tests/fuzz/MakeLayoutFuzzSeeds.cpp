// Writes the seed corpus of the layout document fuzz target: a document with one component of
// every type (so every key of every parameter set appears), one with a single component and an
// empty page.

#include "ui/ComponentManager.h"
#include "ui/ComponentSerializer.h"
#include "ui/ComponentTypeHandler.h"

#include <cstdio>
#include <fstream>
#include <string>

using namespace fenvox::fenUI;

namespace
{
bool write (const std::string& path, const std::string& text)
{
    std::ofstream out (path, std::ios::binary);
    out << text;
    return static_cast<bool> (out);
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf (stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];

    ComponentTypeHandler types;
    core::ComponentManager every, single;
    every.setCanvas ({ 640, 456, "d9101012" });
    int n = 0;
    types.forEachType ([&] (const ComponentType& type) {
        ++n;
        every.addComponent ({ "{00000000-0000-0000-0000-0000000000" + std::to_string (10 + n) + "}",
                              "c" + std::to_string (n),
                              { n, n, 10 * n, 5 * n },
                              type.typeName,
                              types.createDefaultParameterSet (type.typeName),
                              n % 2 == 0 });
    });
    single.addComponent (every.getComponents()[1]);
    core::ComponentManager empty;

    const bool ok = write (dir + "/layout-every-type.xml", ComponentSerializer (every).save())
                    && write (dir + "/layout-single.xml", ComponentSerializer (single).save())
                    && write (dir + "/layout-empty.xml", ComponentSerializer (empty).save());
    return ok ? 0 : 1;
}
