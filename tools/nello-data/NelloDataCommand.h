#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace fenvox::datafolder
{
/** The nello-data command line, without the program name:

        nello-data demo --out DIR [--rates 44100,48000,96000] [--seed N] [--force]

    Returns the exit status: 0 done, 1 the folder could not be written (or a file exists and
    --force was not given), 2 a usage error. Messages go to out and err. */
int runNelloData (const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);
} // namespace fenvox::datafolder
