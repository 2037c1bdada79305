// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's message boxes: each one kept in order (for --json), and without
// --json printed at once to standard error as "caption：text".
#pragma once

#include "core/form/Prompter.h"

#include <iosfwd>

namespace quarrion::cli {

class CliPrompter : public RecordingPrompter {
public:
    CliPrompter(std::ostream& err, bool echo) : err_(err), echo_(echo) {}
    void show(const Message& message) override;

private:
    std::ostream& err_;
    bool echo_;
};

} // namespace quarrion::cli
