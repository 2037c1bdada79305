// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// core/about: what the program says about itself: its version (the one in the
// top-level CMakeLists.txt), its licence and the text of the --version switches.

#include <string>
#include <string_view>

namespace quarrion {

// "1.0.0": the project's version as CMake has it.
std::string_view programVersion();

// The licence as its SPDX identifier.
inline constexpr std::string_view kLicenseId = "GPL-3.0-or-later";

// What `quarrion --version` and `quarrion-calc --version` print: the program's name
// and version on the first line, then the licence; every line ends in "\n".
std::string versionText(std::string_view program);

} // namespace quarrion
