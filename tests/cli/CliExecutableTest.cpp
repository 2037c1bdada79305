// SPDX-License-Identifier: GPL-3.0-or-later
// quarrion-calc through the real executable: exit codes, standard output and error,
// and the --document file.
#include "core/document/DocumentFile.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Runs the built quarrion-calc as a child process and checks what a caller sees: the exit code,
// the bytes on its two output streams and the document file it leaves. start() forks and returns
// at once, finish() waits and collects a Result, and calc() does both in turn. The fixture gives
// each test a new folder for documents and captured output. Tests of runs that overlap call
// start() and finish() apart, so that several processes, or a process and a lock held by the test,
// are alive together.
struct Result {
    // Stays -1 for a run that did not exit by itself, such as one ended by a signal.
    int code = -1;
    std::string out;
    std::string err;
};

// Binary mode keeps "\r\n" and undecodable bytes as they are on disk. A file that cannot be opened
// reads as an empty string.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A quarrion-calc started with the arguments (no shell involved), its standard output
// and error going to files in `scratch` named after `tag`.
struct Started {
    pid_t pid = -1;
    fs::path outPath;
    fs::path errPath;
};

// Each result has to go to finish(), which reaps the child. Runs alive at the same time need
// different tags, or they would write over each other's output files.
Started start(const std::vector<std::string>& args, const fs::path& scratch, const std::string& tag = "") {
    Started started{-1, scratch / ("stdout" + tag), scratch / ("stderr" + tag)};
    started.pid = ::fork();
    // Only the child redirects its streams; the test's own output stays where it was.
    if (started.pid == 0) {
        std::FILE* o = std::freopen(started.outPath.c_str(), "wb", stdout);
        std::FILE* e = std::freopen(started.errPath.c_str(), "wb", stderr);
        (void)o;
        (void)e;
        // execv() takes pointers to non-const characters but does not change them, hence the
        // casts. The strings in `args` outlive the call, so the pointers stay valid.
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(QUARRION_CALC_PATH));
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        // execv() finds the end of the arguments by this null pointer. It returns only on failure,
        // and then _exit() ends the child with 127 without running the test program's exit
        // handlers or flushing buffers copied from it.
        argv.push_back(nullptr);
        ::execv(QUARRION_CALC_PATH, argv.data());
        ::_exit(127);
    }
    return started;
}

// Whether it has ended by now.
bool hasEnded(const Started& started) {
    // With WNOHANG a child still running also gives 0, with si_pid left at zero, so the pid has to
    // be compared too. WNOWAIT leaves the child unreaped, so that finish() can still fetch its
    // status.
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(started.pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == started.pid;
}

// Waits for it to end, a minute at most: one that runs longer is killed and fails.
Result finish(const Started& started) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    int status = 0;
    // waitpid() gives 0 while the child runs and its pid once it has been reaped.
    while (::waitpid(started.pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(started.pid, SIGKILL);
            ::waitpid(started.pid, &status, 0);
            // Not a fatal assertion: those return without a value and cannot stand in a function
            // that returns a Result. The child has been reaped by now, so the status below is that
            // of the kill.
            ADD_FAILURE() << "quarrion-calc did not end within a minute";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Result r;
    // The exit status has a meaning only after a normal exit, so a killed run gives -1.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Read after the child has ended, when its streams have been flushed.
    r.out = readFile(started.outPath);
    r.err = readFile(started.errPath);
    return r;
}

// Runs quarrion-calc with the arguments to its end.
Result calc(const std::vector<std::string>& args, const fs::path& scratch) {
    // No tag, so each call reuses the same two output files. That suits runs made one after
    // another, as their text is already copied into the Result.
    return finish(start(args, scratch));
}

struct Executable : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        // mkdtemp() writes the folder's name over the X's, so this must be a writable array and
        // not a pointer to a literal.
        char tmpl[] = "/tmp/quarrion-cli-XXXXXX";
        dir = ::mkdtemp(tmpl);
    }
    void TearDown() override { fs::remove_all(dir); }
    Result run(const std::vector<std::string>& args) { return calc(args, dir); }
};

// Spelled as bytes because characters typed here would be compiled in the encoding of the source,
// not in GB18030. It begins with the empty line that sets a report off from the text before it.
const std::string kBatchReportGb18030 =
    "\r\n"
    "\xA1\xAA\xA1\xAA\xA1\xAA\xA1\xAA\xA1\xAA\xA1\xAA\xA1\xAA\xA1\xAA\xA1\xAA\xA1\xAA" // ten "—"
    "\xCD\xB6\xC1\xCF\xC1\xBF\xBC\xC6\xCB\xE3"                                         // 投料量计算
    "\xA1\xAA\xA1\xAA\xA1\xAA\xA1\xAA\xA1\xAA\xA1\xAA\xA1\xAA\xA1\xAA\xA1\xAA\xA1\xAA\r\n";

TEST_F(Executable, WorkedExampleAndAStoppedCheck) {
    const Result ok = run({"--json", "batch"});
    EXPECT_EQ(ok.code, 0);
    // The backslashes are doubled because JSON writes the line end as the characters \r\n.
    EXPECT_NE(ok.out.find("＝103.6∶27.4∶28.0∶216.4∶422.4∶68.3∶1.8\\r\\n\""), std::string::npos) << ok.out;
    EXPECT_TRUE(ok.err.empty());

    // An input the calculation refuses gives exit code 1 and a message on standard error only; an
    // argument that cannot be understood, here a name without "=", gives 2.
    const Result stopped = run({"batch", "volume=-1"});
    EXPECT_EQ(stopped.code, 1);
    EXPECT_EQ(stopped.out, "");
    EXPECT_EQ(stopped.err, "提示：数据输入有误，请注意。\n");

    const Result usage = run({"batch", "volume"});
    EXPECT_EQ(usage.code, 2);
    EXPECT_NE(usage.err.find("volume"), std::string::npos);
}

TEST_F(Executable, TrialMixWorkedCase) {
    const Result r = run({"--json", "trial", "wb=0.53", "waterContent=171", "sandRatio=34", "wbStep=0.03",
                          "sandStep=1", "strength1=28.6", "strength2=26.8", "strength3=21.5", "fcuo=26.6"});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.err.empty());
    // The figures follow from each other: (26.6 + 36.37) / 32.79 = 1.920 is the B/W for the
    // strength wanted, 1 / 1.920 rounds to a W/B of 0.52, and 171 / 0.52 = 328.8 is the binder.
    // The slope comes out when 28.6, 26.8 and 21.5 belong to W/B 0.50, 0.53 and 0.56.
    for (const char* part :
         {"　　　斜率 A＝32.79，截距 C＝－36.37\\r\\n", "　　　相关系数 r＝0.952\\r\\n", "＝1.920\\r\\n",
          "　　选取水胶比 W/B＝0.52\\r\\n", "\"chosenWb\": 0.52, ", "＝328.8∶0.0∶0.0∶639.7∶1260.4∶171.0＝"})
        EXPECT_NE(r.out.find(part), std::string::npos) << part;
}

TEST_F(Executable, DocumentFileIsReadAndWrittenAsTheProgramDoes) {
    const fs::path doc = dir / "报告.txt";
    // A new file starts an empty document and is written as GB18030 with "\r\n".
    Result r = run({"--document", doc.string(), "batch"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "") << "nothing on standard output with --document";
    const std::string first = readFile(doc);
    EXPECT_EQ(first.substr(0, kBatchReportGb18030.size()), kBatchReportGb18030);

    // A second run appends its report after the first.
    r = run({"--document", doc.string(), "batch", "volume=1"});
    EXPECT_EQ(r.code, 0);
    const std::string second = readFile(doc);
    // What was there before must be unchanged, byte for byte; the new report starts right behind
    // it with its empty line.
    EXPECT_EQ(second.substr(0, first.size()), first);
    EXPECT_EQ(second.substr(first.size(), 2), "\r\n");

    // A stopped check leaves the file byte for byte as it was.
    r = run({"--document", doc.string(), "batch", "cement=-5"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(readFile(doc), second);
}

TEST_F(Executable, Utf8FileWithLfStaysUtf8WithLf) {
    const fs::path doc = dir / "notes.txt";
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // program starts.
    std::ofstream(doc, std::ios::binary) << "笔记\n";
    const Result r = run({"--document=" + doc.string(), "batch"});
    EXPECT_EQ(r.code, 0);
    const std::string bytes = readFile(doc);
    // Eight bytes: two characters of three bytes each in UTF-8, the file's own "\n" and the empty
    // line that opens the report.
    EXPECT_EQ(bytes.substr(0, 8), "笔记\n\n");
    EXPECT_EQ(bytes.find('\r'), std::string::npos);
    EXPECT_NE(bytes.find("——————————投料量计算——————————\n"), std::string::npos);
}

TEST_F(Executable, BytesThatDoNotDecodeStayAndShowInJsonAsLoneSurrogates) {
    const fs::path doc = dir / "damaged.txt";
    const std::string bytes = "\xA1\xAA\x80\xFF\x81\x30\r\n"; // "—", two stray bytes, a cut-off code
    std::ofstream(doc, std::ios::binary) << bytes;
    const Result r = run({"--json", "--document", doc.string(), "batch"});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("\"document\": \"—\\udc80\\udcff\\udc810\\r\\n\\r\\n"), std::string::npos) << r.out;
    const std::string written = readFile(doc);
    EXPECT_EQ(written.substr(0, bytes.size()), bytes);
    EXPECT_EQ(written.substr(bytes.size(), kBatchReportGb18030.size()), kBatchReportGb18030);
}

TEST_F(Executable, TooLargeOrUnwritableDocumentIsAnError) {
    const fs::path big = dir / "big.txt";
    // 1,048,576 bytes, which is 1024 times 1024, is already refused, and the file keeps its size.
    std::ofstream(big, std::ios::binary) << std::string(1048576, 'x');
    Result r = run({"--document", big.string(), "batch"});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "quarrion-calc: 打开文档失败。" + big.string() + "：该文件太大，无法打开。\n");
    EXPECT_EQ(fs::file_size(big), 1048576u);

    r = run({"--document", (dir / "no-such-folder" / "a.txt").string(), "batch"});
    EXPECT_EQ(r.code, 2);
    // The headline speaks of saving, not opening: a document not there yet counts as new and
    // empty, so a missing folder shows only when the file is written.
    EXPECT_EQ(r.err, "quarrion-calc: 保存文档失败。" + (dir / "no-such-folder" / "a.txt").string() +
                         "：无法找到该文件。请验证给出的路径和文件名是否正确。\n");
}

// How many batch reports the bytes hold.
std::size_t reportsIn(const std::string& bytes) {
    // The title is sought in its GB18030 bytes, so a report in a UTF-8 document would not be
    // counted.
    const std::string title = "\xCD\xB6\xC1\xCF\xC1\xBF\xBC\xC6\xCB\xE3"; // 投料量计算
    std::size_t n = 0;
    for (auto at = bytes.find(title); at != std::string::npos; at = bytes.find(title, at + 1))
        ++n;
    return n;
}

TEST_F(Executable, RunsAppendingAtOnceTakeTurnsAndLoseNoReport) {
    struct Case {
        const char* what;
        bool exists;
        std::size_t startBytes;
    } cases[] = {
        {"a file not there yet", false, 0},
        {"a small file", true, 100},
        {"a file near the size limit", true, 1040000},
    };
    // In the largest case 1,040,000 bytes leave 8,576 below the size refused above, which has to
    // hold the reports of all the runs.
    constexpr int kRuns = 6;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The document has a folder to itself, apart from the captured output in `dir`, so that
        // the entries can be counted at the end.
        const fs::path folder = dir / "documents";
        fs::remove_all(folder);
        fs::create_directory(folder);
        const fs::path doc = folder / "报告.txt";
        // This name hides the function start(), which is why the call below is written ::start.
        const std::string start = std::string(c.startBytes, 'x');
        if (c.exists)
            std::ofstream(doc, std::ios::binary) << start;
        std::vector<Started> runs;
        // All runs are started before the first is waited for, so that they compete for the
        // document; the index as tag gives each its own output files.
        for (int i = 0; i < kRuns; ++i)
            runs.push_back(::start({"--document", doc.string(), "batch"}, dir, std::to_string(i)));
        for (const auto& started : runs) {
            const Result r = finish(started);
            EXPECT_EQ(r.code, 0) << r.err;
        }
        const std::string bytes = readFile(doc);
        EXPECT_EQ(bytes.substr(0, start.size()), start);
        EXPECT_EQ(reportsIn(bytes), std::size_t(kRuns)) << "every run's report is there";
        // Only the document is left: no temporary or lock file stays beside it.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    }
}

TEST_F(Executable, RunWaitsWhileTheDocumentIsHeldAndAppendsToWhatReplacedIt) {
    const fs::path doc = dir / "报告.txt";
    std::ofstream(doc, std::ios::binary) << "old\r\n";
    // On the heap so that the lock can be let go at a chosen point, by reset(), while the test
    // goes on.
    auto held = std::make_unique<quarrion::LockedDocument>();
    ASSERT_TRUE(held->open(doc.string()).ok());
    const Started run = start({"--document", doc.string(), "batch"}, dir);
    // Time for the run to reach the held document. A slow start cannot fail the next check, as a
    // run that has not got there has not ended either.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(hasEnded(run)) << "it waits its turn";
    EXPECT_EQ(readFile(doc), "old\r\n");
    // The holder saves atomically: a new file under the name, which the waiting run must
    // read rather than the one it was waiting on.
    ASSERT_TRUE(held->write("replaced\r\n", quarrion::DocumentFormat{}).ok);
    // Has to come before finish(), which would otherwise wait out its minute on a run that cannot
    // go on, and kill it.
    held.reset();
    const Result r = finish(run);
    EXPECT_EQ(r.code, 0) << r.err;
    const std::string bytes = readFile(doc);
    EXPECT_EQ(bytes.substr(0, 10), "replaced\r\n");
    EXPECT_EQ(reportsIn(bytes), 1u);
}

TEST_F(Executable, DocumentThatIsNoReportFileIsRefusedUntouched) {
    struct Case {
        const char* what;
        // Returns the path to run with; an empty path skips the case.
        std::function<fs::path(const fs::path&)> make; // at the path, or elsewhere
        const char* headline;
        const char* reason;
    } cases[] = {
        {"a FIFO with no writer",
         [](const fs::path& p) {
             // Opening a FIFO to read normally blocks until a writer comes, so a program that did
             // so would run into the time limit of finish().
             EXPECT_EQ(::mkfifo(p.c_str(), 0644), 0);
             return p;
         },
         "打开文档失败。", "不是普通文件，而是命名管道"},
        {"a device",
         [](const fs::path& p) {
             // A null device of its own where the test may make one; else the system's,
             // which only root could replace.
             if (::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
                 return p;
             return ::geteuid() == 0 ? fs::path() : fs::path("/dev/null");
         },
         "打开文档失败。", "不是普通文件，而是设备"},
        {"a read-only file",
         [](const fs::path& p) {
             std::ofstream(p, std::ios::binary) << "old\r\n";
             fs::permissions(p, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
             return p;
         },
         "保存文档失败。", "文件是只读的，不能覆盖"},
        {"a symbolic link to nothing",
         [](const fs::path& p) {
             // The relative target is looked up in the link's own folder, where nothing of that
             // name is made.
             fs::create_symlink("missing.txt", p);
             return p;
         },
         "打开文档失败。", "符号链接指向的文件不存在"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path doc = c.make(dir / "doc");
        if (doc.empty())
            continue; // root that may not make a device: /dev/null is not put at risk
        // lstat() looks at the entry itself, so the dangling link can be examined as well.
        struct stat before {};
        ASSERT_EQ(::lstat(doc.c_str(), &before), 0);
        // Only a regular file is read here, since reading the FIFO would block the test itself.
        const std::string bytes = fs::is_regular_file(fs::symlink_status(doc)) ? readFile(doc) : "";
        const Result r = run({"--document", doc.string(), "batch"});
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.err, "quarrion-calc: " + std::string(c.headline) + doc.string() + "：" + c.reason + "\n");
        struct stat after {};
        ASSERT_EQ(::lstat(doc.c_str(), &after), 0);
        // The mode holds the kind of file and its permissions. An equal inode shows that no new
        // file was put under the name, as an atomic save would do.
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_ino, before.st_ino);
        if (!bytes.empty()) {
            EXPECT_EQ(readFile(doc), bytes);
        }
        // Every case uses the same name, so the entry has to go before the next one; the system's
        // /dev/null lies outside `dir` and is left alone.
        if (doc.parent_path() == dir)
            fs::remove(doc);
    }
}

TEST_F(Executable, StoppedRunLeavesADocumentNotThereYetNotThere) {
    const fs::path doc = dir / "new.txt";
    const Result r = run({"--document", doc.string(), "batch", "cement=-5"});
    EXPECT_EQ(r.code, 1);
    // symlink_status() does not follow links, so an entry of any kind under the name would fail
    // this, an empty file left by the stopped run included.
    EXPECT_FALSE(fs::exists(fs::symlink_status(doc)));
}

} // namespace
