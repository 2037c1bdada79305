// SPDX-License-Identifier: GPL-3.0-or-later
// The steps a calculator takes beyond NAME=VALUE and calculate: its dialog's other
// buttons, each with its word, its value, its help lines and what it presses on the
// calculator's form; and the makers of the kinds of step that several calculators
// share (a plain button; a button that calculates; a value typed into a box and a
// button pressed; a list filled a value at a time: add=VALUE, delete[=ROW]).
#include "cli/ButtonSteps.h"

#include <charconv>

namespace quarrion::cli {

std::string ButtonStep::synopsis() const {
    std::string text(word);
    if (takes == Takes::Value)
        text += "=" + std::string(placeholder);
    else if (takes == Takes::OptionalValue)
        text += "[=" + std::string(placeholder) + "]";
    return text;
}

std::optional<int> parseRow(std::string_view text, int count) {
    int row = -1;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, ec] = std::from_chars(first, last, row);
    if (text.empty() || ec != std::errc() || end != last || row < 0 || row >= count)
        return std::nullopt;
    return row;
}

std::string rowNotInList(std::string_view text, int count) {
    const std::string row(text);
    if (count == 0)
        return "row " + row + " is not in the list (the list is empty)";
    return "row " + row + " is not in the list (0 to " + std::to_string(count - 1) + ")";
}

} // namespace quarrion::cli
