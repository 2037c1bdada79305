// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A document of a given size in bytes, for the tests of the size the program can open.

#include "core/document/DocumentCodec.h"

#include <cstddef>
#include <string>

namespace quarrion {

// Lines of notes, UTF-8 with "\r\n", whose file in `format` takes exactly `bytes` bytes
// (at least its byte-order mark's); they hold no mix line, so that no calculator's
// report depends on them.
inline std::string notesOfSize(std::size_t bytes, const DocumentFormat& format) {
    const std::string line = "　　现场记录：坍落度、含气量符合要求 0123456789\r\n";
    const std::size_t lineBytes = encodeDocument(line, format).size();
    std::string text;
    for (std::size_t used = 0; used + lineBytes + 2 <= bytes; used += lineBytes)
        text += line;
    text += std::string(bytes - encodeDocument(text, format).size(), 'x');
    return text;
}

} // namespace quarrion
