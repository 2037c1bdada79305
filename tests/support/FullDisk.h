// SPDX-License-Identifier: GPL-3.0-or-later
// A real full disk for a test: a small tmpfs mounted on a fresh folder and filled to the
// last byte, so that every write into it fails with ENOSPC. Mounting needs root (or the
// right to mount); where it cannot be had, ready() is false and the test skips.

#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace quarrion {

class FullDisk {
public:
    // `files` are written first, each name with its bytes, while there is room; `room`
    // bytes (whole pages) are left free after the filling, for a write that is cut short.
    explicit FullDisk(const std::vector<std::pair<std::string, std::string>>& files = {},
                      std::size_t room = 0) {
        char folder[] = "/tmp/quarrion-full-XXXXXX";
        if (::mkdtemp(folder) == nullptr)
            return;
        path_ = folder;
        if (::mount("tmpfs", folder, "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0777") != 0) {
            why_ = "cannot mount a tmpfs (needs root)";
            ::rmdir(folder);
            path_.clear();
            return;
        }
        mounted_ = true;
        for (const auto& [name, bytes] : files)
            if (!writeFile(name, bytes))
                return;
        ready_ = fill(room);
    }
    ~FullDisk() {
        if (mounted_)
            ::umount2(path_.c_str(), MNT_DETACH);
        if (!path_.empty())
            ::rmdir(path_.c_str());
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool ready() const { return ready_; }
    const std::string& why() const { return why_; }
    // The mounted folder, and a file in it.
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // The names in the folder besides the filling.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        if (DIR* dir = ::opendir(path_.c_str())) {
            while (const dirent* entry = ::readdir(dir)) {
                const std::string name = entry->d_name;
                if (name != "." && name != ".." && name != kFilling)
                    out.push_back(name);
            }
            ::closedir(dir);
        }
        return out;
    }

private:
    bool writeFile(const std::string& name, const std::string& bytes) {
        const int fd = ::open(file(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return false;
        const bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        ::close(fd);
        return ok;
    }
    // Writes the filling until the disk says it is full.
    bool fill(std::size_t room) {
        const int fd = ::open(file(kFilling).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return false;
        const std::string block(4096, 'x');
        int error = 0;
        off_t size = 0;
        while (error == 0) {
            const ssize_t n = ::write(fd, block.data(), block.size());
            if (n < 0)
                error = errno;
            else
                size += n;
        }
        if (room > 0 &&
            ::ftruncate(fd, size > static_cast<off_t>(room) ? size - static_cast<off_t>(room) : 0) != 0)
            error = errno;
        ::close(fd);
        if (error != ENOSPC)
            why_ = "the tmpfs did not fill";
        return error == ENOSPC;
    }

    static constexpr const char* kFilling = ".filling";
    std::string path_;
    std::string why_;
    bool mounted_ = false;
    bool ready_ = false;
};

} // namespace quarrion
