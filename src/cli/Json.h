// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace quarrion::cli {

// A JSON string literal, in UTF-8 throughout: quotes, backslash, control characters and
// DEL escaped ("\r\n" as \r\n); well-formed UTF-8 passes through; a document's escape
// for an undecodable byte is its lone surrogate (\udc80 … \udcff), and so is every
// other byte that is not part of well-formed UTF-8 (byte B as \udcBB, as Python's
// "surrogateescape" reads it).
std::string jsonString(std::string_view text);
// The same without the quotes, added to `out`.
void appendJsonEscaped(std::string& out, std::string_view text);
// A JSON array of those string literals: ["a", "b"].
std::string jsonList(const std::vector<std::string>& texts);

// One JSON string literal written to a stream a piece at a time: the same bytes as
// jsonString gives for the pieces joined, where no piece starts inside a character.
class JsonStringWriter {
public:
    explicit JsonStringWriter(std::ostream& out); // the opening quote
    void write(std::string_view piece);
    void finish(); // the closing quote

private:
    std::ostream& out_;
    std::string buffer_;
};
// A number that reads back as the same double (the shortest exact form); null where
// it is not finite.
std::string jsonNumber(double value);

} // namespace quarrion::cli
