// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/document/FileSystem.h"

#include <string>
#include <string_view>

namespace quarrion {

class LockedDocument;
struct DocumentWriteResult;
struct UnfinishedSave;

// The copy of a document's old bytes that a write in place keeps while it writes, in the
// state folder (FileSystem::stateFolder): "save-backup-NAME-TAG-XXXXXX" holds the old bytes
// as they were (for the user to take back by hand, should it come to that; TAG is the
// writer's process tag), and the same name with ".info" names the document and the bytes
// it is to hold, old and new, so that a later run can tell whether a program killed while
// writing left it whole (clearFinishedSaves).
class SaveBackup {
public:
    explicit SaveBackup(FileSystem& fs) : fs_(fs) {}
    // Writes the copy of `old`, the bytes of the document `target` (`info` as it is now)
    // before `bytes` are written over them, and then its note, each flushed to the disk,
    // into `folder`; the reason when it cannot (nothing is left then).
    FileError make(const std::string& folder, const std::string& target, const FileInfo& info,
                   std::string_view old, std::string_view bytes);
    // The copy's path, once made.
    const std::string& path() const { return path_; }
    // Removes the copy and its note.
    void remove();

private:
    FileSystem& fs_;
    std::string path_;
};

// Puts the document's old bytes back through a lock the caller holds on it.
DocumentWriteResult restoreUnfinishedSave(LockedDocument& held, const UnfinishedSave& save, FileSystem& fs);

} // namespace quarrion
