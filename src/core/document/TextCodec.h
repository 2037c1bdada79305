// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The code pages of a document file and the text in memory: UTF-8 with "\r\n" line ends,
// in which a byte of the file that does not decode travels as an escape.

#include <cstddef>
#include <string>
#include <string_view>

namespace quarrion {

// Line ends of a file. The text in memory always has "\r\n"; with Lf, each "\n" of the
// file is "\r\n" in the text, and each "\r\n" of the text is written as "\n".
enum class LineEnd {
    CrLf, // "\r\n": the program's own files
    Lf,   // "\n" only
};

// A byte from 0x80 up that does not decode (0x80, 0xFF, a cut-off sequence, …) becomes
// the lone surrogate U+DC80 + (byte − 0x80) in the text, held there in its three-byte form
// ED B2 80 … ED B3 BF, and encoding writes it back as the byte itself; an ASCII byte
// always stands for itself. So decoding and encoding again gives every byte back.
inline constexpr char16_t kFirstEscape = 0xDC80;
inline constexpr char16_t kLastEscape = 0xDCFF;
inline constexpr bool isEscape(char16_t unit) {
    return unit >= kFirstEscape && unit <= kLastEscape;
}
inline constexpr char16_t escapeOf(unsigned char byte) {
    return static_cast<char16_t>(0xDC00 + byte);
}

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool isValidUtf8(std::string_view bytes);
bool isAscii(std::string_view bytes);
// True when the text is a document's text: well-formed UTF-8 in which escapes may stand.
bool isDocumentText(std::string_view text);
// True when the bytes are UTF-8 but for a few stray bytes: they hold non-ASCII characters
// at least twice as many as the stray bytes, in the whole and, once there are more than
// kFewStrayBytes strays, in every part from the start (so other text is told quickly).
inline constexpr std::size_t kFewStrayBytes = 16;
bool isMostlyUtf8(std::string_view bytes);
// Whether a file without a byte-order mark is UTF-8 rather than GB18030. Once the
// bytes hold kFewCharacters or more non-ASCII characters and stray bytes read as
// UTF-8, that is isMostlyUtf8. Fewer can often be read both ways (GB18030 "陆路" is
// the UTF-8 "½·"): then each reading is weighed as a Chinese report's text, and the
// one more like it wins. Read as UTF-8, characters from U+0800 on (Chinese, full-width
// forms, punctuation) count for it, those of the Latin-1 supplement and Latin
// Extended against it; read as GB18030, the codes of GB2312 count for it, the other
// codes against it; a stray byte counts against either. A file that shows neither
// (a tie) is read in the program's own code page, GB18030.
inline constexpr std::size_t kFewCharacters = 32;
bool isLikelyUtf8(std::string_view bytes);

// GB18030 (a superset of code page 936) to the text and back. Every GB18030 code decodes
// to its character and every character encodes to its code; a byte that does not decode
// is an escape. Encoding writes an escape as its byte and anything else that is not a
// character (a stray byte in the text, another lone surrogate) as U+FFFD (84 31 A4 37).
std::string decodeGb18030(std::string_view bytes, LineEnd lineEnd = LineEnd::CrLf);
std::string encodeGb18030(std::string_view text, LineEnd lineEnd = LineEnd::CrLf);

// UTF-8 to the text and back: what is well-formed is kept as it is, each stray byte
// becomes an escape, and encoding writes escapes back as their bytes.
std::string decodeUtf8(std::string_view bytes, LineEnd lineEnd = LineEnd::CrLf);
std::string encodeUtf8(std::string_view text, LineEnd lineEnd = LineEnd::CrLf);

// UTF-16 (the bytes after the byte-order mark). Decoding takes only bytes that decode
// cleanly: an even count, every surrogate in a pair; for others it returns false and
// leaves `text` alone. Encoding writes an escape, which has no UTF-16 form, as U+FFFD.
enum class ByteOrder { LittleEndian, BigEndian };
bool decodeUtf16(std::string_view bytes, ByteOrder order, LineEnd lineEnd, std::string& text);
// True when decodeUtf16 takes the bytes: an even count, every surrogate in a pair.
bool isWellFormedUtf16(std::string_view bytes, ByteOrder order);
std::string encodeUtf16(std::string_view text, ByteOrder order, LineEnd lineEnd = LineEnd::CrLf);
// The line ends of UTF-16 bytes, as lineEndOf finds them in bytes of the other code pages.
LineEnd utf16LineEndOf(std::string_view bytes, ByteOrder order);

// The line ends a file's bytes use: Lf when they have "\n" but no "\r\n" at all.
LineEnd lineEndOf(std::string_view bytes);

// The step between UTF-8 and UTF-16 works through many units at once with the processor's
// vector instructions where it has them (AVX2, SSSE3 on x86), each way giving the same;
// the tests take each way.
enum class VectorPath { Widest, Ssse3, Scalar };

// Between the text and UTF-16 code units, as a window shows it: escapes become their lone
// surrogates, and back; line ends as for a file with `lineEnd`.
// The units of `text` go to `out`, which has room for text.size() units (never more are
// needed); returns how many were written. A stray byte or a lone surrogate other than an
// escape in the text gives U+FFFD.
std::size_t textToUtf16(std::string_view text, char16_t* out, LineEnd lineEnd,
                        VectorPath path = VectorPath::Widest);
// Appends the text of `units` to `text`. A lone surrogate other than an escape gives U+FFFD.
void appendUtf16AsText(std::u16string_view units, std::string& text, LineEnd lineEnd,
                       VectorPath path = VectorPath::Widest);

} // namespace quarrion
