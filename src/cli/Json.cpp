// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Json.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>

namespace quarrion::cli {

namespace {

// The bytes written as they are; the others are looked at one by one below.
constexpr std::array<bool, 256> kPlainBytes = [] {
    std::array<bool, 256> plain{};
    for (unsigned c = 0x20; c < 0x7F; ++c)
        plain[c] = c != '"' && c != '\\';
    return plain;
}();

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence that starts at text[i] (a byte from
// 0x80 on), 0 when none does: no overlong form, no surrogate, nothing above U+10FFFF.
std::size_t wellFormedLength(std::string_view text, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const std::size_t left = text.size() - i;
    const unsigned char c = at(0);
    if (c >= 0xC2 && c <= 0xDF)
        return left >= 2 && isContinuation(at(1)) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (left < 3 || !isContinuation(at(1)) || !isContinuation(at(2)))
            return 0;
        if ((c == 0xE0 && at(1) < 0xA0) || (c == 0xED && at(1) > 0x9F))
            return 0;
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (left < 4 || !isContinuation(at(1)) || !isContinuation(at(2)) || !isContinuation(at(3)))
            return 0;
        if ((c == 0xF0 && at(1) < 0x90) || (c == 0xF4 && at(1) > 0x8F))
            return 0;
        return 4;
    }
    return 0;
}

// The escape of one unit: \u and four hexadecimal digits.
void appendUnit(std::string& out, unsigned unit) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\u%04x", unit);
    out += buf;
}

// The end of what is written as it is from text[i] on: printable ASCII and well-formed
// UTF-8.
std::size_t plainRunEnd(std::string_view text, std::size_t i) {
    std::size_t run = i;
    while (run < text.size()) {
        const auto b = static_cast<unsigned char>(text[run]);
        if (kPlainBytes[b]) {
            ++run;
        } else if (const std::size_t length = b >= 0x80 ? wellFormedLength(text, run) : 0) {
            run += length;
        } else {
            break;
        }
    }
    return run;
}

// The escape of the bytes from text[i] on (a byte from 0x80 on that starts no well-formed
// UTF-8); how many bytes it took. A byte of the document file that did not decode is a
// lone surrogate in the text (ED B2 80 … ED B3 BF, core/document/TextCodec.h): JSON
// writes it as \udc80 … \udcff. Any other byte that is not UTF-8 is written the same way,
// as the unit U+DC00 plus the byte, so that the output is UTF-8 throughout.
std::size_t appendNotUtf8(std::string& out, std::string_view text, std::size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == 0xED && text.size() - i >= 3 && (text[i + 1] == '\xB2' || text[i + 1] == '\xB3') &&
        isContinuation(static_cast<unsigned char>(text[i + 2]))) {
        appendUnit(out, 0xD000 | (static_cast<unsigned char>(text[i + 1]) & 0x3F) << 6 |
                            (static_cast<unsigned char>(text[i + 2]) & 0x3F));
        return 3;
    }
    appendUnit(out, 0xDC00 | c);
    return 1;
}

// The escape of an ASCII character that is not written as it is.
void appendAsciiEscape(std::string& out, unsigned char c) {
    switch (c) {
    case '"':
        out += "\\\"";
        break;
    case '\\':
        out += "\\\\";
        break;
    case '\n':
        out += "\\n";
        break;
    case '\r':
        out += "\\r";
        break;
    case '\t':
        out += "\\t";
        break;
    case '\b':
        out += "\\b";
        break;
    case '\f':
        out += "\\f";
        break;
    default: // the other control characters and DEL
        appendUnit(out, c);
    }
}

} // namespace

std::string jsonString(std::string_view text) {
    std::string out;
    // Room for a "\r\n" written as four characters a line.
    out.reserve(text.size() + text.size() / 8 + 2);
    out += '"';
    appendJsonEscaped(out, text);
    out += '"';
    return out;
}

void appendJsonEscaped(std::string& out, std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t run = plainRunEnd(text, i);
        out.append(text.data() + i, run - i);
        i = run;
        if (i == text.size())
            break;
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            i += appendNotUtf8(out, text, i);
        } else {
            appendAsciiEscape(out, c);
            ++i;
        }
    }
}

JsonStringWriter::JsonStringWriter(std::ostream& out) : out_(out) {
    out_ << '"';
}

void JsonStringWriter::write(std::string_view piece) {
    // A stretch at a time, each ending before a character's first byte, so that an escape
    // is never cut in two: only a stretch's escaped text is held.
    constexpr std::size_t kStretch = 64 * 1024;
    while (!piece.empty()) {
        std::size_t end = std::min(piece.size(), kStretch);
        while (end < piece.size() && (static_cast<unsigned char>(piece[end]) & 0xC0) == 0x80)
            ++end;
        buffer_.clear();
        appendJsonEscaped(buffer_, piece.substr(0, end));
        out_ << buffer_;
        piece.remove_prefix(end);
    }
}

void JsonStringWriter::finish() {
    out_ << '"';
}

std::string jsonList(const std::vector<std::string>& texts) {
    std::string out = "[";
    for (std::size_t i = 0; i < texts.size(); ++i)
        out += (i > 0 ? ", " : "") + jsonString(texts[i]);
    return out + "]";
}

std::string jsonNumber(double value) {
    if (!std::isfinite(value))
        return "null";
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    (void)ec;
    return std::string(buf, end);
}

} // namespace quarrion::cli
