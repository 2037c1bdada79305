// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The drawing of forms lives in the desktop program's tools module (libquarrion_tools.so),
// with Qt; quarrion-calc has no Qt and loads the module only when it is asked for a form
// as PDF. This is what the two share: the module's one function for it, `extern "C"`,
// and the entry points it gives, in standard C++ only.

#include <string>

namespace quarrion {

struct FormLayout;

struct FormToolsEntryPoints {
    int version; // kFormToolsVersion of the module's build
    // Writes the form as a PDF file at `path` (A4, the printed pages' margins, header
    // and footer), whole or not at all, and never over `protectedPath` (the document of
    // the run, or empty). False, with the reason in `error`, when it cannot. Makes the
    // application object the drawing needs where the process has none.
    bool (*writeFormPdf)(const FormLayout& form, const std::string& path, const std::string& protectedPath,
                         std::string* error);
};

// Raised whenever FormToolsEntryPoints or FormLayout changes, so that a module of another
// build is refused.
inline constexpr int kFormToolsVersion = 1;

inline constexpr const char* kFormToolsEntryPointsFunction = "quarrionFormToolsEntryPoints";

} // namespace quarrion
