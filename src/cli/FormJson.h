// SPDX-License-Identifier: GPL-3.0-or-later
// The --json output: one object with the calculator's name, the document, the
// messages, and every input and result as the form holds them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quarrion {
class Form;
}

namespace quarrion::cli {

// The whole object, with its line breaks and the final "\n". The inputs are the
// field of every box but the results, every list's index and every radio pair's
// choice, in the tab order; the results are every result box's field ("mix.cement"
// nested as "mix": {"cement": ...}), then the further results.
std::string formJson(const Form& form, std::string_view document, const std::vector<std::string>& messages);
// The object in three parts, for a document written piece by piece between them
// (JsonStringWriter): all up to the document's string, and all after it.
std::string formJsonHead(const Form& form);
std::string formJsonTail(const Form& form, const std::vector<std::string>& messages);

} // namespace quarrion::cli
