// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/library/TextCheck.h"

#include "core/document/TextCodec.h"

#include <algorithm>
#include <array>

namespace quarrion {

namespace {

// How many characters valid UTF-8 text has.
std::size_t characterCount(std::string_view text) {
    // Continuation bytes have the form 10xxxxxx, so counting the others counts one byte per
    // character: "砂" is three bytes and counts as 1. This holds only for valid UTF-8, which
    // checkText establishes before it calls here.
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A control character (C0, DEL, C1) in valid UTF-8 text; line breaks and tabs too
// unless `multiline`.
bool hasControl(std::string_view text, bool multiline) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Has to come before the range test below, which would refuse these three as C0 controls.
        if (multiline && (c == '\n' || c == '\r' || c == '\t'))
            continue;
        if (c < 0x20 || c == 0x7F)
            return true;
        // C1 controls are encoded as C2 80 to C2 9F, so the lead byte must be looked at too. A
        // second byte alone proves nothing: "砂" is E7 A0 82, and its 82 is no control.
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0)
            return true; // U+0080 … U+009F
    }
    return false;
}

} // namespace

std::string_view trimmedText(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    // Only the view shrinks; the result still points into the caller's characters and lives no
    // longer than they do. Text of blanks alone ends up empty.
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A typed text as a message quotes it: at most 20 characters, and only what is valid
// UTF-8 of it.
std::string shownText(std::string_view text) {
    if (!isValidUtf8(text))
        return "（无效字符）";
    std::string out;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The count rises on a character's first byte, so the cut falls between characters.
        // Exactly 20 characters pass whole; the 21st is replaced by the ellipsis.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && ++characters > 20) {
            out += "…";
            break;
        }
        out += text[i];
    }
    return out;
}

bool isDate(std::string_view text) {
    // The length is tested first because the fixed indexes here and below rely on it.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (text[i] < '0' || text[i] > '9')
            return false;
    const auto number = [&](std::size_t at, std::size_t n) {
        int v = 0;
        for (std::size_t i = at; i < at + n; ++i)
            v = v * 10 + (text[i] - '0');
        return v;
    };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    if (year < 1900 || month < 1 || month > 12 || day < 1)
        return false;
    constexpr std::array<int, 12> days = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The table gives February 29 days, lowered to 28 outside leap years: 2000-02-29 passes,
    // 1900-02-29 does not. The index is in range because the month was checked above.
    return day <= (month == 2 && !leap ? 28 : days[static_cast<std::size_t>(month - 1)]);
}

StoreStatus checkText(std::string_view label, std::string_view fieldName, std::string_view text,
                      std::size_t most, bool multiline) {
    const auto refuse = [&](std::string words) {
        return StoreStatus::refused(StoreStatus::Kind::Invalid, std::string(label) + words,
                                    std::string(fieldName));
    };
    if (!isValidUtf8(text))
        return refuse("含有无效的字符（不是UTF-8文本）。");
    if (characterCount(text) > most)
        return refuse("不能超过" + std::to_string(most) + "个字符。");
    if (hasControl(text, multiline))
        return refuse(multiline ? "不能含有控制字符。" : "不能含有换行符或控制字符。");
    return {};
}

} // namespace quarrion
