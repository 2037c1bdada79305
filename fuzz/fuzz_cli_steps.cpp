// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's step parsing: any words for any calculator end in an exit code
// of 0, 1 or 2 and never in a crash, and no report ever shows a number as "inf" or "nan".
#include "cli/Arguments.h"
#include "cli/Calculators.h"
#include "cli/Cli.h"
#include "cli/Usage.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Whether the standard output of a run with these arguments is the document's text:
// the reports, with neither --json nor a help.
bool printsTheReports(const std::vector<std::string>& args) {
    try {
        const quarrion::cli::Arguments arguments = quarrion::cli::parseArguments(args);
        return !arguments.json && !arguments.help && !arguments.calculatorHelp && !arguments.documentPath;
    } catch (const quarrion::cli::UsageError&) {
        return false;
    }
}

bool holdsNonFiniteNumber(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text.find("inf") != std::string::npos || text.find("nan") != std::string::npos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const auto& table = quarrion::cli::calculators();
    std::vector<std::string> args;
    args.emplace_back(table[data[0] % table.size()].name);
    std::string word;
    for (std::size_t i = 1; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        if (c == '\n') {
            args.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    args.push_back(word);
    if (args.size() > 64)
        args.resize(64);
    for (const auto& a : args)
        if (a.rfind("--document", 0) == 0 || a.rfind("import=", 0) == 0)
            return 0; // no files from fuzz input
    std::ostringstream out, err;
    const int code = quarrion::cli::runCli(args, out, err);
    if (code < 0 || code > 2)
        std::abort();
    if (printsTheReports(args) && holdsNonFiniteNumber(out.str()))
        std::abort();
    return 0;
}
