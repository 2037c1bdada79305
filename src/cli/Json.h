// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace quarrion::cli {

// A JSON string literal: quotes, backslash and control characters escaped
// ("\r\n" as \r\n), a document's escape for an undecodable byte as its lone surrogate
// (\udc80 … \udcff); other UTF-8 passes through.
std::string jsonString(std::string_view text);
// A number that reads back as the same double (the shortest exact form); null where
// it is not finite.
std::string jsonNumber(double value);

} // namespace quarrion::cli
