// SPDX-License-Identifier: GPL-3.0-or-later
// quarrion-calc as a function: its arguments in, its output and exit code out.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace quarrion::cli {

// quarrion-calc with its arguments (without the program name); writes to `out` and
// `err` and returns the exit code: 0 done, 1 the last calculate was stopped by a
// check, 2 a usage error or a document that could not be read or written.
int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace quarrion::cli
