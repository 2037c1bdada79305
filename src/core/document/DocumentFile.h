// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// core/document: the document file (reading, writing atomically, the GB18030 and UTF-8
// code pages, line ends, the size limit) and the arithmetic of printed page margins.
// The operating system is reached through FileSystem alone.

#include "core/document/DocumentCodec.h"
#include "core/document/FileSystem.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quarrion {

// The largest document file that can be opened, in bytes.
inline constexpr std::size_t kMaxDocumentBytes = 1048575;
inline constexpr const char* kFileTooLargeMessage = "该文件太大，无法打开。";
// Shown instead of a calculation whose report would take the document past that size:
// in the program, and with quarrion-calc --document.
inline constexpr const char* kDocumentFullMessage =
    "文档已接近可以打开的最大长度（1048575 字节），加入本次计算书后将无法再打开，"
    "因此本次计算未进行，文档没有改动。请先保存文档，再新建一个文档（“文件”→“新建”）继续计算。";
inline constexpr const char* kDocumentFileFullMessage =
    "文档已接近可以打开的最大长度（1048575 字节），加入本次计算书后将无法再打开，"
    "因此本次计算未进行，文件没有改动。请用 --document 另指定一个新文件继续计算。";

struct DocumentReadResult {
    enum class Status { Ok, TooLarge, CannotOpen, ReadFailed };
    Status status = Status::Ok;
    std::string text;
    DocumentFormat format;
    std::string bytes;  // readDocumentBytes, LockedDocument::openBytes: the file's bytes, not decoded
    std::string reason; // why it could not be read, for the user
    std::string notice; // LockedDocument: what was done to the file first, for the user
    bool ok() const { return status == Status::Ok; }
};

// Reads a document file: refused when it is longer than kMaxDocumentBytes, or when it
// is not a regular file (a folder, a device, a FIFO, a socket), which is never waited on.
DocumentReadResult readDocumentFile(const std::string& path, FileSystem& fs = systemFileSystem());
// The same without decoding, as LockedDocument::openBytes reads: the file's bytes in
// `bytes` and the format decoding them would find (documentFormatOf), `text` left empty.
DocumentReadResult readDocumentBytes(const std::string& path, FileSystem& fs = systemFileSystem());

// Reads a file the program takes data from (strengths to import), with the checks a
// document's opening makes: refused when it is not a regular file, which is never
// waited on, and, before anything is read, when it is longer than `maxBytes`
// (TooLarge). The file's bytes in `bytes`, not decoded.
DocumentReadResult readDataFile(const std::string& path, std::size_t maxBytes,
                                FileSystem& fs = systemFileSystem());

struct DocumentWriteResult {
    bool ok = true;
    std::string reason; // why it could not be written, for the user
};

// Writes the text so that nothing is lost or torn:
// - as a rule atomically: a temporary file in the same folder (unnamed where the file
//   system allows it) given the old file's owner, permissions and extended attributes,
//   flushed to disk, then renamed over the target, and the folder flushed;
// - in place where a rename would lose something (a file with more than one name, or
//   one whose owner, group or extended attributes the user cannot give a new file: a
//   file shared with others) or cannot be made (a folder the user may not write): the
//   old bytes copied first to
//   the state folder (FileSystem::stateFolder), the new ones then written and flushed,
//   the copy removed after;
// - a symbolic link is written through, and stays a link.
// Refused, with the file as it was: what is not a regular file, a read-only file, a
// symbolic link to nothing. On failure the old file is left exactly as it was (when a
// write in place fails and the old bytes cannot be put back, the reason says where
// their copy is).
DocumentWriteResult writeDocumentFile(const std::string& path, std::string_view text,
                                      const DocumentFormat& format, FileSystem& fs = systemFileSystem());
// The same for bytes already encoded.
DocumentWriteResult writeDocumentBytes(const std::string& path, std::string_view bytes,
                                       FileSystem& fs = systemFileSystem());

// A document held for one read, change and write back, as quarrion-calc does it: while
// one program holds it, another that asks for it waits, so that two runs appending at
// once take turns and neither report is lost.
//
// The lock is on the document file itself, not on a file beside it: every program
// agrees on it whatever name or link it reaches the file by, nothing is left in the
// user's folder, and it works in a folder the user may not write. An atomic save puts
// a new file under the name, so after taking the lock the name is checked to still
// lead to the locked file, and otherwise the new one is locked. A document not there
// yet is created empty to be locked (and removed again when nothing is written); where
// it cannot be created, nothing is there to protect and the write reports why.
class LockedDocument {
public:
    explicit LockedDocument(FileSystem& fs = systemFileSystem()) : fs_(fs) {}
    ~LockedDocument();
    LockedDocument(const LockedDocument&) = delete;
    LockedDocument& operator=(const LockedDocument&) = delete;

    // Waits for the lock on `path`, then reads the file as readDocumentFile does; a
    // file not there yet reads as an empty document. A write in place of this file that
    // a killed program left cut off is undone first (clearFinishedSaves), its old bytes
    // put back, and `notice` says so.
    DocumentReadResult open(const std::string& path);
    // The same without decoding: the file's bytes in `bytes` and the format decoding
    // them would find (documentFormatOf), `text` left empty.
    DocumentReadResult openBytes(const std::string& path);
    // Waits for the lock on `path` without reading the file, for a writer that checks
    // the file's stamp before it writes; a result that is not ok when it cannot be had,
    // or (with a `waitLimitMs` from 0 on) when another holds it all that time.
    DocumentReadResult hold(const std::string& path, int waitLimitMs = -1);
    // Whether the file was not there and was made empty to hold the lock.
    bool madeForTheLock() const { return created_; }
    // Writes the text back as writeDocumentFile does; the lock is kept until the end.
    DocumentWriteResult write(std::string_view text, const DocumentFormat& format);
    // The same for bytes already encoded.
    DocumentWriteResult writeBytes(std::string_view bytes);
    // Gives the lock up (and the file made for it, when nothing was written).
    void release();

private:
    // Waits for the lock on `path`; a result that is not ok when it cannot be had.
    DocumentReadResult lock(const std::string& path);
    // Undoes a cut-off write in place of the held file (see open).
    void undoUnfinishedSave(DocumentReadResult& result);
    // Tries for the lock until waitLimitMs_ has passed; `taken` says whether it was had.
    FileError waitForLock(FileHandle handle, bool& taken);
    // Locks the open file, waiting as long as waitLimitMs_ allows; the error when it
    // cannot be had.
    FileError takeLock(FileHandle handle);

    FileSystem& fs_;
    std::string path_;
    FileHandle handle_ = kNoFile;
    bool created_ = false;
    bool written_ = false;
    int waitLimitMs_ = -1; // none: wait as long as it takes
};

// A write in place whose program did not finish it (killed while writing, or whose
// write failed and whose old bytes could not be put back), known by the copy of the old
// bytes it made first (SaveBackup.h).
struct UnfinishedSave {
    std::string backup;   // the copy of the document's old bytes
    std::string document; // the document's path
    std::uint64_t device = 0;
    std::uint64_t inode = 0; // the document's, when the write began
};

// Clears the state folder of what writes in place left in it when their programs ended
// before they were done: half of a copy and its note, and a copy whose document is whole
// (it holds the old bytes or the new ones, all of them) or has since been replaced by
// another file. What is left is returned, the latest first: the copies whose document is
// cut off or gone, for the user to take back. A document is judged under its lock:
// `held`, one the caller holds, at once; another only when its lock can be had without
// waiting (else it is left for a later run).
std::vector<UnfinishedSave> clearFinishedSaves(FileSystem& fs = systemFileSystem(),
                                               const FileInfo* held = nullptr);
// Puts the document's old bytes back (under its lock, waited for as LockedDocument::hold
// waits, written as writeDocumentBytes writes) and removes the copy; on failure the copy
// stays.
DocumentWriteResult restoreUnfinishedSave(const UnfinishedSave& save, FileSystem& fs = systemFileSystem(),
                                          int waitLimitMs = -1);
// Removes the copy, leaving the document as it is.
void dropUnfinishedSave(const UnfinishedSave& save, FileSystem& fs = systemFileSystem());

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
FileStamp fileStampOf(const std::string& path, FileSystem& fs = systemFileSystem());

} // namespace quarrion
