// SPDX-License-Identifier: GPL-3.0-or-later
// The workbook writer: how it lays out a table description, read back by openpyxl; the
// widths of Chinese text; and the calculators' tables holding the figures their dialogs
// and reports print.
#include "core/export/Workbook.h"
#include "core/checks/ComplianceCheckCalculator.h"
#include "core/design/SeriesDesignCalculator.h"
#include "core/export/CalculatorWorkbooks.h"
#include "core/form/Document.h"
#include "core/report/NumberText.h"
#include "support/CalculatorFixture.h"
#include "support/WorkbookReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace quarrion;

class Folder {
public:
    Folder() {
        char name[] = "/tmp/quarrion-workbook-XXXXXX";
        path_ = ::mkdtemp(name);
    }
    ~Folder() { fs::remove_all(path_); }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    fs::path path_;
};

TEST(Workbook, WideCharactersTakeTwoColumns) {
    const std::pair<const char*, std::size_t> cases[] = {
        {"", 0},
        {"W/B", 3},
        {"水泥(kg)", 8},
        {"σ(MPa)", 7},          // σ is of ambiguous width: wide in a Chinese font
        {"≤ 0.30（%）", 12},    // the sign and the full-width brackets
        {"混凝土，满足。", 14}, // full-width punctuation
        {"\xff"
         "ab",
         3}, // a stray byte counts once
    };
    for (const auto& [text, width] : cases)
        EXPECT_EQ(displayWidth(text), width) << text;
    EXPECT_EQ(columnWidthFor(1), 6) << "room for a title at least";
    EXPECT_EQ(columnWidthFor(10), 12);
    EXPECT_EQ(columnWidthFor(500), 80) << "a long note runs on past its column";
}

// The layout every workbook has, on a small description that holds each kind of cell:
// the title row, the column titles with their units (frozen), numbers as the report
// prints them with its decimals as their format (a tie rounded away from nought, a
// nought without its sign, a number that is not finite left empty), a number with its
// own decimals, texts, empty cells and a short row, two tables one below the other,
// and the widths of what each column holds.
TEST(Workbook, LaysOutTheDescriptionAsAReaderSeesIt) {
    WorkbookTable figures;
    figures.columns = {{"材料", "", 0}, {"用量", "kg", 1}, {"掺量", "%", 2}};
    figures.rows = {
        {WorkbookCell::of("水泥"), WorkbookCell::of(2.25), WorkbookCell::of(0.125)},
        {WorkbookCell::of("粉煤灰"), WorkbookCell::of(-0.04), WorkbookCell::empty()},
        {WorkbookCell::of("矿渣粉"), WorkbookCell::of(std::numeric_limits<double>::quiet_NaN()),
         WorkbookCell::of(7.5, 0)},
        {WorkbookCell::of("砂")},
    };
    WorkbookTable verdict;
    verdict.columns = {{"项目", "", 0}, {"数值", "", 0}};
    verdict.rows = {{WorkbookCell::of("结论"), WorkbookCell::of("满足")}};
    const Workbook book{
        "测试表",
        "2026-05-01",
        {{"用量", {figures, verdict}}, {"第二页", {{{{"n", "", 0}}, {{WorkbookCell::of(3)}}}}}}};

    Folder folder;
    const std::string path = folder / "book.xlsx";
    const WorkbookWriteResult written = writeWorkbook(path, book);
    ASSERT_TRUE(written.ok) << written.reason;
    EXPECT_EQ(readWorkbook(path), R"(sheets 用量, 第二页
sheet 用量
frozen A3
widths A=8 B=10 C=9
A1 s 测试表　日期：2026-05-01
A2 s 材料
B2 s 用量(kg)
C2 s 掺量(%)
A3 s 水泥
B3 n 2.3 0.0
C3 n 0.13 0.00
A4 s 粉煤灰
B4 n 0 0.0
A5 s 矿渣粉
C5 n 8 0
A6 s 砂
A8 s 项目
B8 s 数值
A9 s 结论
B9 s 满足
sheet 第二页
frozen A3
widths A=6
A1 s 测试表　日期：2026-05-01
A2 s n
A3 n 3 0
)");
}

// A sheet name Excel does not take is refused, and no file is made.
TEST(Workbook, ASheetNameExcelRefusesWritesNothing) {
    Folder folder;
    for (const std::string name :
         {"强度/评定", "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二", ""}) {
        SCOPED_TRACE(name);
        const std::string path = folder / "book.xlsx";
        const WorkbookWriteResult written = writeWorkbook(path, Workbook{"测试", "2026-05-01", {{name, {}}}});
        EXPECT_FALSE(written.ok);
        EXPECT_NE(written.reason.find("工作表"), std::string::npos) << written.reason;
        EXPECT_FALSE(fs::exists(path));
    }
}

// The series' sheet holds what its table shows: the same titles, and each figure the
// number whose printed text is the table's.
TEST(CalculatorWorkbooks, TheSeriesSheetIsItsTable) {
    CalculatorRig<SeriesDesignCalculator> rig;
    EXPECT_FALSE(hasWorkbook(rig.calc));
    EXPECT_FALSE(seriesWorkbook(rig.calc, "2026-05-01"));
    rig.calc.chooseItem("flyAshDosageIndex", 3);
    rig.calc.chooseItem("slagDosageIndex", 3);
    ASSERT_TRUE(rig.calc.calculate());
    const auto book = seriesWorkbook(rig.calc, "2026-05-01");
    ASSERT_TRUE(book);
    ASSERT_EQ(book->sheets.size(), 1u);
    const WorkbookTable& table = book->sheets[0].tables.at(0);
    std::vector<std::string> headings;
    for (const auto& column : table.columns)
        headings.push_back(column.heading());
    EXPECT_EQ(headings, seriesColumnTitles());
    ASSERT_EQ(table.rows.size(), rig.calc.rows().size());
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const auto texts = seriesRowTexts(rig.calc.rows()[r]);
        for (std::size_t c = 0; c < texts.size(); ++c) {
            const WorkbookCell& cell = table.rows[r][c];
            const std::string shown = cell.kind == WorkbookCell::Kind::Number
                                          ? formatFigure(cell.number, table.columns[c].decimals)
                                          : cell.text;
            EXPECT_EQ(shown, texts[c]) << "row " << r << ", column " << c;
        }
    }
}

// The check's actual figures are the numbers the report prints, with its decimals; a
// grade stays a text.
TEST(CalculatorWorkbooks, TheChecksActualFiguresAreNumbersAsPrinted) {
    CalculatorRig<ComplianceCheckCalculator> rig;
    rig.calc.chooseItem("environmentIndex", 3);
    rig.type("chloride", "0.08");
    ASSERT_TRUE(rig.calc.calculate());
    const auto book = complianceWorkbook(rig.calc, "2026-05-01");
    ASSERT_TRUE(book);
    const WorkbookTable& rows = book->sheets.at(0).tables.at(0);
    ASSERT_EQ(rows.rows.size(), rig.calc.rows().size());
    for (std::size_t r = 0; r < rows.rows.size(); ++r) {
        const ComplianceRow& row = rig.calc.rows()[r];
        const WorkbookCell& actual = rows.rows[r][3];
        SCOPED_TRACE(row.id);
        if (actual.kind == WorkbookCell::Kind::Number)
            EXPECT_EQ(formatFigure(actual.number, actual.decimals), row.actualText);
        else
            EXPECT_EQ(actual.text, row.actualText);
        EXPECT_EQ(rows.rows[r][4].text, row.pass ? "满足" : "不满足");
    }
    EXPECT_EQ(book->sheets[0].tables.at(1).rows.back()[1].text, complianceVerdict(rig.calc.failures()));
}

} // namespace
