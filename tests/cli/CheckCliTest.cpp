// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/InProcessCli.h"
#include "support/JsonText.h"
#include "support/WorkedReports.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using quarrion::CliRun;
using quarrion::run;

// Runs the check calculator inside the test process through run() and compares the exit code, the
// output and the error text it hands back. With "--json" the tests read the results and echoed
// inputs by their exact text, so the order of keys and the way numbers are written are pinned as
// well. Arguments of the form name=value replace one input, and the rest keep their defaults. The
// last-mix test also goes through a document on disk, which one run writes and the next reads.
bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Cuts from the key to the very end of the text, so a comparison also pins the closing braces and
// the line end. Without the key it returns an empty string, because substr(npos) would throw and
// hide the mismatch.
std::string resultsOf(const std::string& json) {
    const auto at = json.find(" \"results\": ");
    return at == std::string::npos ? std::string() : json.substr(at);
}

TEST(CheckCli, ResultsAndTheChecksListInReportOrder) {
    const CliRun r = run({"--json", "check", "environmentIndex=3"});
    // A failed check is a result, not an error: the exit code stays 0 although maxWb fails with
    // 0.6 over 0.5. minGrade at 30 of 30 shows that meeting a limit exactly passes.
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.err.empty());
    EXPECT_EQ(resultsOf(r.out),
              " \"results\": {\"wb\": 0.6, \"binder\": 325, \"flyAshShare\": 0, \"slagShare\": 0, "
              "\"sandRatio\": 38, \"failures\": 1, \"checks\": ["
              "{\"id\": \"maxWb\", \"pass\": false, \"actual\": 0.6, \"limit\": 0.5}, "
              "{\"id\": \"minGrade\", \"pass\": true, \"actual\": 30, \"limit\": 30}, "
              "{\"id\": \"minBinder\", \"pass\": true, \"actual\": 325, \"limit\": 320}, "
              "{\"id\": \"flyAsh\", \"pass\": true, \"actual\": 0, \"limit\": 30}, "
              "{\"id\": \"slag\", \"pass\": true, \"actual\": 0, \"limit\": 45}]}}\n");
    EXPECT_TRUE(has(r.out, "\"inputs\": {\"gradeIndex\": 4, \"structureIndex\": 1, \"cementTypeIndex\": 1, "
                           "\"environmentIndex\": 3, "));
}

TEST(CheckCli, RangesAndARowWithoutLimit) {
    const CliRun r = run({"--json", "check", "frostIndex=3", "pumpedIndex=1"});
    EXPECT_EQ(r.code, 0);
    // A row without a limit figure reports null and can still fail.
    EXPECT_TRUE(has(r.out, "{\"id\": \"frost.wb\", \"pass\": false, \"actual\": 0.6, \"limit\": null}"));
    // A range row carries min and max in place of limit; 38 lies within 35 to 45.
    EXPECT_TRUE(has(
        r.out, "{\"id\": \"pumped.sandRatio\", \"pass\": true, \"actual\": 38, \"min\": 35, \"max\": 45}"));
}

// The class's chloride limit on the binder and, with the alkali box filled in, its
// alkali limit; the box is text, empty unless typed into.
TEST(CheckCli, TheClassesChlorideAndAlkaliRows) {
    const CliRun r = run({"--json", "check", "environmentIndex=5", "chloride=0.2", "alkali=3.25"});
    EXPECT_EQ(r.code, 0);
    // The alkali box is echoed as a quoted string, the number boxes as bare numbers.
    EXPECT_TRUE(has(r.out, "\"chloride\": 0.2, \"airContent\": 0, \"alkali\": \"3.25\"}"));
    // The same chloride figure, 0.2, passes one limit (0.3) and fails the stricter one (0.1). The
    // closing bracket pins these three rows as the last of the list.
    EXPECT_TRUE(has(r.out, "{\"id\": \"chloride\", \"pass\": true, \"actual\": 0.2, \"limit\": 0.3}, "
                           "{\"id\": \"classChloride\", \"pass\": false, \"actual\": 0.2, \"limit\": 0.1}, "
                           "{\"id\": \"classAlkali\", \"pass\": false, \"actual\": 3.25, \"limit\": 3}]"));
    // An empty box leaves the alkali row out altogether; it is not checked as 0.
    const CliRun unchecked = run({"--json", "check", "environmentIndex=5", "alkali="});
    EXPECT_EQ(unchecked.code, 0);
    EXPECT_FALSE(has(unchecked.out, "classAlkali"));
    const CliRun notANumber = run({"check", "alkali=三"});
    EXPECT_EQ(notANumber.code, 1);
    EXPECT_EQ(notANumber.err, "quarrion：请键入一个数。\n");
}

TEST(CheckCli, CheckIsTheCalculationAndRunsOnce) {
    // The tests above get their results without naming a step, so a step that is named must not
    // bring a second report with it.
    const std::string steps[] = {"check", "calculate"};
    for (const auto& step : steps) {
        SCOPED_TRACE(step);
        const CliRun r = run({"check", step});
        EXPECT_EQ(r.code, 0);
        const auto first = r.out.find("配合比规范核查");
        ASSERT_NE(first, std::string::npos);
        EXPECT_EQ(r.out.find("配合比规范核查", first + 1), std::string::npos) << "one report";
    }
    // The first "check" names the calculator and the last one the step, so the negative cement is
    // set before the calculation runs.
    const CliRun refused = run({"check", "cement=-1", "check"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.err, "提示：数据输入有误，请改正。\n");
}

TEST(CheckCli, LastMixFromTheDocumentAndItsRefusal) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("quarrion-check-cli-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto doc = (dir / "mix.txt").string();

    const std::string calculators[] = {"check",       "batch",        "site-mix",
                                       "lab-correct", "reducer-mass", "reducer-volume"};
    for (const auto& calculator : calculators) {
        SCOPED_TRACE(calculator);
        // A document whose last mix line is the reducer's mix with its admixture.
        std::filesystem::remove(doc);
        // A fatal check, since the run after it has nothing to take a mix from if this one wrote
        // no document.
        ASSERT_EQ(run({"--document", doc, "reducer-mass"}).code, 0);
        // Steps run in the order given: lastMix fills the inputs from the document, then calculate
        // uses them.
        const CliRun r = run({"--json", "--document", doc, calculator, "lastMix", "calculate"});
        EXPECT_EQ(r.code, 0);
        EXPECT_TRUE(has(r.out, "\"inputs\": {") &&
                    has(r.out, "\"cement\": 313.4, \"flyAsh\": 90, \"slag\": 99, "
                               "\"sand\": 669.4, \"stone\": 1243.2, \"water\": 175.5"));
    }

    const auto empty = (dir / "empty.txt").string();
    std::filesystem::remove(empty);
    const CliRun none = run({"--json", "--document", empty, "check", "lastMix"});
    EXPECT_TRUE(has(none.out, "\"messages\": [\"文档中没有配合比。\"]"));
    std::filesystem::remove_all(dir);
}

TEST(CheckCli, HelpListsTheCalculatorAndItsSteps) {
    const CliRun help = run({"--help"});
    EXPECT_TRUE(has(help.out, "check"));
    EXPECT_TRUE(has(help.out, "compliance check of a mix"));
    EXPECT_TRUE(has(help.out, "lastMix"));
    const CliRun own = run({"check", "--help"});
    EXPECT_TRUE(has(own.out, "quarrion-calc check — 配合比规范核查"));
    EXPECT_TRUE(has(own.out, "  check    press 核查(&B) (the same as calculate)"));
    // The two lines are matched together: a number box shows its default 0, the alkali box nothing
    // after the equals sign.
    EXPECT_TRUE(has(own.out, "  airContent=0    含气量%\n  alkali=    碱含量kg/m3\n"));
}

} // namespace
