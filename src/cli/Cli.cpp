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
#include "cli/FormPdf.h"
#include "cli/Json.h"
#include "cli/StepRunner.h"
#include "cli/Usage.h"
#include "cli/WorkbookOutput.h"
#include "core/about/ProgramInfo.h"
#include "core/document/DocumentFile.h"
#include "core/export/FormLayout.h"
#include "core/form/Document.h"
#include "core/form/Form.h"
#include "core/library/LibraryLocation.h"

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>

namespace quarrion::cli {

namespace {

// --form-pdf FILE after a run that produced its result: the form as the run left it.
// Returns the exit code: 1 when there is no form to print (the results were cleared
// after the evaluation), 2 when the file could not be written; 0 when it was.
int writeForm(const Form& form, const std::string& pdfPath, const std::optional<std::string>& documentPath,
              std::ostream& err) {
    const std::optional<FormLayout> printed = printedFormOf(form);
    if (!printed) {
        err << "quarrion-calc: " << kNoFormMessage << "\n";
        return 1;
    }
    std::string error;
    if (!writeFormPdf(*printed, pdfPath, documentPath.value_or(""), error)) {
        err << "quarrion-calc: " << error << "\n";
        return 2;
    }
    return 0;
}

// The outcome after the run: with --json the whole object, the document's text going out
// as it is decoded, a stretch at a time (a long file's whole text is never held a second
// time, nor the whole object made first); else the report, where there is no --document.
void printOutcome(const Arguments& arguments, const Form& form, const std::optional<FileDocument>& file,
                  const StringDocument& plain, const CliPrompter& prompter, std::ostream& out) {
    if (arguments.json) {
        out << formJsonHead(form);
        JsonStringWriter text(out);
        if (file)
            file->forEachTextPiece([&text](std::string_view piece) { text.write(piece); });
        else
            text.write(plain.text());
        text.finish();
        out << formJsonTail(form, prompter.texts());
    } else if (!arguments.documentPath) {
        out << plain.text();
    }
    out.flush();
}

// Runs the steps on the form. The library (--library FILE, or the default one) is opened
// at the first material= step: a run without one never touches a library file. Returns
// whether the last calculation went through, or the exit code of a usage error (2) or a
// library that could not be opened (2).
std::variant<bool, int> runFormSteps(const Arguments& arguments, Form& form, std::ostream& err) {
    std::optional<LibraryOpenResult> library;
    StepContext context;
    context.library = [&library, &arguments]() -> MaterialStore& {
        if (!library)
            library = openLibrary(arguments.libraryPath.value_or(""));
        if (!library->opened())
            throw LibraryError{library->message};
        return *library->store;
    };
    try {
        return runSteps(form, arguments.calculator->steps, arguments.steps, context);
    } catch (const UsageError& e) {
        return reportUsageError(err, e.text);
    } catch (const LibraryError& e) {
        err << "quarrion-calc: " << e.text << "\n";
        return 2;
    }
}

// A calculator's run: the document read, the steps run on a fresh calculator, the
// workbook and the document written, the outcome printed, the form drawn.
int runCalculator(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    CliPrompter prompter(err, !arguments.json);
    StringDocument plain; // the document without --document
    if (arguments.calculatorHelp) {
        auto form = arguments.calculator->make(prompter, plain);
        printCalculatorHelp(*form, arguments.calculator->steps, out);
        return 0;
    }
    FormWorkbook workbook = nullptr;
    try {
        refuseOutputOverLibrary(arguments);
        workbook = workbookAskedFor(arguments);
    } catch (const UsageError& e) {
        return reportUsageError(err, e.text);
    }
    // A calculator only ever adds its report at the end, so the file's bytes are written
    // back as they were with the report's after them, and its text is decoded only as
    // far as a calculator or --json reads it.
    const auto& path = arguments.documentPath;
    LockedDocument held;
    std::optional<FileDocument> file;
    if (path && !(file = readDocument(held, *path, err)))
        return 2;
    ReportDocument& document = file ? static_cast<ReportDocument&>(*file) : plain;
    auto form = arguments.calculator->make(prompter, document);
    const std::variant<bool, int> ran = runFormSteps(arguments, *form, err);
    if (const int* code = std::get_if<int>(&ran))
        return *code;
    const bool calculated = std::get<bool>(ran);
    // The workbook first: one that cannot be written stops the run with the document as it was.
    if (workbook && calculated && !writeFormWorkbook(*form, workbook, *arguments.workbookPath, err))
        return 2;
    if (file && !writeDocument(held, *file, *path, err))
        return 2;
    printOutcome(arguments, *form, file, plain, prompter, out);
    if (!calculated)
        return 1; // a refused calculation prints no form
    // Last, when everything else is out: the drawing makes an application of its own.
    if (arguments.formPdfPath)
        return writeForm(*form, *arguments.formPdfPath, path, err);
    return 0;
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
    return runCalculator(arguments, out, err);
}

} // namespace quarrion::cli
