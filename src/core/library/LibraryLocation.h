// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the material library is kept unless the user names another file.

#include "core/library/SqliteMaterialStore.h"

#include <string>

namespace quarrion {

inline constexpr const char* kLibraryFileName = "library.sqlite3";

// $XDG_DATA_HOME/quarrion/library.sqlite3, by default ~/.local/share/quarrion/… (an
// XDG_DATA_HOME that is not absolute does not count); empty without a home folder.
std::string defaultLibraryPath();

// Opens the library file `path`, or the default one when `path` is empty: that one's
// folder is created first where it is missing, for the user alone (0700).
LibraryOpenResult openLibrary(const std::string& path = {});

} // namespace quarrion
