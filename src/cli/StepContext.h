// SPDX-License-Identifier: GPL-3.0-or-later
// What the steps reach beyond the calculator's form: the material library that the
// material=ID|NAME steps choose from, opened at the first step that asks for it, so that
// a run without one never touches a library file.
#pragma once

#include <functional>
#include <string>

namespace quarrion {
class MaterialStore;
}

namespace quarrion::cli {

// The library could not be opened or read: the message names the file and why. The
// command line says it and ends with exit code 2.
struct LibraryError {
    std::string text;
};

struct StepContext {
    // The library, opened once at the first call; throws LibraryError when it cannot be.
    // Empty: there is none (a run that offers no library), and material= is a usage error.
    std::function<MaterialStore&()> library;
};

} // namespace quarrion::cli
