// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/DocumentFile.h"

#include "core/document/SaveBackup.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>
#include <string>
#include <thread>

namespace quarrion {

namespace {

// Why a file is refused, in the user's words (the system's own reasons come from
// systemErrorText).
const char* notRegularReason(FileType type) {
    switch (type) {
    case FileType::Directory:
        return "不是普通文件，而是文件夹";
    case FileType::Fifo:
        return "不是普通文件，而是命名管道";
    case FileType::Device:
        return "不是普通文件，而是设备";
    case FileType::Socket:
        return "不是普通文件，而是套接字";
    default:
        return "不是普通文件";
    }
}
const char* const kReadOnlyFile = "文件是只读的，不能覆盖";
const char* const kReadOnlyFileSystem = "文件所在的文件系统是只读的";
const char* const kLinkToNothing = "符号链接指向的文件不存在";
const char* const kFileBusy = "该文件正被其他程序使用，请稍后再试";

// A reason inside another sentence: on one line, without its own full stop.
std::string inParentheses(std::string reason) {
    for (std::size_t at = reason.find('\n'); at != std::string::npos; at = reason.find('\n', at))
        reason.erase(at, 1);
    const std::string stop = "。";
    if (reason.size() >= stop.size() && reason.compare(reason.size() - stop.size(), stop.size(), stop) == 0)
        reason.resize(reason.size() - stop.size());
    return "（" + reason + "）";
}

// An open file, closed at the end of the scope.
class OpenFile {
public:
    explicit OpenFile(FileSystem& fs) : fs_(fs) {}
    ~OpenFile() { fs_.close(handle); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    FileHandle handle = kNoFile;

private:
    FileSystem& fs_;
};

// A temporary file, removed at the end of the scope unless it was put in place.
class Temporary {
public:
    explicit Temporary(FileSystem& fs) : fs_(fs) {}
    ~Temporary() {
        if (file.handle != kNoFile || !file.name.empty())
            fs_.discardTemporary(file);
    }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
    TemporaryFile file;

private:
    FileSystem& fs_;
};

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// Reads the whole file, stopping with `tooLarge` set once it holds more than `limit`
// bytes. The bytes go straight into `bytes`, which is given room for the `expected` size
// and a block more (to see the end, or that the file grew), so that what is appended to
// them later seldom needs more.
FileError readAll(FileSystem& fs, FileHandle file, std::size_t limit, std::uint64_t expected,
                  std::string& bytes, bool& tooLarge) {
    constexpr std::size_t kBlock = 65536;
    tooLarge = false;
    bytes.clear();
    bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(expected, limit)) + kBlock);
    std::size_t size = 0;
    for (;;) {
        if (bytes.size() - size < kBlock)
            bytes.resize(2 * bytes.size());
        std::size_t got = 0;
        if (FileError e = fs.readAt(file, size, bytes.data() + size, bytes.size() - size, got)) {
            bytes.clear();
            return e;
        }
        size += got;
        if (got == 0 || size > limit) {
            tooLarge = size > limit;
            bytes.resize(size);
            return {};
        }
    }
}

// Reads an open file of at most `limit` bytes as readDocumentFile does, leaving its bytes
// undecoded in `bytes`.
DocumentReadResult readOpenedBytes(FileSystem& fs, FileHandle file, std::size_t limit = kMaxDocumentBytes) {
    DocumentReadResult result;
    FileInfo info;
    if (FileError e = fs.status(file, info)) {
        result.status = DocumentReadResult::Status::ReadFailed;
        result.reason = e.reason;
        return result;
    }
    if (info.type != FileType::Regular) {
        result.status = DocumentReadResult::Status::CannotOpen;
        result.reason = notRegularReason(info.type);
        return result;
    }
    if (info.size > limit) {
        result.status = DocumentReadResult::Status::TooLarge;
        return result;
    }
    // Read at most one block past the limit, so that a file that grows is still
    // measured by what it holds.
    std::string bytes;
    bool tooLarge = false;
    if (FileError e = readAll(fs, file, limit, info.size, bytes, tooLarge)) {
        result.status = DocumentReadResult::Status::ReadFailed;
        result.reason = e.reason;
        return result;
    }
    if (tooLarge) {
        result.status = DocumentReadResult::Status::TooLarge;
        return result;
    }
    result.bytes = std::move(bytes);
    return result;
}

// Reads an open document file as readDocumentFile does.
DocumentReadResult readOpened(FileSystem& fs, FileHandle file) {
    DocumentReadResult result = readOpenedBytes(fs, file);
    if (result.ok()) {
        decodeDocument(result.bytes, result.text, result.format);
        result.bytes.clear();
        result.bytes.shrink_to_fit();
    }
    return result;
}

DocumentWriteResult failure(std::string reason) {
    DocumentWriteResult result;
    result.ok = false;
    result.reason = std::move(reason);
    return result;
}

// Opens the file to write in place and reads its old bytes; on failure, what failed.
std::optional<std::string> openAndReadOld(FileSystem& fs, const std::string& target, OpenFile& file,
                                          FileInfo& info, std::string& old) {
    if (FileError e = fs.openForWriting(target, file.handle))
        return "无法打开文件" + inParentheses(e.reason);
    if (FileError e = fs.status(file.handle, info))
        return "无法打开文件" + inParentheses(e.reason);
    if (info.type != FileType::Regular)
        return notRegularReason(info.type);
    bool tooLarge = false;
    if (FileError e =
            readAll(fs, file.handle, std::numeric_limits<std::size_t>::max(), info.size, old, tooLarge))
        return "无法读取原内容以备份" + inParentheses(e.reason);
    return std::nullopt;
}

// Copies the old bytes to the state folder; on failure, what failed.
std::optional<std::string> backUpOld(FileSystem& fs, SaveBackup& backup, const std::string& folder,
                                     const std::string& target, const FileInfo& info, const std::string& old,
                                     std::string_view bytes) {
    FileError made = fs.createFolders(folder);
    if (!made)
        made = backup.make(folder, target, info, old, bytes);
    if (made)
        return "无法把原内容备份到 " + folder + inParentheses(made.reason);
    return std::nullopt;
}

// Writes `bytes` as the file's whole content and syncs it; the first error, if any.
FileError replaceContent(FileSystem& fs, FileHandle handle, std::string_view bytes) {
    FileError e = fs.writeAt(handle, 0, bytes);
    if (!e)
        e = fs.truncate(handle, bytes.size());
    if (!e)
        e = fs.sync(handle);
    return e;
}

// Writes `bytes` over the file's own, for a file a rename would harm or cannot reach:
// the old bytes are copied to the state folder first, so that a program killed while
// writing leaves them to recover, and the copy is removed once the new ones are on
// disk. A failure's reason is `whyInPlace` and what failed.
DocumentWriteResult writeInPlace(FileSystem& fs, const std::string& target, std::string_view bytes,
                                 const std::string& whyInPlace) {
    auto fail = [&whyInPlace](const std::string& what) { return failure(whyInPlace + "，但" + what); };

    OpenFile file(fs);
    FileInfo info;
    std::string old;
    if (const std::optional<std::string> what = openAndReadOld(fs, target, file, info, old))
        return fail(*what);

    const std::string folder = fs.stateFolder();
    if (folder.empty())
        return fail("没有存放原内容备份的文件夹（未设置 HOME）");
    SaveBackup backup(fs);
    if (const std::optional<std::string> what = backUpOld(fs, backup, folder, target, info, old, bytes))
        return fail(*what);
    const std::string& backupPath = backup.path();

    if (const FileError e = replaceContent(fs, file.handle, bytes)) {
        if (replaceContent(fs, file.handle, old))
            return fail("写入失败" + inParentheses(e.reason) + "，原内容的备份在 " + backupPath);
        backup.remove();
        return fail("写入失败" + inParentheses(e.reason) + "，原内容已恢复");
    }
    backup.remove();
    return {};
}

} // namespace

namespace {

// Opens the document file for reading; on failure, the result to give.
DocumentReadResult openDocumentFile(const std::string& path, FileSystem& fs, OpenFile& file) {
    DocumentReadResult result;
    if (FileError e = fs.openForReading(path, file.handle)) {
        result.status = DocumentReadResult::Status::CannotOpen;
        // What cannot be opened at all (a socket) may still be told by its type.
        FileInfo info;
        const bool notRegular = !fs.status(path, true, info) && info.type != FileType::Regular;
        result.reason = notRegular ? notRegularReason(info.type) : e.reason;
    }
    return result;
}

} // namespace

DocumentReadResult readDocumentFile(const std::string& path, FileSystem& fs) {
    OpenFile file(fs);
    DocumentReadResult result = openDocumentFile(path, fs, file);
    return result.ok() ? readOpened(fs, file.handle) : result;
}

DocumentReadResult readDocumentBytes(const std::string& path, FileSystem& fs) {
    OpenFile file(fs);
    DocumentReadResult result = openDocumentFile(path, fs, file);
    if (result.ok())
        result = readOpenedBytes(fs, file.handle);
    if (result.ok())
        result.format = documentFormatOf(result.bytes);
    return result;
}

DocumentReadResult readDataFile(const std::string& path, std::size_t maxBytes, FileSystem& fs) {
    OpenFile file(fs);
    DocumentReadResult result = openDocumentFile(path, fs, file);
    return result.ok() ? readOpenedBytes(fs, file.handle, maxBytes) : result;
}

DocumentWriteResult writeDocumentFile(const std::string& path, std::string_view text,
                                      const DocumentFormat& format, FileSystem& fs) {
    return writeDocumentBytes(path, encodeDocument(text, format), fs);
}

namespace {

// The file a write to `path` goes to: through a symbolic link to the file it names, so
// that the link stays a link; a link that leads nowhere is refused rather than replaced
// by a file. On failure, the reason.
std::optional<std::string> resolveWriteTarget(FileSystem& fs, const std::string& path, std::string& target) {
    target = path;
    FileInfo link;
    if (!fs.status(path, false, link) && link.type == FileType::SymbolicLink) {
        if (FileError e = fs.resolveLinks(path, target))
            return e.kind == FileError::Kind::NotFound ? kLinkToNothing : e.reason;
    }
    return std::nullopt;
}

// Whether the file `target` exists (its status in `old`), and, where it does, that it is
// a regular file the writer may replace; on failure, the reason.
std::optional<std::string> checkReplaceable(FileSystem& fs, const std::string& target, FileInfo& old,
                                            bool& exists) {
    const FileError missing = fs.status(target, true, old);
    if (missing && missing.kind != FileError::Kind::NotFound)
        return missing.reason;
    exists = !missing;
    if (!exists)
        return std::nullopt;
    if (old.type != FileType::Regular)
        return notRegularReason(old.type);
    if (FileError e = fs.checkWritable(target)) {
        if (e.kind == FileError::Kind::AccessDenied)
            return kReadOnlyFile;
        return e.kind == FileError::Kind::ReadOnlyFileSystem ? kReadOnlyFileSystem : e.reason;
    }
    return std::nullopt;
}

// Gives the new file `file` the old one's owner, group, permissions and extended
// attributes; the first error, if any.
FileError takeOldOwnership(FileSystem& fs, FileHandle file, const std::string& target, const FileInfo& old) {
    FileError kept = fs.setOwner(file, old);
    if (!kept)
        kept = fs.setPermissions(file, old.permissions);
    if (!kept)
        kept = fs.copyAttributes(target, file);
    return kept;
}

} // namespace

DocumentWriteResult writeDocumentBytes(const std::string& path, std::string_view bytes, FileSystem& fs) {
    std::string target;
    if (const std::optional<std::string> reason = resolveWriteTarget(fs, path, target))
        return failure(*reason);
    FileInfo old;
    bool exists = false;
    if (const std::optional<std::string> reason = checkReplaceable(fs, target, old, exists))
        return failure(*reason);

    // A rename would part a file with more than one name from the others.
    if (exists && old.links > 1)
        return writeInPlace(fs, target, bytes, "文件有多个硬链接，须直接写入");

    const std::string folder = folderOf(target);
    Temporary temporary(fs);
    if (FileError e = fs.createTemporary(folder, temporary.file)) {
        if (exists && e.kind == FileError::Kind::AccessDenied)
            return writeInPlace(fs, target, bytes,
                                "无法在文件所在的文件夹中创建临时文件" + inParentheses(e.reason) +
                                    "，改为直接写入");
        return failure(e.reason);
    }
    const FileHandle file = temporary.file.handle;
    if (exists) {
        // A new file that cannot be the old one's in all but its bytes (a shared file of
        // another owner, a group not the writer's, an attribute only the administrator
        // may set) would take from the others what the old one gave them.
        if (takeOldOwnership(fs, file, target, old)) {
            fs.discardTemporary(temporary.file);
            return writeInPlace(fs, target, bytes, "新文件无法保有原文件的所有者、组或扩展属性，须直接写入");
        }
    } else if (FileError e = fs.setPermissions(file, fs.newFilePermissions())) {
        return failure(e.reason);
    }
    if (FileError e = fs.writeAt(file, 0, bytes))
        return failure(e.reason);
    if (FileError e = fs.sync(file))
        return failure(e.reason);
    if (FileError e = fs.commitTemporary(temporary.file, target))
        return failure(e.reason);
    // Make the rename itself durable.
    fs.syncFolder(folder);
    return {};
}

LockedDocument::~LockedDocument() {
    release();
}

DocumentReadResult LockedDocument::open(const std::string& path) {
    DocumentReadResult result = lock(path);
    undoUnfinishedSave(result);
    if (handle_ == kNoFile)
        return result;
    DocumentReadResult read = readOpened(fs_, handle_);
    read.notice = std::move(result.notice);
    return read;
}

DocumentReadResult LockedDocument::openBytes(const std::string& path) {
    DocumentReadResult result = lock(path);
    undoUnfinishedSave(result);
    if (handle_ != kNoFile) {
        DocumentReadResult read = readOpenedBytes(fs_, handle_);
        read.notice = std::move(result.notice);
        result = std::move(read);
    }
    if (result.ok())
        result.format = documentFormatOf(result.bytes);
    return result;
}

void LockedDocument::undoUnfinishedSave(DocumentReadResult& result) {
    FileInfo held;
    if (handle_ == kNoFile || fs_.status(handle_, held))
        return;
    for (const UnfinishedSave& save : clearFinishedSaves(fs_, &held)) {
        if (save.device != held.device || save.inode != held.inode)
            continue;
        const DocumentWriteResult put = restoreUnfinishedSave(*this, save, fs_);
        result.notice = put.ok ? "上次写入该文件时程序被中断，文件未写完，已恢复为写入前的内容"
                               : "上次写入该文件时程序被中断，文件未写完，恢复写入前的内容失败" +
                                     inParentheses(put.reason) + "，原内容的备份在 " + save.backup;
        // A rename may have put a new file under the name: the lock goes to it.
        const std::string path = path_;
        const std::string notice = std::move(result.notice);
        result = lock(path);
        result.notice = notice;
        return;
    }
}

namespace {

// What one try at opening the document for its lock came to.
enum class Opening {
    Opened, // `handle` is open; `created` says whether this run made the file
    Again,  // another program made or removed the file meanwhile: try again
    Stop,   // `result` is the result to give
};

DocumentReadResult cannotOpen(std::string reason) {
    DocumentReadResult result;
    result.status = DocumentReadResult::Status::CannotOpen;
    result.reason = std::move(reason);
    return result;
}

// Makes the file when the name leads to nothing.
Opening createMissing(FileSystem& fs, const std::string& path, const FileError& missing, FileHandle& handle,
                      bool& created, DocumentReadResult& result) {
    FileInfo link;
    if (!fs.status(path, false, link) && link.type == FileType::SymbolicLink) {
        // A link is never replaced: one that leads nowhere is refused.
        std::string resolved;
        const FileError e = fs.resolveLinks(path, resolved);
        result = cannotOpen(!e                                    ? missing.reason
                            : e.kind == FileError::Kind::NotFound ? kLinkToNothing
                                                                  : e.reason);
        return Opening::Stop;
    }
    const FileError e = fs.createNew(path, handle);
    if (e.kind == FileError::Kind::Exists)
        return Opening::Again; // made meanwhile
    if (e)
        return Opening::Stop; // nothing there to protect; the write says why it cannot be made
    created = true;
    return Opening::Opened;
}

// Opens the file the name leads to, or makes it when there is none.
Opening openOrCreate(FileSystem& fs, const std::string& path, FileHandle& handle, bool& created,
                     DocumentReadResult& result) {
    FileInfo named;
    if (const FileError missing = fs.status(path, true, named))
        return createMissing(fs, path, missing, handle, created, result);
    if (named.type != FileType::Regular) {
        result = cannotOpen(notRegularReason(named.type));
        return Opening::Stop;
    }
    const FileError e = fs.openForReading(path, handle);
    if (e.kind == FileError::Kind::NotFound)
        return Opening::Again; // removed meanwhile
    if (e) {
        result = cannotOpen(e.reason);
        return Opening::Stop;
    }
    return Opening::Opened;
}

// Whether the locked file is still the one the name leads to.
bool stillNamed(FileSystem& fs, FileHandle handle, const std::string& path) {
    FileInfo held;
    FileInfo now;
    return !fs.status(handle, held) && !fs.status(path, true, now) && held.sameFileAs(now);
}

} // namespace

DocumentReadResult LockedDocument::lock(const std::string& path) {
    release();
    path_ = path;
    for (;;) {
        FileHandle handle = kNoFile;
        bool created = false;
        DocumentReadResult result;
        const Opening opening = openOrCreate(fs_, path, handle, created, result);
        if (opening == Opening::Again)
            continue;
        if (opening == Opening::Stop)
            return result;
        if (FileError e = takeLock(handle)) {
            fs_.close(handle);
            result.status = DocumentReadResult::Status::ReadFailed;
            result.reason = e.reason;
            return result;
        }
        if (stillNamed(fs_, handle, path)) {
            handle_ = handle;
            created_ = created;
            break;
        }
        // While this run waited, the holder put a new file under the name (an atomic
        // save) or removed it: the file the name leads to now is the document.
        fs_.close(handle);
    }
    return {};
}

FileError LockedDocument::takeLock(FileHandle handle) {
    bool taken = false;
    FileError e = waitLimitMs_ < 0 ? fs_.lockExclusive(handle) : waitForLock(handle, taken);
    if (!e && waitLimitMs_ >= 0 && !taken)
        e = {FileError::Kind::Other, kFileBusy};
    return e;
}

FileError LockedDocument::waitForLock(FileHandle handle, bool& taken) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitLimitMs_);
    for (;;) {
        if (FileError e = fs_.tryLockExclusive(handle, taken); e || taken)
            return e;
        if (std::chrono::steady_clock::now() >= deadline)
            return {};
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

DocumentReadResult LockedDocument::hold(const std::string& path, int waitLimitMs) {
    waitLimitMs_ = waitLimitMs;
    DocumentReadResult result = lock(path);
    waitLimitMs_ = -1;
    return result;
}

DocumentWriteResult LockedDocument::write(std::string_view text, const DocumentFormat& format) {
    return writeBytes(encodeDocument(text, format));
}

DocumentWriteResult LockedDocument::writeBytes(std::string_view bytes) {
    DocumentWriteResult result = writeDocumentBytes(path_, bytes, fs_);
    written_ = written_ || result.ok;
    return result;
}

void LockedDocument::release() {
    if (handle_ == kNoFile)
        return;
    // The empty file made to hold the lock goes again when nothing was written to it,
    // before the lock is given up, so that the next holder finds the name as it was.
    FileInfo held;
    FileInfo now;
    if (created_ && !written_ && !fs_.status(handle_, held) && !fs_.status(path_, false, now) &&
        held.sameFileAs(now) && held.size == 0)
        fs_.remove(path_);
    fs_.close(handle_);
    handle_ = kNoFile;
    created_ = false;
    written_ = false;
}

FileStamp fileStampOf(const std::string& path, FileSystem& fs) {
    FileStamp stamp;
    FileInfo info;
    if (fs.status(path, true, info))
        return stamp;
    stamp.exists = true;
    stamp.device = info.device;
    stamp.inode = info.inode;
    stamp.size = info.size;
    stamp.modifiedNs = info.modifiedNs;
    return stamp;
}

} // namespace quarrion
