// quarrion-calc from its arguments to its exit code: the document read, the steps
// run on a fresh calculator, the document written back, the outcome printed.
#include "cli/Cli.h"

#include "cli/Arguments.h"
#include "cli/CalculatorHelp.h"
#include "cli/Calculators.h"
#include "cli/CliPrompter.h"
#include "cli/FormJson.h"
#include "cli/StepRunner.h"
#include "cli/Usage.h"
#include "core/document/DocumentFile.h"
#include "core/form/Document.h"
#include "core/form/Form.h"

#include <ostream>

namespace quarrion::cli {

namespace {

// The document as the program opens FILE (a FILE not there yet starts it empty), held
// until the run ends so that runs on one file take turns. False, with the reason
// printed, when it cannot be read.
bool readDocument(LockedDocument& held, const std::string& path, StringDocument& document,
                  DocumentFormat& format, std::ostream& err) {
    auto read = held.open(path);
    if (read.status == DocumentReadResult::Status::TooLarge) {
        err << "quarrion-calc: " << path << ": " << kFileTooLargeMessage << "\n";
        return false;
    }
    if (!read.ok()) {
        err << "quarrion-calc: " << path << ": cannot read: " << read.reason << "\n";
        return false;
    }
    document.text() = std::move(read.text);
    format = read.format;
    return true;
}

} // namespace

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Arguments arguments;
    try {
        arguments = parseArguments(args);
    } catch (const UsageError& e) {
        return reportUsageError(err, e.text);
    }
    if (arguments.help) {
        printUsage(out);
        return 0;
    }

    CliPrompter prompter(err, !arguments.json);
    StringDocument document;
    DocumentFormat format;
    if (arguments.calculatorHelp) {
        auto form = arguments.calculator->make(prompter, document);
        printCalculatorHelp(*form, arguments.calculator->steps, out);
        return 0;
    }

    const auto& path = arguments.documentPath;
    LockedDocument held;
    if (path && !readDocument(held, *path, document, format, err))
        return 2;
    const std::string original = document.text();

    auto form = arguments.calculator->make(prompter, document);
    bool calculated = false;
    try {
        calculated = runSteps(*form, arguments.calculator->steps, arguments.steps);
    } catch (const UsageError& e) {
        return reportUsageError(err, e.text);
    }

    if (path && document.text() != original) {
        const auto written = held.write(document.text(), format);
        if (!written.ok) {
            err << "quarrion-calc: " << *path << ": cannot write: " << written.reason << "\n";
            return 2;
        }
    }

    if (arguments.json)
        out << formJson(*form, document.text(), prompter.texts());
    else if (!path)
        out << document.text();
    out.flush();
    return calculated ? 0 : 1;
}

} // namespace quarrion::cli
