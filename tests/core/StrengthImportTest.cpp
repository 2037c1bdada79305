// SPDX-License-Identifier: GPL-3.0-or-later
// The strength import: a lab's file read as a table (its code page, line ends and
// separators), the column its header names, the refusals that name the line, and the
// evaluation's import of a file with the document layer's checks and the limits.
#include "core/stats/StrengthTable.h"

#include "core/document/TextCodec.h"
#include "core/stats/StrengthEvaluationCalculator.h"
#include "support/CalculatorFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace quarrion;
namespace fs = std::filesystem;

// The mark is U+FEFF in the text's own byte order, here FF FE, and is put in front by hand. It is
// what makes the file state its encoding, as the UTF-16 cases below mean it to.
std::string utf16le(std::string_view text) {
    return "\xFF\xFE" + encodeUtf16(text, ByteOrder::LittleEndian);
}
// The same mark reads FE FF with the high byte first, so the two helpers differ in both the mark
// and the order of each unit.
std::string utf16be(std::string_view text) {
    return "\xFE\xFF" + encodeUtf16(text, ByteOrder::BigEndian);
}
// GB18030 keeps GBK's two-byte codes, so this encoder serves for GBK text. No mark goes in front:
// the table has to tell the code page from the bytes alone.
std::string gbk(std::string_view text) {
    return encodeGb18030(text);
}

// The lab's usual file, in each form a lab's programs write it.
constexpr const char* kLabCsv = "序号,成型日期,强度代表值(MPa)\r\n"
                                "1,2024-05-01,35.2\r\n"
                                "2,2024-05-02,36.4\r\n"
                                "3,2024-05-03,33.1\r\n";
// The strengths of kLabCsv, and of each other form of that lot below. They are compared as exact
// doubles, so a figure read from text must give the same double as the literal here.
const std::vector<double> kLabValues = {35.2, 36.4, 33.1};

// One file and what the table makes of it. The bytes are a std::string because UTF-16 text holds
// zero bytes, which would end a C string early.
struct ReadCase {
    const char* what;
    std::string bytes;
    // Counted from 0, so 2 is the file's third column.
    std::optional<int> column;  // the column the file names, as strengthColumn() gives it
    // Empty where the file has no rows: that is a successful read of nothing, not a refusal.
    std::vector<double> values; // what reading it gives
};

TEST(StrengthTable, ReadsTheColumnTheFileNames) {
    // Some cases turn on how fields are split. A run of blanks is one separator and blanks before
    // the first field open no field, so "  3 33.1  " has 33.1 in column 1. A quoted " 36.4 " still
    // reads as 36.4. A row of commas only is skipped instead of being refused for its empty field.
    const std::vector<ReadCase> cases = {
        {"the lab's CSV: the strength column, not the serial numbers", kLabCsv, 2, kLabValues},
        {"UTF-8 with its byte-order mark, \\n line ends", "\xEF\xBB\xBF序号,强度\n1,35.2\n2,36.4\n3,33.1\n",
         1, kLabValues},
        {"Excel's Unicode text: UTF-16 LE with its mark, tabs",
         utf16le("序号\t成型日期\t强度代表值(MPa)\r\n1\t2024-05-01\t35.2\r\n2\t2024-05-02\t36.4\r\n"
                 "3\t2024-05-03\t33.1\r\n"),
         2, kLabValues},
        {"UTF-16 BE with its mark", utf16be("fcu;备注\n35.2;A\n36.4;B\n33.1;C\n"), 0, kLabValues},
        {"GBK with full-width commas",
         gbk("序号，成型日期，强度（MPa）\r\n1，5月1日，35.2\r\n2，5月2日，36.4\r\n"
             "3，5月3日，33.1\r\n"),
         2, kLabValues},
        {"CR-only line ends", "No.,Strength MPa\r1,35.2\r2,36.4\r3,33.1\r", 1, kLabValues},
        {"the enumeration comma", "序号、强度\n1、35.2\n2、36.4\n3、33.1", 1, kLabValues},
        {"blanks between the fields", "组号  抗压强度\n1   35.2\n2\u3000\u300036.4\n  3 33.1  \n", 1,
         kLabValues},
        {"one number a line, no header", "35.2\n36.4\n\n33.1\n", 0, kLabValues},
        {"quoted fields, a comma inside one",
         "\"编号\",\"强度\",\"备注\"\n\"A1\",\"35.2\",\"28d, 标养\"\n"
         "A2,\" 36.4 \",\"\"\"好\"\"\"\nA3,33.1\n",
         1, kLabValues},
        {"rows of commas only, and commas at a row's end", "强度,,\n35.2,,\n,,\n36.4\n33.1,\n", 0,
         kLabValues},
        {"two titles name a strength: the one with numbers",
         "设计强度等级,强度代表值MPa\nC30,35.2\nC30,36.4\n"
         "C30,33.1\n",
         1, kLabValues},
        {"a header and no rows", "序号,强度\n", 1, {}},
        {"an empty file", "", 0, {}},
        {"titles that name no strength, and no rows", "序号,数值\n", 0, {}},
        {"no header and no rows", ",,\n", 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StrengthTable table(c.bytes);
        EXPECT_EQ(table.strengthColumn(), c.column);
        // Guards the dereference below.
        ASSERT_TRUE(c.column);
        const StrengthColumnRead read = table.read(*c.column);
        // Checked apart from the values, since an empty list alone would not tell a refusal from a
        // file without rows.
        EXPECT_EQ(read.error, "");
        EXPECT_EQ(read.values, c.values);
    }
}

// With no answer from the file the column stays unset and the caller has to choose. Two strength
// titles are settled only when exactly one of them has numbers: "C30,35.2" under them gives column
// 1 in the test above, while "30,35.2" and "C30,未测" leave it open.
TEST(StrengthTable, AsksWhereTheFileDoesNotSay) {
    const struct {
        const char* what;
        const char* bytes;
    } cases[] = {
        {"no header and two columns", "1,35.2\n2,36.4\n"},
        {"a header that names no strength", "序号,数值\n1,35.2\n"},
        {"one column whose title names no strength", "数值\n35.2\n"},
        {"two strength titles, both with numbers", "强度等级,强度\n30,35.2\n"},
        {"two strength titles, neither with a number", "强度等级,强度\nC30,未测\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(StrengthTable(c.bytes).strengthColumn(), std::nullopt);
    }
}

TEST(StrengthTable, ShowsItsFirstRowsWithTheirLineNumbers) {
    const StrengthTable table(
        "\r\n序号,成型日期,强度\r\n\r\n1,2024-05-01,35.2\r\n2,,36.4,多\r\n3\r\n4,x,30\r\n");
    EXPECT_EQ(table.header(), (std::vector<std::string>{"序号", "成型日期", "强度"}));
    EXPECT_EQ(table.columnCount(), 4);
    EXPECT_EQ(table.rowCount(), 4u);
    const auto rows = table.firstRows(3);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].line, 4u);
    EXPECT_EQ(rows[0].fields, (std::vector<std::string>{"1", "2024-05-01", "35.2"}));
    EXPECT_EQ(rows[1].line, 5u);
    EXPECT_EQ(rows[1].fields, (std::vector<std::string>{"2", "", "36.4", "多"}));
    EXPECT_EQ(rows[2].line, 6u);
    EXPECT_EQ(rows[2].fields, (std::vector<std::string>{"3"}));
    // Names count from 1 for the reader though the index counts from 0. A column past the last
    // title has its number alone.
    EXPECT_EQ(table.columnName(2), "第3列“强度”");
    EXPECT_EQ(table.columnName(3), "第4列");
    EXPECT_EQ(table.valueCount(2), 4u);
    EXPECT_EQ(table.valueCount(kEveryColumn), 10u);
}

// A date, a serial number, a text, an empty field or a figure that is no strength in
// the chosen column refuses every value, and says on which line.
TEST(StrengthTable, RefusesTheWholeColumnAtItsFirstBadLine) {
    // The column is passed from 0 and reported from 1, and the line number includes the header.
    // The message leaves the column out when the file has just one or every column is read. A long
    // field is cut after twenty characters, not bytes, so no character is split.
    const struct {
        const char* what;
        const char* bytes;
        int column;
        const char* error;
    } cases[] = {
        {"a date", kLabCsv, 1, "文件第2行第2列的“2024-05-01”不是强度值，未导入任何强度值，请改正。"},
        {"the serial numbers", kLabCsv, 0,
         "文件第2行起的第1列“序号”是序号（1、2、3……），不是强度值，未导入任何强度值，请改正。"},
        {"a text further down", "序号,强度\n1,35.2\n2,未测\n3,33.1\n", 1,
         "文件第3行第2列的“未测”不是强度值，未导入任何强度值，请改正。"},
        {"a value with its unit", "强度;备注\n35.2;a\n36.4 MPa;b\n", 0,
         "文件第3行第1列的“36.4 MPa”不是强度值，未导入任何强度值，请改正。"},
        {"an empty field", "序号,强度\n1,35.2\n2,\n3,33.1\n", 1,
         "文件第3行第2列没有数值，未导入任何强度值，请改正。"},
        {"a row too short", "序号,强度,备注\n1,35.2,a\n2\n", 1,
         "文件第3行第2列没有数值，未导入任何强度值，请改正。"},
        {"a date written as a number", "日期,强度\n20240501,35.2\n", 0,
         "文件第2行第1列的“20240501”不在强度值的范围内（大于0，至多500 MPa），未导入任何强度值，请改正。"},
        {"zero", "35.2\n0\n", 0,
         "文件第2行的“0”不在强度值的范围内（大于0，至多500 MPa），未导入任何强度值，请改正。"},
        {"a negative figure", "-1\n", 0,
         "文件第1行的“-1”不在强度值的范围内（大于0，至多500 MPa），未导入任何强度值，请改正。"},
        {"every value, a text among them", "35.2 36.4\n33.1 x\n", kEveryColumn,
         "文件第2行的“x”不是强度值，未导入任何强度值，请改正。"},
        {"a long field, cut short", "强度\n一二三四五六七八九十一二三四五六七八九十多余的字\n", 0,
         "文件第2行的“一二三四五六七八九十一二三四五六七八九十…”不是强度值，未导入任何强度值，请改正。"},
        {"a byte that does not decode", "抗压强度代表值\n3\xFF\n", 0,
         "文件第2行的“3\uFFFD”不是强度值，未导入任何强度值，请改正。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const StrengthColumnRead read = StrengthTable(c.bytes).read(c.column);
        EXPECT_EQ(read.error, c.error);
        EXPECT_TRUE(read.values.empty());
    }
    // 500 is a strength, and a column of serial numbers that does not start at 1 is
    // taken as it is: only 1, 2, 3, … tells a serial number from strengths.
    EXPECT_EQ(StrengthTable("500\n").read(0).values, std::vector<double>{500});
    EXPECT_EQ(StrengthTable("31\n32\n33\n").read(0).values, (std::vector<double>{31, 32, 33}));
    // A single 1 is too short a run to be taken for serial numbers, so it stands as a strength.
    EXPECT_EQ(StrengthTable("1\n").read(0).values, std::vector<double>{1});
}

// Values come row by row, not column by column, which keeps the order of the file. The second row
// has no third field and is not refused for it, unlike a short row when one column is read.
TEST(StrengthTable, ReadsEveryValueOfEachRowInTurn) {
    const StrengthTable table("35.2、36.4、33.1\n34.0、35.5\n");
    EXPECT_EQ(table.strengthColumn(), std::nullopt);
    const StrengthColumnRead read = table.read(kEveryColumn);
    EXPECT_EQ(read.error, "");
    EXPECT_EQ(read.values, (std::vector<double>{35.2, 36.4, 33.1, 34.0, 35.5}));
    EXPECT_EQ(table.columnName(kEveryColumn), "全部数值");
}

// ---- the evaluation's import of a file

struct FileImport : ::testing::Test {
    fs::path dir;
    CalculatorRig<StrengthEvaluationCalculator> rig;
    // Bound to a member of rig, so it must stay declared after it: members are initialised in the
    // order they are declared.
    StrengthEvaluationCalculator& calc = rig.calc;

    void SetUp() override {
        // mkdtemp writes the name it chose over the X's, so this has to be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/quarrion-import-XXXXXX";
        dir = ::mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string file(const char* name, const std::string& bytes) const {
        const std::string path = (dir / name).string();
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // The texts shown so far, oldest first. They pile up over a test's imports, so a test that
    // wants only the latest clears the prompter first.
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const auto& m : rig.prompter.messages)
            out.push_back(m.text);
        return out;
    }
    // The import as the dialog makes it once the column is known.
    std::size_t importFile(const std::string& path, std::optional<int> column = std::nullopt) {
        // Without a table the opening was refused and the result is 0. A file with no rows gives 0
        // too, so the tests check the messages to tell the two apart.
        const auto table = calc.openImport(path);
        if (!table)
            return 0;
        if (!column)
            column = table->strengthColumn();
        // EXPECT and not ASSERT: ASSERT returns without a value, which does not compile in a
        // function that returns one.
        EXPECT_TRUE(column) << path;
        return column ? calc.import(*table, *column) : 0;
    }
};

TEST_F(FileImport, SaysWhichColumnItTookWhereThereWasAChoice) {
    EXPECT_EQ(importFile(file("lot.csv", kLabCsv)), 3u);
    EXPECT_EQ(calc.strengths().valuesInOrder(), kLabValues);
    EXPECT_EQ(importFile(file("one.txt", "30\n31\n")), 2u);
    EXPECT_EQ(importFile(file("grid.txt", "30 31\n32\n"), kEveryColumn), 3u);
    EXPECT_EQ(importFile(file("titles.csv", "序号,数值\n")), 0u);
    EXPECT_EQ(messages(), (std::vector<std::string>{"已从文件第3列“强度代表值(MPa)”导入3个强度值。",
                                                    "已从文件导入2个强度值。", "已从文件导入3个强度值。",
                                                    "已从文件导入0个强度值。"}));
    // Each import adds to the list and replaces nothing: 3 + 2 + 3 + 0.
    EXPECT_EQ(calc.rows().size(), 8u);
}

TEST_F(FileImport, ARefusedColumnAddsNothing) {
    rig.type("values", "30 31");
    ASSERT_TRUE(calc.paste());
    EXPECT_EQ(importFile(file("lot.csv", kLabCsv), 1), 0u);
    EXPECT_EQ(messages(),
              std::vector<std::string>{"文件第2行第2列的“2024-05-01”不是强度值，未导入任何强度值，请改正。"});
    EXPECT_EQ(calc.strengths().valuesInOrder(), (std::vector<double>{30, 31}));
}

// What is not a regular file is refused at once, as a document's opening refuses it:
// a named pipe nobody writes to would otherwise wait for ever.
TEST_F(FileImport, ReadsOnlyRegularFilesAndNeverWaits) {
    // Opening a pipe for reading normally blocks until a writer opens it, and /dev/zero never
    // comes to an end, so the kind of file has to be settled before any reading.
    const std::string fifo = (dir / "pipe.csv").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {fifo, "不是普通文件，而是命名管道"},
        {dir.string(), "不是普通文件，而是文件夹"},
        {"/dev/zero", "不是普通文件，而是设备"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        rig.prompter.messages.clear();
        const auto started = std::chrono::steady_clock::now();
        EXPECT_FALSE(calc.openImport(c.path));
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
        EXPECT_EQ(messages(), std::vector<std::string>{"无法读取文件。\n" + c.path + "\n" + c.reason});
    }
    rig.prompter.messages.clear();
    const std::string missing = (dir / "无此文件.csv").string();
    EXPECT_FALSE(calc.openImport(missing));
    ASSERT_EQ(messages().size(), 1u);
    // Only the start of the message is compared; the reason that follows the path is left open.
    EXPECT_EQ(messages()[0].rfind("无法读取文件。\n" + missing + "\n", 0), 0u) << messages()[0];
    EXPECT_TRUE(calc.rows().empty());
}

// A file above 16 MiB is refused by its size, before a byte of it is read (a sparse
// file: reading it would take its whole length).
TEST_F(FileImport, RefusesAFileAbove16MiB) {
    const std::string large = file("large.txt", "");
    // Extends the empty file to one byte past the limit without writing any data.
    ASSERT_EQ(::truncate(large.c_str(), kMaxStrengthFileBytes + 1), 0);
    EXPECT_FALSE(calc.openImport(large));
    EXPECT_EQ(messages(), std::vector<std::string>{"该文件太大，无法导入：强度值文件至多16 MiB。\n" + large});

    rig.prompter.messages.clear();
    const std::string limit = file("limit.txt", "30\n");
    // Exactly at the limit, "30" followed by zero bytes. Only the opening is checked here, not
    // what the rows would read as.
    ASSERT_EQ(::truncate(limit.c_str(), kMaxStrengthFileBytes), 0);
    EXPECT_TRUE(calc.openImport(limit)) << "16 MiB itself is read";
    EXPECT_TRUE(messages().empty());
}

// More than 1,000,000 strengths in the list, those it has counted in, are refused
// before any number is read.
TEST_F(FileImport, RefusesMoreThanAMillionStrengths) {
    // At three bytes a row this is about 3 MB, well under 16 MiB, so it is the count that refuses
    // the file and not its size.
    std::string rows;
    for (std::size_t i = 0; i < kMaxStrengths; ++i)
        rows += "30\n";
    const std::string path = file("million.txt", rows);
    // One strength already in the list takes the total to 1,000,001, one too many.
    rig.type("values", "31");
    ASSERT_TRUE(calc.paste());
    EXPECT_EQ(importFile(path), 0u);
    EXPECT_EQ(messages(), std::vector<std::string>{
                              "强度值至多1000000个：列表中已有1个，文件中有1000000个，未导入任何强度值。"});
    EXPECT_EQ(calc.rows().size(), 1u);

    rig.prompter.messages.clear();
    // With the list empty the same file comes to exactly the limit, which is still accepted.
    calc.clear();
    EXPECT_EQ(importFile(path), kMaxStrengths);
    EXPECT_EQ(messages(), std::vector<std::string>{"已从文件导入1000000个强度值。"});
}

} // namespace
