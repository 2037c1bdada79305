// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/document/DocumentFile.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <iostream>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

using namespace quarrion;
using namespace testfiles;
namespace fs = std::filesystem;

// The test's folders: the document's, and apart from it the state folder (where the
// copy made before a write in place goes).
struct TempFolder : ::testing::Test {
    // Many tests list this folder and expect exactly the document's own names in it, so a backup
    // or lock file that landed here would show up as a stray entry.
    fs::path dir;
    fs::path stateHome;
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so the template has to be a writable array and
        // not a pointer to a literal. The folder it makes is open to its owner alone, which is why
        // asOrdinaryUser has to hand it over.
        char tmpl[] = "/tmp/quarrion-doc-XXXXXX";
        dir = ::mkdtemp(tmpl);
        char stateTmpl[] = "/tmp/quarrion-state-XXXXXX";
        stateHome = ::mkdtemp(stateTmpl);
        ::setenv("XDG_STATE_HOME", stateHome.c_str(), 1);
    }
    // A test or a killed child may leave the folder without write permission, and remove_all would
    // then fail on its contents, so the owner's rights are put back first. The error_code
    // overloads keep a failed cleanup from throwing out of the fixture.
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
        fs::remove_all(stateHome, ec);
    }
    std::string path(const char* name) const { return (dir / name).string(); }
    // Follows XDG_STATE_HOME as SetUp sets it. Tests that point the variable elsewhere do not
    // change what this returns, so they still look for leftovers under stateHome.
    fs::path backups() const { return stateHome / "quarrion"; }

    // Runs `body` in a child process given a minute: a body that hangs is killed, and an
    // expectation that fails in it fails the test. With `user`, the child first becomes
    // that user (the folders handed to it).
    static void inChild(const std::function<void()>& body, const struct passwd* user = nullptr) {
        // Output still buffered at the fork would exist in both processes and be printed twice.
        std::fflush(stdout);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child leaves this block only through _exit, so it never returns into the test runner
        // and never runs TearDown, which would delete the folders the parent is still using.
        if (pid == 0) {
            ::alarm(60);
            // The order matters: groups go first, then the group id, and the user id last, because
            // a process that has given up root may no longer change its groups. Setting the real,
            // effective and saved ids together leaves no way back to root. Exit code 3 tells the
            // parent that this step failed, not the body.
            if (user &&
                (::setgroups(0, nullptr) != 0 || ::setresgid(user->pw_gid, user->pw_gid, user->pw_gid) != 0 ||
                 ::setresuid(user->pw_uid, user->pw_uid, user->pw_uid) != 0))
                ::_exit(3);
            // Only what fails here counts: the child starts with the parent's record.
            const auto* record = ::testing::UnitTest::GetInstance()->current_test_info()->result();
            // The fork copies the results recorded so far. If the parent already had 2 parts and
            // the body adds 1, the loop below looks only at index 2, so an old failure is not
            // reported a second time as the child's.
            const int before = record->total_part_count();
            body();
            // _exit does not flush stdio, so without this the text of a failed expectation would
            // be lost when output goes to a file or a pipe.
            std::fflush(stdout);
            bool failed = false;
            for (int i = before; i < record->total_part_count(); ++i)
                failed = failed || record->GetTestPartResult(i).failed();
            ::_exit(failed ? 1 : 0);
        }
        // The child's expectations live in its own memory, and the exit status is all that reaches
        // the parent: 0 for passed, 1 for a failed expectation, 3 for a failed change of user, or
        // a signal.
        int status = 0;
        ::waitpid(pid, &status, 0);
        // SIGALRM has its default action in the child, so it ends the process and marks a hang,
        // while another signal means a crash. The branch for status 3 uses user->pw_name, which
        // relies on that code being used only when a user was given.
        if (WIFSIGNALED(status))
            ADD_FAILURE() << (WTERMSIG(status) == SIGALRM ? "hung, killed after a minute"
                                                          : "killed by a signal");
        else if (WEXITSTATUS(status) == 3)
            ADD_FAILURE() << "could not become " << user->pw_name;
        else
            EXPECT_EQ(WEXITSTATUS(status), 0) << "an expectation failed in the child";
    }

    // Runs `body` as a user whom permissions stop: the test's own user, or "nobody"
    // when the tests run as root (as CI runs them).
    void asOrdinaryUser(const std::function<void()>& body) {
        // Without root the permissions already apply to the current user, so the folders keep
        // their owner and only the fork is needed.
        if (::geteuid() != 0)
            return inChild(body);
        // getpwnam returns a pointer to static storage. It stays usable in the child because fork
        // copies the memory, as long as no other lookup comes in between.
        const struct passwd* nobody = ::getpwnam("nobody");
        ASSERT_NE(nobody, nullptr) << "no user \"nobody\" to test as";
        // Files must exist before this call to be handed over. The bodies use chmod, which only a
        // file's owner or root may do, so owning the folder alone would not be enough. The change
        // of owner stays in force after the child ends.
        for (const fs::path& folder : {dir, stateHome}) {
            ASSERT_EQ(::chown(folder.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
            // lchown changes a symbolic link itself, so a link that leads out of the test's
            // folders does not change the owner of its target.
            for (const auto& e : fs::recursive_directory_iterator(folder))
                ASSERT_EQ(::lchown(e.path().c_str(), nobody->pw_uid, nobody->pw_gid), 0);
        }
        inChild(body, nobody);
    }
};

// A report's first lines in GB18030, as the program writes them.
const std::string kReportUtf8 = "\r\n——————————投料量计算——————————\r\n　　拌和数量＝0.350（m3）\r\n"
                                "水泥∶粉煤灰 ρc,c σ γc β ξ μ ω α δ ≤ ～ ｜ Ⅰ级\r\n";

// Each format is written and read back with only the path given, so encoding, byte order mark and
// line ends must be found again from the bytes. The last write then shows that opening and saving
// an unchanged document alters nothing on disk.
TEST_F(TempFolder, RoundTripsInBothEncodingsAndLineEndStyles) {
    const DocumentFormat formats[] = {
        {TextEncoding::Gb18030, LineEnd::CrLf},     {TextEncoding::Gb18030, LineEnd::Lf},
        {TextEncoding::Utf8, LineEnd::CrLf},        {TextEncoding::Utf8, LineEnd::Lf},
        {TextEncoding::Utf8WithBom, LineEnd::CrLf}, {TextEncoding::Utf16LeWithBom, LineEnd::CrLf},
        {TextEncoding::Utf16BeWithBom, LineEnd::Lf}};
    for (const auto& format : formats) {
        const std::string p = path("report.txt");
        // The same path is used in each pass, so from the second one on the save also replaces a
        // file in a different format.
        ASSERT_TRUE(writeDocumentFile(p, kReportUtf8, format).ok);
        const std::string bytes = readBytes(p);
        const auto read = readDocumentFile(p);
        ASSERT_TRUE(read.ok());
        // The text comes back with \r\n even for the formats with LineEnd::Lf: in memory the line
        // ends have one form, and the style on disk is carried by the format alone.
        EXPECT_EQ(read.text, kReportUtf8);
        EXPECT_EQ(read.format, format);
        // This reader returns the file's bytes as they are, including a byte order mark, together
        // with the detected format, and leaves text empty for the caller to decode.
        const auto undecoded = readDocumentBytes(p);
        ASSERT_TRUE(undecoded.ok());
        EXPECT_EQ(undecoded.bytes, bytes);
        EXPECT_EQ(undecoded.format, format);
        EXPECT_EQ(undecoded.text, "");
        // and the bytes survive a read and a write unchanged
        ASSERT_TRUE(writeDocumentFile(p, read.text, read.format).ok);
        EXPECT_EQ(readBytes(p), bytes);
    }
}

TEST_F(TempFolder, ProgramFilesAreGb18030WithCrLf) {
    const std::string p = path("a.txt");
    // A default-constructed DocumentFormat must mean GB18030 with CRLF, since many tests below
    // pass it and compare raw bytes.
    ASSERT_TRUE(writeDocumentFile(p, "\r\n——中\r\n", DocumentFormat{}).ok);
    // Ten bytes: the line end, A1 AA twice for the two dashes, D6 D0 for the one character, and
    // the line end again.
    EXPECT_EQ(readBytes(p), "\r\n\xA1\xAA\xA1\xAA\xD6\xD0\r\n");
}

// The limit is inclusive: 1048575 bytes, one short of 1 MiB, still open, and 1048576 are refused.
// It is the size on disk that is checked; with plain ASCII the decoded text has the same length,
// so both readers can be held to the same number.
TEST_F(TempFolder, OpenSizeLimit) {
    const std::string atLimit = path("limit.txt");
    const std::string overLimit = path("over.txt");
    writeBytes(atLimit, std::string(kMaxDocumentBytes, 'x'));
    writeBytes(overLimit, std::string(kMaxDocumentBytes + 1, 'x'));
    const auto ok = readDocumentFile(atLimit);
    ASSERT_TRUE(ok.ok());
    EXPECT_EQ(ok.text.size(), 1048575u);
    // Too large has a status of its own, apart from CannotOpen, so that a caller can show
    // kFileTooLargeMessage for it.
    EXPECT_EQ(readDocumentFile(overLimit).status, DocumentReadResult::Status::TooLarge);
    EXPECT_EQ(readDocumentBytes(atLimit).bytes.size(), 1048575u);
    EXPECT_EQ(readDocumentBytes(overLimit).status, DocumentReadResult::Status::TooLarge);
    EXPECT_STREQ(kFileTooLargeMessage, "该文件太大，无法打开。");
}

// Failures come back as a status with a reason in the user's language. An empty file is not one of
// them: it opens with empty text.
TEST_F(TempFolder, ReadFailures) {
    EXPECT_EQ(readDocumentFile(path("missing.txt")).status, DocumentReadResult::Status::CannotOpen);
    EXPECT_EQ(readDocumentFile(path("missing.txt")).reason,
              "无法找到该文件。\n请验证给出的路径和文件名是否正确。");
    EXPECT_EQ(readDocumentFile(dir.string()).status, DocumentReadResult::Status::CannotOpen);
    const auto empty = path("empty.txt");
    writeBytes(empty, "");
    const auto read = readDocumentFile(empty);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.text, "");
}

TEST_F(TempFolder, WriteKeepsPermissionsAndLeavesNoTemporaryFile) {
    const std::string p = path("kept.txt");
    // 0640 is set on purpose below. It differs from the 0644 that a new file commonly gets, so a
    // save that forgot to carry the permissions over would be noticed.
    writeBytes(p, "old");
    ::chmod(p.c_str(), 0640);
    ASSERT_TRUE(writeDocumentFile(p, "new", DocumentFormat{}).ok);
    struct stat st {};
    ::stat(p.c_str(), &st);
    // The mask drops the file-type bits that st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(readBytes(p), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

// The save must act on the file the link leads to. Putting a new file at the link's own name would
// turn the link into a regular file and leave the target with the old text.
TEST_F(TempFolder, WriteThroughASymbolicLinkKeepsTheLink) {
    const std::string target = path("target.txt");
    const std::string link = path("link.txt");
    writeBytes(target, "old");
    fs::create_symlink(target, link);
    ASSERT_TRUE(writeDocumentFile(link, "new", DocumentFormat{}).ok);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readBytes(target), "new");
}

TEST_F(TempFolder, FailingWriteLeavesTheOldFileIntact) {
    // A folder the user may not write, and no state folder for the copy of the old bytes
    // that a write in place needs first.
    const std::string p = path("old.txt");
    // Written before asOrdinaryUser, so that the file is among those handed to the other user.
    writeBytes(p, "the old report");
    // A regular file used as the state folder: no folder can be created beneath it, so the backup
    // fails whatever the permissions are.
    writeBytes((stateHome / "a-file").string(), "");
    ::setenv("XDG_STATE_HOME", (stateHome / "a-file").c_str(), 1);
    // Root would write into the folder despite its mode, so the refusal can only be seen as a user
    // whom permissions stop.
    asOrdinaryUser([&] {
        // Sets the mode to 0500: the document can still be reached and read, but no entry can be
        // added, so a temporary file cannot be made.
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
        const auto result = writeDocumentFile(p, "new text", DocumentFormat{});
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.reason.empty());
        // Done inside the child before the checks. The mode is on disk, so the parent's cleanup
        // sees it too.
        fs::permissions(dir, fs::perms::owner_all);
        EXPECT_EQ(readBytes(p), "the old report");
    });
}

TEST_F(TempFolder, WriteThatRunsOutOfSpaceLeavesTheOldFileIntact) {
    // A file-size limit makes the write fail part-way, as a full disk would (root too).
    const std::string p = path("old.txt");
    writeBytes(p, "the old report");
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // Going over the file-size limit raises SIGXFSZ, whose default action ends the process. With
    // the signal ignored the write returns an error instead, which is what the save code has to
    // handle.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered, since an ordinary user can raise it again up to the
    // untouched hard limit. Of the 100000 bytes written below, at most 4096 fit, so the failure
    // comes after some bytes have gone out.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto result = writeDocumentFile(p, std::string(100000, 'x'), DocumentFormat{});
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The limit and the signal action belong to the whole process, so both are put back before the
    // expectations, which may themselves have to write output.
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.reason.empty());
    EXPECT_EQ(readBytes(p), "the old report");
    // The partly written temporary file has to be removed on the error path, leaving one entry,
    // the old document.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
        << "no temporary file left";
}

TEST_F(TempFolder, WriteIntoAMissingFolderFails) {
    // A save does not create the document's folder: a missing one is an error with a reason.
    const auto result = writeDocumentFile(path("gone/a.txt"), "text", DocumentFormat{});
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.reason.empty());
}

// The target exists but is a folder, so the save must fail before anything takes its place.
TEST_F(TempFolder, WriteOverAFolderFailsAndKeepsIt) {
    fs::create_directory(path("folder"));
    EXPECT_FALSE(writeDocumentFile(path("folder"), "text", DocumentFormat{}).ok);
    EXPECT_TRUE(fs::is_directory(path("folder")));
}

} // namespace

TEST_F(TempFolder, FileStampTellsVersionsApart) {
    const std::string file = path("stamped.txt");
    // A missing file gives a stamp with exists false, not an error, so a file that appears later
    // compares as changed.
    EXPECT_FALSE(fileStampOf(file).exists);
    ASSERT_TRUE(writeDocumentFile(file, "一", DocumentFormat{}).ok);
    const FileStamp first = fileStampOf(file);
    EXPECT_TRUE(first.exists);
    // The one character takes two bytes in GB18030, and so does the one written next. Size alone
    // could therefore not tell the two versions apart.
    EXPECT_EQ(first.size, 2u);
    EXPECT_EQ(fileStampOf(file), first) << "nothing changed";
    // An atomic save by another program replaces the file: a new inode, whatever the size and time.
    ASSERT_TRUE(writeDocumentFile(file, "二", DocumentFormat{}).ok);
    const FileStamp second = fileStampOf(file);
    EXPECT_NE(second, first);
    // The new file is created while the old one still has its name, so both inodes are in use at
    // once and the old number cannot be handed out again for the new file.
    EXPECT_NE(second.inode, first.inode);
}

// What the file layer must not lose or alter: files that are not documents, read-only
// files and folders, files with more than one name, links, attributes, a kill mid-save.
namespace {

// Every call passed on to the system's file system, each a step a test can act at.
class ForwardingFileSystem : public FileSystem {
public:
    // Each override here calls step() before it forwards, so whatever a subclass does in step()
    // happens with the real call not yet made. An override added without it would be a point that
    // the kill test cannot reach.
    FileError status(const std::string& p, bool follow, FileInfo& info) override {
        step();
        return to_.status(p, follow, info);
    }
    FileError status(FileHandle f, FileInfo& info) override {
        step();
        return to_.status(f, info);
    }
    FileError resolveLinks(const std::string& p, std::string& resolved) override {
        step();
        return to_.resolveLinks(p, resolved);
    }
    FileError checkWritable(const std::string& p) override {
        step();
        return to_.checkWritable(p);
    }
    FileError openForReading(const std::string& p, FileHandle& f) override {
        step();
        return to_.openForReading(p, f);
    }
    FileError openForWriting(const std::string& p, FileHandle& f) override {
        step();
        return to_.openForWriting(p, f);
    }
    FileError createNew(const std::string& p, FileHandle& f) override {
        step();
        return to_.createNew(p, f);
    }
    void close(FileHandle f) override {
        step();
        to_.close(f);
    }
    FileError readAt(FileHandle f, std::uint64_t offset, char* buffer, std::size_t size,
                     std::size_t& got) override {
        step();
        return to_.readAt(f, offset, buffer, size, got);
    }
    // Counts as one step here. KillingFileSystem replaces it to get a second one in the middle of
    // the bytes.
    FileError writeAt(FileHandle f, std::uint64_t offset, std::string_view bytes) override {
        step();
        return to_.writeAt(f, offset, bytes);
    }
    FileError truncate(FileHandle f, std::uint64_t size) override {
        step();
        return to_.truncate(f, size);
    }
    FileError sync(FileHandle f) override {
        step();
        return to_.sync(f);
    }
    FileError lockExclusive(FileHandle f) override {
        step();
        return to_.lockExclusive(f);
    }
    FileError tryLockExclusive(FileHandle f, bool& taken) override {
        step();
        return to_.tryLockExclusive(f, taken);
    }
    FileError setOwner(FileHandle f, const FileInfo& like) override {
        step();
        return to_.setOwner(f, like);
    }
    FileError setPermissions(FileHandle f, std::uint32_t permissions) override {
        step();
        return to_.setPermissions(f, permissions);
    }
    FileError copyAttributes(const std::string& from, FileHandle f) override {
        step();
        return to_.copyAttributes(from, f);
    }
    FileError createTemporary(const std::string& folder, TemporaryFile& f) override {
        step();
        return to_.createTemporary(folder, f);
    }
    FileError commitTemporary(TemporaryFile& f, const std::string& target) override {
        step();
        return to_.commitTemporary(f, target);
    }
    FileError keepTemporary(TemporaryFile& f, const std::string& stem, std::string& p) override {
        step();
        return to_.keepTemporary(f, stem, p);
    }
    void discardTemporary(TemporaryFile& f) override {
        step();
        to_.discardTemporary(f);
    }
    FileError remove(const std::string& p) override {
        step();
        return to_.remove(p);
    }
    FileError listFolder(const std::string& folder, std::vector<std::string>& names) override {
        step();
        return to_.listFolder(folder, names);
    }
    FileError syncFolder(const std::string& folder) override {
        step();
        return to_.syncFolder(folder);
    }
    FileError createFolders(const std::string& folder) override {
        step();
        return to_.createFolders(folder);
    }
    // This and stateFolder return a value and no error, so they cannot be made to report failure,
    // but they still count as steps.
    std::uint32_t newFilePermissions() override {
        step();
        return to_.newFilePermissions();
    }
    std::string stateFolder() override {
        step();
        return to_.stateFolder();
    }

protected:
    // Does nothing unless a subclass overrides it. The forwarding methods go through this virtual
    // call, so a single override is enough to act at every call forwarded here.
    virtual void step() {}
    // Refers to the shared system instance and does not own it. Subclasses may call it directly
    // when they must not add a step.
    FileSystem& to_ = systemFileSystem();
};

// A folder the user may not write (no temporary file can be made in it), and writes to
// the document itself that fail.
class FaultyFileSystem : public ForwardingFileSystem {
public:
    // The folder is compared as a string, so it has to be spelled the way the save code derives it
    // from the document's path. Temporary files in other folders, such as the one for backups,
    // still go through.
    explicit FaultyFileSystem(std::string readOnlyFolder) : readOnlyFolder_(std::move(readOnlyFolder)) {}
    int failingWrites = 0; // how many writes to the document fail, the first ones

    FileError createTemporary(const std::string& folder, TemporaryFile& f) override {
        // Simulated and not done with permissions, so the case behaves the same when the tests run
        // as root. The message is quoted in the reasons that the test expects.
        if (folder == readOnlyFolder_)
            return {FileError::Kind::AccessDenied, "Permission denied"};
        return ForwardingFileSystem::createTemporary(folder, f);
    }
    // Remembers the handle opened on an existing file, which during a write in place is the
    // document's. Handles from createNew and createTemporary are not recorded, so writing the
    // backup is not disturbed by failingWrites.
    FileError openForWriting(const std::string& p, FileHandle& f) override {
        const FileError e = ForwardingFileSystem::openForWriting(p, f);
        document_ = e ? kNoFile : f;
        return e;
    }
    FileError writeAt(FileHandle f, std::uint64_t offset, std::string_view bytes) override {
        // With failingWrites at 1 the new text fails and the write that puts the old bytes back
        // succeeds; with 2 the restoring write fails as well, and only the backup still holds the
        // old text.
        if (f == document_ && failingWrites > 0) {
            --failingWrites;
            return {FileError::Kind::Other, "No space left on device"};
        }
        return ForwardingFileSystem::writeAt(f, offset, bytes);
    }

private:
    std::string readOnlyFolder_;
    FileHandle document_ = kNoFile;
};

// Kills the process at its n-th step: before a call, or half-way through a write.
class KillingFileSystem : public ForwardingFileSystem {
public:
    explicit KillingFileSystem(int killAt) : killAt_(killAt) {}
    // Takes two steps, one before the first half and one between the halves, so a kill can leave a
    // document with only part of its bytes. An odd length works too: 5 bytes are split into 2 and
    // 3. It calls to_ directly, because the inherited writeAt would add a third step.
    FileError writeAt(FileHandle f, std::uint64_t offset, std::string_view bytes) override {
        step();
        const std::size_t half = bytes.size() / 2;
        if (FileError e = to_.writeAt(f, offset, bytes.substr(0, half)))
            return e;
        step();
        return to_.writeAt(f, offset + half, bytes.substr(half));
    }

protected:
    void step() override {
        // The counter is raised before the comparison, so killAt counts from 1. SIGKILL cannot be
        // caught, so no destructor or cleanup code runs, as in a real crash. If killAt is beyond
        // the last step, the save simply finishes.
        if (++steps_ == killAt_)
            ::kill(::getpid(), SIGKILL);
    }

private:
    int killAt_;
    int steps_ = 0;
};

// The same fixture under a second name, so these tests form a suite of their own.
struct FileSafety : TempFolder {};

TEST_F(FileSafety, WhatIsNotARegularFileIsRefusedUntouchedAndNeverWaitedOn) {
    struct Case {
        const char* name;
        // The path returned is the one to test, which may differ from the one passed in. An empty
        // one means that the case cannot be run here.
        std::function<std::string(const std::string&)> make; // makes it at the path, or names one
        const char* reason;
    } cases[] = {
        {"fifo",
         [](const std::string& p) {
             // Opening a named pipe for reading normally waits until a writer comes. That is the
             // hang which the time limit in inChild turns into a failure.
             EXPECT_EQ(::mkfifo(p.c_str(), 0644), 0);
             return p;
         },
         "不是普通文件，而是命名管道"},
        {"socket",
         [](const std::string& p) {
             const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
             struct sockaddr_un address {};
             address.sun_family = AF_UNIX;
             std::snprintf(address.sun_path, sizeof address.sun_path, "%s", p.c_str());
             // Binding is what creates the socket's node in the folder. The node stays after the
             // descriptor is closed, so there is something to refuse.
             EXPECT_EQ(::bind(s, reinterpret_cast<const struct sockaddr*>(&address), sizeof address), 0);
             ::close(s);
             return p;
         },
         "不是普通文件，而是套接字"},
        {"device",
         [](const std::string& p) {
             // A null device of its own where the test may make one (root); where it may
             // not, the system's, which such a user cannot replace anyway.
             if (::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
                 return p;
             // As root a failed mknod gives an empty path and skips the case, because root could
             // really replace the system's device if the code under test were wrong.
             return ::geteuid() == 0 ? std::string() : std::string("/dev/null");
         },
         "不是普通文件，而是设备"},
        {"folder",
         [](const std::string& p) {
             fs::create_directory(p);
             return p;
         },
         "不是普通文件，而是文件夹"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string node = c.make(path(c.name));
        if (node.empty())
            continue; // root in a container that may not make devices: /dev/null is not put at risk
        const std::string link = path((std::string(c.name) + "-link").c_str());
        fs::create_symlink(node, link);
        // Taken before the first attempt and compared after each one, by the parent, since what
        // the child did shows only on disk.
        const struct stat before = statOf(node);
        // Through the link as well, because a check of the name alone would see a link and not the
        // kind of file it leads to.
        for (const std::string& name : {node, link}) {
            SCOPED_TRACE(name);
            inChild([&] {
                // The four ways in, reading, reading raw bytes, writing and opening with a lock,
                // must refuse with the same reason, so that the user is told the same thing
                // whichever one was used.
                const auto read = readDocumentFile(name);
                EXPECT_EQ(read.status, DocumentReadResult::Status::CannotOpen);
                EXPECT_EQ(read.reason, c.reason);
                const auto undecoded = readDocumentBytes(name);
                EXPECT_EQ(undecoded.status, DocumentReadResult::Status::CannotOpen);
                EXPECT_EQ(undecoded.reason, c.reason);
                const auto written = writeDocumentFile(name, "report\r\n", DocumentFormat{});
                EXPECT_FALSE(written.ok);
                EXPECT_EQ(written.reason, c.reason);
                LockedDocument held;
                const auto opened = held.open(name);
                EXPECT_EQ(opened.status, DocumentReadResult::Status::CannotOpen);
                EXPECT_EQ(opened.reason, c.reason);
            });
            const struct stat after = statOf(node);
            // The mode includes the file type, so a node replaced by a regular file would show
            // here. The inode catches a replacement of the same type, and st_rdev a different
            // device.
            EXPECT_EQ(after.st_mode, before.st_mode) << "still what it was";
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_rdev, before.st_rdev);
            EXPECT_TRUE(fs::is_symlink(link));
        }
    }
}

TEST_F(FileSafety, ReadOnlyFileIsNotOverwritten) {
    // Root is not stopped by the permissions: what counts is that the file gives nobody
    // write permission. An ordinary user is stopped by them, and by a file of another's.
    const std::string file = path("read-only.txt");
    // Run twice, once per user, so it makes its own file and removes it at the end. Left in place,
    // the 0444 file would stop the ordinary user's writeBytes in the second run.
    const auto refused = [&file] {
        writeBytes(file, "the old report");
        ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
        const auto result = writeDocumentFile(file, "new text", DocumentFormat{});
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.reason, "文件是只读的，不能覆盖");
        EXPECT_EQ(readBytes(file), "the old report");
        // 07777 also covers the set-id and sticky bits, so an extra bit gained on the way would be
        // seen.
        EXPECT_EQ(statOf(file).st_mode & 07777, 0444u);
        EXPECT_EQ(entriesOf(fs::path(file).parent_path()), std::vector<std::string>{"read-only.txt"});
        ::unlink(file.c_str());
    };
    {
        SCOPED_TRACE("as the test's user");
        refused();
    }
    {
        SCOPED_TRACE("as an ordinary user");
        // From here on, when run as root, the folders belong to the other user. The root-only part
        // below still works because root can write there anyway.
        asOrdinaryUser(refused);
    }
    if (::geteuid() == 0) {
        SCOPED_TRACE("as root, a file another user may write");
        const std::string theirs = path("theirs.txt");
        writeBytes(theirs, "old");
        // The file now belongs to another user but gives its owner write permission. That sets it
        // apart from the 0444 file above, so here root's save goes through.
        ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chmod(theirs.c_str(), 0600), 0);
        ASSERT_TRUE(writeDocumentFile(theirs, "new", DocumentFormat{}).ok);
        EXPECT_EQ(readBytes(theirs), "new");
        // A replacement made by root starts out as root's own file, so the owner has to be carried
        // over explicitly.
        EXPECT_EQ(statOf(theirs).st_uid, 65534u) << "the owner kept";
        EXPECT_EQ(statOf(theirs).st_mode & 07777, 0600u);
    }
}

TEST_F(FileSafety, WritableFileInAReadOnlyFolderIsWrittenInPlace) {
    // The lengths exercise the cut at the end of the write. Putting 5 bytes over 100000 without
    // truncating would leave 99995 old ones behind them, and the emptied case has nothing to
    // write, so only the truncation can make it right.
    struct Case {
        const char* what;
        std::string old;
        std::string text;
    } cases[] = {
        {"longer", "old\r\n", std::string(100000, 'n')},
        {"shorter", std::string(100000, 'o'), "new\r\n"},
        {"emptied", "old\r\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = path("doc.txt");
        writeBytes(file, c.old);
        asOrdinaryUser([&] {
            // Set inside the body because the file has changed hands by then, and only its owner
            // or root may change its mode.
            ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
            const ino_t inode = statOf(file).st_ino;
            // 0555 forbids new entries in the folder but not writing to a file already there, so
            // replacing is impossible while writing in place still works.
            ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
            const auto result = writeDocumentFile(file, c.text, DocumentFormat{});
            ::chmod(dir.c_str(), 0755);
            EXPECT_TRUE(result.ok) << result.reason;
            EXPECT_EQ(readBytes(file), c.text);
            // The same inode proves that the bytes went into the existing file. A replacement
            // would have brought a new one.
            EXPECT_EQ(statOf(file).st_ino, inode) << "written in place";
            EXPECT_EQ(statOf(file).st_mode & 07777, 0640u);
            EXPECT_EQ(entriesOf(dir), std::vector<std::string>{"doc.txt"});
            // The old bytes were copied to the state folder before the document was touched, and
            // the copy has to go once the write has succeeded.
            EXPECT_EQ(entriesOf(backups()), std::vector<std::string>{}) << "the backup removed";
        });
    }
}

TEST_F(FileSafety, WhenTheWriteInPlaceFailsTooTheReasonSaysWhatFailedAndTheOldBytesStay) {
    const std::string file = path("doc.txt");
    const std::string other = path("other-name.txt");
    const std::string old = "the old report\r\n";
    const std::string text = std::string(5000, 'n');
    // The first half of several expected reasons: why the save turned to a write in place. What
    // then went wrong is appended per case.
    const std::string noFolder =
        "无法在文件所在的文件夹中创建临时文件（Permission denied），改为直接写入，但";
    // Leads through a regular file, so creating the folder fails for root as well, with an error
    // about the path and not about permissions.
    const fs::path underAFile = stateHome / "a-file" / "under";
    const std::string noBackup =
        "无法把原内容备份到 " + (underAFile / "quarrion").string() + "（路径中的某一部分不是文件夹）";
    struct Case {
        const char* what;
        // Picks which of two causes forces the write in place: a folder that refuses temporary
        // files, or a second hard link to the document.
        bool readOnlyFolder; // else a file with two names
        bool stateFolderUnderAFile;
        int failingWrites;
        std::string reason; // BACKUP stands for the path of the backup kept
    } cases[] = {
        {"a read-only folder", true, false, 0, ""},
        {"and no backup can be made", true, true, 0, noFolder + noBackup},
        {"and the write fails", true, false, 1,
         noFolder + "写入失败（No space left on device），原内容已恢复"},
        {"and so does putting the old bytes back", true, false, 2,
         noFolder + "写入失败（No space left on device），原内容的备份在 BACKUP"},
        {"a file with two names, and no backup can be made", false, true, 0,
         "文件有多个硬链接，须直接写入，但" + noBackup},
    };
    // Lies beside the backup folder and not in it, so it does not appear in the lists of backups
    // checked below.
    writeBytes((stateHome / "a-file").string(), "");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(file, old);
        // Removes the second name left by an earlier case; otherwise the link count would still be
        // two. It does nothing when there is none.
        fs::remove(other);
        if (!c.readOnlyFolder) {
            ASSERT_EQ(::link(file.c_str(), other.c_str()), 0);
        }
        const ino_t inode = statOf(file).st_ino;
        // A new object per case, so the count of failing writes starts afresh.
        FaultyFileSystem faulty(c.readOnlyFolder ? dir.string() : std::string());
        faulty.failingWrites = c.failingWrites;
        ::setenv("XDG_STATE_HOME", (c.stateFolderUnderAFile ? underAFile : stateHome).c_str(), 1);
        const auto result = writeDocumentFile(file, text, DocumentFormat{}, faulty);
        ::setenv("XDG_STATE_HOME", stateHome.c_str(), 1);

        // An empty expected reason marks the one case that succeeds.
        EXPECT_EQ(result.ok, c.reason.empty()) << result.reason;
        EXPECT_EQ(statOf(file).st_ino, inode) << "written in place or not at all";
        const auto left = entriesOf(backups());
        std::string reason = c.reason;
        // The backup's name is not known beforehand, so the marker's six characters are replaced
        // by the path found on disk, and the whole reason can then be compared exactly.
        if (const auto at = reason.find("BACKUP"); at != std::string::npos) {
            ASSERT_EQ(left.size(), 2u) << "the backup kept, with its note";
            // Relies on the names being listed in order: the note has the backup's name with a
            // suffix, so it comes second.
            EXPECT_EQ(left[1], left[0] + ".info");
            const std::string backup = (backups() / left[0]).string();
            reason.replace(at, 6, backup);
            EXPECT_EQ(readBytes(backup), old);
            // The backup holds the document's text, so group and others must get no rights on it.
            EXPECT_EQ(statOf(backup).st_mode & 0077, 0u) << "for the user's eyes only";
            // Both files are removed so that the next case, which expects no backup left, starts
            // from an empty folder.
            fs::remove(backup);
            fs::remove(backup + ".info");
        } else {
            EXPECT_EQ(left, std::vector<std::string>{}) << "no backup left";
            // Either the new text or the old, never a mixture. This is not checked in the case
            // above, where restoring failed and only the backup is known to be whole.
            EXPECT_EQ(readBytes(file), result.ok ? text : old);
        }
        EXPECT_EQ(result.reason, reason);
    }
}

// Two hard links share one inode. Putting a new file at doc.txt would separate them and leave
// other-name.txt with the old text, so such a file has to be written in place.
TEST_F(FileSafety, FileWithTwoNamesKeepsBoth) {
    const std::string file = path("doc.txt");
    const std::string other = path("other-name.txt");
    writeBytes(file, "old");
    ASSERT_EQ(::link(file.c_str(), other.c_str()), 0);
    const ino_t inode = statOf(file).st_ino;
    ASSERT_TRUE(writeDocumentFile(file, "new", DocumentFormat{}).ok);
    EXPECT_EQ(readBytes(file), "new");
    EXPECT_EQ(readBytes(other), "new") << "the other name sees it";
    EXPECT_EQ(statOf(file).st_ino, inode);
    EXPECT_EQ(statOf(file).st_nlink, 2u);
    EXPECT_EQ(entriesOf(dir), (std::vector<std::string>{"doc.txt", "other-name.txt"}));
    EXPECT_EQ(entriesOf(backups()), std::vector<std::string>{}) << "the backup removed";
}

TEST_F(FileSafety, SymbolicLinkThatLeadsNowhereIsRefusedAndKept) {
    struct Case {
        const char* what;
        const char* leadsTo;
        std::string reason;
    } cases[] = {
        {"to a missing file", "missing.txt", "符号链接指向的文件不存在"},
        {"to a missing folder", "gone/missing.txt", "符号链接指向的文件不存在"},
        {"round in a loop", "link.txt", "符号链接层数太多或构成循环。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string link = path("link.txt");
        // The targets are relative, so they are resolved from the folder the link is in.
        fs::create_symlink(c.leadsTo, link);
        const auto written = writeDocumentFile(link, "new", DocumentFormat{});
        EXPECT_FALSE(written.ok);
        EXPECT_EQ(written.reason, c.reason);
        // is_symlink looks at the link itself, so it holds even though the target does not exist.
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link), c.leadsTo);
        // The save must not create the missing target either, which opening through the link for
        // creation would do.
        EXPECT_EQ(entriesOf(dir), std::vector<std::string>{"link.txt"});
        LockedDocument held;
        // A link that leads nowhere is refused on opening, unlike a plain name that does not exist
        // yet, which LockedDocument accepts as an empty document.
        const auto opened = held.open(link);
        EXPECT_EQ(opened.status, DocumentReadResult::Status::CannotOpen);
        EXPECT_EQ(opened.reason, c.reason);
        fs::remove(link);
    }
}

// The first call of one kind fails with the error given; the others go through.
class FirstCallFails : public ForwardingFileSystem {
public:
    // The call is chosen by the name passed to fails(). A name that no method uses, such as
    // "none", lets everything through.
    FirstCallFails(std::string call, FileError error) : call_(std::move(call)), error_(std::move(error)) {}

    FileError status(const std::string& p, bool follow, FileInfo& info) override {
        // follow is tested first on purpose: fails() uses up the one failure when it matches, so a
        // call that does not follow links must not reach it.
        return follow && fails("status") ? error_ : ForwardingFileSystem::status(p, follow, info);
    }
    FileError checkWritable(const std::string& p) override {
        return fails("checkWritable") ? error_ : ForwardingFileSystem::checkWritable(p);
    }
    FileError setOwner(FileHandle f, const FileInfo& like) override {
        return fails("setOwner") ? error_ : ForwardingFileSystem::setOwner(f, like);
    }
    FileError setPermissions(FileHandle f, std::uint32_t permissions) override {
        return fails("setPermissions") ? error_ : ForwardingFileSystem::setPermissions(f, permissions);
    }
    FileError copyAttributes(const std::string& from, FileHandle f) override {
        return fails("copyAttributes") ? error_ : ForwardingFileSystem::copyAttributes(from, f);
    }
    FileError writeAt(FileHandle f, std::uint64_t offset, std::string_view bytes) override {
        return fails("writeAt") ? error_ : ForwardingFileSystem::writeAt(f, offset, bytes);
    }
    FileError sync(FileHandle f) override { return fails("sync") ? error_ : ForwardingFileSystem::sync(f); }
    FileError commitTemporary(TemporaryFile& f, const std::string& target) override {
        return fails("commitTemporary") ? error_ : ForwardingFileSystem::commitTemporary(f, target);
    }

private:
    // True at most once, on the first matching call. Later calls of the same kind work, so the
    // write in place that follows a failed replacement can use them normally.
    bool fails(const char* call) {
        if (failed_ || call_ != call)
            return false;
        failed_ = true;
        return true;
    }
    std::string call_;
    FileError error_;
    bool failed_ = false;
};

// Each step of a save that can fail: refused with the reason where nothing was written
// yet, written in place where the new file cannot stand in for the old one, and never
// a half-written document or a temporary file left beside it.
TEST_F(FileSafety, EachStepOfASaveThatFailsRefusesOrWritesInPlace) {
    const FileError io{FileError::Kind::Other, "Input/output error"};
    const FileError denied{FileError::Kind::AccessDenied, "Operation not permitted"};
    // Refused leaves the old bytes and reports a reason, InPlace keeps the inode and has the new
    // bytes, and Replaced has the new bytes under a new inode.
    enum class Outcome { Refused, InPlace, Replaced };
    struct Case {
        const char* what;
        bool exists;
        const char* call;
        FileError error;
        Outcome outcome;
        std::string reason;
    } cases[] = {
        {"the file's status cannot be read", true, "status", io, Outcome::Refused, "Input/output error"},
        {"a read-only file system",
         true,
         "checkWritable",
         {FileError::Kind::ReadOnlyFileSystem, "Read-only file system"},
         Outcome::Refused,
         "文件所在的文件系统是只读的"},
        {"whether it may be written cannot be told", true, "checkWritable", io, Outcome::Refused,
         "Input/output error"},
        {"the owner cannot be kept", true, "setOwner", denied, Outcome::InPlace, ""},
        {"the permissions cannot be kept", true, "setPermissions", denied, Outcome::InPlace, ""},
        {"the attributes cannot be kept", true, "copyAttributes", denied, Outcome::InPlace, ""},
        {"a new file's permissions cannot be set", false, "setPermissions", denied, Outcome::Refused,
         "Operation not permitted"},
        {"the new bytes cannot be written",
         true,
         "writeAt",
         {FileError::Kind::Other, "No space left on device"},
         Outcome::Refused,
         "No space left on device"},
        {"they cannot be synced", true, "sync", io, Outcome::Refused, "Input/output error"},
        {"the new file cannot be put in place", true, "commitTemporary", io, Outcome::Refused,
         "Input/output error"},
        {"a new file cannot be put in place", false, "commitTemporary", io, Outcome::Refused,
         "Input/output error"},
        {"nothing fails", true, "none", io, Outcome::Replaced, ""},
    };
    const std::string file = path("doc.txt");
    const std::string old = "the old report\r\n";
    const std::string text = "the new report\r\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new file or none, so neither the text nor the inode of the
        // previous one can decide the result.
        fs::remove(file);
        if (c.exists)
            writeBytes(file, old);
        // The 0 only stands for no file. It is never compared, since the InPlace and Replaced
        // cases all start with an existing document.
        const ino_t inode = c.exists ? statOf(file).st_ino : 0;
        FirstCallFails failing(c.call, c.error);
        const auto result = writeDocumentFile(file, text, DocumentFormat{}, failing);

        EXPECT_EQ(result.ok, c.outcome != Outcome::Refused);
        EXPECT_EQ(result.reason, c.reason);
        // The folder may be empty only when the document did not exist and the save failed. In the
        // other cases it holds the document and nothing else.
        const std::vector<std::string> left =
            c.exists || result.ok ? std::vector<std::string>{"doc.txt"} : std::vector<std::string>{};
        EXPECT_EQ(entriesOf(dir), left) << "no temporary file left";
        EXPECT_EQ(entriesOf(backups()), std::vector<std::string>{}) << "no backup left";
        if (c.exists) {
            EXPECT_EQ(readBytes(file), result.ok ? text : old);
        }
        if (c.outcome == Outcome::InPlace) {
            EXPECT_EQ(statOf(file).st_ino, inode) << "written in place";
        }
        if (c.outcome == Outcome::Replaced) {
            EXPECT_NE(statOf(file).st_ino, inode) << "a new file took the old one's place";
        }
    }
}

TEST_F(FileSafety, ExtendedAttributesAndAccessListsAreKept) {
    // An access list as the system stores it: the owner rw, user 65534 r, the group r,
    // the mask r, others nothing.
    std::string acl;
    // Appends the low bytes of v, lowest first, whatever the machine's own byte order. The id
    // 65534, which is 0xFFFE, becomes FE FF 00 00 when put with 4 bytes.
    const auto put = [&acl](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            acl += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    // A header of 4 bytes, then five entries of 2 + 2 + 4 bytes each, 44 in total. The id
    // 0xFFFFFFFF is used for the entries that name no particular user.
    put(2, 4);
    for (const auto& [tag, perm, id] :
         {std::tuple{0x01u, 6u, 0xFFFFFFFFu}, std::tuple{0x02u, 4u, 65534u},
          std::tuple{0x04u, 4u, 0xFFFFFFFFu}, std::tuple{0x10u, 4u, 0xFFFFFFFFu},
          std::tuple{0x20u, 0u, 0xFFFFFFFFu}}) {
        put(tag, 2);
        put(perm, 2);
        put(id, 4);
    }
    struct Case {
        const char* name;
        std::string value;
    } cases[] = {
        {"user.quarrion.note", "试配 C30"},
        {"system.posix_acl_access", acl},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = path("doc.txt");
        writeBytes(file, "old");
        if (::setxattr(file.c_str(), c.name, c.value.data(), c.value.size(), 0) != 0) {
            // Only a file system without such attributes excuses a failure here. Another error,
            // such as one caused by a malformed list, fails the test.
            EXPECT_TRUE(errno == ENOTSUP || errno == EOPNOTSUPP) << std::strerror(errno);
            std::cout << "[ SKIPPED  ] " << c.name << ": the file system of " << dir << " has none\n";
            // Goes on to the next attribute, since a file system may support one kind and not the
            // other; GTEST_SKIP would end the whole test.
            continue;
        }
        // Taken after the attribute is set, because setting an access list can also change the
        // permission bits in the mode.
        const struct stat before = statOf(file);
        char value[256];
        // The value is read back and used as the reference, so the comparison is between what the
        // system reports before the save and after it, not with the bytes passed in.
        const ssize_t size = ::getxattr(file.c_str(), c.name, value, sizeof value);
        ASSERT_GT(size, 0);
        ASSERT_TRUE(writeDocumentFile(file, "new", DocumentFormat{}).ok);
        // An assertion, because after a write in place the attributes would still be there without
        // being copied, and the checks below would prove nothing.
        ASSERT_NE(statOf(file).st_ino, before.st_ino) << "a new file took the old one's place";
        char kept[256];
        const ssize_t keptSize = ::getxattr(file.c_str(), c.name, kept, sizeof kept);
        ASSERT_EQ(keptSize, size) << std::strerror(errno);
        EXPECT_EQ(std::string(kept, std::size_t(keptSize)), std::string(value, std::size_t(size)));
        EXPECT_EQ(statOf(file).st_mode, before.st_mode);
    }
}

TEST_F(FileSafety, SaveKilledAtAnyStepLeavesNoStrayFileAndTheDocumentWhole) {
    {
        // Finds out whether the folder's file system has unnamed files. A temporary file with a
        // name would outlive a kill, so the promise of no stray file can only be tested where
        // unnamed ones exist.
        const int fd = ::open(dir.c_str(), O_TMPFILE | O_RDWR, 0600);
        if (fd < 0)
            GTEST_SKIP() << "the file system of " << dir << " cannot make unnamed files";
        ::close(fd);
    }
    const std::string file = path("doc.txt");
    const std::string other = path("other-name.txt");
    const std::string old = "the old report\r\n";
    std::string text;
    // 4000 lines of 19 bytes make 76000 bytes, much longer than the old text, so a write cut
    // half-way matches neither version.
    for (int i = 0; i < 4000; ++i)
        text += "a new report line\r\n";
    struct Case {
        const char* what;
        bool exists;
        bool twoNames; // written in place, a backup first
    } cases[] = {
        {"replacing a file", true, false},
        {"making a new file", false, false},
        {"writing a file with two names in place", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> names{"doc.txt"};
        if (c.twoNames)
            names.push_back("other-name.txt");
        // Kills the save at step 1, then 2, and so on, until killAt is beyond the last step and
        // the save finishes. The number of steps need not be known, and it may change with the
        // code under test.
        for (int killAt = 1;; ++killAt) {
            SCOPED_TRACE("killed at step " + std::to_string(killAt));
            // What the previous round left, on purpose or by the kill, must not be taken for a
            // leftover of this one.
            fs::remove_all(backups());
            fs::remove(file);
            fs::remove(other);
            if (c.exists)
                writeBytes(file, old);
            if (c.twoNames) {
                ASSERT_EQ(::link(file.c_str(), other.c_str()), 0);
            }
            std::fflush(stdout);
            // A plain fork and not inChild, because here death by a signal is the expected outcome
            // and not a failure.
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                KillingFileSystem killing(killAt);
                ::_exit(writeDocumentFile(file, text, DocumentFormat{}, killing).ok ? 0 : 1);
            }
            int status = 0;
            ::waitpid(pid, &status, 0);
            const bool finished = WIFEXITED(status);
            // Another signal would be a crash in the save code and not the kill that was asked
            // for.
            ASSERT_TRUE(finished || WTERMSIG(status) == SIGKILL);

            const auto entries = entriesOf(dir);
            // A new file has no name until it is put in place, so an empty folder is right for a
            // kill before that point. It is not right for a save that ran to its end, nor for a
            // document that existed.
            if (!c.exists && entries.empty()) {
                EXPECT_FALSE(finished);
                continue;
            }
            EXPECT_EQ(entries, names) << "no stray file";
            const std::string now = readBytes(file);
            if (finished) {
                EXPECT_EQ(WEXITSTATUS(status), 0);
                EXPECT_EQ(now, text);
                EXPECT_EQ(entriesOf(backups()), std::vector<std::string>{});
                break;
            }
            // The next run clears what the killed one left, but for the copy of the old
            // bytes of a document it left cut off: that is there to put back.
            const auto unfinished = clearFinishedSaves();
            // Reported only when the kill fell inside the write in place. If it came before the
            // first byte or after the last, the document is whole and its backup is cleared away,
            // which the checks after this block expect.
            if (!unfinished.empty()) {
                ASSERT_EQ(unfinished.size(), 1u);
                EXPECT_TRUE(c.twoNames);
                EXPECT_EQ(readBytes(unfinished[0].backup), old);
                EXPECT_EQ(unfinished[0].document, file);
                EXPECT_TRUE(now != old && now != text) << "only a document cut off";
                // Restoring must also remove the backup, or the next start would offer it again.
                // It writes into the existing file, so the second name gets the old text back as
                // well.
                ASSERT_TRUE(restoreUnfinishedSave(unfinished[0]).ok);
                EXPECT_EQ(readBytes(file), old);
                EXPECT_EQ(readBytes(other), old) << "in place: the other name sees it";
                EXPECT_EQ(entriesOf(backups()), std::vector<std::string>{});
                continue;
            }
            EXPECT_EQ(entriesOf(backups()), std::vector<std::string>{});
            // With the backup gone nothing could repair the document, so it has to be entirely the
            // old text or entirely the new one.
            EXPECT_TRUE(now == old || now == text) << "a torn document: " << now.size() << " bytes";
        }
    }
}

TEST_F(FileSafety, NamedTemporaryFilesWhereUnnamedOnesCannotBeMade) {
    // Forces temporary files with names even where the system could make unnamed ones, so this
    // path is tested on every machine. The pointer owns the object and is passed on by reference.
    const auto named = makeSystemFileSystem(TemporaryNames::Always);
    const std::string file = path("doc.txt");
    writeBytes(file, "old");
    ::chmod(file.c_str(), 0604);
    ASSERT_TRUE(writeDocumentFile(file, "new", DocumentFormat{}, *named).ok);
    EXPECT_EQ(readBytes(file), "new");
    EXPECT_EQ(statOf(file).st_mode & 07777, 0604u);
    EXPECT_EQ(entriesOf(dir), std::vector<std::string>{"doc.txt"});

    // and one whose write fails part-way is removed (the file-size limit stands in for
    // a full disk)
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // Ignored for the same reason as in the earlier size-limit test: the write should return an
    // error, not end the process.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto result = writeDocumentFile(file, std::string(100000, 'x'), DocumentFormat{}, *named);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(readBytes(file), "new");
    // A named temporary file has an entry in the folder and does not vanish when closed, so the
    // error path must delete it.
    EXPECT_EQ(entriesOf(dir), std::vector<std::string>{"doc.txt"});
}

TEST_F(FileSafety, LockedDocumentNotThereYetIsMadeOnlyWhenWritten) {
    const std::string file = path("new.txt");
    {
        // The block ends the object's life, and with it the lock, before the folder is listed and
        // the same file is opened again below.
        LockedDocument held;
        const auto read = held.open(file);
        // A missing document opens as an empty one here, while readDocumentFile reports CannotOpen
        // for it, so that a new document can be started under a name not in use yet.
        ASSERT_TRUE(read.ok()) << read.reason;
        EXPECT_EQ(read.text, "");
    }
    EXPECT_EQ(entriesOf(dir), std::vector<std::string>{}) << "nothing written, nothing left";
    {
        LockedDocument held;
        ASSERT_TRUE(held.open(file).ok());
        ASSERT_TRUE(held.write("水泥\r\n", DocumentFormat{}).ok);
    }
    // CB AE and C4 E0 are the two characters in GB18030, followed by the line end. The write goes
    // to the path given to open, so it is not passed again.
    EXPECT_EQ(readBytes(file), "\xCB\xAE\xC4\xE0\r\n");
    {
        LockedDocument held;
        const auto read = held.open(file);
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(read.text, "水泥\r\n");
    }
    EXPECT_EQ(readBytes(file), "\xCB\xAE\xC4\xE0\r\n") << "read, not written: left as it was";
    // A folder that is not there: nothing to lock, and the write says why.
    LockedDocument held;
    // Opening still succeeds, as for a missing file in an existing folder. A caller therefore has
    // to check the result of write, where the missing folder first shows.
    ASSERT_TRUE(held.open(path("gone/a.txt")).ok());
    EXPECT_FALSE(held.write("text", DocumentFormat{}).ok);
}

} // namespace
