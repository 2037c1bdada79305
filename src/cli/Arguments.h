// SPDX-License-Identifier: GPL-3.0-or-later
// quarrion-calc's command line read into what it asks for: the options, the
// calculator, its steps, one of the two helps, or the version.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quarrion::cli {

struct CalculatorEntry;
struct CommandEntry;

struct Arguments {
    bool help = false;           // quarrion-calc --help: nothing else is set
    bool calculatorHelp = false; // quarrion-calc CALCULATOR --help
    bool version = false;        // quarrion-calc --version: nothing else is set
    bool json = false;
    std::optional<std::string> documentPath;
    std::optional<std::string> workbookPath; // --xlsx FILE
    std::optional<std::string> formPdfPath;  // --form-pdf FILE: the run's printed form
    std::optional<std::string> libraryPath;  // --library FILE
    const CalculatorEntry* calculator = nullptr;
    const CommandEntry* command = nullptr; // a library command instead of a calculator
    std::vector<std::string> steps;        // as given, left to right (a command's arguments)
};

// Reads the arguments (without the program name) left to right. Throws UsageError
// for a bad option, no calculator or an unknown one; the steps (or a command's
// arguments) are not looked at.
Arguments parseArguments(const std::vector<std::string>& args);

} // namespace quarrion::cli
