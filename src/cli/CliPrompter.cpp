// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's message boxes: each one kept in order (for --json), and without
// --json printed at once to standard error as "caption：text".
#include "cli/CliPrompter.h"

#include <ostream>

namespace quarrion::cli {

void CliPrompter::show(const Message& message) {
    RecordingPrompter::show(message);
    if (echo_)
        err_ << message.caption() << "：" << message.text << "\n";
}

} // namespace quarrion::cli
