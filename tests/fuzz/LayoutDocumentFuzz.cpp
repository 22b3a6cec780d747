// The layout document reader over one input. Its specified exceptions (an unknown type, a missing
// key, a bad number or name) are expected outcomes; anything else (a crash, a sanitizer report,
// another exception, a hang, unbounded memory) is a finding. A document that loads must also
// survive its own round trip: written out and read again, it writes the same text.

#include "ui/ComponentManager.h"
#include "ui/ComponentSerializer.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace
{
using namespace fenvox::fenUI;

bool loads (const std::string& text, core::IComponentManager& manager)
{
    try
    {
        ComponentSerializer (manager).load (text);
        return true;
    }
    catch (const std::runtime_error&)
    {
    }
    catch (const std::invalid_argument&)
    {
    }
    catch (const std::out_of_range&)
    {
    }
    return false;
}
} // namespace

// The fuzzer's entry point, declared here since no header of ours declares it.
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const std::string text (reinterpret_cast<const char*> (data), size);
    core::ComponentManager manager;
    if (! loads (text, manager))
        return 0;

    for (const auto& component : manager.getComponents())
        (void) component.parameterSet.type();

    const auto saved = ComponentSerializer (manager).save();
    core::ComponentManager again;
    if (! loads (saved, again) || ComponentSerializer (again).save() != saved)
        std::abort();
    return 0;
}
