#pragma once

#include <string>
#include <string_view>

namespace quarrion {

enum class TextEncoding {
    Gb18030,     // code page 936 / GB18030: the program's own files
    Utf8,        // a UTF-8 file written elsewhere
    Utf8WithBom, // the same, with a byte-order mark at its start
};

enum class LineEnd {
    CrLf, // "\r\n": the program's own files
    Lf,   // "\n" only
};

// How a file's text is stored, so that writing it back gives the same kind of bytes.
struct DocumentFormat {
    TextEncoding encoding = TextEncoding::Gb18030;
    LineEnd lineEnd = LineEnd::CrLf;
    bool operator==(const DocumentFormat&) const = default;
};

// A document's text in memory is UTF-8 with "\r\n" line ends.
// Decoding picks the format: UTF-8 where the bytes start with a byte-order mark or
// are valid UTF-8 with non-ASCII bytes, GB18030 otherwise; "\n" line ends where the
// file has no "\r\n" but does have "\n".
void decodeDocument(std::string_view bytes, std::string& text, DocumentFormat& format);
std::string encodeDocument(std::string_view text, const DocumentFormat& format);

} // namespace quarrion
