// SPDX-License-Identifier: GPL-3.0-or-later
// quarrion-calc --form-pdf FILE: the run's printed form, drawn by the desktop program's
// tools module, which is loaded only for it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarrion {
class Form;
struct FormLayout;
} // namespace quarrion

namespace quarrion::cli {

// Whether the calculator has a printed form (evaluate: the strength evaluation record).
bool hasPrintedForm(std::string_view calculator);
// Whether the library command's words (after its name) print a form: `mixes notice …`.
bool commandHasPrintedForm(std::string_view command, const std::vector<std::string>& words);
// What has one, as a usage error names them.
inline constexpr const char* kPrintedForms = "evaluate and mixes notice";

// The form of the calculator as its run left it; nothing when it has none to print (no
// evaluation, or the list changed since).
std::optional<FormLayout> printedFormOf(const Form& form);

// Writes the form as a PDF file at `path`, never over `protectedPath` (the run's
// document, or empty). False, with the reason on one line in `error` ("写入 PDF 文件失败。"
// or "无法加载程序的组件。", the file, "：" and why), when it cannot.
bool writeFormPdf(const FormLayout& form, const std::string& path, const std::string& protectedPath,
                  std::string& error);

// The message when a run leaves nothing to print.
inline constexpr const char* kNoFormMessage = "没有评定结果，未写出表格。";

} // namespace quarrion::cli
