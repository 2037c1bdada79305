// SPDX-License-Identifier: GPL-3.0-or-later
// quarrion-calc's command line read into what it asks for: the options, the
// calculator, its steps, one of the two helps, or the version.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quarrion::cli {

struct CalculatorEntry;

struct Arguments {
    bool help = false;           // quarrion-calc --help: nothing else is set
    bool calculatorHelp = false; // quarrion-calc CALCULATOR --help
    bool version = false;        // quarrion-calc --version: nothing else is set
    bool json = false;
    std::optional<std::string> documentPath;
    std::optional<std::string> workbookPath; // --xlsx FILE
    const CalculatorEntry* calculator = nullptr;
    std::vector<std::string> steps; // as given, left to right
};

// Reads the arguments (without the program name) left to right. Throws UsageError
// for a bad option, no calculator or an unknown one; the steps are not looked at.
Arguments parseArguments(const std::vector<std::string>& args);

} // namespace quarrion::cli
