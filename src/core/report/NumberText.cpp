// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/report/NumberText.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

namespace quarrion {

namespace {

// Whether |value| * 10^decimals lies exactly halfway between two integers. With
// |value| = m * 2^e and m odd, |value| * 10^decimals = m * 5^decimals * 2^(e + decimals),
// an odd number times a power of two: it ends in exactly .5 when, and only when, that
// power is 2^-1. So a tie is a value whose lowest set bit is worth 2^-(decimals + 1).
bool isExactTie(double value, int decimals) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto biasedExponent = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
    int exponent = -1074; // of the significand's lowest bit, for subnormals
    if (biasedExponent != 0) {
        significand |= std::uint64_t{1} << 52;
        exponent = biasedExponent - 1075;
    }
    if (significand == 0)
        return false;
    const int lowestBit = exponent + std::countr_zero(significand);
    return lowestBit < 0 && -lowestBit - 1 == decimals;
}

// Writes the text of a finite value into [first, last), which has room for the sign,
// 309 integer digits, the point and decimals + 1 fraction digits; returns its end.
char* writeFixed(char* first, char* last, double value, int decimals) {
    // to_chars is correctly rounded, and so agrees with half away from zero everywhere
    // but on the exact ties, where it takes the even digit.
    if (!isExactTie(value, decimals))
        return std::to_chars(first, last, value, std::chars_format::fixed, decimals).ptr;
    // A tie's exact expansion stops one digit further, with a 5: write it, drop the 5
    // (and the point when there are no decimals), and round the magnitude up.
    char* end = std::to_chars(first, last, value, std::chars_format::fixed, decimals + 1).ptr;
    end -= decimals == 0 ? 2 : 1;
    char* digit = end;
    while (true) {
        --digit;
        if (*digit == '.')
            continue;
        if (*digit != '9') {
            ++*digit;
            return end;
        }
        *digit = '0';
        if (digit == first || digit[-1] == '-')
            break;
    }
    // All nines: one more integer digit, in the room the dropped 5 left.
    std::memmove(digit + 1, digit, static_cast<std::size_t>(end - digit));
    *digit = '1';
    return end + 1;
}

} // namespace

std::string formatFixed(double value, int decimals) {
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    if (decimals < 0)
        decimals = 0;

    // Sign, DBL_MAX's 309 integer digits, the point, and a tie's extra digit.
    const std::size_t longest = 1 + 309 + 1 + static_cast<std::size_t>(decimals) + 1;
    char buffer[384];
    if (longest <= sizeof buffer)
        return std::string(buffer, writeFixed(buffer, buffer + sizeof buffer, value, decimals));
    std::string out(longest, '\0');
    out.resize(static_cast<std::size_t>(writeFixed(out.data(), out.data() + out.size(), value, decimals) -
                                        out.data()));
    return out;
}

std::string formatFigure(double value, int decimals) {
    std::string text = formatFixed(value, decimals);
    if (text.front() == '-' && text.find_first_not_of("0.", 1) == std::string::npos)
        text.erase(0, 1);
    return text;
}

std::string formatBox(double value, int significantDigits) {
    // std::to_chars with a precision writes what printf's "%.*g" writes in the C locale,
    // some four times faster: every event of a form writes all its boxes, and a search
    // over a grid of designs runs thousands of events.
    char buf[64];
    const auto written =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, significantDigits);
    if (written.ec != std::errc()) {
        std::snprintf(buf, sizeof buf, "%.*g", significantDigits, value);
        return buf;
    }
    return std::string(buf, written.ptr);
}

namespace {

std::string_view trimBlanks(std::string_view text) {
    auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// What the grammar of a box's number found in a text: its sign, the number after the
// sign, and its digits and decimal exponent, to tell apart the two ends of the range.
struct ScannedNumber {
    bool negative = false;
    std::string_view number;
    std::size_t integerDigits = 0;
    std::size_t leadingZeros = 0;
    bool significantSeen = false; // a digit other than 0 before the point
    long long exponent = 0;       // capped far beyond the double range
};

// The exponent's part from `i` on ("e", an optional sign, digits); false when the "e"
// has no digits.
bool scanExponent(std::string_view text, std::size_t& i, long long& exponent) {
    if (i >= text.size() || (text[i] != 'e' && text[i] != 'E'))
        return true;
    ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::size_t digits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i, ++digits)
        if (exponent < 100000000)
            exponent = exponent * 10 + (text[i] - '0');
    if (negative)
        exponent = -exponent;
    return digits > 0;
}

// Checks the grammar ourselves: from_chars would also take "inf", "nan" and such.
std::optional<ScannedNumber> scanNumber(std::string_view text) {
    ScannedNumber n;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        n.negative = text[i] == '-';
        ++i;
    }
    const std::size_t numberStart = i;
    for (; i < text.size() && isDigit(text[i]); ++i, ++n.integerDigits) {
        if (text[i] != '0')
            n.significantSeen = true;
        else if (!n.significantSeen)
            ++n.leadingZeros;
    }
    std::size_t fractionDigits = 0;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && isDigit(text[i]); ++i)
            ++fractionDigits;
    if (n.integerDigits + fractionDigits == 0 || !scanExponent(text, i, n.exponent) || i != text.size())
        return std::nullopt;
    n.number = text.substr(numberStart);
    return n;
}

} // namespace

bool parseBox(std::string_view text, double& value) {
    const auto scanned = scanNumber(trimBlanks(text));
    if (!scanned)
        return false;
    const std::string_view number = scanned->number;
    double parsed = 0;
    const auto [end, ec] =
        std::from_chars(number.data(), number.data() + number.size(), parsed, std::chars_format::general);
    if (end != number.data() + number.size())
        return false;
    if (ec == std::errc::result_out_of_range) {
        // Out of range either way: beyond the largest double (not a number) or below
        // the smallest (a value that is zero for every purpose).
        const long long magnitude =
            static_cast<long long>(scanned->integerDigits - scanned->leadingZeros) + scanned->exponent;
        if (scanned->significantSeen && magnitude > 0)
            return false;
        parsed = 0;
    } else if (ec != std::errc()) {
        return false;
    }
    if (!std::isfinite(parsed))
        return false;
    value = scanned->negative && parsed != 0 ? -parsed : parsed;
    return true;
}

double printedValue(double value, int decimals) {
    double printed = value;
    parseBox(formatFigure(value, decimals), printed);
    return printed;
}

} // namespace quarrion
