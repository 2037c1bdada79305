// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// quarrion-calc run in-process, its output caught in strings.

#include "cli/Cli.h"

#include <sstream>
#include <string>
#include <vector>

namespace quarrion {

struct CliRun {
    int code;
    std::string out;
    std::string err;
};

inline CliRun run(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = cli::runCli(args, out, err);
    return {code, out.str(), err.str()};
}

} // namespace quarrion
