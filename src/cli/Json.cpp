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
    for (unsigned c = 0x20; c < 256; ++c)
        plain[c] = c != '"' && c != '\\' && c != 0x7F && c != 0xED;
    return plain;
}();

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
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::size_t run = i;
        while (run < text.size() && kPlainBytes[static_cast<unsigned char>(text[run])])
            ++run;
        if (run > i) {
            out.append(text.data() + i, run - i);
            i = run;
            if (i == text.size())
                break;
        }
        const char ch = text[i];
        const auto c = static_cast<unsigned char>(ch);
        // A byte of the document file that did not decode is a lone surrogate in the
        // text (ED B2 80 … ED B3 BF, core/document/TextCodec.h): JSON writes it as \udcXX.
        if (c == 0xED && text.size() - i >= 3 && (text[i + 1] == '\xB2' || text[i + 1] == '\xB3') &&
            (static_cast<unsigned char>(text[i + 2]) & 0xC0) == 0x80) {
            const unsigned unit = 0xD000 | (static_cast<unsigned char>(text[i + 1]) & 0x3F) << 6 |
                                  (static_cast<unsigned char>(text[i + 2]) & 0x3F);
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", unit);
            out += buf;
            i += 2;
            continue;
        }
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
        default:
            if (c < 0x20 || c == 0x7F) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += ch;
            }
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

std::string jsonNumber(double value) {
    if (!std::isfinite(value))
        return "null";
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    (void)ec;
    return std::string(buf, end);
}

} // namespace quarrion::cli
