// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The checks of what a person types into a text field of the library: a material's, a
// saved mix's. Every refusal is in Chinese.

#include "core/library/StoreStatus.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace quarrion {

// The text without the blanks (spaces, tabs, line ends) at either end.
std::string_view trimmedText(std::string_view text);

// A typed text as a message quotes it: at most 20 characters, and only what is valid
// UTF-8 of it.
std::string shownText(std::string_view text);

// Whether the text is a real date written YYYY-MM-DD (from 1900 on).
bool isDate(std::string_view text);

// Valid UTF-8 of at most `most` characters, without control characters (line breaks
// and tabs allowed where `multiline`); the refusal starts with `label` and names
// `fieldName`.
StoreStatus checkText(std::string_view label, std::string_view fieldName, std::string_view text,
                      std::size_t most, bool multiline);

} // namespace quarrion
