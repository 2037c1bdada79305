// SPDX-License-Identifier: GPL-3.0-or-later
// quarrion-calc --xlsx FILE mixes list and materials list: the listed rows as workbooks,
// read back by a real reader (openpyxl); a workbook never written over the library, and
// what a usage error leaves.
#include "core/export/Workbook.h"
#include "support/InProcessCli.h"
#include "support/LibraryFixture.h"
#include "support/WorkbookReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace quarrion;
namespace fs = std::filesystem;

struct ListWorkbookCli : LibraryFolder {
    CliRun calc(std::vector<std::string> args) const {
        args.insert(args.begin(), {"--library", path()});
        return run(args);
    }
    // The workbook as openpyxl reads it, the title rows' date (the day the run started or,
    // past midnight, ended) written @DATE@.
    std::string reading(const std::vector<std::string>& args) const {
        const std::string before = todaysDate();
        const CliRun r = calc(args);
        const std::string after = todaysDate();
        EXPECT_EQ(r.code, 0) << r.err;
        std::string text = readWorkbook(book);
        for (const std::string& date : {before, after})
            for (auto at = text.find("日期：" + date); at != std::string::npos;
                 at = text.find("日期：" + date, at))
                text.replace(at + std::string("日期：").size(), date.size(), "@DATE@");
        return text;
    }
    void SetUp() override {
        LibraryFolder::SetUp();
        book = path("list.xlsx");
    }
    std::string book;
};

// Two saved mixes, one with a water reducer, one without slump or designer: the masses
// with one decimal, W/B two and the sand ratio one as cell formats, an empty cell for
// what a mix has not; only the rows the filter lists. The text list is printed as before.
TEST_F(ListWorkbookCli, TheMixesAsListed) {
    const std::string mass = path("mass.txt");
    const std::string reducer = path("reducer.txt");
    ASSERT_EQ(run({"--document", mass, "mass"}).code, 0);
    ASSERT_EQ(run({"--document", reducer, "reducer-mass"}).code, 0);
    ASSERT_EQ(calc({"--document", mass, "mixes", "save", "number=PB-2026-031", "project=教学楼",
                    "part=三层梁板", "designer=张工", "date=2026-05-18"})
                  .code,
              0);
    ASSERT_EQ(calc({"--document", reducer, "mixes", "save", "number=QT-7", "project=综合楼", "grade=C35",
                    "date=2026-05-19", "status=确认"})
                  .code,
              0);
    EXPECT_EQ(reading({"--xlsx", book, "mixes", "list"}), R"(sheets 配合比台账
sheet 配合比台账
frozen A3
widths A=13 B=10 C=10 D=10 E=12 F=20 G=12 H=14 I=16 J=16 K=12 L=14 M=16 N=8 O=9 P=12 Q=8 R=6
A1 s 配合比台账　日期：@DATE@
A2 s 编号
B2 s 工程名称
C2 s 使用部位
D2 s 强度等级
E2 s 坍落度(mm)
F2 s 设计方法
G2 s 水(kg/m³)
H2 s 水泥(kg/m³)
I2 s 粉煤灰(kg/m³)
J2 s 矿渣粉(kg/m³)
K2 s 砂(kg/m³)
L2 s 石子(kg/m³)
M2 s 减水剂(kg/m³)
N2 s 水胶比
O2 s 砂率(%)
P2 s 日期
Q2 s 设计人
R2 s 状态
A3 s PB-2026-031
B3 s 教学楼
C3 s 三层梁板
D3 s C30
E3 n 42 0
F3 s 质量法
G3 n 195 0.0
H3 n 325 0.0
I3 n 0 0.0
J3 n 0 0.0
K3 n 714.4 0.0
L3 n 1165.6 0.0
N3 n 0.6 0.00
O3 n 38 0.0
P3 s 2026-05-18
Q3 s 张工
R3 s 试配
A4 s QT-7
B4 s 综合楼
D4 s C35
F4 s 掺减水剂（质量法）
G4 n 175.5 0.0
H4 n 313.4 0.0
I4 n 90 0.0
J4 n 99 0.0
K4 n 669.4 0.0
L4 n 1243.2 0.0
M4 n 7.5 0.0
N4 n 0.35 0.00
O4 n 35 0.0
P4 s 2026-05-19
R4 s 确认
)");
    const CliRun filtered = calc({"--xlsx", book, "mixes", "list", "qt"});
    EXPECT_EQ(filtered.code, 0);
    EXPECT_EQ(filtered.out.find("PB-2026-031"), std::string::npos);
    EXPECT_NE(filtered.out.find("QT-7\t综合楼"), std::string::npos);
    const std::string rows = readWorkbook(book);
    EXPECT_EQ(rows.find("A4 "), std::string::npos) << rows;
    EXPECT_NE(rows.find("A3 s QT-7\n"), std::string::npos) << rows;
}

// A sheet per kind, or the one kind asked for; an archived material marked, its figures
// as numbers with the decimals their column needs.
TEST_F(ListWorkbookCli, TheMaterialsOfAKind) {
    ASSERT_EQ(calc({"materials", "add", "kind=cement", "name=海螺 P·O 42.5", "grade=42.5", "type=P·O",
                    "fce=48.25", "maker=安徽海螺水泥", "lot=C2605-11", "price=420"})
                  .code,
              0);
    ASSERT_EQ(
        calc({"materials", "add", "kind=cement", "name=矿渣水泥", "grade=32.5", "type=P·S·A", "price=380.5"})
            .code,
        0);
    ASSERT_EQ(calc({"materials", "archive", "2"}).code, 0);
    ASSERT_EQ(calc({"materials", "add", "kind=sand", "name=河砂", "type=中砂"}).code, 0);
    // The sheet's layout is the library workbook's own (its tests read it whole): here,
    // that the run lists what it was asked for.
    const std::string cements = reading({"--xlsx", book, "materials", "list", "cement"});
    for (const char* line :
         {"sheets 水泥\n", "A1 s 原材料库　日期：@DATE@\n", "B3 s 海螺 P·O 42.5\n", " n 48.25 0.00\n",
          " n 420 ", "B4 s 矿渣水泥\n", " n 380.5 ", " s 已归档\n", " s 是\n"})
        EXPECT_NE(cements.find(line), std::string::npos) << line << "\n" << cements;
    EXPECT_EQ(cements.find("河砂"), std::string::npos) << cements;
    const std::string all = reading({"--xlsx", book, "materials", "list"});
    EXPECT_NE(all.find("sheets 水泥, 粉煤灰, 矿渣粉, 砂, 石子, 减水剂\n"), std::string::npos) << all;
    EXPECT_NE(all.find("B3 s 河砂\n"), std::string::npos) << all;
}

// The workbook is never written over the library's file; a verb without a table is a
// usage error that writes nothing.
TEST_F(ListWorkbookCli, NeverOverTheLibraryNorForAVerbWithoutATable) {
    ASSERT_EQ(calc({"materials", "add", "kind=sand", "name=河砂"}).code, 0);
    const std::string library = readBytes(path());
    for (const char* command : {"mixes", "materials"}) {
        SCOPED_TRACE(command);
        const CliRun r = calc({"--xlsx", path(), command, "list"});
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.err, "quarrion-calc: --xlsx: the workbook cannot be the library's file " + path() + "\n");
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(readBytes(path()), library);
    }
    const CliRun shown = calc({"--xlsx", book, "materials", "show", "1"});
    EXPECT_EQ(shown.code, 2);
    EXPECT_FALSE(fs::exists(book));
}

// Nor is a calculator's workbook or form written over the library its material= steps
// read: the run is a usage error and the library stays as it was.
TEST_F(ListWorkbookCli, NoCalculatorsOutputOverTheLibrary) {
    ASSERT_EQ(calc({"materials", "add", "kind=sand", "name=河砂"}).code, 0);
    const std::string library = readBytes(path());
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"--xlsx", path(), "series"}, "quarrion-calc: --xlsx: the workbook cannot be the library's file "},
        {{"--form-pdf", path(), "evaluate", "values=30 31 32", "paste"},
         "quarrion-calc: --form-pdf: the PDF cannot be the library's file "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        const CliRun r = calc(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.err, c.err + path() + "\nTry 'quarrion-calc --help'.\n");
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(readBytes(path()), library);
    }
}

} // namespace
