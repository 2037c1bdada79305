#pragma once

// core/document: the document file (reading, writing atomically, the GB18030 and UTF-8
// code pages, line ends, the size limit) and the arithmetic of printed page margins.

#include "core/document/DocumentCodec.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quarrion {

// The largest document file that can be opened, in bytes.
inline constexpr std::size_t kMaxDocumentBytes = 1048575;
inline constexpr const char* kFileTooLargeMessage = "该文件太大，无法打开。";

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

// What tells one version of a file on disk from another: another program that rewrites
// or replaces the file changes at least one of these.
struct FileStamp {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0; // modification time, nanoseconds since the epoch
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file `path` names (through a symbolic link, the file it names);
// `exists` is false when there is none.
FileStamp fileStampOf(const std::string& path);

} // namespace quarrion
