// SPDX-License-Identifier: GPL-3.0-or-later
// quarrion-calc from its arguments to its exit code: the document read, the steps
// run on a fresh calculator, the document written back, the outcome printed.
#include "cli/Cli.h"

#include "cli/Arguments.h"
#include "cli/CalculatorHelp.h"
#include "cli/Calculators.h"
#include "cli/CliPrompter.h"
#include "cli/Commands.h"
#include "cli/FileDocument.h"
#include "cli/FormJson.h"
#include "cli/StepRunner.h"
#include "cli/Usage.h"
#include "core/about/ProgramInfo.h"
#include "core/document/DocumentFile.h"
#include "core/form/Document.h"
#include "core/form/Form.h"

#include <optional>
#include <ostream>

namespace quarrion::cli {

namespace {

// The document as the program opens FILE (a FILE not there yet starts it empty), held
// until the run ends so that runs on one file take turns. Nothing, with the reason
// printed, when it cannot be read.
std::optional<FileDocument> readDocument(LockedDocument& held, const std::string& path, std::ostream& err) {
    auto read = held.openBytes(path);
    if (read.status == DocumentReadResult::Status::TooLarge) {
        err << "quarrion-calc: " << path << ": " << kFileTooLargeMessage << "\n";
        return std::nullopt;
    }
    if (!read.ok()) {
        err << "quarrion-calc: " << path << ": cannot read: " << read.reason << "\n";
        return std::nullopt;
    }
    return FileDocument(std::move(read.bytes), read.format);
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
    if (arguments.version) {
        out << versionText("quarrion-calc");
        return 0;
    }
    if (arguments.command)
        return arguments.command->run(arguments, out, err);

    CliPrompter prompter(err, !arguments.json);
    StringDocument plain; // the document without --document
    if (arguments.calculatorHelp) {
        auto form = arguments.calculator->make(prompter, plain);
        printCalculatorHelp(*form, arguments.calculator->steps, out);
        return 0;
    }

    // A calculator only ever adds its report at the end, so the file's bytes are written
    // back as they were with the report's after them, and its text is decoded only as
    // far as a calculator or --json reads it.
    const auto& path = arguments.documentPath;
    LockedDocument held;
    std::optional<FileDocument> file;
    if (path) {
        file = readDocument(held, *path, err);
        if (!file)
            return 2;
    }
    ReportDocument& document = file ? static_cast<ReportDocument&>(*file) : plain;

    auto form = arguments.calculator->make(prompter, document);
    bool calculated = false;
    try {
        calculated = runSteps(*form, arguments.calculator->steps, arguments.steps);
    } catch (const UsageError& e) {
        return reportUsageError(err, e.text);
    }

    if (file && file->changed()) {
        const auto written = held.writeBytes(file->bytesToWrite());
        if (!written.ok) {
            err << "quarrion-calc: " << *path << ": cannot write: " << written.reason << "\n";
            return 2;
        }
    }

    if (arguments.json)
        out << formJson(*form, document.wholeText(), prompter.texts());
    else if (!path)
        out << plain.text();
    out.flush();
    return calculated ? 0 : 1;
}

} // namespace quarrion::cli
