// SPDX-License-Identifier: GPL-3.0-or-later
// A workbook sheet's page setup, as a reader sees it, and the rows past Excel's last
// refused rather than cut off.
#include "core/export/Workbook.h"
#include "support/WorkbookReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdlib.h>

namespace {

namespace fs = std::filesystem;
using namespace quarrion;

constexpr std::size_t kExcelRows = 1048576;

// The page setup of each sheet as openpyxl reads it: the rows printed on every page,
// the orientation, the paper (9 is A4), and fitted to one page across.
std::string readPageSetup(const std::string& path) {
    const char* script = R"(
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
for ws in book.worksheets:
    setup = ws.page_setup
    fit = ws.sheet_properties.pageSetUpPr
    print(ws.title, ws.freeze_panes, ws.print_title_rows, setup.orientation, setup.paperSize,
          setup.fitToWidth or 1, setup.fitToHeight, bool(fit and fit.fitToPage))
)";
    const ProgramRun run = runProgram({QUARRION_PYTHON3, "-c", script, path}, path + ".reader");
    return run.code == 0 ? run.out : "reader failed: " + run.err;
}

struct ScratchFolder {
    ScratchFolder() {
        char name[] = "/tmp/quarrion-sheet-XXXXXX";
        path = ::mkdtemp(name);
    }
    ~ScratchFolder() { fs::remove_all(path); }
    fs::path path;
};

// A table of `rows` empty rows, under one column or none (which writes no cell at all,
// so that a million rows take no time).
WorkbookTable tableOf(std::size_t rows, bool column = true) {
    WorkbookTable table;
    if (column)
        table.columns = {{"n", "", 0}};
    table.rows.assign(rows, WorkbookRow{});
    return table;
}

TEST(WorkbookSheet, PrintsOnA4AcrossWithTheFirstTablesTitlesOnEveryPage) {
    ScratchFolder folder;
    const std::string path = (folder.path / "book.xlsx").string();
    const Workbook book{
        "测试", "2026-05-01", {{"两个表", {tableOf(2), tableOf(1)}}, {"一个表", {tableOf(0)}}, {"空", {}}}};
    const WorkbookWriteResult written = writeWorkbook(path, book);
    ASSERT_TRUE(written.ok) << written.reason;
    EXPECT_EQ(readPageSetup(path), "两个表 A3 $1:$2 landscape 9 1 0 True\n"
                                   "一个表 A3 $1:$2 landscape 9 1 0 True\n"
                                   "空 None None landscape 9 1 0 True\n");
}

// The last row Excel has takes a table's row or its headings; one more is refused, and
// no file is left.
TEST(WorkbookSheet, RowsPastExcelsLastAreRefused) {
    struct Case {
        const char* what;
        std::vector<std::size_t> tables; // the rows of each
        bool fits;
    } cases[] = {
        {"a table down to the last row", {kExcelRows - 2}, true},
        {"a table one row past it", {kExcelRows - 1}, false},
        {"a second table's headings past it", {kExcelRows - 3, 0}, false},
    };
    ScratchFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = (folder.path / "book.xlsx").string();
        Workbook book{"测试", "2026-05-01", {{"表", {}}}};
        for (std::size_t rows : c.tables)
            book.sheets[0].tables.push_back(tableOf(rows, false));
        const WorkbookWriteResult written = writeWorkbook(path, book);
        EXPECT_EQ(written.ok, c.fits) << written.reason;
        if (!c.fits) {
            EXPECT_EQ(written.reason, "表格超出了 Excel 工作表的行数或列数（1048576 行，16384 列）");
        }
        EXPECT_EQ(fs::exists(path), c.fits);
        fs::remove(path);
    }
}

} // namespace
