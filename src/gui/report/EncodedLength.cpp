/*
 * Counts the bytes that text will take once encoded, without encoding it on each call. For GB18030
 * the widths come from a table built on first use by encoding the plane once; otherwise a
 * character's size follows from its range. encodedLength sums a piece of text, encodedTextLength
 * splits text at its line breaks and calls it for each piece, and fittingPrefix walks the same
 * units until a budget is spent. The table is the only state they share, and it never changes
 * after it is built.
 */
#include "gui/report/EncodedLength.h"

#include "core/document/TextCodec.h"

#include <array>
#include <cstdint>
#include <string>

namespace quarrion::gui {

namespace {

// Bytes of each character of the Basic Multilingual Plane in GB18030: 1 for ASCII, 2
// for the GBK set, 4 for the rest. Built once by encoding the whole plane in one go
// and walking the result: a lead byte followed by '0'–'9' starts a four-byte code.
class Gb18030Widths {
public:
    Gb18030Widths() {
        widths_.fill(4);
        for (char32_t c = 0; c < 0x80; ++c)
            widths_[c] = 1;
        std::string utf8;
        utf8.reserve(0x10000 * 3);
        for (char32_t c = 0x80; c <= 0xFFFF; ++c) {
            // Surrogates have no encoding of their own. Both loops must skip the same range, or
            // the second would give widths to the wrong characters.
            if (c >= 0xD800 && c <= 0xDFFF)
                continue;
            appendUtf8(utf8, c);
        }
        const std::string gb = encodeGb18030(utf8);
        // Reads the encoded bytes in step with the characters that made them. U+0080 gives 81 30
        // 81 30, whose second byte is a digit, so 4; U+4E2D gives D6 D0, so 2. A wrong width would
        // shift all later ones.
        std::size_t i = 0;
        for (char32_t c = 0x80; c <= 0xFFFF && i < gb.size(); ++c) {
            if (c >= 0xD800 && c <= 0xDFFF)
                continue;
            const auto lead = static_cast<unsigned char>(gb[i]);
            std::uint8_t w = 1;
            if (lead >= 0x81 && i + 1 < gb.size()) {
                const auto second = static_cast<unsigned char>(gb[i + 1]);
                w = (second >= 0x30 && second <= 0x39) ? 4 : 2;
            }
            widths_[c] = w;
            i += w;
        }
    }
    std::uint8_t operator[](char16_t c) const { return widths_[c]; }

private:
    // Valid only for U+0080 to U+FFFF: ASCII would wrongly get two bytes. U+4E2D becomes E4 B8 AD.
    static void appendUtf8(std::string& out, char32_t c) {
        if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        }
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    std::array<std::uint8_t, 0x10000> widths_{};
};

const Gb18030Widths& gb18030Widths() {
    static const Gb18030Widths widths;
    return widths;
}

bool isLineBreak(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator;
}

// Bytes of the character that starts at text[i]; `units` gets how many UTF-16 units
// it takes.
std::size_t charLength(QStringView text, qsizetype i, TextEncoding encoding, qsizetype& units) {
    const char16_t c = text[i].unicode();
    units = 1;
    // A pair takes 4 bytes in UTF-8 and GB18030 alike, so it is settled before the encoding is
    // looked at.
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
        units = 2;
        return 4;
    }
    if (encoding == TextEncoding::Gb18030) {
        if (c < 0x80)
            return 1;
        if (QChar::isSurrogate(c))
            return 4; // written as U+FFFD
        return gb18030Widths()[c];
    }
    if (c < 0x80)
        return 1;
    if (c < 0x800)
        return 2;
    return 3; // a lone surrogate is written as U+FFFD, also three bytes
}

} // namespace

std::size_t encodedLength(QStringView text, TextEncoding encoding) {
    std::size_t bytes = 0;
    if (encoding == TextEncoding::Gb18030) {
        // The table is fetched once, before the loop, rather than for each character.
        const auto& widths = gb18030Widths();
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            if (c < 0x80) {
                ++bytes;
            } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
                       QChar::isLowSurrogate(text[i + 1].unicode())) {
                bytes += 4;
                ++i;
            } else if (QChar::isSurrogate(c)) {
                bytes += 4;
            } else {
                bytes += widths[c];
            }
        }
        return bytes;
    }
    for (qsizetype i = 0; i < text.size();) {
        qsizetype units = 1;
        bytes += charLength(text, i, encoding, units);
        i += units;
    }
    return bytes;
}

std::size_t encodedTextLength(QStringView text, TextEncoding encoding, LineEnd lineEnd) {
    std::size_t bytes = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isLineBreak(text[i]))
            continue;
        // The piece before the break may be empty, as between two breaks in a row, and then only
        // the line end counts.
        bytes += encodedLength(text.sliced(start, i - start), encoding) + lineEndLength(lineEnd);
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // What follows the last break, or the whole text when it has none.
    return bytes + encodedLength(text.sliced(start), encoding);
}

qsizetype fittingPrefix(QStringView text, TextEncoding encoding, LineEnd lineEnd, std::size_t budget) {
    std::size_t used = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype units = 1;
        std::size_t bytes = 0;
        if (isLineBreak(text[i])) {
            if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                units = 2;
            bytes = lineEndLength(lineEnd);
        } else {
            bytes = charLength(text, i, encoding, units);
        }
        // Stops at the first unit that does not fit, even if a smaller one follows. With "ab中" in
        // GB18030 and a budget of 3, "a" and "b" use 2, "中" would make 4, so the result is 2.
        if (used + bytes > budget)
            break;
        used += bytes;
        i += units;
    }
    return i;
}

} // namespace quarrion::gui
