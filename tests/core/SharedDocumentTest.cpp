// SPDX-License-Identifier: GPL-3.0-or-later
// A document shared by the members of a group, saved by one of them: it keeps its owner,
// group, permissions and extended attributes, so that the others can still write it.
// Run as two real users of one group, made for the test from user and group ids no
// account has (which only the administrator may do: as another user the test is skipped).
#include "core/document/DocumentFile.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <iostream>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace quarrion;
using namespace testfiles;
namespace fs = std::filesystem;

uid_t unusedUserId(uid_t from) {
    while (::getpwuid(from) != nullptr)
        ++from;
    return from;
}

gid_t unusedGroupId(gid_t from) {
    while (::getgrgid(from) != nullptr)
        ++from;
    return from;
}

// A user of its own: its id, its own group, and the group it shares with the other.
struct Member {
    uid_t uid;
    gid_t ownGroup;
    gid_t sharedGroup;
    fs::path stateHome; // its own state folder, for the copy a write in place makes first
};

// The attribute's value, or "<none>".
std::string attributeOf(const fs::path& p, const char* name) {
    char value[256];
    const ssize_t size = ::getxattr(p.c_str(), name, value, sizeof value);
    return size < 0 ? std::string("<none>") : std::string(value, std::size_t(size));
}

struct SharedFolder : ::testing::Test {
    fs::path dir;
    Member a{}, b{};

    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP() << "only the administrator can act as two users";
        char tmpl[] = "/tmp/quarrion-shared-XXXXXX";
        dir = ::mkdtemp(tmpl);
        const gid_t shared = unusedGroupId(61000);
        a = {unusedUserId(61000), unusedGroupId(shared + 1), shared, dir.string() + "-state-a"};
        b = {unusedUserId(a.uid + 1), unusedGroupId(a.ownGroup + 1), shared, dir.string() + "-state-b"};
        // The group's folder: its members may make files in it, and they get its group.
        ASSERT_EQ(::chown(dir.c_str(), a.uid, shared), 0);
        ASSERT_EQ(::chmod(dir.c_str(), 02775), 0);
        for (const Member& m : {a, b}) {
            fs::create_directory(m.stateHome);
            ASSERT_EQ(::chown(m.stateHome.c_str(), m.uid, m.ownGroup), 0);
            ASSERT_EQ(::chmod(m.stateHome.c_str(), 0700), 0);
        }
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
        fs::remove_all(a.stateHome, ec);
        fs::remove_all(b.stateHome, ec);
    }

    // Writes the text to the document as that member, in a process of its own; the
    // write's reason when it fails.
    static std::string writeAs(const Member& m, const fs::path& document, const std::string& text) {
        int out[2];
        if (::pipe(out) != 0)
            return "no pipe";
        std::fflush(stdout);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(out[0]);
            ::alarm(60);
            const gid_t groups[] = {m.sharedGroup};
            if (::setgroups(1, groups) != 0 || ::setresgid(m.ownGroup, m.ownGroup, m.ownGroup) != 0 ||
                ::setresuid(m.uid, m.uid, m.uid) != 0)
                ::_exit(3);
            ::umask(002);
            ::setenv("XDG_STATE_HOME", m.stateHome.c_str(), 1);
            const auto result = writeDocumentFile(document, text, DocumentFormat{});
            const std::string said = result.ok ? "" : "failed: " + result.reason;
            (void)!::write(out[1], said.data(), said.size());
            ::_exit(0);
        }
        ::close(out[1]);
        std::string said;
        char buffer[512];
        for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
            said.append(buffer, std::size_t(n));
        ::close(out[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return "the child could not become the user, or died";
        return said;
    }
};

TEST_F(SharedFolder, ADocumentSavedByAnotherMemberKeepsItsOwnerGroupAndAttributes) {
    struct Case {
        const char* what;
        bool ownedByRoot; // else by member a
    } cases[] = {
        {"a member's document", false},
        {"the administrator's document", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path doc = dir / "配合比.txt";
        std::ofstream(doc, std::ios::binary) << "the old report\r\n";
        const uid_t owner = c.ownedByRoot ? 0 : a.uid;
        ASSERT_EQ(::chown(doc.c_str(), owner, a.sharedGroup), 0);
        ASSERT_EQ(::chmod(doc.c_str(), 0664), 0);
        // An attribute only the administrator may set, and one its owner set.
        const bool trusted = ::setxattr(doc.c_str(), "trusted.quarrion.lot", "B-17", 4, 0) == 0;
        const bool user = ::setxattr(doc.c_str(), "user.quarrion.note", "C30", 3, 0) == 0;
        if (!trusted || !user)
            std::cout << "[ SKIPPED  ] attributes the file system of " << dir << " does not have\n";
        const ino_t inode = statOf(doc).st_ino;

        EXPECT_EQ(writeAs(b, doc, "saved by b\r\n"), "");
        EXPECT_EQ(readBytes(doc), "saved by b\r\n");
        const struct stat after = statOf(doc);
        EXPECT_EQ(after.st_uid, owner) << "the owner kept";
        EXPECT_EQ(after.st_gid, a.sharedGroup) << "the group kept";
        EXPECT_EQ(after.st_mode & 07777, 0664u);
        EXPECT_EQ(after.st_ino, inode) << "written in place";
        if (trusted) {
            EXPECT_EQ(attributeOf(doc, "trusted.quarrion.lot"), "B-17");
        }
        if (user) {
            EXPECT_EQ(attributeOf(doc, "user.quarrion.note"), "C30");
        }
        EXPECT_EQ(entriesOf(dir), std::vector<std::string>{"配合比.txt"}) << "no stray file";
        EXPECT_EQ(entriesOf(b.stateHome / "quarrion"), std::vector<std::string>{}) << "the backup removed";

        // and the others can still write it
        EXPECT_EQ(writeAs(a, doc, "saved by a\r\n"), "");
        EXPECT_EQ(readBytes(doc), "saved by a\r\n");
        EXPECT_EQ(writeAs(b, doc, "saved by b again\r\n"), "");
        EXPECT_EQ(readBytes(doc), "saved by b again\r\n");
        EXPECT_EQ(statOf(doc).st_uid, owner);
        EXPECT_EQ(statOf(doc).st_gid, a.sharedGroup);
        fs::remove(doc);
    }
}

// What the writer can give a new file, a new file gets: the atomic replace stays the rule.
TEST_F(SharedFolder, AMembersOwnDocumentIsStillReplacedAtomically) {
    const fs::path doc = dir / "own.txt";
    std::ofstream(doc, std::ios::binary) << "old\r\n";
    ASSERT_EQ(::chown(doc.c_str(), b.uid, a.sharedGroup), 0);
    ASSERT_EQ(::chmod(doc.c_str(), 0664), 0);
    const ino_t inode = statOf(doc).st_ino;
    EXPECT_EQ(writeAs(b, doc, "new\r\n"), "");
    EXPECT_EQ(readBytes(doc), "new\r\n");
    const struct stat after = statOf(doc);
    EXPECT_NE(after.st_ino, inode) << "a new file in the old one's place";
    EXPECT_EQ(after.st_uid, b.uid);
    EXPECT_EQ(after.st_gid, a.sharedGroup);
    EXPECT_EQ(after.st_mode & 07777, 0664u);
    EXPECT_EQ(entriesOf(dir), std::vector<std::string>{"own.txt"});
}

} // namespace
