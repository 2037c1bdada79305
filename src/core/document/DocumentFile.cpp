#include "core/document/DocumentFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quarrion {

namespace {

std::string systemReason(int error) {
    return std::strerror(error);
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    int release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

} // namespace

DocumentReadResult readDocumentFile(const std::string& path) {
    DocumentReadResult result;
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        result.status = DocumentReadResult::Status::CannotOpen;
        result.reason = systemReason(errno);
        return result;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        result.status = DocumentReadResult::Status::ReadFailed;
        result.reason = systemReason(errno);
        return result;
    }
    if (S_ISDIR(st.st_mode)) {
        result.status = DocumentReadResult::Status::CannotOpen;
        result.reason = systemReason(EISDIR);
        return result;
    }
    if (S_ISREG(st.st_mode) && static_cast<unsigned long long>(st.st_size) > kMaxDocumentBytes) {
        result.status = DocumentReadResult::Status::TooLarge;
        return result;
    }
    // Read at most one byte past the limit, so that a file that grows (or is not a
    // regular file) is still measured by what it holds.
    std::string bytes;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            result.status = DocumentReadResult::Status::ReadFailed;
            result.reason = systemReason(errno);
            return result;
        }
        if (n == 0)
            break;
        bytes.append(buf, static_cast<std::size_t>(n));
        if (bytes.size() > kMaxDocumentBytes) {
            result.status = DocumentReadResult::Status::TooLarge;
            return result;
        }
    }
    decodeDocument(bytes, result.text, result.format);
    return result;
}

DocumentWriteResult writeDocumentFile(const std::string& path, std::string_view text,
                                      const DocumentFormat& format) {
    DocumentWriteResult result;
    auto fail = [&result](int error) {
        result.ok = false;
        result.reason = systemReason(error);
        return result;
    };

    // Write through a symbolic link to the file it names, so the link stays a link.
    std::string target = path;
    {
        char resolved[PATH_MAX];
        struct stat lst {};
        if (::lstat(path.c_str(), &lst) == 0 && S_ISLNK(lst.st_mode) && ::realpath(path.c_str(), resolved))
            target = resolved;
    }

    const std::string bytes = encodeDocument(text, format);

    mode_t mode = 0;
    struct stat st {};
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists) {
        if (S_ISDIR(st.st_mode))
            return fail(EISDIR);
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }

    std::string tmpl = folderOf(target) + "/.quarrion-save-XXXXXX";
    FileDescriptor fd(::mkstemp(tmpl.data()));
    if (fd.get() < 0)
        return fail(errno);
    const std::string tempPath = tmpl;
    auto abandon = [&](int error) {
        ::close(fd.release());
        ::unlink(tempPath.c_str());
        return fail(error);
    };
    if (::fchmod(fd.get(), mode) != 0)
        return abandon(errno);
    if (exists) {
        // Keep the owner where we may (as root, or the same owner anyway).
        if (::fchown(fd.get(), st.st_uid, st.st_gid) != 0) {
            // not fatal: an ordinary user cannot give a file away
        }
    }
    if (!writeAll(fd.get(), bytes))
        return abandon(errno);
    if (::fsync(fd.get()) != 0)
        return abandon(errno);
    if (::close(fd.release()) != 0) {
        const int error = errno;
        ::unlink(tempPath.c_str());
        return fail(error);
    }
    if (::rename(tempPath.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(tempPath.c_str());
        return fail(error);
    }
    // Make the rename itself durable.
    FileDescriptor dir(::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
    return result;
}

FileStamp fileStampOf(const std::string& path) {
    FileStamp stamp;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.device = static_cast<std::uint64_t>(st.st_dev);
    stamp.inode = static_cast<std::uint64_t>(st.st_ino);
    stamp.size = static_cast<std::uint64_t>(st.st_size);
    stamp.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return stamp;
}

} // namespace quarrion
