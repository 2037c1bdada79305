// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/document/TextCodec.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace quarrion {

enum class TextEncoding {
    Gb18030,        // code page 936 / GB18030: the program's own files
    Utf8,           // a UTF-8 file written elsewhere
    Utf8WithBom,    // the same, with a byte-order mark at its start
    Utf16LeWithBom, // UTF-16, little-endian, with its byte-order mark (FF FE)
    Utf16BeWithBom, // UTF-16, big-endian, with its byte-order mark (FE FF)
};

// How a file's text is stored, so that writing it back gives the same kind of bytes.
struct DocumentFormat {
    TextEncoding encoding = TextEncoding::Gb18030;
    LineEnd lineEnd = LineEnd::CrLf;
    bool operator==(const DocumentFormat&) const = default;
};

// A document's text in memory is UTF-8 with "\r\n" line ends, in which a byte that does
// not decode is an escape (TextCodec.h): encoding the decoded text in the decoded format
// gives the same bytes, whatever they were.
// Decoding picks the format: UTF-8 where the bytes start with its byte-order mark or are
// likely UTF-8 (isLikelyUtf8), UTF-16 where they start with its byte-order mark and the
// rest decodes cleanly, GB18030 otherwise; "\n" line ends where the file has no "\r\n"
// but does have "\n".
void decodeDocument(std::string_view bytes, std::string& text, DocumentFormat& format);
std::string encodeDocument(std::string_view text, const DocumentFormat& format);

// The format decodeDocument picks for the bytes, found without decoding them.
DocumentFormat documentFormatOf(std::string_view bytes);

// The bytes of the text written after a file's own bytes in that format: what
// encodeDocument writes for it, without the byte-order mark.
std::string encodeDocumentContinuation(std::string_view text, const DocumentFormat& format);

// Makes a file's `bytes` (in their format, documentFormatOf(bytes)) what encodeDocument
// gives for their text with `text` after it. As a rule the text's bytes are appended to
// them, without decoding or encoding the file's: the file's text encodes to its own
// bytes and each character encodes by itself. The one exception is a file with "\n"
// line ends and a text that starts with "\n", which would make a "\r" at the file's end
// part of a "\r\n" line end: that is encoded whole (appendsAfterDocumentBytes false).
void appendToDocumentBytes(std::string& bytes, const DocumentFormat& format, std::string_view text);
bool appendsAfterDocumentBytes(const DocumentFormat& format, std::string_view text);

// The end of a file's text without decoding the rest. A line end ("\n") is never part of
// another character in any of the code pages (a GB18030 or UTF-8 sequence holds no byte
// under 0x80 but its first, its ASCII bytes are no trail bytes; in UTF-16 it is a whole
// unit), so decoding from just past one gives the whole text's end.
// The start of the line that holds byte `at` of the bytes (in their format): just past
// the last line end before it, or where the text starts (past the byte-order mark).
std::size_t lineStartBefore(std::string_view bytes, const DocumentFormat& format, std::size_t at);
// The text of the bytes from `from`, a line's start as lineStartBefore gives it, to the
// end: the end of the text decodeDocument gives for the whole.
std::string decodeDocumentFrom(std::string_view bytes, const DocumentFormat& format, std::size_t from);

} // namespace quarrion
