// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/report/NumberText.h"
#include "support/InProcessCli.h"
#include "support/JsonText.h"
#include "support/WorkedReports.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using quarrion::CliRun;
using quarrion::jsonText;
using quarrion::kTrialAdjustWorkedReport;
using quarrion::kTrialMixWorkedReport;
using quarrion::run;

// Steps for the mix boxes of the worked case. With these steps the three trial mixes have W/B
// 0.50, 0.53 and 0.56 and sand ratios 33, 34 and 35 %, the base mix being the middle one.
const std::vector<std::string> kWorkedTrialMix = {"wb=0.53", "waterContent=171", "sandRatio=34",
                                                  "wbStep=0.03", "sandStep=1"};
// One strength for each trial mix, in the order of rising W/B, so strength1 belongs to 0.50. The
// target fcuo=26.6 lies between the lowest and the highest of them, so this case gives no
// extrapolation warning.
const std::vector<std::string> kWorkedResults = {"strength1=28.6", "strength2=26.8", "strength3=21.5",
                                                 "fcuo=26.6"};

// Joins up to three lists of command line words, keeping their order. The order matters because
// steps run as given and a later value for the same box replaces an earlier one. Calls are nested
// where a case needs more than three parts.
std::vector<std::string> args(std::vector<std::string> head, const std::vector<std::string>& more = {},
                              const std::vector<std::string>& last = {}) {
    head.insert(head.end(), more.begin(), more.end());
    head.insert(head.end(), last.begin(), last.end());
    return head;
}

// Plain substring test, so the expected parts carry their own quotes, commas and line ends to pin
// where a value begins and stops.
bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A number of the --json output's results: "slope", or "mix.cement" in the object "mix".
double result(const std::string& out, const std::string& name) {
    // A failed search gives npos, and a search that starts from npos fails too, so a missing
    // "results" or inner object ends in the one check below.
    std::size_t at = out.find("\"results\": {");
    const auto dot = name.find('.');
    std::string key = name;
    if (dot != std::string::npos) {
        // The quotes are part of the search text, so "mix" does not stop at "mix1", "mix2" or
        // "mix3", which come earlier in the results.
        at = out.find("\"" + name.substr(0, dot) + "\": {", at);
        key = name.substr(dot + 1);
    }
    at = out.find("\"" + key + "\": ", at);
    if (at == std::string::npos) {
        // ADD_FAILURE marks the test as failed but does not leave it, so the caller goes on with
        // 0.
        ADD_FAILURE() << "no result " << name;
        return 0;
    }
    // The 4 is the two quotes, the colon and the space around the key. strtod stops at the comma
    // or brace after the number; a null would read as 0 without a failure.
    return std::strtod(out.c_str() + at + key.size() + 4, nullptr);
}

// No button is among the steps, so the figures come from the closing calculate. They follow from
// one another: the line through strength against B/W gives (26.6 + 36.37) / 32.79 = 1.920, W/B is
// 1 / 1.920 = 0.52, and cement is 171 / 0.52 = 328.8. The remaining 2400 - 171 - 328.8 kg is split
// by the 33.7 % sand ratio.
TEST(TrialCli, WorkedCaseGivesThePublishedFigures) {
    const CliRun r = run(args({"--json", "trial"}, kWorkedTrialMix, kWorkedResults));
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.err.empty());
    EXPECT_TRUE(
        has(r.out, "\"document\": " + jsonText(kTrialAdjustWorkedReport) + ",\n \"messages\": [],\n"));
    const struct {
        const char* name;
        int decimals;
        const char* figure;
    } figures[] = {{"slope", 2, "32.79"},      {"intercept", 2, "-36.37"},
                   {"r", 3, "0.952"},          {"bw", 3, "1.920"},
                   {"chosenWb", 2, "0.52"},    {"chosenSandRatio", 1, "33.7"},
                   {"mix.cement", 1, "328.8"}, {"mix.sand", 1, "639.7"},
                   {"mix.stone", 1, "1260.4"}, {"calculatedDensity", 1, "2400.0"}};
    // The results are unrounded doubles, so each is rounded to the decimals of its figure before
    // the texts are compared.
    for (const auto& f : figures)
        EXPECT_EQ(quarrion::formatFixed(result(r.out, f.name), f.decimals), f.figure) << f.name;
    EXPECT_EQ(result(r.out, "mix.flyAsh") + result(r.out, "mix.slag"), 0) << "the binder is all cement";
    // measuredDensity keeps its default 0 in this run, and the mix comes out uncorrected.
    EXPECT_TRUE(has(r.out, "\"delta\": 0, \"mix\": {"));
    // Fly ash and slag have no mass in this mix and are not listed among the missing prices.
    EXPECT_TRUE(has(r.out, "\"corrected\": false, \"cost\": null, \"costShares\": [], "
                           "\"costMissing\": [\"cement\", \"sand\", \"stone\"]}}\n"));
    EXPECT_TRUE(has(r.out, "\"mix1\": {\"wb\": 0, \"sandRatio\": 0, "))
        << "adjust leaves the trial mixes alone";
}

TEST(TrialCli, TrialStepGivesTheThreeMixesAndNoAdjustment) {
    // The first "trial" names the calculator, the second presses its button. The boxes keep their
    // defaults, so W/B 0.6 with step 0.05 gives 0.55, 0.60 and 0.65.
    const CliRun r = run({"--json", "trial", "trial"});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.err.empty());
    EXPECT_TRUE(has(r.out, "\"document\": " + jsonText(kTrialMixWorkedReport) + ",\n \"messages\": [],\n"));
    // These are exact double texts: 0.6 - 0.05 prints as 0.5499999999999999, so even a reordering
    // of the arithmetic can break the match. For mix2, cement is 195 / 0.6 = 325 and sand is 38 %
    // of 2400 - 195 - 325 = 1880, or 714.4. The slope stays 0 because no adjustment ran.
    EXPECT_TRUE(
        has(r.out, " \"results\": {\"mix1\": {\"wb\": 0.5499999999999999, \"sandRatio\": 37, "
                   "\"cement\": 354.54545454545456, \"flyAsh\": 0, \"slag\": 0, \"sand\": "
                   "684.6681818181818, \"stone\": 1165.7863636363636, \"water\": 195, \"admixture\": 0}, "
                   "\"mix2\": {\"wb\": 0.6, \"sandRatio\": 38, \"cement\": 325, \"flyAsh\": 0, \"slag\": 0, "
                   "\"sand\": 714.4, \"stone\": 1165.6, \"water\": 195, \"admixture\": 0}, "
                   "\"mix3\": {\"wb\": 0.65, \"sandRatio\": 39, \"cement\": 300, \"flyAsh\": 0, \"slag\": 0, "
                   "\"sand\": 742.95, \"stone\": 1162.05, \"water\": 195, \"admixture\": 0}, "
                   "\"slope\": 0, "))
        << r.out;
}

// `trial` and `adjust` are calculations: the last one decides the exit code, and with
// either among the steps no closing calculate runs; `calculate` is `adjust`.
TEST(TrialCli, ActionsAreCalculationsAndTheLastDecides) {
    const std::string stopped = "提示：数据输入有误，请改正。\n";
    // A report already written stays on standard output when a later calculation is refused. In
    // the last case the steps after the refused trial put in valid values, wbStep=0.03 among them,
    // so a closing adjust would succeed; exit code 1 and the empty output show that none ran.
    const struct {
        const char* what;
        std::vector<std::string> args;
        int code;
        std::string out;
        std::string err;
    } cases[] = {
        {"no step: adjust at the end, strengths 0", {"trial"}, 1, "", stopped},
        {"trial alone", {"trial", "trial"}, 0, kTrialMixWorkedReport, ""},
        {"a refused adjust after trial", {"trial", "trial", "adjust"}, 1, kTrialMixWorkedReport, stopped},
        {"calculate is adjust", args({"trial"}, kWorkedTrialMix, args(kWorkedResults, {"calculate"})), 0,
         kTrialAdjustWorkedReport, ""},
        {"adjust", args({"trial"}, kWorkedTrialMix, args(kWorkedResults, {"adjust"})), 0,
         kTrialAdjustWorkedReport, ""},
        {"a refused trial after adjust",
         args({"trial"}, kWorkedTrialMix, args(kWorkedResults, {"adjust", "wb=0", "trial"})), 1,
         kTrialAdjustWorkedReport, stopped},
        {"a refused trial is the last calculation, no adjust after it",
         args({"trial", "wbStep=0", "trial"}, kWorkedTrialMix, kWorkedResults), 1, "", stopped},
    };
    for (const auto& c : cases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.code, c.code) << c.what;
        EXPECT_EQ(r.out, c.out) << c.what;
        EXPECT_EQ(r.err, c.err) << c.what;
    }
}

TEST(TrialCli, WarningIsAMessageAndTheAdjustmentGoesOn) {
    // fcuo=30 comes after the worked 26.6 and replaces it. It is above the highest strength, 28.6,
    // so the line is extended: (30 + 36.37) / 32.79 = 2.024, or W/B 0.49, below the lowest trial
    // ratio of 0.50. The warning goes to standard error and leaves the exit code at 0.
    const CliRun r = run(args({"trial"}, kWorkedTrialMix, args(kWorkedResults, {"fcuo=30"})));
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "提示：配制强度超出试配强度范围，所定水胶比由外推得到，请注意。\n");
    EXPECT_TRUE(has(r.out, "　　选取水胶比 W/B＝0.49\r\n"));
}

TEST(TrialCli, StepsTheDialogWouldNotAllowAreUsageErrors) {
    // Two kinds of refusal are told apart here: a known name used wrongly (a button given a value,
    // a result box set) and a name the form does not offer as a step, such as the result
    // "corrected".
    const struct {
        const char* step;
        const char* error;
    } cases[] = {
        {"trial=1", "quarrion-calc: step 'trial=1': trial takes no value\n"},
        {"adjust=0", "quarrion-calc: step 'adjust=0': adjust takes no value\n"},
        {"mix1.wb=0.5", "quarrion-calc: step 'mix1.wb=0.5': mix1.wb is a result box\n"},
        {"chosenWb=0.5", "quarrion-calc: step 'chosenWb=0.5': chosenWb is a result box\n"},
        {"corrected=1", "quarrion-calc: step 'corrected=1': trial has no box, list or button corrected\n"},
        {"add=30", "quarrion-calc: step 'add=30': trial has no box, list or button add\n"},
    };
    for (const auto& c : cases) {
        const CliRun r = run({"trial", c.step});
        // A usage error exits with 2, while a refused calculation exits with 1.
        EXPECT_EQ(r.code, 2) << c.step;
        EXPECT_EQ(r.out, "") << c.step;
        EXPECT_EQ(r.err, std::string(c.error) + "Try 'quarrion-calc --help'.\n");
    }
}

// The whole help text is compared, so a changed caption, default, box order or result name has to
// be changed here too. The defaults listed are the ones the tests above rely on when they leave a
// box alone, such as the zero strengths behind the refused adjust.
TEST(TrialCli, HelpListsTheBoxesWithTheirDefaultsAndBothButtons) {
    const CliRun r = run({"trial", "--help"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(
        r.out,
        "quarrion-calc trial — 试配与调整\n"
        "\n"
        "  wb=0.6    试拌水胶比\n"
        "  waterContent=195    用水量kg\n"
        "  betaF=0    粉煤灰掺量%\n"
        "  betaK=0    矿渣粉掺量%\n"
        "  sandRatio=38    砂率%\n"
        "  assumedMass=2400    假定质量kg/m3\n"
        "  admixtureDosage=0    外加剂掺量%\n"
        "  wbStep=0.05    水胶比增减值\n"
        "  sandStep=1    砂率增减值%\n"
        "  strength1=0    配合比1 28d抗压强度MPa\n"
        "  strength2=0    配合比2 28d抗压强度MPa\n"
        "  strength3=0    配合比3 28d抗压强度MPa\n"
        "  fcuo=38.2    配制强度MPa\n"
        "  measuredDensity=0    实测表观密度kg/m3\n"
        "  trial    press 计算试配配合比(&B): the three trial mixes\n"
        "  adjust    press 确定配合比(&D): the strength line and the adjusted mix (= calculate)\n"
        "  lastMix    press 取上次配合比(&I): the mix boxes from the document's last mix line\n"
        "  material=ID|NAME    press 选用材料(&M)... and choose material ID (or the one named NAME) in its "
        "kind's "
        "list\n"
        "\n"
        "results: mix1.wb, mix1.sandRatio, mix1.cement, mix1.flyAsh, mix1.slag, mix1.sand, mix1.stone, "
        "mix1.water, mix1.admixture, mix2.wb, mix2.sandRatio, mix2.cement, mix2.flyAsh, mix2.slag, "
        "mix2.sand, mix2.stone, mix2.water, mix2.admixture, mix3.wb, mix3.sandRatio, mix3.cement, "
        "mix3.flyAsh, mix3.slag, mix3.sand, mix3.stone, mix3.water, mix3.admixture, slope, intercept, r, "
        "bw, chosenWb, chosenSandRatio, calculatedDensity, delta, mix.cement, mix.flyAsh, mix.slag, "
        "mix.sand, mix.stone, mix.water, mix.admixture, corrected, cost, costShares, costMissing\n");
}

} // namespace
