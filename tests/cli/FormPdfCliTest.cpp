// SPDX-License-Identifier: GPL-3.0-or-later
// quarrion-calc --form-pdf FILE: what it asks of the command line, and the runs that
// leave no form to write, which write no file (and never load the drawing). The PDF
// itself is read back in the desktop program's tests (EvaluationRecordTest), which have
// the tools module that draws it.
#include "support/InProcessCli.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using quarrion::CliRun;
using quarrion::run;

class FormPdfCli : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quarrion-form-pdf-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        pdf = (folder / "记录.pdf").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path folder;
    std::string pdf;
};

TEST_F(FormPdfCli, UsageErrors) {
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"--form-pdf"}, "quarrion-calc: --form-pdf needs a file name\n"},
        {{"--form-pdf=", "evaluate"}, "quarrion-calc: --form-pdf needs a file name\n"},
        {{"--form-pdf", "x.pdf", "mass"},
         "quarrion-calc: --form-pdf: 'mass' has no printed form (evaluate and mixes notice have)\n"},
        {{"--form-pdf=x.pdf", "check"},
         "quarrion-calc: --form-pdf: 'check' has no printed form (evaluate and mixes notice have)\n"},
        {{"--form-pdf", "x.pdf", "materials", "list"},
         "quarrion-calc: --form-pdf: 'materials list' has no printed form (evaluate and mixes notice "
         "have)\n"},
        {{"--form-pdf", "x.pdf", "mixes", "list"},
         "quarrion-calc: --form-pdf: 'mixes list' has no printed form (evaluate and mixes notice have)\n"},
        {{"--form-pdf", "x.pdf", "mixes"},
         "quarrion-calc: --form-pdf: 'mixes' has no printed form (evaluate and mixes notice have)\n"},
    };
    for (const auto& c : cases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.code, 2) << c.args.back();
        EXPECT_EQ(r.err, c.err + "Try 'quarrion-calc --help'.\n");
        EXPECT_EQ(r.out, "");
    }
    EXPECT_FALSE(fs::exists("x.pdf"));
}

// A refused evaluation writes nothing and exits 1 with its own message; so does a run
// whose list changed after its evaluation, which says why there is no form.
TEST_F(FormPdfCli, NoFormNoFile) {
    const struct {
        const char* what;
        std::vector<std::string> steps;
        std::string err;
    } cases[] = {
        {"no strengths", {}, "提示：请先输入强度值。\n"},
        {"σ unknown with too few groups",
         {"methodIndex=2", "values=30 31 32", "paste"},
         "提示：样本容量少于10组，应采用非统计方法评定，请改正。\n"},
        {"a strength added after the evaluation",
         {"values=30 31 32", "paste", "evaluate", "add=33"},
         "quarrion-calc: 没有评定结果，未写出表格。\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = {"--form-pdf", pdf, "evaluate"};
        args.insert(args.end(), c.steps.begin(), c.steps.end());
        const CliRun r = run(args);
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, c.err);
        EXPECT_FALSE(fs::exists(pdf));
    }
}

TEST_F(FormPdfCli, TheHelpNamesTheOption) {
    const CliRun r = run({"--help"});
    EXPECT_NE(r.out.find("[--form-pdf FILE] CALCULATOR"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("  --form-pdf FILE   after the run, write its printed form"), std::string::npos);
}

} // namespace
