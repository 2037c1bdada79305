// SPDX-License-Identifier: GPL-3.0-or-later
// quarrion-calc's command line read into what it asks for: the options, the
// calculator, its steps, one of the two helps, or the version.
#include "cli/Arguments.h"

#include "cli/Calculators.h"
#include "cli/Commands.h"
#include "cli/FormPdf.h"
#include "cli/Usage.h"
#include "cli/WorkbookOutput.h"

#include <array>

namespace quarrion::cli {

namespace {

bool isHelp(const std::string& arg) {
    return arg == "--help" || arg == "-h";
}

// An option that takes a file name, "--name FILE" or "--name=FILE".
struct FileOption {
    const char* name;
    std::optional<std::string> Arguments::*path;
};

constexpr std::array<FileOption, 4> kFileOptions = {{
    {"--document", &Arguments::documentPath},
    {"--xlsx", &Arguments::workbookPath},
    {"--form-pdf", &Arguments::formPdfPath},
    {"--library", &Arguments::libraryPath},
}};

// Takes the file option at args[i] (and its file name after it) into `parsed`; false
// when args[i] is none of them.
bool takeFileOption(const std::vector<std::string>& args, std::size_t& i, Arguments& parsed) {
    const std::string& a = args[i];
    for (const FileOption& option : kFileOptions) {
        const std::string name = option.name;
        if (a == name) {
            if (i + 1 >= args.size())
                throw UsageError{name + " needs a file name"};
            parsed.*option.path = args[++i];
            return true;
        }
        if (a.rfind(name + "=", 0) == 0) {
            parsed.*option.path = a.substr(name.size() + 1);
            return true;
        }
    }
    return false;
}

// The options before the calculator or command, up to the index of its name; false
// when --help or --version ends the reading there.
bool readOptions(const std::vector<std::string>& args, std::size_t& i, Arguments& parsed) {
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (isHelp(a)) {
            parsed.help = true; // at once: what follows is not looked at
            return false;
        }
        if (a == "--version") {
            parsed.version = true;
            return false;
        }
        if (a == "--json")
            parsed.json = true;
        else if (takeFileOption(args, i, parsed))
            continue;
        else if (a.rfind("-", 0) == 0 && a != "-")
            throw UsageError{"unknown option '" + a + "'"};
        else
            break;
    }
    for (const FileOption& option : kFileOptions)
        if (parsed.*option.path && (parsed.*option.path)->empty())
            throw UsageError{std::string(option.name) + " needs a file name"};
    return true;
}

// A library command with its words; --form-pdf and --xlsx only where it has a form or a table.
void takeCommand(const std::vector<std::string>& args, std::size_t i, Arguments& parsed) {
    parsed.steps.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
    const std::string command = args[i] + (parsed.steps.empty() ? "" : " " + parsed.steps[0]);
    if (parsed.formPdfPath && !commandHasPrintedForm(args[i], parsed.steps))
        throw UsageError{"--form-pdf: '" + command + "' has no printed form (" + kPrintedForms + " have)"};
    if (parsed.workbookPath && !commandHasWorkbook(args[i], parsed.steps))
        throw UsageError{"--xlsx: " + command + " shows no table to write as a workbook"};
}

} // namespace

Arguments parseArguments(const std::vector<std::string>& args) {
    Arguments parsed;
    std::size_t i = 0;
    if (!readOptions(args, i, parsed))
        return parsed;
    if (i >= args.size())
        throw UsageError{"no calculator given"};
    if ((parsed.command = findCommand(args[i])) != nullptr) {
        takeCommand(args, i, parsed);
        return parsed;
    }
    parsed.calculator = findCalculator(args[i]);
    if (parsed.calculator == nullptr)
        throw UsageError{"unknown calculator '" + args[i] + "'"};
    if (parsed.formPdfPath && !hasPrintedForm(parsed.calculator->name))
        throw UsageError{"--form-pdf: '" + args[i] + "' has no printed form (" + kPrintedForms + " have)"};
    ++i;
    if (i < args.size() && isHelp(args[i])) {
        parsed.calculatorHelp = true;
        return parsed;
    }
    parsed.steps.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    return parsed;
}

} // namespace quarrion::cli
