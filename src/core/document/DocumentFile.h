#pragma once

// core/document: the document file (reading, writing atomically, the GB18030 and UTF-8
// code pages, line ends, the size limit) and the arithmetic of printed page margins.

#include <cstddef>
#include <string>
#include <string_view>

namespace quarrion {

// The largest document file that can be opened, in bytes.
inline constexpr std::size_t kMaxDocumentBytes = 1048575;
inline constexpr const char* kFileTooLargeMessage = "该文件太大，无法打开。";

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

struct DocumentReadResult {
    enum class Status { Ok, TooLarge, CannotOpen, ReadFailed };
    Status status = Status::Ok;
    std::string text;
    DocumentFormat format;
    std::string reason; // the system's reason where a call failed
    bool ok() const { return status == Status::Ok; }
};

// Reads a document file: refused when it is longer than kMaxDocumentBytes.
DocumentReadResult readDocumentFile(const std::string& path);

struct DocumentWriteResult {
    bool ok = true;
    std::string reason; // the system's reason when it failed
};

// Writes the text atomically: a temporary file in the same folder, flushed to disk,
// then renamed over the target (which keeps its permissions). On failure the old
// file is left exactly as it was.
DocumentWriteResult writeDocumentFile(const std::string& path, std::string_view text,
                                      const DocumentFormat& format);

} // namespace quarrion
