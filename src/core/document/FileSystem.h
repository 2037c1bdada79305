// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The operating system as the document layer uses it. Every call that opens, reads,
// writes, locks, syncs, renames or inspects a file goes through FileSystem, so that
// another system needs one more implementation of this class and nothing else:
// FileSystemPosix.cpp is the one for Linux and the other POSIX systems.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quarrion {

// What a failed call tells its caller: the kind the document layer acts on, and the
// system's own words for the user.
struct FileError {
    enum class Kind {
        None,
        NotFound,           // no such file, or a folder on the way is missing
        Exists,             // the name is taken
        AccessDenied,       // the user may not do this
        ReadOnlyFileSystem, // nobody may write there
        Other,
    };
    Kind kind = Kind::None;
    std::string reason;
    explicit operator bool() const { return kind != Kind::None; }
};

enum class FileType { Regular, Directory, SymbolicLink, Fifo, Device, Socket, Other };

struct FileInfo {
    FileType type = FileType::Other;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::uint64_t size = 0;
    std::uint64_t links = 0;       // how many names the file has
    std::int64_t modifiedNs = 0;   // modification time, nanoseconds since the epoch
    std::uint32_t permissions = 0; // the permission bits of the mode (07777)
    std::uint32_t owner = 0;
    std::uint32_t group = 0;
    bool sameFileAs(const FileInfo& other) const { return device == other.device && inode == other.inode; }
};

// An open file as the system numbers it.
using FileHandle = std::intptr_t;
inline constexpr FileHandle kNoFile = -1;

// A file being written, that only the user may read, until it is put in place or kept.
struct TemporaryFile {
    FileHandle handle = kNoFile;
    std::string folder;
    std::string name; // its path; empty while it has no name
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // What `path` names: the file a symbolic link leads to when `followLinks`, else
    // the link itself.
    virtual FileError status(const std::string& path, bool followLinks, FileInfo& info) = 0;
    virtual FileError status(FileHandle file, FileInfo& info) = 0;
    // `path` with every symbolic link in it resolved; the file must exist.
    virtual FileError resolveLinks(const std::string& path, std::string& resolved) = 0;
    // Whether the program's user may write the file: AccessDenied when not, as the user
    // sees it (for the administrator, whom permissions do not stop, a file that gives
    // nobody write permission), ReadOnlyFileSystem when nobody may.
    virtual FileError checkWritable(const std::string& path) = 0;

    // Opening never waits (a FIFO without a writer, a device) and never takes a terminal
    // as the program's own; the caller checks the type of what it opened. Reading opens
    // read-only, writing for reading and writing; neither creates the file.
    virtual FileError openForReading(const std::string& path, FileHandle& file) = 0;
    virtual FileError openForWriting(const std::string& path, FileHandle& file) = 0;
    // Creates `path` empty for reading and writing, with the permissions a new file
    // gets; Exists when the name is taken, even by a symbolic link.
    virtual FileError createNew(const std::string& path, FileHandle& file) = 0;
    virtual void close(FileHandle file) = 0;

    // Reads up to `size` bytes at `offset`; `got` is 0 at the end of the file.
    virtual FileError readAt(FileHandle file, std::uint64_t offset, char* buffer, std::size_t size,
                             std::size_t& got) = 0;
    // Writes all of `bytes` at `offset`.
    virtual FileError writeAt(FileHandle file, std::uint64_t offset, std::string_view bytes) = 0;
    virtual FileError truncate(FileHandle file, std::uint64_t size) = 0;
    // Flushes the file's data to the disk.
    virtual FileError sync(FileHandle file) = 0;
    // Takes an exclusive advisory lock on the file, waiting while another holder has it;
    // closing the file gives it up. Two opens of one file, even in one process, exclude
    // each other.
    virtual FileError lockExclusive(FileHandle file) = 0;
    // The same without waiting: `taken` is false when another holder has the lock.
    virtual FileError tryLockExclusive(FileHandle file, bool& taken) = 0;

    // Gives the file the owner and group of `like`; AccessDenied where the user may not
    // (an ordinary user cannot give a file away, nor to a group not theirs).
    virtual FileError setOwner(FileHandle file, const FileInfo& like) = 0;
    virtual FileError setPermissions(FileHandle file, std::uint32_t permissions) = 0;
    // Copies the extended attributes of `from` (access control lists among them) to
    // `file`; the reason why when one of them, as the user sees them, cannot be given
    // to it (one only the administrator may set, say): the others are copied all the same.
    virtual FileError copyAttributes(const std::string& from, FileHandle file) = 0;

    // A temporary file in `folder`: without a name where the file system allows it, so
    // that a program killed while writing it leaves nothing behind. A name it is given
    // ends in the process tag of its program (processTag) and six characters of its own,
    // so that the temporary files of programs killed before they could remove them can
    // be told: those in `folder` are removed here.
    virtual FileError createTemporary(const std::string& folder, TemporaryFile& file) = 0;
    // Closes the temporary file and puts it in place of `target` (in the same folder) in
    // one rename. Whether it succeeds or not, `file` is used up.
    virtual FileError commitTemporary(TemporaryFile& file, const std::string& target) = 0;
    // Closes the temporary file and keeps it under a name of its own in its folder:
    // `stem` and a unique ending; `path` is set to it. Whether it succeeds or not,
    // `file` is used up.
    virtual FileError keepTemporary(TemporaryFile& file, const std::string& stem, std::string& path) = 0;
    // Closes the temporary file and removes it.
    virtual void discardTemporary(TemporaryFile& file) = 0;

    virtual FileError remove(const std::string& path) = 0;
    // The names of the entries in the folder, "." and ".." left out.
    virtual FileError listFolder(const std::string& folder, std::vector<std::string>& names) = 0;
    // Makes the folder's entries (a rename into it) durable.
    virtual FileError syncFolder(const std::string& folder) = 0;
    // Creates the folder and those above it that are missing, for the user alone, and
    // makes the folder itself the user's alone (0700) where others may read or enter
    // it; AccessDenied where they may and it is not the user's to change.
    virtual FileError createFolders(const std::string& folder) = 0;

    // The permissions a new file gets (0666 less the user's mask).
    virtual std::uint32_t newFilePermissions() = 0;
    // The folder for the program's own state ($XDG_STATE_HOME/quarrion, by default
    // ~/.local/state/quarrion); empty when there is no home folder to put it in.
    virtual std::string stateFolder() = 0;
};

// The file system of the system the program runs on.
FileSystem& systemFileSystem();

// What a file the program leaves for a moment is named after, so that a later run can
// tell one whose program was killed before it could remove it: the process's id and the
// time it started, "PID-START".
std::string processTag();
// Whether the program a process tag names has ended: no process has its id, or the one
// that has it now started at another time. What is no process tag has not.
bool hasProcessTagEnded(std::string_view tag);

// How the system's file system makes temporary files: unnamed where the file system
// can, or always with a name, as where it cannot (for the tests of that path).
enum class TemporaryNames { OnlyWhereNeeded, Always };
std::unique_ptr<FileSystem> makeSystemFileSystem(TemporaryNames names);

} // namespace quarrion
