// SPDX-License-Identifier: GPL-3.0-or-later
// Programs killed while they write, a thousand times in each of the ways a write leaves a
// file of its own for a moment: the temporary file beside the document, the copy of the
// old bytes that a write in place keeps in the state folder, and the drawing of a PDF in
// the temporary folder. The next run clears what they left: nothing stays behind, and
// the document is whole.
#include "core/document/DocumentFile.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using namespace quarrion;
using namespace testfiles;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kKills = 1000;
// How many of the kills must have come while the file was being written for a run to
// prove anything: a loaded machine lands fewer of them there, so this is a floor, not a
// share of what a quiet machine gives.
constexpr std::size_t kFewestLanded = kKills / 100;

std::vector<std::string> startingWith(const std::vector<std::string>& names, const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& name : names)
        if (name.starts_with(prefix))
            found.push_back(name);
    return found;
}

struct KilledWrites : ::testing::Test {
    fs::path dir;
    std::mt19937 random{20240522};

    void SetUp() override {
        char tmpl[] = "/tmp/quarrion-kills-XXXXXX";
        dir = ::mkdtemp(tmpl);
        for (const char* sub : {"documents", "state", "tmp", "config", "runtime"})
            fs::create_directory(dir / sub);
        fs::permissions(dir / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // The environment of a run: the test's own folders.
    std::vector<std::string> environment() const {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string_view v = *e;
            if (!v.starts_with("XDG_") && !v.starts_with("TMPDIR=") && !v.starts_with("QT_QPA_PLATFORM="))
                env.emplace_back(v);
        }
        env.push_back("XDG_STATE_HOME=" + (dir / "state").string());
        env.push_back("XDG_CONFIG_HOME=" + (dir / "config").string());
        env.push_back("XDG_RUNTIME_DIR=" + (dir / "runtime").string());
        env.push_back("TMPDIR=" + (dir / "tmp").string());
        env.push_back("QT_QPA_PLATFORM=offscreen");
        return env;
    }

    pid_t spawn(const std::vector<std::string>& args) const {
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const std::vector<std::string> env = environment();
        std::vector<char*> envp;
        for (const std::string& e : env)
            envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        const int error = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        return error == 0 ? pid : -1;
    }

    // Runs the program to its end; its exit status.
    int run(const std::vector<std::string>& args) const {
        const pid_t pid = spawn(args);
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Starts the program kKills times, `parallel` at once, and kills each with SIGKILL
    // at a moment drawn evenly up to `longest`; `afterKill` looks at what is left after
    // each kill.
    void killRuns(const std::vector<std::string>& args, int parallel, Clock::duration longest,
                  const std::function<void()>& afterKill) {
        struct Running {
            pid_t pid;
            Clock::time_point killAt;
        };
        std::vector<Running> running;
        std::uniform_int_distribution<long long> delay(
            0, std::chrono::duration_cast<std::chrono::microseconds>(longest).count());
        for (int started = 0, done = 0; done < kKills;) {
            while (started < kKills && int(running.size()) < parallel) {
                const pid_t pid = spawn(args);
                ASSERT_GT(pid, 0);
                running.push_back({pid, Clock::now() + std::chrono::microseconds(delay(random))});
                ++started;
            }
            auto next =
                std::min_element(running.begin(), running.end(),
                                 [](const Running& a, const Running& b) { return a.killAt < b.killAt; });
            std::this_thread::sleep_until(next->killAt);
            ::kill(next->pid, SIGKILL);
            int status = 0;
            ::waitpid(next->pid, &status, 0);
            running.erase(next);
            ++done;
            afterKill();
        }
    }
};

// Where no unnamed file can be made, the temporary file beside the document has a name
// while it is written: a kill leaves it there, and the next save removes it.
TEST_F(KilledWrites, TemporaryFilesBesideTheDocumentGoWithTheNextSave) {
    const fs::path doc = dir / "documents" / "配合比.txt";
    std::string text[2] = {std::string(100000, 'a'), std::string(150000, 'b')};
    ASSERT_TRUE(writeDocumentBytes(doc, text[0]).ok);
    const auto named = makeSystemFileSystem(TemporaryNames::Always);
    std::set<std::string> left;
    for (int i = 0; i < kKills; ++i) {
        std::fflush(stdout);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (int k = 0;; ++k)
                (void)writeDocumentBytes(doc, text[k % 2], *named);
        }
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random)));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        for (const std::string& name : startingWith(entriesOf(doc.parent_path()), ".quarrion-save-"))
            left.insert(name);
        const std::string now = readBytes(doc);
        ASSERT_TRUE(now == text[0] || now == text[1]) << "a torn document: " << now.size() << " bytes";
    }
    EXPECT_GT(left.size(), kFewestLanded) << "the kills came while the file was written";
    ASSERT_TRUE(writeDocumentBytes(doc, "the last save", *named).ok);
    EXPECT_EQ(entriesOf(doc.parent_path()), std::vector<std::string>{"配合比.txt"});
}

// A document with two names is written in place, a copy of its old bytes kept first in
// the state folder: quarrion-calc killed while it appends leaves that copy, which the
// next run removes, putting the old bytes back first where the kill cut the document off.
TEST_F(KilledWrites, CopiesOfAWriteInPlaceGoWithTheNextRun) {
    const fs::path doc = dir / "documents" / "doc.txt";
    const std::vector<std::string> args = {QUARRION_CALC_PATH, "--document", doc.string(), "batch"};
    std::ofstream(doc, std::ios::binary) << "";
    ASSERT_EQ(::link(doc.c_str(), (dir / "documents" / "other-name.txt").c_str()), 0);
    ASSERT_EQ(run(args), 0);
    const std::string report = readBytes(doc);
    ASSERT_FALSE(report.empty());
    const fs::path state = dir / "state" / "quarrion";
    std::set<std::string> left;
    killRuns(args, 1, std::chrono::milliseconds(8), [&] {
        for (const std::string& name : startingWith(entriesOf(state), "save-backup-"))
            left.insert(name);
    });
    EXPECT_GT(left.size(), kFewestLanded) << "the kills came while the file was written";
    ASSERT_EQ(run(args), 0);
    EXPECT_EQ(entriesOf(state), std::vector<std::string>{});
    EXPECT_EQ(entriesOf(dir / "documents"), (std::vector<std::string>{"doc.txt", "other-name.txt"}));
    // Every report that is there is whole.
    const std::string now = readBytes(doc);
    ASSERT_EQ(now.size() % report.size(), 0u) << now.size() << " bytes";
    for (std::size_t at = 0; at < now.size(); at += report.size())
        ASSERT_EQ(now.compare(at, report.size(), report), 0) << "at " << at;
    EXPECT_EQ(readBytes(dir / "documents" / "other-name.txt"), now);
}

#ifdef QUARRION_PROGRAM_PATH
// quarrion --pdf draws the pages into a temporary file: the next run removes those that
// killed runs left.
TEST_F(KilledWrites, DrawingsOfAPdfGoWithTheNextRun) {
    const fs::path doc = dir / "documents" / "doc.txt";
    const fs::path pdf = dir / "documents" / "out.pdf";
    std::string text;
    for (int i = 0; i < 200; ++i)
        text += "\xBB\xEC\xC4\xFD\xCD\xC1 C30\r\n";
    std::ofstream(doc, std::ios::binary) << text;
    const std::vector<std::string> args = {QUARRION_PROGRAM_PATH, "--pdf", pdf.string(), doc.string()};
    const auto start = Clock::now();
    ASSERT_EQ(run(args), 0);
    const Clock::duration whole = Clock::now() - start;
    std::set<std::string> left;
    killRuns(args, 4, whole, [&] {
        for (const std::string& name : startingWith(entriesOf(dir / "tmp"), "quarrion-"))
            left.insert(name);
    });
    EXPECT_GT(left.size(), kFewestLanded) << "the kills came while the pages were drawn";
    ASSERT_EQ(run(args), 0);
    EXPECT_EQ(entriesOf(dir / "tmp"), std::vector<std::string>{});
    EXPECT_EQ(entriesOf(dir / "documents"), (std::vector<std::string>{"doc.txt", "out.pdf"}));
    EXPECT_TRUE(readBytes(pdf).starts_with("%PDF-"));
}
#endif

} // namespace
