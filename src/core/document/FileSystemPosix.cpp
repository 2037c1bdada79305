// SPDX-License-Identifier: GPL-3.0-or-later
// FileSystem on Linux and the other POSIX systems: the one file of the core that calls
// the operating system.
#include "core/document/FileSystem.h"
#include "core/document/SystemErrorText.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <pwd.h>
#include <random>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace quarrion {

namespace {

// Carries out the FileSystem interface with POSIX calls, plus Linux's /proc and O_TMPFILE where
// they can be had. A failed call's errno is turned into a FileError, which callers test as a bool,
// while results go out through reference parameters. A save starts with createTemporary, fills the
// file through its handle, and ends with commitTemporary, keepTemporary or discardTemporary, which
// close the handle and empty the TemporaryFile. Named temporary files carry a process tag, by
// which a later createTemporary in the same folder finds and removes those whose process has
// ended. The file system object keeps no list of open files, so a handle stays the caller's to
// close.
FileError errorFrom(int error) {
    FileError e;
    switch (error) {
    case 0:
        // Kind stays None and the reason empty, so the result tests false, as success does.
        return e;
    case ENOENT:
    // ENOTDIR means that a part of the path before the last is no folder, so the name cannot exist
    // there either.
    case ENOTDIR:
        e.kind = FileError::Kind::NotFound;
        break;
    case EEXIST:
        e.kind = FileError::Kind::Exists;
        break;
    case EACCES:
    case EPERM:
        e.kind = FileError::Kind::AccessDenied;
        break;
    case EROFS:
        e.kind = FileError::Kind::ReadOnlyFileSystem;
        break;
    default:
        e.kind = FileError::Kind::Other;
        break;
    }
    e.reason = systemErrorText(error);
    return e;
}

// Must be called straight after the failed call, since another system call, even a close, may
// overwrite errno.
FileError lastError() {
    return errorFrom(errno);
}

// Handles are plain descriptors widened to FileHandle, so narrowing gives back the same number;
// kNoFile becomes -1, which no open file has.
int fdOf(FileHandle file) {
    return static_cast<int>(file);
}

FileType typeOf(mode_t mode) {
    if (S_ISREG(mode))
        return FileType::Regular;
    if (S_ISDIR(mode))
        return FileType::Directory;
    // Can match only for a mode that came from lstat, because stat and fstat report the file a
    // link leads to.
    if (S_ISLNK(mode))
        return FileType::SymbolicLink;
    if (S_ISFIFO(mode))
        return FileType::Fifo;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return FileType::Device;
    if (S_ISSOCK(mode))
        return FileType::Socket;
    return FileType::Other;
}

FileInfo infoFrom(const struct stat& st) {
    FileInfo info;
    info.type = typeOf(st.st_mode);
    info.device = static_cast<std::uint64_t>(st.st_dev);
    info.inode = static_cast<std::uint64_t>(st.st_ino);
    info.size = static_cast<std::uint64_t>(st.st_size);
    info.links = static_cast<std::uint64_t>(st.st_nlink);
    // Seconds and nanoseconds are joined in one number: 2 s and 5 ns give 2000000005. The seconds
    // are widened to 64 bits before multiplying, so the product does not overflow where time_t is
    // narrower.
    info.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    // Masks off the file type, which shares st_mode: 0100644 becomes 0644, while the set-id and
    // sticky bits stay.
    info.permissions = static_cast<std::uint32_t>(st.st_mode & 07777);
    info.owner = static_cast<std::uint32_t>(st.st_uid);
    info.group = static_cast<std::uint32_t>(st.st_gid);
    return info;
}

// Six characters no other name is likely to end in.
std::string uniqueEnding() {
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // Shared by all threads, hence atomic. The random start keeps separate runs from walking
    // through the same endings.
    static std::atomic<std::uint64_t> counter{std::random_device{}()};
    // The step is odd, so the 64-bit counter goes through all its values before one repeats.
    // Mixing in the process id sets a forked child apart from its parent, as both go on from the
    // same counter value.
    std::uint64_t n = counter.fetch_add(0x9E3779B97F4A7C15ull) ^ static_cast<std::uint64_t>(::getpid());
    std::string s;
    for (int i = 0; i < 6; ++i) {
        // sizeof counts the terminating zero, so one is taken off to leave 62 letters. Six of them
        // give 62^6, about 57 billion endings; a clash is still possible, and linkUnique then
        // tries again.
        s += kLetters[n % (sizeof kLetters - 1)];
        n /= sizeof kLetters - 1;
    }
    return s;
}

// Opens without waiting (O_NONBLOCK), then lets reads and writes block as usual.
FileError openWithoutWaiting(const std::string& path, int flags, FileHandle& file) {
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang before the caller could
    // look at its type. O_CLOEXEC keeps the descriptor, and a lock held through it, from passing
    // to a program this one starts.
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return lastError();
    const int current = ::fcntl(fd, F_GETFL);
    // Only the one flag is cleared, the others read by F_GETFL being written back as they were.
    if (current < 0 || ::fcntl(fd, F_SETFL, current & ~O_NONBLOCK) < 0) {
        // Taken before the close, which could change errno.
        const FileError e = lastError();
        ::close(fd);
        return e;
    }
    file = fd;
    return {};
}

// createTemporary and commitTemporary build names from this stem and tagOfTemporary recognises
// them by it; if it changes, files left under the old stem are no longer cleared away.
const char* const kTemporaryStem = ".quarrion-save-";

// The time the process started, in clock ticks since the system started (field 22 of
// /proc/PID/stat); empty where it cannot be read.
std::string startTimeOf(const std::string& pid) {
    const int fd = ::open(("/proc/" + pid + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    char buffer[1024];
    const ssize_t got = ::read(fd, buffer, sizeof buffer - 1);
    ::close(fd);
    if (got <= 0)
        return {};
    // The command's name, in parentheses, may hold anything: the fields after it count.
    const std::string_view stat(buffer, static_cast<std::size_t>(got));
    // Searching from the end finds the parenthesis that closes the name even when the name holds
    // some: in "12 (a) b) S 1 ..." it is the second one.
    const auto close = stat.rfind(')');
    if (close == std::string_view::npos)
        return {};
    // Skips the parenthesis and the space after it. Should the text end there, the searches below
    // find nothing and the result is empty.
    std::size_t at = close + 2; // field 3
    // Each round steps over one field, so 19 rounds lead from field 3 to the start of field 22.
    for (int field = 3; field < 22; ++field) {
        at = stat.find(' ', at);
        if (at == std::string_view::npos)
            return {};
        ++at;
    }
    const std::string_view start = stat.substr(at, stat.find(' ', at) - at);
    if (start.empty() || start.find_first_not_of("0123456789") != std::string_view::npos)
        return {};
    return std::string(start);
}

bool isNumber(std::string_view s) {
    return !s.empty() && s.size() <= 20 && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// The process tag a temporary file's name holds: what lies between the stem and the
// last "-" before its six characters of its own.
std::string_view tagOfTemporary(std::string_view name) {
    const std::string_view stem = kTemporaryStem;
    // The 7 is the last "-" and the six characters after it; a name with nothing between stem and
    // ending is turned down too. For ".quarrion-save-1234-98765-Ab3xYz" the stem takes 15 of 32
    // characters, which leaves 32 - 7 - 15 = 10 for the tag "1234-98765".
    if (name.size() <= stem.size() + 7 || name.substr(0, stem.size()) != stem || name[name.size() - 7] != '-')
        return {};
    return name.substr(stem.size(), name.size() - 7 - stem.size());
}

// Each method wraps one system call or a short run of them and leaves policy to the caller. Calls
// that can be interrupted while they wait, such as reads, writes and locks, are repeated on EINTR,
// so a signal does not show up as a failure.
class PosixFileSystem final : public FileSystem {
public:
    explicit PosixFileSystem(TemporaryNames names) : names_(names) {}

    FileError status(const std::string& path, bool followLinks, FileInfo& info) override {
        struct stat st {};
        // stat follows a symbolic link at the end of the path and lstat describes the link itself;
        // a link to nothing therefore fails with NotFound only when links are followed.
        if ((followLinks ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st)) != 0)
            return lastError();
        info = infoFrom(st);
        return {};
    }

    FileError status(FileHandle file, FileInfo& info) override {
        struct stat st {};
        if (::fstat(fdOf(file), &st) != 0)
            return lastError();
        info = infoFrom(st);
        return {};
    }

    FileError resolveLinks(const std::string& path, std::string& resolved) override {
        // Given a null buffer, realpath allocates the result itself, so no path length has to be
        // assumed, and the string must be freed here.
        char* real = ::realpath(path.c_str(), nullptr);
        if (!real)
            return lastError();
        resolved = real;
        std::free(real);
        return {};
    }

    FileError checkWritable(const std::string& path) override {
        // AT_EACCESS asks for the effective user, under whom files are opened; plain access would
        // ask for the real one.
        if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
            return lastError();
        // The check above lets the administrator through whatever the permission bits say, so a
        // file of mode 0444 is refused here by hand.
        if (::geteuid() == 0) {
            struct stat st {};
            if (::stat(path.c_str(), &st) != 0)
                return lastError();
            if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
                return errorFrom(EACCES);
        }
        return {};
    }

    FileError openForReading(const std::string& path, FileHandle& file) override {
        return openWithoutWaiting(path, O_RDONLY, file);
    }

    FileError openForWriting(const std::string& path, FileHandle& file) override {
        return openWithoutWaiting(path, O_RDWR, file);
    }

    FileError createNew(const std::string& path, FileHandle& file) override {
        // O_EXCL makes the test for the name and the creation one step, so of two programs
        // creating the same path just one succeeds. The system takes the user's mask off 0666.
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd < 0)
            return lastError();
        file = fd;
        return {};
    }

    void close(FileHandle file) override {
        if (file != kNoFile)
            ::close(fdOf(file));
    }

    FileError readAt(FileHandle file, std::uint64_t offset, char* buffer, std::size_t size,
                     std::size_t& got) override {
        for (;;) {
            // pread takes the offset with each call and leaves the file position alone. It may
            // return fewer bytes than asked before the end of the file, so a short count does not
            // mean the end; only 0 does.
            const ssize_t n = ::pread(fdOf(file), buffer, size, static_cast<off_t>(offset));
            if (n >= 0) {
                got = static_cast<std::size_t>(n);
                return {};
            }
            if (errno != EINTR)
                return lastError();
        }
    }

    FileError writeAt(FileHandle file, std::uint64_t offset, std::string_view bytes) override {
        while (!bytes.empty()) {
            const ssize_t n = ::pwrite(fdOf(file), bytes.data(), bytes.size(), static_cast<off_t>(offset));
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return lastError();
            }
            // One call may write just a part: of 10 bytes at offset 100, 4 written leave 6 to go
            // at offset 104.
            bytes.remove_prefix(static_cast<std::size_t>(n));
            offset += static_cast<std::uint64_t>(n);
        }
        return {};
    }

    FileError truncate(FileHandle file, std::uint64_t size) override {
        if (::ftruncate(fdOf(file), static_cast<off_t>(size)) != 0)
            return lastError();
        return {};
    }

    FileError sync(FileHandle file) override {
        // Covers the file itself, not the name it has in its folder; a rename is made durable by
        // syncFolder.
        if (::fsync(fdOf(file)) != 0)
            return lastError();
        return {};
    }

    FileError tryLockExclusive(FileHandle file, bool& taken) override {
        taken = false;
        while (::flock(fdOf(file), LOCK_EX | LOCK_NB) != 0) {
            // Another holder is an ordinary answer, not an error: the result tests false and
            // `taken` stays false, so the caller has to look at both.
            if (errno == EWOULDBLOCK)
                return {};
            if (errno != EINTR)
                return lastError();
        }
        taken = true;
        return {};
    }

    FileError lockExclusive(FileHandle file) override {
        // flock, not fcntl: its locks belong to the open file, so that a second open in
        // the same process is kept out too, and closing some other descriptor of the
        // file does not drop them.
        while (::flock(fdOf(file), LOCK_EX) != 0) {
            if (errno != EINTR)
                return lastError();
        }
        return {};
    }

    // A change of owner can clear the set-user-id and set-group-id bits, so permissions that are
    // to last are set after this call, not before.
    FileError setOwner(FileHandle file, const FileInfo& like) override {
        struct stat st {};
        if (::fstat(fdOf(file), &st) != 0)
            return lastError();
        // Only what differs is changed: an ordinary user may keep a group that is not
        // theirs, but not give it.
        const uid_t owner = st.st_uid == like.owner ? static_cast<uid_t>(-1) : like.owner;
        const gid_t group = st.st_gid == like.group ? static_cast<gid_t>(-1) : like.group;
        if ((owner != static_cast<uid_t>(-1) || group != static_cast<gid_t>(-1)) &&
            ::fchown(fdOf(file), owner, group) != 0)
            return lastError();
        return {};
    }

    FileError setPermissions(FileHandle file, std::uint32_t permissions) override {
        // The user's mask does not apply to fchmod, so the file gets exactly these bits.
        if (::fchmod(fdOf(file), static_cast<mode_t>(permissions)) != 0)
            return lastError();
        return {};
    }

    FileError copyAttributes(const std::string& from, FileHandle file) override {
        // Where an attribute cannot be set (one only the administrator may set), the copy
        // goes on without it, as cp does, and says so at the end; one the new file has
        // already with the same value (a label the folder gives) counts as copied.
        FileError missed;
        std::vector<char> names;
        // The list is asked for twice, first for its size and then for its content. If an
        // attribute is added in between, the second call fails with ERANGE and both are repeated.
        for (;;) {
            const ssize_t size = ::listxattr(from.c_str(), nullptr, 0);
            if (size <= 0)
                return {};
            names.resize(static_cast<std::size_t>(size));
            const ssize_t got = ::listxattr(from.c_str(), names.data(), names.size());
            if (got >= 0) {
                names.resize(static_cast<std::size_t>(got));
                break;
            }
            if (errno != ERANGE)
                return {};
        }
        std::vector<char> value;
        for (std::size_t at = 0; at < names.size();) {
            const char* name = names.data() + at;
            // The names lie one after another, each ended by a zero: "user.a" and "user.bc" take 7
            // and 8 bytes, so `at` goes 0, 7, 15 and stops.
            at += std::strlen(name) + 1;
            const ssize_t size = ::getxattr(from.c_str(), name, nullptr, 0);
            if (size < 0)
                continue;
            value.resize(static_cast<std::size_t>(size));
            const ssize_t got = ::getxattr(from.c_str(), name, value.data(), value.size());
            if (got < 0)
                continue;
            value.resize(static_cast<std::size_t>(got));
            // Once one attribute has been missed, later failures are passed over, so the reason
            // returned is that of the first.
            if (::fsetxattr(fdOf(file), name, value.data(), value.size(), 0) == 0 || missed)
                continue;
            // Kept aside because hasAttribute makes a system call of its own, which may change
            // errno.
            const int error = errno;
            if (!hasAttribute(file, name, value))
                missed = errorFrom(error);
        }
        return missed;
    }

    FileError createTemporary(const std::string& folder, TemporaryFile& file) override {
        file = TemporaryFile{};
        file.folder = folder;
        // Done before the new file is made, and without a result: a folder that cannot be tidied
        // does not stop the save.
        removeEndedTemporaries(folder);
        if (names_ == TemporaryNames::OnlyWhereNeeded && canLinkUnnamed()) {
            // With O_TMPFILE the path names the folder, and the file has no entry in it until
            // linkUnique gives it one. Mode 0600 keeps the content to the user until other
            // permissions are set.
            const int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
            if (fd >= 0) {
                file.handle = fd;
                return {};
            }
            // Where the kernel or the file system cannot make one, a named file it is.
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
                return lastError();
        }
        // mkostemp replaces the six X in place, and tagOfTemporary counts on exactly six
        // characters after the last "-".
        std::string name = folder + "/" + kTemporaryStem + processTag() + "-XXXXXX";
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0)
            return lastError();
        file.handle = fd;
        file.name = name;
        return {};
    }

    FileError commitTemporary(TemporaryFile& file, const std::string& target) override {
        // An unnamed file is named only now, just before the rename: the one moment a
        // kill would leave it behind.
        FileError error =
            file.name.empty()
                ? linkUnique(file, file.folder + "/" + kTemporaryStem + processTag() + "-", file.name)
                : FileError{};
        // Closed before the rename because close may report a write that failed late; the target
        // is then left alone. The handle is closed even after an error, but the first error is the
        // one reported.
        if (::close(fdOf(file.handle)) != 0 && !error)
            error = lastError();
        if (!error && ::rename(file.name.c_str(), target.c_str()) != 0)
            error = lastError();
        // After a successful rename the name is gone and there is nothing to remove; after a
        // failure the temporary file is taken away.
        if (error && !file.name.empty())
            ::unlink(file.name.c_str());
        file = TemporaryFile{};
        return error;
    }

    FileError keepTemporary(TemporaryFile& file, const std::string& stem, std::string& path) override {
        // A file that already has a name gets a second one here, and the first is removed below.
        // Linking rather than renaming means that a file already there is not overwritten.
        FileError error = linkUnique(file, file.folder + "/" + stem + "-", path);
        if (::close(fdOf(file.handle)) != 0 && !error) {
            error = lastError();
            ::unlink(path.c_str());
        }
        if (!file.name.empty())
            ::unlink(file.name.c_str());
        file = TemporaryFile{};
        return error;
    }

    void discardTemporary(TemporaryFile& file) override {
        // Handle and name are tested separately, so a second call, or one on an empty
        // TemporaryFile, does nothing.
        if (file.handle != kNoFile)
            ::close(fdOf(file.handle));
        if (!file.name.empty())
            ::unlink(file.name.c_str());
        file = TemporaryFile{};
    }

    FileError remove(const std::string& path) override {
        // unlink removes a symbolic link itself, not the file it leads to, and does not remove
        // folders.
        if (::unlink(path.c_str()) != 0)
            return lastError();
        return {};
    }

    FileError listFolder(const std::string& folder, std::vector<std::string>& names) override {
        names.clear();
        DIR* dir = ::opendir(folder.c_str());
        if (!dir)
            return lastError();
        // readdir returns null both at the end and on failure; only errno tells them apart, and it
        // has to be 0 beforehand.
        errno = 0;
        while (const struct dirent* entry = ::readdir(dir)) {
            const std::string_view name = entry->d_name;
            if (name != "." && name != "..")
                names.emplace_back(name);
        }
        const FileError error = errno == 0 ? FileError{} : lastError();
        ::closedir(dir);
        return error;
    }

    FileError syncFolder(const std::string& folder) override {
        // A folder can be opened only for reading, which is enough for fsync; O_DIRECTORY refuses
        // anything else.
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return lastError();
        const FileError error = ::fsync(fd) == 0 ? FileError{} : lastError();
        ::close(fd);
        return error;
    }

    FileError createFolders(const std::string& folder) override {
        std::string::size_type at = 0;
        for (;;) {
            // Starting one past the last slash skips the leading one: "/a/b/c" gives "/a", "/a/b"
            // and, when no slash is left, the whole path.
            at = folder.find('/', at + 1);
            const std::string part = folder.substr(0, at);
            // A part that exists already is passed over, also when another program made it a
            // moment ago.
            if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
                return lastError();
            if (at == std::string::npos)
                break;
        }
        struct stat st {};
        if (::stat(folder.c_str(), &st) != 0)
            return lastError();
        // mkdir reports EEXIST for a plain file of that name as well, so the type is checked here.
        if (!S_ISDIR(st.st_mode))
            return errorFrom(ENOTDIR);
        // Looks at the last folder alone; those above it keep the permissions they have. For 0755
        // the test gives 055, and the chmod below leaves 0700.
        if ((st.st_mode & 077) != 0) {
            if (st.st_uid != ::geteuid())
                return errorFrom(EACCES);
            if (::chmod(folder.c_str(), st.st_mode & 07700) != 0)
                return lastError();
        }
        return {};
    }

    std::uint32_t newFilePermissions() override {
        // The mask can be read only by setting another, so it is put back at once.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return 0666 & ~mask;
    }

    std::string stateFolder() override {
        // An XDG_STATE_HOME that is not absolute is to be ignored.
        if (const char* state = std::getenv("XDG_STATE_HOME"); state && state[0] == '/')
            return std::string(state) + "/quarrion";
        std::string home;
        // HOME comes first and the password database is asked only when HOME is unset or not
        // absolute. A relative path would make the folder depend on where the program was started.
        if (const char* h = std::getenv("HOME"); h && h[0] == '/')
            home = h;
        else if (const struct passwd* pw = ::getpwuid(::geteuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
            home = pw->pw_dir;
        if (home.empty())
            return {};
        return home + "/.local/state/quarrion";
    }

private:
    // Removes the temporary files in the folder that programs which have ended left
    // there: only files of this user's, named as createTemporary names them.
    static void removeEndedTemporaries(const std::string& folder) {
        DIR* dir = ::opendir(folder.c_str());
        if (!dir)
            return;
        // Entries are examined and removed relative to the open folder, so both steps concern the
        // same folder even if its path comes to mean another. closedir closes this descriptor too.
        const int fd = ::dirfd(dir);
        while (const struct dirent* entry = ::readdir(dir)) {
            const std::string_view tag = tagOfTemporary(entry->d_name);
            // A name of another shape gives an empty tag and is left alone, as is a file whose
            // process still runs, since its save may be under way.
            if (tag.empty() || !hasProcessTagEnded(tag))
                continue;
            struct stat st {};
            if (::fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
                st.st_uid == ::geteuid())
                ::unlinkat(fd, entry->d_name, 0);
        }
        ::closedir(dir);
    }

    // Whether the open file has the attribute with that value.
    static bool hasAttribute(FileHandle file, const char* name, const std::vector<char>& value) {
        // One byte more than expected lets a longer value show: it gives a larger count or fails
        // with ERANGE, and either way does not match.
        std::vector<char> own(value.size() + 1);
        const ssize_t got = ::fgetxattr(fdOf(file), name, own.data(), own.size());
        return got >= 0 && static_cast<std::size_t>(got) == value.size() &&
               std::equal(value.begin(), value.end(), own.begin());
    }

    // Gives the temporary file one more name, `prefix` and a unique ending, never one
    // that is taken.
    static FileError linkUnique(const TemporaryFile& file, const std::string& prefix, std::string& path) {
        // This entry in /proc stands for the open file, and AT_SYMLINK_FOLLOW makes linkat link
        // the file behind it, not the entry.
        const std::string self = "/proc/self/fd/" + std::to_string(fdOf(file.handle));
        const char* from = file.name.empty() ? self.c_str() : file.name.c_str();
        const int flags = file.name.empty() ? AT_SYMLINK_FOLLOW : 0;
        for (int attempt = 0;; ++attempt) {
            std::string name = prefix + uniqueEnding();
            if (::linkat(AT_FDCWD, from, AT_FDCWD, name.c_str(), flags) == 0) {
                path = std::move(name);
                return {};
            }
            // Only a taken name is worth another try; after 101 tries in all, EEXIST goes to the
            // caller.
            if (errno != EEXIST || attempt == 100)
                return lastError();
        }
    }

    // An unnamed file is named through /proc, which a chroot or a container may lack.
    static bool canLinkUnnamed() {
        // Tested once per process, on first use, and remembered.
        static const bool can = ::access("/proc/self/fd", X_OK) == 0;
        return can;
    }

    // Set by the constructor and read only in createTemporary; the other methods go by whether the
    // TemporaryFile has a name.
    TemporaryNames names_;
};

} // namespace

std::string processTag() {
    const std::string id = std::to_string(::getpid());
    const std::string start = startTimeOf(id);
    // "0" stands for a start time that could not be read and keeps the tag in its two-part form;
    // hasProcessTagEnded then goes by the process id alone.
    return id + "-" + (start.empty() ? "0" : start);
}

bool hasProcessTagEnded(std::string_view tag) {
    const auto dash = tag.find('-');
    if (dash == std::string_view::npos)
        return false;
    const std::string pid(tag.substr(0, dash));
    // "1234-98765" splits into id 1234 and start 98765; anything else than two numbers is no
    // process tag.
    const std::string_view start = tag.substr(dash + 1);
    if (!isNumber(pid) || !isNumber(start) || pid == "0")
        return false;
    const long long id = std::stoll(pid);
    // An id that pid_t cannot hold would be cut to another number when cast; zero and negative ids
    // would make kill ask about groups of processes.
    if (id <= 0 || id > std::numeric_limits<pid_t>::max())
        return false;
    // Signal 0 sends nothing and only checks. A failure with EPERM means the process exists but
    // belongs to another user, so ESRCH alone counts as ended.
    if (::kill(static_cast<pid_t>(id), 0) != 0 && errno == ESRCH)
        return true;
    // A process of that id runs: the program's own only if it started when it did
    // (where the start cannot be read, it is taken to be).
    const std::string now = startTimeOf(pid);
    // If 1234 now runs with start 99999, the tag "1234-98765" belongs to an earlier process that
    // has ended. An unknown start on either side counts as still running, so a doubtful file is
    // kept.
    return !now.empty() && start != "0" && now != start;
}

FileSystem& systemFileSystem() {
    // Made on first use and shared by all callers; it holds nothing that changes afterwards.
    static PosixFileSystem fs(TemporaryNames::OnlyWhereNeeded);
    return fs;
}

std::unique_ptr<FileSystem> makeSystemFileSystem(TemporaryNames names) {
    return std::make_unique<PosixFileSystem>(names);
}

} // namespace quarrion
