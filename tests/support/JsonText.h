// SPDX-License-Identifier: GPL-3.0-or-later
// A document as the command line's --json output carries it.

#pragma once

#include <string>

namespace quarrion {

// The document as a JSON string: a report holds no quote, backslash or control
// character other than its line ends.
inline std::string jsonText(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out + "\"";
}

} // namespace quarrion
