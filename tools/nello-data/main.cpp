/*
 * Passes the arguments after the program name and the standard streams to runNelloData, and
 * returns its status as the exit status of the process.
 */
#include "tools/nello-data/NelloDataCommand.h"

#include <iostream>

int main (int argc, char** argv)
{
    return fenvox::datafolder::runNelloData ({ argv + 1, argv + argc }, std::cout, std::cerr);
}
