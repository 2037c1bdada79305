// SPDX-License-Identifier: GPL-3.0-or-later
// quarrion-calc evaluate: the strengths added, pasted, deleted and cleared as steps,
// the evaluation as the closing or an explicit step, and its --json results.
#include "support/InProcessCli.h"
#include "support/JsonText.h"
#include "support/WorkedReports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using quarrion::CliRun;
using quarrion::run;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Each search resumes one byte after the last match began, so overlapping matches would count too;
// kTitle, searched for as a whole, is counted once per report.
std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Each report carries this title once, so counting it tells how many evaluations wrote a report.
// It can be counted in --json output as well, because well-formed Chinese text is not escaped
// there.
const std::string kTitle = "——————————混凝土强度检验评定——————————";

// With methodIndex 0 the program picks the method itself, here 2 for twelve groups. The lot's own
// S is 2 but the checks take 2.5, so the mean's limit is 30 + 1.15 × 2.5 = 32.875, given as 32.88,
// and the minimum's is 0.9 × 30 = 27.
TEST(EvaluateCli, TheWorkedReportAndEveryResultAsJson) {
    const CliRun r =
        run({"--json", "evaluate", std::string("values=") + quarrion::kEvaluateWorkedStrengths, "paste"});
    EXPECT_EQ(r.code, 0) << r.err;
    // The whole output is compared, so key order, spacing and number format are all fixed by this
    // test. The mean is rounded (419.2 / 12 = 34.93… gives 34.9) while min is the bare double,
    // printed with all its digits. The inputs are those left after the run: a paste that succeeds
    // empties the values box.
    EXPECT_EQ(r.out,
              "{\"calculator\": \"evaluate\",\n"
              " \"document\": " +
                  quarrion::jsonText(quarrion::kEvaluateWorkedReport) +
                  ",\n"
                  " \"messages\": [],\n"
                  " \"inputs\": {\"project\": \"\", \"part\": \"\", \"gradeIndex\": 4, \"methodIndex\": 0, "
                  "\"sigma0\": 4, \"strength\": 0, \"values\": \"\"},\n"
                  " \"results\": {\"n\": 12, \"mean\": 34.9, \"sd\": 2.5, \"lotSd\": 2, "
                  "\"min\": 31.200000000000003, "
                  "\"method\": 2, "
                  "\"lambda1\": 1.15, \"lambda2\": 0.9, \"lambda3\": 0, \"lambda4\": 0, "
                  "\"rows\": [\"36.00\", \"32.40\", \"37.10\", \"33.30\", \"35.00\", \"36.60\", "
                  "\"34.50\", \"38.00\", \"31.20\", \"33.80\", \"36.10\", \"35.20\"], "
                  "\"checks\": [{\"id\": \"mean\", \"limit\": 32.88, \"actual\": 34.9, \"pass\": true}, "
                  "{\"id\": \"min\", \"limit\": 27, \"actual\": 31.200000000000003, \"pass\": true}], "
                  "\"pass\": true}}\n");
}

TEST(EvaluateCli, KnownSigmaFailingItsMeanIsAResultNotAStop) {
    // methodIndex=1 has to come before sigma0, which is disabled until that method is chosen. No
    // evaluate step is given, so the closing evaluation produces the results.
    const CliRun r =
        run({"--json", "evaluate", "methodIndex=1", "sigma0=1.8", "add=30", "add=28.5", "add=31"});
    // Exit code 0 means the evaluation was carried out, not that the lot passed; the verdict is in
    // pass and in the report.
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(contains(r.out, "\"method\": 1, "));
    // The limits 31.75 and 28.25 are 30 ± 0.7 × 2.5, so the sigma0 of 1.8 is raised to 2.5; taken
    // as given it would yield 31.26 and 28.74. The mean, 89.5 / 3 = 29.8, misses its limit, and
    // one failed check fails the lot although both checks on the minimum pass.
    EXPECT_TRUE(contains(
        r.out, "\"checks\": [{\"id\": \"mean\", \"limit\": 31.75, \"actual\": 29.8, \"pass\": false}, "
               "{\"id\": \"min\", \"limit\": 28.25, \"actual\": 28.5, \"pass\": true}, "
               "{\"id\": \"min2\", \"limit\": 27, \"actual\": 28.5, \"pass\": true}], "
               "\"pass\": false}}\n"));
    EXPECT_TRUE(contains(r.out, "该检验批混凝土强度评定为：不合格。"));
}

// evaluate and calculate are the same button: each runs once where it stands, and
// none runs at the end after either; add, delete, paste and clear are no evaluation.
// sd is the S the checks took, lotSd the lot's own; the method is its number. A change
// of the list after an evaluation leaves no results of another list behind.
TEST(EvaluateCli, TheLotsOwnSBesideTheOneTakenAndResultsOfTheListAsItIs) {
    const CliRun known =
        run({"--json", "evaluate", "methodIndex=1", "sigma0=1.8", "values=30.0 28.5 31.0", "paste"});
    EXPECT_EQ(known.code, 0) << known.err;
    EXPECT_TRUE(contains(known.out, "\"sd\": 1.26, \"lotSd\": 1.26, \"min\": 28.5, \"method\": 1, "))
        << known.out;

    // The explicit evaluate reports on three values and also rules out a closing evaluation. The
    // add=35 after it then resets the results to zero, and the run still ends with 0.
    const CliRun changed = run({"--json", "evaluate", "values=30 32 34", "paste", "evaluate", "add=35"});
    EXPECT_EQ(changed.code, 0) << changed.err;
    EXPECT_TRUE(contains(changed.out, "\"results\": {\"n\": 0, \"mean\": 0, \"sd\": 0, \"lotSd\": 0, "
                                      "\"min\": 0, \"method\": 0, "))
        << changed.out;
    EXPECT_TRUE(contains(changed.out, "\"checks\": [], \"pass\": false}}\n")) << changed.out;
    // A closing evaluation of the four values would have added a second title, so the count shows
    // that none ran.
    EXPECT_EQ(occurrences(changed.out, kTitle), 1u) << "one report, of the three values";
}

TEST(EvaluateCli, EvaluateIsTheCalculateStep) {
    // The number is the reports expected. An evaluate or calculate step replaces the closing
    // evaluation, so the second and third cases still give one report; the fourth has two such
    // steps and gives two. The last case edits the list in every way first and is evaluated only
    // at the end.
    const std::vector<std::pair<std::vector<std::string>, std::size_t>> cases = {
        {{"evaluate", "values=30 32 34", "paste"}, 1},
        {{"evaluate", "values=30 32 34", "paste", "evaluate"}, 1},
        {{"evaluate", "values=30 32 34", "paste", "calculate"}, 1},
        {{"evaluate", "values=30 32 34", "paste", "evaluate", "add=35", "calculate"}, 2},
        {{"evaluate", "add=30", "add=31", "delete=0", "clear", "values=40 41", "paste"}, 1},
    };
    for (const auto& [args, reports] : cases) {
        const CliRun r = run(args);
        EXPECT_EQ(r.code, 0) << args.back() << r.err;
        EXPECT_EQ(occurrences(r.out, kTitle), reports) << args.back();
    }
    // The clear comes last, so the closing evaluation meets an empty list and is refused with exit
    // code 1.
    const CliRun cleared = run({"evaluate", "values=30 32 34", "paste", "clear"});
    EXPECT_EQ(cleared.code, 1) << "the closing evaluation finds no values";
    EXPECT_EQ(cleared.err, "提示：请先输入强度值。\n");
}

TEST(EvaluateCli, RefusalsAndUsageErrors) {
    // The second item is a digit 3 and a letter O. A paste is all or nothing: had 30 and 32 been
    // kept, the second paste would bring n to 5 instead of 3. The refusal leaves its message on
    // stderr, yet the run goes on and ends with 0.
    const CliRun bad = run({"evaluate", "values=30 3O 32", "paste", "values=30 32 34", "paste"});
    EXPECT_EQ(bad.code, 0);
    EXPECT_EQ(bad.err, "提示：粘贴的数据中“3O”不是数字，未添加任何强度值，请改正。\n");
    EXPECT_TRUE(contains(bad.out, "　　试件组数 n＝3\r\n"));

    // The calculation itself is refused here, which gives exit code 1 and no report, unlike the
    // usage errors below, which give 2.
    const CliRun unknown = run({"evaluate", "methodIndex=2", "values=30 32 34", "paste"});
    EXPECT_EQ(unknown.code, 1);
    EXPECT_EQ(unknown.err, "提示：样本容量少于10组，应采用非统计方法评定，请改正。\n");
    EXPECT_EQ(unknown.out, "");

    // The faulty step must stand last in each list, because the loop looks for args.back() in the
    // message. The faults differ: a row missing from an empty list, a value given to a step that
    // takes none, a result used as an input, and an index out of range.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"evaluate", "sigma0=3"}, // disabled until σ known is chosen
                                               {"evaluate", "delete=0"},
                                               {"evaluate", "paste=1"},
                                               {"evaluate", "evaluate=1"},
                                               {"evaluate", "n=3"},
                                               {"evaluate", "methodIndex=4"}}) {
        const CliRun r = run(args);
        EXPECT_EQ(r.code, 2) << args.back();
        EXPECT_TRUE(contains(r.err, "step '" + args.back() + "'")) << r.err;
    }
}

// The name evaluate appears twice in the general help, once as a calculator and once as a step of
// it, so both lines are looked for. The results line lists the names in the order the JSON writes
// them.
TEST(EvaluateCli, ItsHelp) {
    const CliRun all = run({"--help"});
    EXPECT_TRUE(contains(all.out, "  evaluate        strength evaluation of a lot (混凝土强度检验评定)\n"));
    EXPECT_TRUE(contains(all.out, "  evaluate          (evaluate) evaluate the lot (as calculate)\n"));
    const CliRun one = run({"evaluate", "--help"});
    EXPECT_EQ(one.code, 0);
    EXPECT_TRUE(contains(one.out, "  values=    粘贴强度值\n"));
    EXPECT_TRUE(contains(one.out, "\nresults: n, mean, sd, lotSd, min, method, lambda1, lambda2, lambda3, "
                                  "lambda4, rows, checks, pass\n"));
}

} // namespace
