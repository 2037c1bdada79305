// quarrion-calc through the real executable: exit codes, standard output and error,
// and the --document file.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Result {
    int code = -1;
    std::string out;
    std::string err;
};

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs quarrion-calc with the arguments (no shell involved).
Result calc(const std::vector<std::string>& args, const fs::path& scratch) {
    const fs::path outPath = scratch / "stdout";
    const fs::path errPath = scratch / "stderr";
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::FILE* o = std::freopen(outPath.c_str(), "wb", stdout);
        std::FILE* e = std::freopen(errPath.c_str(), "wb", stderr);
        (void)o;
        (void)e;
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(QUARRION_CALC_PATH));
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(QUARRION_CALC_PATH, argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    Result r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = readFile(outPath);
    r.err = readFile(errPath);
    return r;
}

struct Executable : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        char tmpl[] = "/tmp/quarrion-cli-XXXXXX";
        dir = ::mkdtemp(tmpl);
    }
    void TearDown() override { fs::remove_all(dir); }
    Result run(const std::vector<std::string>& args) { return calc(args, dir); }
};

const std::string kBatchReportGb18030 =
    "\r\n"
    "\xA1\xAA\xA1\xAA\xA1\xAA\xA1\xAA\xA1\xAA\xA1\xAA\xA1\xAA\xA1\xAA\xA1\xAA\xA1\xAA" // ten "—"
    "\xCD\xB6\xC1\xCF\xC1\xBF\xBC\xC6\xCB\xE3"                                         // 投料量计算
    "\xA1\xAA\xA1\xAA\xA1\xAA\xA1\xAA\xA1\xAA\xA1\xAA\xA1\xAA\xA1\xAA\xA1\xAA\xA1\xAA\r\n";

TEST_F(Executable, WorkedExampleAndAStoppedCheck) {
    const Result ok = run({"--json", "batch"});
    EXPECT_EQ(ok.code, 0);
    EXPECT_NE(ok.out.find("＝103.6∶27.4∶28.0∶216.4∶422.4∶68.3∶1.8\\r\\n\""), std::string::npos) << ok.out;
    EXPECT_TRUE(ok.err.empty());

    const Result stopped = run({"batch", "volume=-1"});
    EXPECT_EQ(stopped.code, 1);
    EXPECT_EQ(stopped.out, "");
    EXPECT_EQ(stopped.err, "提示：数据输入有误，请注意。\n");

    const Result usage = run({"batch", "volume"});
    EXPECT_EQ(usage.code, 2);
    EXPECT_NE(usage.err.find("volume"), std::string::npos);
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
    EXPECT_EQ(second.substr(0, first.size()), first);
    EXPECT_EQ(second.substr(first.size(), 2), "\r\n");

    // A stopped check leaves the file byte for byte as it was.
    r = run({"--document", doc.string(), "batch", "cement=-5"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(readFile(doc), second);
}

TEST_F(Executable, Utf8FileWithLfStaysUtf8WithLf) {
    const fs::path doc = dir / "notes.txt";
    std::ofstream(doc, std::ios::binary) << "笔记\n";
    const Result r = run({"--document=" + doc.string(), "batch"});
    EXPECT_EQ(r.code, 0);
    const std::string bytes = readFile(doc);
    EXPECT_EQ(bytes.substr(0, 8), "笔记\n\n");
    EXPECT_EQ(bytes.find('\r'), std::string::npos);
    EXPECT_NE(bytes.find("——————————投料量计算——————————\n"), std::string::npos);
}

TEST_F(Executable, TooLargeOrUnwritableDocumentIsAnError) {
    const fs::path big = dir / "big.txt";
    std::ofstream(big, std::ios::binary) << std::string(1048576, 'x');
    Result r = run({"--document", big.string(), "batch"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("该文件太大，无法打开。"), std::string::npos);
    EXPECT_EQ(fs::file_size(big), 1048576u);

    r = run({"--document", (dir / "no-such-folder" / "a.txt").string(), "batch"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("cannot write"), std::string::npos);
}

} // namespace
