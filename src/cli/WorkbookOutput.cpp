// SPDX-License-Identifier: GPL-3.0-or-later
// quarrion-calc --xlsx FILE: the calculator's table(s) written as a workbook after its run.
#include "cli/WorkbookOutput.h"

#include "cli/Arguments.h"
#include "cli/Calculators.h"
#include "cli/Usage.h"
#include "core/document/DocumentFile.h"
#include "core/form/Form.h"
#include "core/library/LibraryLocation.h"

#include <filesystem>
#include <ostream>

namespace quarrion::cli {

namespace {

bool writeBook(const Workbook& book, const std::string& path, std::ostream& err) {
    WorkbookWriteResult written = writeWorkbook(path, book);
    // On success `err` stays untouched; on failure the caller gets only false, the reason having
    // been printed here.
    if (written.ok)
        return true;
    // Every line break is removed from the reason, so the message stays on a single line.
    std::erase(written.reason, '\n');
    err << "quarrion-calc: " << kWorkbookWriteFailedMessage << path << "：" << written.reason << "\n";
    return false;
}

} // namespace

// Comparing device and inode finds one file behind two different names, such as hard links, which
// comparing the paths would miss.
bool sameFile(const std::string& a, const std::string& b) {
    const FileStamp sa = fileStampOf(a);
    const FileStamp sb = fileStampOf(b);
    if (sa.exists && sb.exists)
        return sa.device == sb.device && sa.inode == sb.inode;
    // At least one file does not exist yet, as is usual for a new output, so only the spelling can
    // be compared. Normalising makes "out/../a.xlsx" equal to "a.xlsx" without looking at the
    // disk.
    return std::filesystem::path(a).lexically_normal() == std::filesystem::path(b).lexically_normal();
}

void refuseOutputOverLibrary(const Arguments& arguments) {
    // Without --library the default path is protected in the same way; an empty path means there
    // is no file to protect.
    const std::string library = arguments.libraryPath.value_or(defaultLibraryPath());
    if (library.empty())
        return;
    if (arguments.workbookPath && sameFile(*arguments.workbookPath, library))
        throw UsageError{"--xlsx: the workbook cannot be the library's file " + library};
    if (arguments.formPdfPath && sameFile(*arguments.formPdfPath, library))
        throw UsageError{"--form-pdf: the PDF cannot be the library's file " + library};
}

// Needs a chosen calculator whenever --xlsx is given, since its name is read without a check. The
// returned function is what writeFormWorkbook later calls as `make`; null means that no workbook
// was asked for.
FormWorkbook workbookAskedFor(const Arguments& arguments) {
    if (!arguments.workbookPath)
        return nullptr;
    const FormWorkbook make = findFormWorkbook(arguments.calculator->name);
    if (make == nullptr)
        throw UsageError{"--xlsx: " + arguments.calculator->name + " shows no table to write as a workbook"};
    if (arguments.documentPath && sameFile(*arguments.workbookPath, *arguments.documentPath))
        throw UsageError{"--xlsx: the workbook cannot be the --document file"};
    return make;
}

bool writeFormWorkbook(const Form& form, FormWorkbook make, const std::string& path, std::ostream& err) {
    const std::optional<Workbook> book = make(form, todaysDate());
    // This counts as success, and nothing at `path` is created or overwritten.
    if (!book)
        return true; // nothing to show: no table, so no workbook
    return writeBook(*book, path, err);
}

bool commandHasWorkbook(std::string_view command, const std::vector<std::string>& words) {
    // The empty test must come before words[0]. "mixes list C30" qualifies, "mixes" alone does
    // not.
    return (command == "mixes" || command == "materials") && !words.empty() && words[0] == "list";
}

bool writeListWorkbook(const Workbook& book, const std::string& path,
                       const std::vector<std::string>& libraryFiles, std::ostream& err) {
    // All the library's files are compared before anything is written. A match is reported on
    // `err` and returned as false, where refuseOutputOverLibrary throws.
    for (const std::string& own : libraryFiles)
        if (sameFile(path, own)) {
            err << "quarrion-calc: --xlsx: the workbook cannot be the library's file " << own << "\n";
            return false;
        }
    return writeBook(book, path, err);
}

} // namespace quarrion::cli
