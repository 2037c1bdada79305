// SPDX-License-Identifier: GPL-3.0-or-later
// quarrion-calc mixes: the register of saved mixes (配合比台账) on the command line (list,
// show, save, status, insert).
#pragma once

#include <iosfwd>
#include <string_view>

namespace quarrion::cli {

struct Arguments;

// Its lines in quarrion-calc --help.
extern const std::string_view kMixesHelpLines;

// Runs `mixes VERB ARG…` (the words after "mixes" in arguments.steps) on the register
// in the library of --library or the default one, and the document of --document.
// Exit codes: 0 done, 1 refused (the reason in Chinese), 2 a usage error, or a library
// or document that could not be read or written.
int runMixes(const Arguments& arguments, std::ostream& out, std::ostream& err);

} // namespace quarrion::cli
