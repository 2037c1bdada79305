// SPDX-License-Identifier: GPL-3.0-or-later
// quarrion-calc's command line read into what it asks for: the options, the
// calculator, its steps, one of the two helps, or the version.
#include "cli/Arguments.h"

#include "cli/Calculators.h"
#include "cli/Commands.h"
#include "cli/FormPdf.h"
#include "cli/Usage.h"

namespace quarrion::cli {

namespace {
bool isHelp(const std::string& arg) {
    return arg == "--help" || arg == "-h";
}
} // namespace

Arguments parseArguments(const std::vector<std::string>& args) {
    Arguments parsed;
    std::size_t i = 0;
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (isHelp(a)) {
            parsed.help = true; // at once: what follows is not looked at
            return parsed;
        }
        if (a == "--version") {
            parsed.version = true;
            return parsed;
        }
        if (a == "--json") {
            parsed.json = true;
        } else if (a == "--document") {
            if (i + 1 >= args.size())
                throw UsageError{"--document needs a file name"};
            parsed.documentPath = args[++i];
        } else if (a.rfind("--document=", 0) == 0) {
            parsed.documentPath = a.substr(11);
        } else if (a == "--xlsx") {
            if (i + 1 >= args.size())
                throw UsageError{"--xlsx needs a file name"};
            parsed.workbookPath = args[++i];
        } else if (a.rfind("--xlsx=", 0) == 0) {
            parsed.workbookPath = a.substr(7);
        } else if (a == "--form-pdf") {
            if (i + 1 >= args.size())
                throw UsageError{"--form-pdf needs a file name"};
            parsed.formPdfPath = args[++i];
        } else if (a.rfind("--form-pdf=", 0) == 0) {
            parsed.formPdfPath = a.substr(11);
        } else if (a == "--library") {
            if (i + 1 >= args.size())
                throw UsageError{"--library needs a file name"};
            parsed.libraryPath = args[++i];
        } else if (a.rfind("--library=", 0) == 0) {
            parsed.libraryPath = a.substr(10);
        } else if (a.rfind("-", 0) == 0 && a != "-") {
            throw UsageError{"unknown option '" + a + "'"};
        } else {
            break;
        }
    }
    if (parsed.documentPath && parsed.documentPath->empty())
        throw UsageError{"--document needs a file name"};
    if (parsed.workbookPath && parsed.workbookPath->empty())
        throw UsageError{"--xlsx needs a file name"};
    if (parsed.formPdfPath && parsed.formPdfPath->empty())
        throw UsageError{"--form-pdf needs a file name"};
    if (parsed.libraryPath && parsed.libraryPath->empty())
        throw UsageError{"--library needs a file name"};
    if (i >= args.size())
        throw UsageError{"no calculator given"};
    if ((parsed.command = findCommand(args[i])) != nullptr) {
        if (parsed.formPdfPath)
            throw UsageError{"--form-pdf: '" + args[i] + "' has no printed form (evaluate has)"};
        if (parsed.workbookPath)
            throw UsageError{"--xlsx: " + args[i] + " shows no table to write as a workbook"};
        parsed.steps.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
        return parsed;
    }
    parsed.calculator = findCalculator(args[i]);
    if (parsed.calculator == nullptr)
        throw UsageError{"unknown calculator '" + args[i] + "'"};
    if (parsed.formPdfPath && !hasPrintedForm(parsed.calculator->name))
        throw UsageError{"--form-pdf: '" + args[i] + "' has no printed form (evaluate has)"};
    ++i;
    if (i < args.size() && isHelp(args[i])) {
        parsed.calculatorHelp = true;
        return parsed;
    }
    parsed.steps.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    return parsed;
}

} // namespace quarrion::cli
