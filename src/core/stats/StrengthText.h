// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quarrion {

// Strengths read from text: many pasted into one box (a file's: StrengthTable).

// What a pasted text holds: its numbers in order, or the first word that is not one.
struct PastedStrengths {
    std::vector<double> values;
    std::string badToken; // empty when every word is a number

    bool ok() const { return badToken.empty(); }
};

// Numbers separated by blanks, tabs, commas, semicolons or line ends (the full-width
// comma, semicolon and blank too, as a Chinese input method types them). Each word is
// read as a box is read (parseBox). At the first word that is not a number the values
// found are dropped and that word is given back.
PastedStrengths parsePastedStrengths(std::string_view text);

} // namespace quarrion
