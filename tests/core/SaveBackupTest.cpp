// SPDX-License-Identifier: GPL-3.0-or-later
// What a write in place leaves in the state folder when its program is killed, and how a
// later run tells it: a copy whose document is whole goes, one whose document was cut off
// is kept to be put back; quarrion-calc's lock puts it back itself. The folder is the
// user's alone.
#include "core/document/SaveBackup.h"
#include "core/document/DocumentFile.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace quarrion;
using namespace testfiles;
namespace fs = std::filesystem;

struct StateFolder : ::testing::Test {
    fs::path dir;
    fs::path stateHome;
    fs::path doc;
    void SetUp() override {
        char tmpl[] = "/tmp/quarrion-backup-XXXXXX";
        dir = ::mkdtemp(tmpl);
        stateHome = dir / "state";
        fs::create_directory(stateHome);
        ::setenv("XDG_STATE_HOME", stateHome.c_str(), 1);
        doc = dir / "doc.txt";
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(stateHome / "quarrion", fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }
    fs::path state() const { return stateHome / "quarrion"; }

    // Runs `body` in a process of its own that then ends, as a program killed after it.
    static void inEndedProcess(const std::function<void()>& body) {
        std::fflush(stdout);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            body();
            ::_exit(0);
        }
        ::waitpid(pid, nullptr, 0);
    }

    // The copy and its note a write in place of `old` with `bytes` makes, left by a
    // program that has ended.
    void leaveCopy(const std::string& old, const std::string& bytes) {
        writeBytes(doc, old);
        inEndedProcess([&] {
            FileSystem& fs = systemFileSystem();
            FileInfo info;
            fs.status(doc, true, info);
            fs.createFolders(state());
            SaveBackup backup(fs);
            if (backup.make(state(), doc, info, old, bytes))
                ::_exit(1);
        });
        ASSERT_EQ(entriesOf(state()).size(), 2u);
    }
};

TEST_F(StateFolder, ACopyGoesWhenItsDocumentIsWholeAndStaysWhenItIsCutOff) {
    const std::string old = "the old report\r\n", text = "the old report\r\nand the new one\r\n";
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> then; // what became of the document
        bool kept;
    } cases[] = {
        {"killed before it wrote", [&](const fs::path&) {}, false},
        {"killed after it wrote", [&](const fs::path& d) { writeBytes(d, text); }, false},
        {"killed while it wrote", [&](const fs::path& d) { writeBytes(d, text.substr(0, 20)); }, true},
        {"killed while it wrote, a shorter text", [&](const fs::path& d) { writeBytes(d, "the new"); }, true},
        {"the document removed since", [&](const fs::path& d) { fs::remove(d); }, true},
        {"the document replaced since",
         [&](const fs::path& d) {
             // made while the old one is there, so that it is another file
             writeBytes(dir / "another.txt", "another file");
             fs::rename(dir / "another.txt", d);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        leaveCopy(old, text);
        c.then(doc);
        const auto unfinished = clearFinishedSaves();
        if (c.kept) {
            ASSERT_EQ(unfinished.size(), 1u);
            EXPECT_EQ(unfinished[0].document, doc.string());
            EXPECT_EQ(readBytes(unfinished[0].backup), old);
            EXPECT_EQ(entriesOf(state()).size(), 2u);
            // put back, as the window does when the user says yes
            ASSERT_TRUE(restoreUnfinishedSave(unfinished[0]).ok);
            EXPECT_EQ(readBytes(doc), old);
        } else {
            EXPECT_TRUE(unfinished.empty());
        }
        EXPECT_EQ(entriesOf(state()), std::vector<std::string>{});
    }
}

TEST_F(StateFolder, HalfOfAPairGoesAndWhatIsNotAnEndedProgramsStays) {
    fs::create_directories(state());
    const std::string ended = [&] {
        std::string tag;
        int fds[2];
        EXPECT_EQ(::pipe(fds), 0);
        inEndedProcess([&] {
            const std::string own = processTag();
            (void)!::write(fds[1], own.data(), own.size());
        });
        ::close(fds[1]);
        char buffer[64];
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        ::close(fds[0]);
        return std::string(buffer, std::size_t(std::max<ssize_t>(n, 0)));
    }();
    ASSERT_FALSE(ended.empty());
    const std::string running = processTag();
    writeBytes(state() / ("save-backup-a.txt-" + ended + "-AAAAAA"), "a copy without its note");
    writeBytes(state() / ("save-backup-b.txt-" + ended + "-BBBBBB.info"), "a note without its copy");
    writeBytes(state() / ("save-backup-c.txt-" + running + "-CCCCCC"), "a write under way");
    writeBytes(state() / ("save-backup-c.txt-" + running + "-CCCCCC.info"), "path=/x\n");
    writeBytes(state() / "save-backup-d.txt-DDDDDD", "another version's");
    writeBytes(state() / "notes.txt", "the user's");
    EXPECT_TRUE(clearFinishedSaves().empty());
    EXPECT_EQ(entriesOf(state()),
              (std::vector<std::string>{"notes.txt", "save-backup-c.txt-" + running + "-CCCCCC",
                                        "save-backup-c.txt-" + running + "-CCCCCC.info",
                                        "save-backup-d.txt-DDDDDD"}));
}

// quarrion-calc opens the document under its lock: a write in place that a killed run
// left cut off is undone first, and the run says so.
TEST_F(StateFolder, TheLockedDocumentPutsTheOldBytesBackFirst) {
    const std::string old = "\xCB\xAE\xC4\xE0\r\n", text = old + "the new report\r\n";
    leaveCopy(old, text);
    writeBytes(doc, text.substr(0, 9));
    LockedDocument held;
    const auto read = held.open(doc);
    ASSERT_TRUE(read.ok()) << read.reason;
    EXPECT_EQ(read.text, "水泥\r\n");
    EXPECT_EQ(read.notice, "上次写入该文件时程序被中断，文件未写完，已恢复为写入前的内容");
    EXPECT_EQ(readBytes(doc), old);
    EXPECT_EQ(entriesOf(state()), std::vector<std::string>{});
    // and the lock is on the file the name leads to now
    ASSERT_TRUE(held.write("水泥\r\n再写\r\n", DocumentFormat{}).ok);
    EXPECT_EQ(readDocumentFile(doc).text, "水泥\r\n再写\r\n");

    // A whole document is read as it is, without a word.
    leaveCopy(old, text);
    writeBytes(doc, text);
    LockedDocument again;
    const auto whole = again.open(doc);
    EXPECT_EQ(whole.notice, "");
    EXPECT_EQ(readBytes(doc), text);
    EXPECT_EQ(entriesOf(state()), std::vector<std::string>{});
}

// The copies of old bytes are no one else's to read: the state folder is made the user's
// alone when it is not, and refused when that cannot be done.
TEST_F(StateFolder, TheStateFolderIsTheUsersAlone) {
    fs::create_directories(state());
    fs::permissions(state(), fs::perms(0755), fs::perm_options::replace);
    writeBytes(doc, "old");
    ASSERT_EQ(::link(doc.c_str(), (dir / "other-name.txt").c_str()), 0); // written in place
    ASSERT_TRUE(writeDocumentFile(doc, "new", DocumentFormat{}).ok);
    struct stat st {};
    ::stat(state().c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    if (::geteuid() != 0)
        return;
    // Another's folder that others may read: the write in place does not put the old
    // bytes there, and does not write.
    ASSERT_EQ(::chown(state().c_str(), 65534, 65534), 0);
    fs::permissions(state(), fs::perms(0755), fs::perm_options::replace);
    const auto refused = writeDocumentFile(doc, "newer", DocumentFormat{});
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.reason, "文件有多个硬链接，须直接写入，但无法把原内容备份到 " + state().string() +
                                  "（没有访问该文件的权限）");
    EXPECT_EQ(readBytes(doc), "new");
    EXPECT_EQ(entriesOf(state()), std::vector<std::string>{});
}

} // namespace
