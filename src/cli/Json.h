// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace quarrion::cli {

// A JSON string literal, in UTF-8 throughout: quotes, backslash, control characters and
// DEL escaped ("\r\n" as \r\n); well-formed UTF-8 passes through; a document's escape
// for an undecodable byte is its lone surrogate (\udc80 … \udcff), and so is every
// other byte that is not part of well-formed UTF-8 (byte B as \udcBB, as Python's
// "surrogateescape" reads it).
std::string jsonString(std::string_view text);
// A number that reads back as the same double (the shortest exact form); null where
// it is not finite.
std::string jsonNumber(double value);

} // namespace quarrion::cli
