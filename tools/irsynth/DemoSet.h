#pragma once

#include "tools/irsynth/ReverbDesign.h"

#include <string>
#include <vector>

namespace fenvox::irsynth
{
/** The demo data set: categories in menu order and the reverbs in choice order. */
struct DemoSet
{
    std::vector<std::string> categories;
    std::vector<ReverbDesign> reverbs;
};

const DemoSet& demoSet();
} // namespace fenvox::irsynth
