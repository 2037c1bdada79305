// SPDX-License-Identifier: GPL-3.0-or-later
// The commands quarrion-calc offers beside the calculators (the material library):
// each one's name, its lines in --help and what runs it. A new command is one entry.
#pragma once

#include <iosfwd>
#include <string_view>
#include <vector>

namespace quarrion::cli {

struct Arguments;

struct CommandEntry {
    std::string_view name;     // "materials"
    std::string_view helpText; // its lines under the heading in --help, each "  name VERB …\n"
    // Runs the command with the arguments after its name (Arguments::steps); returns
    // the exit code.
    int (*run)(const Arguments& arguments, std::ostream& out, std::ostream& err);
};

const std::vector<CommandEntry>& commands();
const CommandEntry* findCommand(std::string_view name);

} // namespace quarrion::cli
