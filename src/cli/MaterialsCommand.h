// SPDX-License-Identifier: GPL-3.0-or-later
// quarrion-calc materials: the material library on the command line (list, show, add,
// edit, archive, remove, import, export).
#pragma once

#include <iosfwd>
#include <string_view>

namespace quarrion::cli {

struct Arguments;

// Its lines in quarrion-calc --help.
extern const std::string_view kMaterialsHelpLines;

// Runs `materials VERB ARG…` (the words after "materials" in arguments.steps) on the
// library of --library or the default one. Exit codes: 0 done, 1 refused (the reason in
// Chinese), 2 a usage error, or a library or file that could not be read or written.
int runMaterials(const Arguments& arguments, std::ostream& out, std::ostream& err);

} // namespace quarrion::cli
