#include "core/document/DocumentFile.h"
#include "core/document/TextCodec.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace quarrion;
namespace fs = std::filesystem;

struct TempFolder : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        char tmpl[] = "/tmp/quarrion-doc-XXXXXX";
        dir = ::mkdtemp(tmpl);
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }
    std::string path(const char* name) const { return (dir / name).string(); }
    static void writeBytes(const std::string& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary) << bytes;
    }
    static std::string readBytes(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

// A report's first lines in GB18030, as the program writes them.
const std::string kReportUtf8 = "\r\n——————————投料量计算——————————\r\n　　拌和数量＝0.350（m3）\r\n"
                                "水泥∶粉煤灰 ρc,c σ γc β ξ μ ω α δ ≤ ～ ｜ Ⅰ级\r\n";

TEST(TextCodec, ReportCharactersHaveTheirCodePage936Bytes) {
    // "—" is A1 AA, "∶" A1 C3, the full-width space A1 A1, "～" A1 AB, "｜" A3 FC.
    EXPECT_EQ(encodeGb18030("—∶　～｜"), "\xA1\xAA\xA1\xC3\xA1\xA1\xA1\xAB\xA3\xFC");
    EXPECT_EQ(decodeGb18030("\xA1\xAA"), "—");
    EXPECT_EQ(decodeGb18030(encodeGb18030(kReportUtf8)), kReportUtf8);
}

TEST(TextCodec, BadBytesDecodeToReplacementCharacters) {
    EXPECT_EQ(decodeGb18030("a\x80"
                            "b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(decodeGb18030("a\xA1"), "a\xEF\xBF\xBD"); // cut off at the end
    EXPECT_TRUE(isValidUtf8(decodeGb18030("\xFF\xFE\x81")));
}

TEST(TextCodec, Utf8Validation) {
    EXPECT_TRUE(isValidUtf8("plain"));
    EXPECT_TRUE(isValidUtf8("水泥∶"));
    EXPECT_FALSE(isValidUtf8("\xC0\xAF"));         // overlong
    EXPECT_FALSE(isValidUtf8("\xED\xA0\x80"));     // surrogate
    EXPECT_FALSE(isValidUtf8("\xE6\xB0"));         // cut off
    EXPECT_FALSE(isValidUtf8("\xD6\xD0\xCE\xC4")); // GB18030 "中文"
}

TEST(DocumentFormatDetection, PicksEncodingAndLineEnds) {
    struct Case {
        std::string bytes;
        TextEncoding encoding;
        LineEnd lineEnd;
        std::string text;
    } cases[] = {
        {"", TextEncoding::Gb18030, LineEnd::CrLf, ""},
        {"ascii\r\nonly\r\n", TextEncoding::Gb18030, LineEnd::CrLf, "ascii\r\nonly\r\n"},
        {"a\nb\n", TextEncoding::Gb18030, LineEnd::Lf, "a\r\nb\r\n"},
        {"\xD6\xD0\xCE\xC4\r\n", TextEncoding::Gb18030, LineEnd::CrLf, "中文\r\n"},
        {"\xD6\xD0\xCE\xC4\n", TextEncoding::Gb18030, LineEnd::Lf, "中文\r\n"},
        {"中文\r\n", TextEncoding::Utf8, LineEnd::CrLf, "中文\r\n"},
        {"中文\n", TextEncoding::Utf8, LineEnd::Lf, "中文\r\n"},
        {"\xEF\xBB\xBF"
         "abc\r\n",
         TextEncoding::Utf8WithBom, LineEnd::CrLf, "abc\r\n"},
        {"mixed\r\nends\n", TextEncoding::Gb18030, LineEnd::CrLf, "mixed\r\nends\n"},
        {"lone\rcarriage", TextEncoding::Gb18030, LineEnd::CrLf, "lone\rcarriage"},
    };
    for (const auto& c : cases) {
        std::string text;
        DocumentFormat format;
        decodeDocument(c.bytes, text, format);
        EXPECT_EQ(format.encoding, c.encoding) << c.bytes;
        EXPECT_EQ(format.lineEnd, c.lineEnd) << c.bytes;
        EXPECT_EQ(text, c.text) << c.bytes;
        EXPECT_EQ(encodeDocument(text, format), c.bytes) << "written back unchanged";
    }
}

TEST_F(TempFolder, RoundTripsInBothEncodingsAndLineEndStyles) {
    const DocumentFormat formats[] = {{TextEncoding::Gb18030, LineEnd::CrLf},
                                      {TextEncoding::Gb18030, LineEnd::Lf},
                                      {TextEncoding::Utf8, LineEnd::CrLf},
                                      {TextEncoding::Utf8, LineEnd::Lf},
                                      {TextEncoding::Utf8WithBom, LineEnd::CrLf}};
    for (const auto& format : formats) {
        const std::string p = path("report.txt");
        ASSERT_TRUE(writeDocumentFile(p, kReportUtf8, format).ok);
        const std::string bytes = readBytes(p);
        const auto read = readDocumentFile(p);
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(read.text, kReportUtf8);
        EXPECT_EQ(read.format, format);
        // and the bytes survive a read and a write unchanged
        ASSERT_TRUE(writeDocumentFile(p, read.text, read.format).ok);
        EXPECT_EQ(readBytes(p), bytes);
    }
}

TEST_F(TempFolder, ProgramFilesAreGb18030WithCrLf) {
    const std::string p = path("a.txt");
    ASSERT_TRUE(writeDocumentFile(p, "\r\n——中\r\n", DocumentFormat{}).ok);
    EXPECT_EQ(readBytes(p), "\r\n\xA1\xAA\xA1\xAA\xD6\xD0\r\n");
}

TEST_F(TempFolder, OpenSizeLimit) {
    const std::string atLimit = path("limit.txt");
    const std::string overLimit = path("over.txt");
    writeBytes(atLimit, std::string(kMaxDocumentBytes, 'x'));
    writeBytes(overLimit, std::string(kMaxDocumentBytes + 1, 'x'));
    const auto ok = readDocumentFile(atLimit);
    ASSERT_TRUE(ok.ok());
    EXPECT_EQ(ok.text.size(), 1048575u);
    EXPECT_EQ(readDocumentFile(overLimit).status, DocumentReadResult::Status::TooLarge);
    EXPECT_STREQ(kFileTooLargeMessage, "该文件太大，无法打开。");
}

TEST_F(TempFolder, ReadFailures) {
    EXPECT_EQ(readDocumentFile(path("missing.txt")).status, DocumentReadResult::Status::CannotOpen);
    EXPECT_FALSE(readDocumentFile(path("missing.txt")).reason.empty());
    EXPECT_EQ(readDocumentFile(dir.string()).status, DocumentReadResult::Status::CannotOpen);
    const auto empty = path("empty.txt");
    writeBytes(empty, "");
    const auto read = readDocumentFile(empty);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.text, "");
}

TEST_F(TempFolder, WriteKeepsPermissionsAndLeavesNoTemporaryFile) {
    const std::string p = path("kept.txt");
    writeBytes(p, "old");
    ::chmod(p.c_str(), 0640);
    ASSERT_TRUE(writeDocumentFile(p, "new", DocumentFormat{}).ok);
    struct stat st {};
    ::stat(p.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(readBytes(p), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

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
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write into a read-only folder";
    const std::string p = path("old.txt");
    writeBytes(p, "the old report");
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    const auto result = writeDocumentFile(p, "new text", DocumentFormat{});
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.reason.empty());
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(readBytes(p), "the old report");
}

TEST_F(TempFolder, WriteThatRunsOutOfSpaceLeavesTheOldFileIntact) {
    // A file-size limit makes the write fail part-way, as a full disk would (root too).
    const std::string p = path("old.txt");
    writeBytes(p, "the old report");
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto result = writeDocumentFile(p, std::string(100000, 'x'), DocumentFormat{});
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.reason.empty());
    EXPECT_EQ(readBytes(p), "the old report");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
        << "no temporary file left";
}

TEST_F(TempFolder, WriteIntoAMissingFolderFails) {
    const auto result = writeDocumentFile(path("gone/a.txt"), "text", DocumentFormat{});
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.reason.empty());
}

TEST_F(TempFolder, WriteOverAFolderFailsAndKeepsIt) {
    fs::create_directory(path("folder"));
    EXPECT_FALSE(writeDocumentFile(path("folder"), "text", DocumentFormat{}).ok);
    EXPECT_TRUE(fs::is_directory(path("folder")));
}

} // namespace

TEST_F(TempFolder, FileStampTellsVersionsApart) {
    const std::string file = path("stamped.txt");
    EXPECT_FALSE(fileStampOf(file).exists);
    ASSERT_TRUE(writeDocumentFile(file, "一", DocumentFormat{}).ok);
    const FileStamp first = fileStampOf(file);
    EXPECT_TRUE(first.exists);
    EXPECT_EQ(first.size, 2u);
    EXPECT_EQ(fileStampOf(file), first) << "nothing changed";
    // An atomic save by another program replaces the file: a new inode, whatever the size and time.
    ASSERT_TRUE(writeDocumentFile(file, "二", DocumentFormat{}).ok);
    const FileStamp second = fileStampOf(file);
    EXPECT_NE(second, first);
    EXPECT_NE(second.inode, first.inode);
}
