// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/DocumentCodec.h"

#include <algorithm>

namespace quarrion {

namespace {

// Converts between a file's raw bytes and the text held in memory, and lets callers append to or
// read the end of a file without converting all of it. documentFormatOf settles the encoding and
// line end from the bytes, and the other functions switch on that DocumentFormat, so it has to be
// the one found for the same bytes. No state is kept between calls.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

bool startsWith(std::string_view bytes, std::string_view prefix) {
    // substr shortens itself to what is there, so bytes shorter than the prefix compare unequal.
    return bytes.substr(0, prefix.size()) == prefix;
}

bool isUtf16(TextEncoding encoding) {
    return encoding == TextEncoding::Utf16LeWithBom || encoding == TextEncoding::Utf16BeWithBom;
}

ByteOrder byteOrderOf(TextEncoding encoding) {
    // Meaningful only for the two UTF-16 encodings: everything else comes out as BigEndian.
    return encoding == TextEncoding::Utf16LeWithBom ? ByteOrder::LittleEndian : ByteOrder::BigEndian;
}

// Where the text starts in a file of that encoding: past its byte-order mark.
std::size_t textStartOf(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8WithBom:
        return kUtf8Bom.size();
    case TextEncoding::Utf16LeWithBom:
    case TextEncoding::Utf16BeWithBom:
        return kUtf16LeBom.size();
    default:
        return 0;
    }
}

} // namespace

DocumentFormat documentFormatOf(std::string_view bytes) {
    DocumentFormat format;
    // UTF-16 after its byte-order mark, when the rest decodes cleanly.
    const bool little = startsWith(bytes, kUtf16LeBom);
    if (little || startsWith(bytes, kUtf16BeBom)) {
        const ByteOrder order = little ? ByteOrder::LittleEndian : ByteOrder::BigEndian;
        const std::string_view units = bytes.substr(kUtf16LeBom.size());
        // When the units are malformed, control falls through to the tests below with the mark
        // still counted as content.
        if (isWellFormedUtf16(units, order)) {
            format.encoding = little ? TextEncoding::Utf16LeWithBom : TextEncoding::Utf16BeWithBom;
            format.lineEnd = utf16LineEndOf(units, order);
            return format;
        }
    }
    if (startsWith(bytes, kUtf8Bom)) {
        format.encoding = TextEncoding::Utf8WithBom;
        bytes.remove_prefix(kUtf8Bom.size());
    } else if (isLikelyUtf8(bytes)) {
        format.encoding = TextEncoding::Utf8;
    }
    // If no branch above matched, the encoding is still the struct's default, Gb18030.
    format.lineEnd = lineEndOf(bytes);
    return format;
}

void decodeDocument(std::string_view bytes, std::string& text, DocumentFormat& format) {
    format = documentFormatOf(bytes);
    text = decodeDocumentFrom(bytes, format, 0);
}

std::string encodeDocumentContinuation(std::string_view text, const DocumentFormat& format) {
    switch (format.encoding) {
    case TextEncoding::Gb18030:
        return encodeGb18030(text, format.lineEnd);
    case TextEncoding::Utf8:
    case TextEncoding::Utf8WithBom:
        return encodeUtf8(text, format.lineEnd);
    case TextEncoding::Utf16LeWithBom:
    case TextEncoding::Utf16BeWithBom:
        return encodeUtf16(text, byteOrderOf(format.encoding), format.lineEnd);
    }
    return encodeGb18030(text, format.lineEnd);
}

std::string encodeDocument(std::string_view text, const DocumentFormat& format) {
    // The mark is added only here, so continuation bytes never put one in the middle of a file.
    switch (format.encoding) {
    case TextEncoding::Utf8WithBom:
        return std::string(kUtf8Bom) + encodeDocumentContinuation(text, format);
    case TextEncoding::Utf16LeWithBom:
        return std::string(kUtf16LeBom) + encodeDocumentContinuation(text, format);
    case TextEncoding::Utf16BeWithBom:
        return std::string(kUtf16BeBom) + encodeDocumentContinuation(text, format);
    default:
        return encodeDocumentContinuation(text, format);
    }
}

bool appendsAfterDocumentBytes(const DocumentFormat& format, std::string_view text) {
    // With Lf, "a\r" followed by "\n" must be stored as "a\n", but plain appending would leave
    // "a\r\n". Only the new text is tested, so a file that does not end in "\r" is encoded whole
    // too.
    return format.lineEnd != LineEnd::Lf || !text.starts_with('\n');
}

void appendToDocumentBytes(std::string& bytes, const DocumentFormat& format, std::string_view text) {
    if (appendsAfterDocumentBytes(format, text)) {
        bytes += encodeDocumentContinuation(text, format);
        return;
    }
    std::string whole;
    DocumentFormat found;
    decodeDocument(bytes, whole, found);
    whole += text;
    bytes = encodeDocument(whole, format);
}

std::size_t lineStartBefore(std::string_view bytes, const DocumentFormat& format, std::size_t at) {
    // A file shorter than its mark would put start past the end, and std::clamp needs its low
    // bound no higher than its high one.
    const std::size_t start = std::min(textStartOf(format.encoding), bytes.size());
    at = std::clamp(at, start, bytes.size());
    if (!isUtf16(format.encoding)) {
        // Byte `at` itself is left out, so a position on a "\n" belongs to the line it ends. In
        // "ab\ncd" with at 4, lf is 2 and the result is 3.
        const std::string_view before = bytes.substr(start, at - start);
        const auto lf = before.rfind('\n');
        return lf == std::string_view::npos ? start : start + lf + 1;
    }
    // Unit by unit, from the unit that holds byte `at`.
    const bool little = format.encoding == TextEncoding::Utf16LeWithBom;
    // Rounds down to a whole unit: start 2 and at 7 give 6. Stepping off the pairs could take
    // halves of two neighbouring units for a line feed.
    for (std::size_t unit = start + (at - start) / 2 * 2; unit > start; unit -= 2) {
        const auto first = static_cast<unsigned char>(bytes[unit - 2]);
        const auto second = static_cast<unsigned char>(bytes[unit - 1]);
        // Both bytes count, since U+010A also has 0A as its low byte.
        if (little ? first == 0x0A && second == 0 : first == 0 && second == 0x0A)
            return unit;
    }
    return start;
}

std::string decodeDocumentFrom(std::string_view bytes, const DocumentFormat& format, std::size_t from) {
    // The max skips the mark when from is 0; the min keeps substr from throwing when from is past
    // the end, giving empty text.
    const std::string_view part =
        bytes.substr(std::min(std::max(from, textStartOf(format.encoding)), bytes.size()));
    switch (format.encoding) {
    case TextEncoding::Gb18030:
        return decodeGb18030(part, format.lineEnd);
    case TextEncoding::Utf8:
    case TextEncoding::Utf8WithBom:
        return decodeUtf8(part, format.lineEnd);
    case TextEncoding::Utf16LeWithBom:
    case TextEncoding::Utf16BeWithBom: {
        std::string text;
        // Here `from` must lie on a unit boundary, or every following pair is split wrongly.
        decodeUtf16(part, byteOrderOf(format.encoding), format.lineEnd, text);
        return text;
    }
    }
    return decodeGb18030(part, format.lineEnd);
}

} // namespace quarrion
