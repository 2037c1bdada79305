#pragma once

#include "core/document/TextCodec.h"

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
// mostly UTF-8 (isMostlyUtf8), UTF-16 where they start with its byte-order mark and the
// rest decodes cleanly, GB18030 otherwise; "\n" line ends where the file has no "\r\n"
// but does have "\n".
void decodeDocument(std::string_view bytes, std::string& text, DocumentFormat& format);
std::string encodeDocument(std::string_view text, const DocumentFormat& format);

} // namespace quarrion
