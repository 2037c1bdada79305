// SPDX-License-Identifier: GPL-3.0-or-later
// quarrion-calc --xlsx FILE: the calculator's table(s) written as a workbook after its run.
#pragma once

#include "core/export/CalculatorWorkbooks.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarrion {
class Form;
}

namespace quarrion::cli {

struct Arguments;

// What --xlsx asks for, checked before anything runs: the workbook of the chosen
// calculator, or nothing without --xlsx. Throws UsageError for a calculator without a
// table, and for a FILE that is the --document file.
FormWorkbook workbookAskedFor(const Arguments& arguments);

// Throws UsageError where --xlsx or --form-pdf names the run's library file (--library
// FILE, or the default one), which a calculator's output would destroy.
void refuseOutputOverLibrary(const Arguments& arguments);

// Writes the form's table(s) to `path`. False, with the reason said on `err` as the
// program says it ("导出 Excel 工作簿失败。", the file and the reason, on one line),
// when it cannot be written.
bool writeFormWorkbook(const Form& form, FormWorkbook make, const std::string& path, std::ostream& err);

// Whether the library command's words (after its name) list a table --xlsx writes:
// `mixes list [FILTER]` and `materials list [KIND]`.
bool commandHasWorkbook(std::string_view command, const std::vector<std::string>& words);

// Writes a library list's workbook to `path`, never over one of the library's own files
// (`libraryFiles`). False, with the reason said on `err`, when it is not written.
bool writeListWorkbook(const Workbook& book, const std::string& path,
                       const std::vector<std::string>& libraryFiles, std::ostream& err);

// Whether `path` names the same file as `other`: by device and inode where both are
// there, else by the path's name.
bool sameFile(const std::string& path, const std::string& other);

} // namespace quarrion::cli
