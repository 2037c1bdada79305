// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/SaveBackup.h"

#include "core/document/DocumentFile.h"

#include <algorithm>
#include <cstdint>
#include <map>

namespace quarrion {

namespace {

// Keeps a document's old bytes on disk while it is overwritten, and on a later run decides from
// what was left there whether that write came to its end. SaveBackup::make() leaves a copy and a
// note under one name, and clearFinishedSaves() pairs the names again, passes over those of
// running writers and judges the rest by the fingerprints in the note. Pairs of whole documents
// are removed; the others go back to the caller, to be restored or dropped. The two sides share
// only the files, so the name and note formats must change together with tagOfCopy() and
// readNote().
constexpr std::string_view kStem = "save-backup-";
constexpr std::string_view kNote = ".info";
constexpr std::size_t kUniqueEnding = 7; // "-" and six characters

// What tells the bytes a document is to hold from others: their length and a hash
// (FNV-1a, 64 bits) of them.
std::string fingerprintOf(std::string_view bytes) {
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3ull;
    }
    static const char kDigits[] = "0123456789abcdef";
    std::string hex(16, '0');
    // Fills from the last digit back, the lowest four bits first, so a small hash keeps its
    // leading zeros: 0x2A ends in "2a" after fourteen of them.
    for (int i = 15; i >= 0; --i, hash >>= 4)
        hex[std::size_t(i)] = kDigits[hash & 0xF];
    // No bytes give a fingerprint too, "0 cbf29ce484222325", so an empty document is judged like
    // any other.
    return std::to_string(bytes.size()) + " " + hex;
}

// A path on one line of the note: "%", CR and LF as %25, %0D and %0A.
std::string escapedPath(std::string_view path) {
    std::string out;
    for (const char c : path) {
        // "%" is escaped as well, or a path that really holds "%0A" would come back with a line
        // break in it.
        if (c == '%' || c == '\r' || c == '\n') {
            static const char kDigits[] = "0123456789ABCDEF";
            out += '%';
            out += kDigits[static_cast<unsigned char>(c) >> 4];
            out += kDigits[static_cast<unsigned char>(c) & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

// Undoes escapedPath() and expects its upper-case digits: "%0A" gives 0 << 4 | 10 = 10, a line
// feed. A "%" with fewer than two characters after it is copied as it stands.
std::string unescapedPath(std::string_view line) {
    auto digit = [](char c) { return c <= '9' ? c - '0' : c - 'A' + 10; };
    std::string out;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '%' && i + 2 < line.size()) {
            out += static_cast<char>(digit(line[i + 1]) << 4 | digit(line[i + 2]));
            i += 2;
        } else {
            out += line[i];
        }
    }
    return out;
}

// The last part of the path, cut short (on a character boundary) to leave room in a
// file name for what is added to it.
std::string shortNameOf(const std::string& path) {
    // Without a "/" find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
    // name.
    std::string name = path.substr(path.find_last_of('/') + 1);
    constexpr std::size_t kLongest = 120;
    if (name.size() > kLongest) {
        std::size_t cut = kLongest;
        // name[cut] is the first byte to go. While it is a continuation byte the cut lies inside a
        // character, so it moves back to the lead byte: a three-byte character at 119 to 121 moves
        // the cut from 120 to 119.
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    return name;
}

// Writes the bytes to a new temporary file in the folder and flushes them to the disk.
FileError writeTemporary(FileSystem& fs, const std::string& folder, std::string_view bytes,
                         TemporaryFile& file) {
    FileError e = fs.createTemporary(folder, file);
    if (!e)
        e = fs.writeAt(file.handle, 0, bytes);
    if (!e)
        e = fs.sync(file.handle);
    // Cleans up after a failed step here, so the caller has nothing to discard; when nothing was
    // created there is neither a handle nor a name.
    if (e && (file.handle != kNoFile || !file.name.empty()))
        fs.discardTemporary(file);
    return e;
}

// The whole of an open file.
FileError readWhole(FileSystem& fs, FileHandle file, std::string& bytes) {
    // The size of `bytes` is also the offset of the next read, so it must start empty. A read that
    // gets nothing marks the end; after an error `bytes` holds only the part read so far.
    bytes.clear();
    char buffer[65536];
    for (;;) {
        std::size_t got = 0;
        if (FileError e = fs.readAt(file, bytes.size(), buffer, sizeof buffer, got))
            return e;
        if (got == 0)
            return {};
        bytes.append(buffer, got);
    }
}

FileError readWhole(FileSystem& fs, const std::string& path, std::string& bytes) {
    FileHandle file = kNoFile;
    if (FileError e = fs.openForReading(path, file))
        return e;
    const FileError e = readWhole(fs, file, bytes);
    fs.close(file);
    return e;
}

// What a note says.
struct Note {
    std::string document;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::string oldBytes; // fingerprints
    std::string newBytes;
};

// Only the path can contain a line break, so it alone is escaped; the other values are digits,
// spaces and hex.
std::string noteText(const std::string& target, const FileInfo& info, std::string_view old,
                     std::string_view bytes) {
    return "path=" + escapedPath(target) + "\ndevice=" + std::to_string(info.device) +
           "\ninode=" + std::to_string(info.inode) + "\nold=" + fingerprintOf(old) +
           "\nnew=" + fingerprintOf(bytes) + "\n";
}

// Takes the lines in any order and ignores unknown keys. On false `note` may be partly filled and
// must not be used.
bool readNote(FileSystem& fs, const std::string& path, Note& note) {
    std::string text;
    if (readWhole(fs, path, text))
        return false;
    std::map<std::string, std::string, std::less<>> values;
    for (std::size_t at = 0; at < text.size();) {
        // A last line without "\n" counts too: npos is cut down to the text's size.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = std::string_view(text).substr(at, end - at);
        const auto eq = line.find('=');
        if (eq != std::string_view::npos)
            values.emplace(std::string(line.substr(0, eq)), std::string(line.substr(eq + 1)));
        at = end + 1;
    }
    auto number = [&values](const char* key, std::uint64_t& n) {
        const auto it = values.find(key);
        if (it == values.end() || it->second.empty() || it->second.size() > 20 ||
            it->second.find_first_not_of("0123456789") != std::string::npos)
            return false;
        n = std::stoull(it->second);
        return true;
    };
    if (!values.count("path") || !values.count("old") || !values.count("new") ||
        !number("device", note.device) || !number("inode", note.inode))
        return false;
    note.document = unescapedPath(values["path"]);
    note.oldBytes = values["old"];
    note.newBytes = values["new"];
    return !note.document.empty();
}

// The process tag in a copy's name (without ".info"): the two fields before its
// unique ending.
std::string_view tagOfCopy(std::string_view name) {
    // Read from the end, because the document's name may hold dashes itself:
    // "save-backup-a-b.txt-12-34-AbCdEf" loses "-AbCdEf", and the last two fields left are
    // "12-34".
    if (name.size() <= kStem.size() + kUniqueEnding || name[name.size() - kUniqueEnding] != '-')
        return {};
    const std::string_view rest = name.substr(0, name.size() - kUniqueEnding);
    const auto start = rest.rfind('-');
    if (start == std::string_view::npos || start < kStem.size())
        return {};
    // The dash found may be the one that ends the stem, at index 11, but none before it, so the
    // stem's own words are never taken for a tag.
    const auto pid = rest.rfind('-', start - 1);
    if (pid == std::string_view::npos || pid < kStem.size() - 1)
        return {};
    return rest.substr(pid + 1);
}

// The note goes first, so that a stop in between leaves a copy without a note and not the reverse.
// Failures are not reported; what stays behind is met again by a later clearFinishedSaves().
void removePair(FileSystem& fs, const std::string& copy) {
    fs.remove(copy + std::string(kNote));
    fs.remove(copy);
}

// Decides the pair's fate: Whole removes it, CutOffOrGone offers it to the user, and NotJudged
// leaves it on disk for a later run.
enum class Verdict { Whole, CutOffOrGone, NotJudged };

// Whether the note's document holds the old bytes or the new ones, all of them.
Verdict judge(FileSystem& fs, const Note& note, const FileInfo* held) {
    FileInfo now;
    // Only a document known to be missing counts as gone; after another error its state is
    // unknown, and the copy must stay.
    if (FileError e = fs.status(note.document, true, now))
        return e.kind == FileError::Kind::NotFound ? Verdict::CutOffOrGone : Verdict::NotJudged;
    if (now.device != note.device || now.inode != note.inode)
        return Verdict::Whole; // replaced by another file since: this copy is not wanted
    FileHandle file = kNoFile;
    if (fs.openForReading(note.document, file))
        return Verdict::NotJudged;
    // The document that `held` names is read without taking a lock. For another one the lock must
    // be had first, since bytes read during someone's write could look cut off.
    bool mine = held && held->device == now.device && held->inode == now.inode;
    if (!mine) {
        bool taken = false;
        if (fs.tryLockExclusive(file, taken) || !taken) {
            fs.close(file);
            return Verdict::NotJudged;
        }
    }
    FileInfo opened;
    std::string bytes;
    Verdict verdict = Verdict::NotJudged;
    // The path may have come to name another file since the first status call, so the open file
    // itself is compared before its bytes count.
    if (!fs.status(file, opened) && opened.sameFileAs(now) && !readWhole(fs, file, bytes)) {
        const std::string fingerprint = fingerprintOf(bytes);
        // The old bytes mean the write changed nothing, the new ones that it finished; a mixture
        // matches neither fingerprint.
        verdict = fingerprint == note.oldBytes || fingerprint == note.newBytes ? Verdict::Whole
                                                                               : Verdict::CutOffOrGone;
    }
    fs.close(file);
    return verdict;
}

} // namespace

FileError SaveBackup::make(const std::string& folder, const std::string& target, const FileInfo& info,
                           std::string_view old, std::string_view bytes) {
    // Forgets an earlier copy, so that a failure before the new one is named does not make the
    // clean-up below remove the earlier pair.
    path_.clear();
    // The copy is named only once all of it is on disk, so that a kill leaves no
    // part-copy; the note after it, so that a note always has its copy.
    TemporaryFile copy;
    FileError e = writeTemporary(fs_, folder, old, copy);
    if (!e)
        e = fs_.keepTemporary(copy, std::string(kStem) + shortNameOf(target) + "-" + processTag(), path_);
    TemporaryFile note;
    if (!e)
        e = writeTemporary(fs_, folder, noteText(target, info, old, bytes), note);
    if (!e)
        e = fs_.commitTemporary(note, path_ + std::string(kNote));
    // The contents were flushed by writeTemporary(); this flushes the folder once both names are
    // in it, before the caller overwrites the document.
    if (!e)
        e = fs_.syncFolder(folder);
    if (e && !path_.empty()) {
        remove();
        path_.clear();
    }
    return e;
}

// Without the check an empty path would ask for a file named just ".info" to be removed.
void SaveBackup::remove() {
    if (!path_.empty())
        removePair(fs_, path_);
}

std::vector<UnfinishedSave> clearFinishedSaves(FileSystem& fs, const FileInfo* held) {
    std::vector<UnfinishedSave> unfinished;
    const std::string folder = fs.stateFolder();
    std::vector<std::string> names;
    if (folder.empty() || fs.listFolder(folder, names))
        return unfinished;
    // Each copy with whether it has its note, and each note with whether it has its copy.
    std::map<std::string, std::pair<bool, bool>> copies;
    for (const std::string& name : names) {
        if (name.compare(0, kStem.size(), kStem) != 0)
            continue;
        // A document called "x.info" causes no mix-up: its copy's name goes on with the tag and
        // the unique ending, so only notes end this way.
        const bool isNote = name.ends_with(kNote);
        const std::string copy = isNote ? name.substr(0, name.size() - kNote.size()) : name;
        auto& [hasCopy, hasNote] = copies[copy];
        (isNote ? hasNote : hasCopy) = true;
    }
    std::vector<std::pair<std::int64_t, UnfinishedSave>> found;
    for (const auto& [name, parts] : copies) {
        // The tag must be checked before the pairing: make() names the copy before the note, so a
        // running writer can have a copy alone, which the next test would remove.
        const std::string_view tag = tagOfCopy(name);
        if (tag.empty() || !hasProcessTagEnded(tag))
            continue; // another version's, or a write under way
        const std::string copy = folder + "/" + name;
        Note note;
        if (!parts.first || !parts.second) {
            removePair(fs, copy); // cut off before the document was touched, or after it was done
            continue;
        }
        // A note that cannot be read says nothing about its document, so the pair is left alone.
        if (!readNote(fs, copy + std::string(kNote), note))
            continue;
        switch (judge(fs, note, held)) {
        case Verdict::Whole:
            removePair(fs, copy);
            break;
        case Verdict::CutOffOrGone: {
            FileInfo info;
            fs.status(copy, false, info);
            found.push_back({info.modifiedNs, UnfinishedSave{copy, note.document, note.device, note.inode}});
            break;
        }
        case Verdict::NotJudged:
            break;
        }
    }
    // Newest copy first; equal times keep the map's order, by name.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& f : found)
        unfinished.push_back(std::move(f.second));
    return unfinished;
}

// The caller's lock must be on save.document; that is not checked here. The copy is read whole
// before anything is written, so an unreadable copy leaves the document as it was.
DocumentWriteResult restoreUnfinishedSave(LockedDocument& held, const UnfinishedSave& save, FileSystem& fs) {
    std::string old;
    if (FileError e = readWhole(fs, save.backup, old)) {
        DocumentWriteResult result;
        result.ok = false;
        result.reason = e.reason;
        return result;
    }
    DocumentWriteResult result = held.writeBytes(old);
    // Only a successful write gives up the copy; after a failure the pair is still there for
    // another try.
    if (result.ok)
        dropUnfinishedSave(save, fs);
    return result;
}

// Takes the lock itself, then writes through that same `held`. If the lock is not had, neither the
// document nor the pair is touched.
DocumentWriteResult restoreUnfinishedSave(const UnfinishedSave& save, FileSystem& fs, int waitLimitMs) {
    LockedDocument held(fs);
    const DocumentReadResult locked = held.hold(save.document, waitLimitMs);
    if (!locked.ok()) {
        DocumentWriteResult result;
        result.ok = false;
        result.reason = locked.reason;
        return result;
    }
    return restoreUnfinishedSave(held, save, fs);
}

// Does not look at the document: afterwards the old bytes can no longer be restored from this
// copy.
void dropUnfinishedSave(const UnfinishedSave& save, FileSystem& fs) {
    removePair(fs, save.backup);
}

} // namespace quarrion
