// SPDX-License-Identifier: GPL-3.0-or-later
// quarrion-calc's usage: the --help text and the usage errors (exit code 2).
#pragma once

#include <iosfwd>
#include <string>

namespace quarrion::cli {

// A usage error: a bad option, an unknown calculator, a step the dialog would not
// allow. `text` is what follows "quarrion-calc: ".
struct UsageError {
    std::string text;
};

// quarrion-calc --help: the synopsis, the steps, the options, the exit codes and
// the calculators.
void printUsage(std::ostream& out);

// Prints a usage error and the hint to --help; returns the exit code 2.
int reportUsageError(std::ostream& err, const std::string& text);

} // namespace quarrion::cli
