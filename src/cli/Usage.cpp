// SPDX-License-Identifier: GPL-3.0-or-later
// quarrion-calc's usage: the --help text and the usage errors (exit code 2).
#include "cli/Usage.h"

#include "cli/Calculators.h"
#include "cli/Commands.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace quarrion::cli {

namespace {

constexpr const char* kSynopsisAndSteps =
    "usage: quarrion-calc [--document FILE] [--library FILE] [--json] [--xlsx FILE]\n"
    "                     [--form-pdf FILE] CALCULATOR [STEP ...]\n"
    "       quarrion-calc [--library FILE] [--json] [--xlsx FILE] materials VERB [ARG ...]\n"
    "       quarrion-calc [--library FILE] [--document FILE] [--json] [--xlsx FILE]\n"
    "                     [--form-pdf FILE] mixes VERB [ARG ...]\n"
    "       quarrion-calc --help\n"
    "       quarrion-calc --version\n"
    "       quarrion-calc CALCULATOR --help\n"
    "       quarrion-calc materials --help\n"
    "       quarrion-calc mixes --help\n"
    "\n"
    "Runs one of the concrete mix calculators without a window, with the same\n"
    "calculator code as the program's dialogs.\n"
    "\n"
    "Steps, run left to right as a person would in the dialog:\n"
    "  NAME=VALUE        type VALUE into a box and leave it, or choose item VALUE of a list\n"
    "                    (0 = first item), or click a radio button (1 = first, 0 = second)\n"
    "  calculate         press the calculate button (one runs at the end if no step does)\n";
// Then each calculator's further steps, "  add=VALUE         (CALCULATOR) add a strength"
// (a step that several calculators share once, with their names: "(site-mix, batch)",
// its summary on the next line where the names are many);
// then the options, the exit codes, the library commands, and the calculators after
// their heading (last: the bash completion reads them to the end).
constexpr const char* kOptionsAndExitCodes =
    "\n"
    "Options:\n"
    "  --document FILE   start from FILE's text and write the result back to it\n"
    "  --json            print one JSON object: document, messages, inputs, the materials\n"
    "                    that material= steps chose (where any did), results\n"
    "  --form-pdf FILE   after the run, write its printed form to FILE as PDF (evaluate:\n"
    "                    the strength evaluation record; mixes notice: the mix notice);\n"
    "                    none when the run was refused\n"
    "  --library FILE    the material library (default\n"
    "                    $XDG_DATA_HOME/quarrion/library.sqlite3), created when missing\n"
    "  --xlsx FILE       after the run, write the calculator's tables to FILE as an Excel\n"
    "                    workbook (series, optimise, check, evaluate, trial; the lists of\n"
    "                    mixes list and materials list); none when it is refused\n"
    "  --help            print this text and end\n"
    "  --version         print the version and the licence, and end\n"
    "\n"
    "Exit codes: 0 done, 1 the last calculation was stopped by a check or would take\n"
    "FILE past the size the program can open (or a library change was refused, or the\n"
    "run left no form for --form-pdf to print), 2 usage error or a document, library,\n"
    "workbook or file (the PDF of --form-pdf too) that could not be read or written.\n"
    "\n"
    "The material library and the mix register (quarrion-calc materials --help and\n"
    "quarrion-calc mixes --help for their fields):\n";
constexpr const char* kCalculatorsHeading = "\n"
                                            "Calculators:\n";

// The text and the spaces up to `width` (one at least).
std::string padded(std::string_view text, std::size_t width) {
    return std::string(text) + std::string(width - std::min(text.size(), width - 1), ' ');
}

} // namespace

void printUsage(std::ostream& out) {
    out << kSynopsisAndSteps;
    struct SharedStep {
        std::string synopsis;
        std::string_view summary;
        std::string names;
    };
    std::vector<SharedStep> steps;
    for (const auto& c : calculators()) {
        for (const auto& step : c.steps) {
            auto it = std::find_if(steps.begin(), steps.end(), [&](const SharedStep& s) {
                return s.synopsis == step.synopsis() && s.summary == step.summary;
            });
            if (it == steps.end())
                steps.push_back({step.synopsis(), step.summary, c.name});
            else
                it->names += ", " + c.name;
        }
    }
    // A line too long for a terminal takes its summary to the next line, under the others.
    constexpr std::size_t kWidth = 100;
    for (const auto& step : steps) {
        const std::string names = "(" + step.names + ")";
        out << "  " << padded(step.synopsis, 18) << names;
        if (20 + names.size() + 1 + step.summary.size() > kWidth)
            out << "\n" << std::string(20, ' ') << step.summary << "\n";
        else
            out << " " << step.summary << "\n";
    }
    out << kOptionsAndExitCodes;
    for (const auto& c : commands())
        out << c.helpText;
    out << kCalculatorsHeading;
    for (const auto& c : calculators())
        out << "  " << padded(c.name, 16) << c.description << " (" << c.title << ")\n";
}

int reportUsageError(std::ostream& err, const std::string& text) {
    err << "quarrion-calc: " << text << "\n"
        << "Try 'quarrion-calc --help'.\n";
    return 2;
}

} // namespace quarrion::cli
