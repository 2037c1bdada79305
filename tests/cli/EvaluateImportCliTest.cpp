// SPDX-License-Identifier: GPL-3.0-or-later
// quarrion-calc evaluate import=FILE and column=N: a lot from a lab's file, as the
// dialog's import reads it, for lots too large for one argument.
#include "support/InProcessCli.h"
#include "support/JsonText.h"
#include "support/WorkedReports.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using quarrion::CliRun;
using quarrion::run;
namespace fs = std::filesystem;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

struct EvaluateImportCli : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        char pattern[] = "/tmp/quarrion-cli-import-XXXXXX";
        dir = ::mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string file(const char* name, const std::string& bytes) const {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // The worked lot as a lab's CSV: serial number, date, strength.
    std::string workedLot() const {
        std::istringstream values(quarrion::kEvaluateWorkedStrengths);
        std::string csv = "序号,成型日期,强度代表值(MPa)\r\n", value;
        for (int i = 1; values >> value; ++i)
            csv += std::to_string(i) + ",2024-05-" + std::to_string(10 + i) + "," + value + "\r\n";
        return file("lot.csv", csv);
    }
};

// The column the header names gives the worked report, byte for byte.
TEST_F(EvaluateImportCli, TheWorkedLotFromALabsFile) {
    const CliRun r = run({"--json", "evaluate", "import=" + workedLot()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(
        contains(r.out, " \"document\": " + quarrion::jsonText(quarrion::kEvaluateWorkedReport) + ",\n"))
        << r.out;
    EXPECT_TRUE(contains(r.out, " \"messages\": [\"已从文件第3列“强度代表值(MPa)”导入12个强度值。\"],\n"))
        << r.out;

    const CliRun plain = run({"evaluate", "import=" + workedLot(), "evaluate"});
    EXPECT_EQ(plain.code, 0);
    EXPECT_EQ(plain.out, quarrion::kEvaluateWorkedReport);
    EXPECT_EQ(plain.err, "提示：已从文件第3列“强度代表值(MPa)”导入12个强度值。\n");
}

// Where the file does not say, column=N (before the import) does; without it, or with a
// column the file has not, the run is a usage error that lists the file's columns.
TEST_F(EvaluateImportCli, ColumnSaysWhereTheFileDoesNot) {
    const std::string plain = file("plain.txt", "1\t35.2\n2\t36.4\n3\t33.1\n");
    const CliRun chosen = run({"--json", "evaluate", "column=2", "import=" + plain});
    EXPECT_EQ(chosen.code, 0) << chosen.err;
    EXPECT_TRUE(contains(chosen.out, "\"rows\": [\"33.10\", \"36.40\", \"35.20\"]")) << chosen.out;
    EXPECT_TRUE(contains(chosen.out, "\"messages\": [\"已从文件第2列导入3个强度值。\"]")) << chosen.out;

    const CliRun once = run({"evaluate", "column=2", "import=" + plain, "import=" + plain});
    EXPECT_EQ(once.code, 2) << "column=2 is for the first import alone";
    EXPECT_TRUE(contains(once.err, "which column of " + plain)) << once.err;

    const std::string grid = file("grid.txt", "35.2 36.4\n33.1\n");
    const CliRun every = run({"--json", "evaluate", "column=all", "import=" + grid});
    EXPECT_TRUE(contains(every.out, "\"rows\": [\"33.10\", \"36.40\", \"35.20\"]")) << every.out;

    const struct {
        std::vector<std::string> steps;
        std::string error;
    } usage[] = {
        {{"import=" + plain},
         "step 'import=" + plain + "': which column of " + plain +
             " holds the strengths? give column=N before import (columns 1, 2)"},
        {{"column=3", "import=" + plain},
         "step 'import=" + plain + "': " + plain + " has no column 3 (columns 1, 2)"},
        {{"column=3", "import=" + workedLot(), "column=4", "import=" + workedLot()},
         "step 'import=" + workedLot() + "': " + workedLot() +
             " has no column 4 (columns 1 序号, 2 成型日期, 3 强度代表值(MPa))"},
        {{"column=0"}, "step 'column=0': column takes a column number from 1, or all"},
        {{"column=2x"}, "step 'column=2x': column takes a column number from 1, or all"},
        {{"import="}, "step 'import=': import takes a file name"},
    };
    for (const auto& u : usage) {
        std::vector<std::string> args = {"evaluate"};
        args.insert(args.end(), u.steps.begin(), u.steps.end());
        const CliRun r = run(args);
        EXPECT_EQ(r.code, 2) << u.error;
        EXPECT_TRUE(r.err.ends_with("quarrion-calc: " + u.error + "\nTry 'quarrion-calc --help'.\n"))
            << r.err;
        EXPECT_EQ(r.out, "");
    }
}

// A file that is refused says why, as the dialog does, and adds nothing: the
// evaluation then has no strengths and stops (exit 1). A named pipe is not waited on.
TEST_F(EvaluateImportCli, ARefusedFileAddsNothing) {
    const std::string pipe = (dir / "pipe.csv").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        std::string file;
        std::string message;
    } cases[] = {
        {file("dated.csv", "序号,强度\n1,35.2\n2,2024-05-02\n"),
         "文件第3行第2列的“2024-05-02”不是强度值，未导入任何强度值，请改正。"},
        {pipe, "无法读取文件。\n" + pipe + "\n不是普通文件，而是命名管道"},
    };
    for (const auto& c : cases) {
        const CliRun r = run({"--json", "evaluate", "import=" + c.file});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(
            contains(r.out, "\"messages\": [" + quarrion::jsonText(c.message) + ", \"请先输入强度值。\"]"))
            << r.out;
        EXPECT_TRUE(contains(r.out, "\"rows\": []")) << r.out;
    }
}

// 100,000 strengths, which no argument list holds, from one file.
TEST_F(EvaluateImportCli, ALotTooLargeForAnArgument) {
    std::string lot = "fcu\n";
    for (int i = 0; i < 100000; ++i)
        lot += std::to_string(30 + i % 10) + "." + std::to_string(i % 7) + "\n";
    const CliRun r = run({"--json", "evaluate", "import=" + file("large.txt", lot)});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(contains(r.out, "\"messages\": [\"已从文件导入100000个强度值。\"]")) << r.out.substr(0, 300);
    const auto n = r.out.find("\"results\": {\"n\": ");
    ASSERT_NE(n, std::string::npos);
    EXPECT_EQ(std::stod(r.out.substr(n + 17)), 100000) << r.out.substr(n, 100);
}

} // namespace
