// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Commands.h"

#include "cli/MaterialsCommand.h"
#include "cli/MixesCommand.h"

#include <algorithm>

namespace quarrion::cli {

// The table is built on the first call and lives until the program ends, so references to it and
// the pointers findCommand takes from it stay valid.
const std::vector<CommandEntry>& commands() {
    static const std::vector<CommandEntry> entries = {
        {"materials", kMaterialsHelpLines, runMaterials},
        {"mixes", kMixesHelpLines, runMixes},
    };
    return entries;
}

// Matches the whole name exactly, case included; null when no entry has it.
const CommandEntry* findCommand(std::string_view name) {
    const auto& all = commands();
    const auto it =
        std::find_if(all.begin(), all.end(), [&](const CommandEntry& c) { return c.name == name; });
    return it == all.end() ? nullptr : &*it;
}

} // namespace quarrion::cli
