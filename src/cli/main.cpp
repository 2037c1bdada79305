// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Cli.h"

#include <iostream>

// Passes the arguments after the program name to runCli and returns its exit code.
int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    std::vector<std::string> args(argv + 1, argv + argc);
    return quarrion::cli::runCli(args, std::cout, std::cerr);
}
