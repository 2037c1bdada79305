// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Calculators.h"
#include "cli/StepRunner.h"
#include "cli/Usage.h"
#include "core/stats/StdDevCalculator.h"
#include "support/InProcessCli.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using quarrion::CliRun;
using quarrion::run;

// Checks site-mix, lab-correct, std-dev and wb-interp. Most tests go through the command line and
// compare parts of its output; StdDevSteps instead applies single steps to a calculator it owns,
// so that the list can be inspected between them. The steps of a run share one form, and a closing
// calculation follows when none was asked for. Exit code 1 means that calculation was stopped by a
// message, and 2 that a step was not acceptable.
bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Thirty values, the smallest number std-dev accepts. All lie 5 from their mean of 35, so the
// deviation is √(30 × 25 / 29) = 5.09; dividing by 30 would give 5.00.
std::vector<std::string> thirtyStrengths() {
    std::vector<std::string> args = {"--json", "std-dev"};
    for (int i = 0; i < 15; ++i) {
        args.push_back("add=30");
        args.push_back("add=40");
    }
    return args;
}

TEST(StatsCli, SiteMixWorkedExample) {
    const CliRun r = run({"--json", "site-mix"});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(contains(r.out, "\"document\": \"\\r\\n——————————施工混凝土配合比计算——————————\\r\\n"));
    EXPECT_TRUE(contains(r.out,
                         "　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 ＝296.0∶79.9∶81.2∶633.9∶1219.0∶164.7"
                         "＝1∶0.27∶0.27∶2.14∶4.12∶0.56\\r\\n\",\n"));
    // Moisture is added to the solids and taken from the water: fly ash is 78.3 × 1.02 = 79.9 and
    // sand 618.4 × 1.025 = 633.9. The water is reduced by the unrounded amounts, 195 − 30.295 =
    // 164.7; the rounded ones would give 164.6.
    EXPECT_TRUE(contains(r.out,
                         " \"inputs\": {\"cement\": 296, \"flyAsh\": 78.3, \"slag\": 80, \"sand\": 618.4, "
                         "\"stone\": 1206.9, \"water\": 195, \"omegaF\": 2, \"omegaK\": 1.5, "
                         "\"omegaS\": 2.5, \"omegaG\": 1},\n"));
    EXPECT_TRUE(contains(r.out,
                         "\"results\": {\"mix\": {\"cement\": 296, \"flyAsh\": 79.9, \"slag\": 81.2, "
                         "\"sand\": 633.9000000000001, \"stone\": 1219, \"water\": 164.70000000000002}, "
                         "\"ratios\": {\"cement\": 1, "));
}

TEST(StatsCli, SiteMixZeroCementIsStopped) {
    // Cement is the divisor of the ratios, so zero has to be stopped before a report is written.
    const CliRun r = run({"site-mix", "cement=0"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "提示：水泥用量为零，无法计算配合比，请注意。\n");
}

TEST(StatsCli, LabCorrectWithAndWithoutCorrection) {
    // The measured density is 3 % above the calculated one, so the mix is scaled by 1.03.
    const CliRun corrected = run({"--json", "lab-correct", "measuredDensity=2550"});
    EXPECT_EQ(corrected.code, 0);
    EXPECT_TRUE(contains(corrected.out, "校正系数 δ＝ρc,t／ρc,c＝1.030\\r\\n三、校正后混凝土配合比：\\r\\n"));
    EXPECT_TRUE(
        contains(corrected.out, "\"error\": 3, \"delta\": 1.03, \"mix\": {\"cement\": 304.90000000000003, "));

    // The second calculation deviates by 0.2 % and needs no correction. Its delta of 1 shows that
    // the first correction does not linger in the form.
    const CliRun again = run(
        {"--json", "lab-correct", "measuredDensity=2550", "calculate", "measuredDensity=2480", "calculate"});
    EXPECT_EQ(again.code, 0);
    EXPECT_TRUE(contains(again.out, "\"error\": 0.2, \"delta\": 1, "));
}

TEST(StatsCli, StdDevAddsDeletesAndCalculates) {
    const CliRun r = run(thirtyStrengths());
    EXPECT_EQ(r.code, 0);
    // std-dev writes no report into the document, and the strength box is back at 0 after an add.
    EXPECT_TRUE(
        contains(r.out, "\"document\": \"\",\n \"messages\": [],\n \"inputs\": {\"strength\": 0},\n"));
    EXPECT_TRUE(contains(
        r.out, "\"results\": {\"rowCount\": 30, \"stdDev\": 5.09, \"rows\": [\"40.00\", \"30.00\", "));

    auto args = thirtyStrengths();
    // A new strength goes to the top of the list, so delete=0 removes the 9.5. The bare delete
    // that follows has no selected row and must change nothing, which keeps the count at 30.
    args.insert(args.end(), {"add=9.5", "delete=0", "delete"});
    const CliRun deleted = run(args);
    EXPECT_EQ(deleted.code, 0);
    EXPECT_TRUE(contains(deleted.out, "\"rowCount\": 30, \"stdDev\": 5.09, "));
    EXPECT_FALSE(contains(deleted.out, " 9.50"));

    // The refused values do not end the run: both messages appear in step order, and the closing
    // calculation adds the third because 35.6 alone is in the list.
    const CliRun few = run({"std-dev", "add=35.6", "add=0", "add=600"});
    EXPECT_EQ(few.code, 1) << "the closing calculate finds one row";
    EXPECT_EQ(few.err, "提示：砼试件强度应大于零。\n"
                       "quarrion：“请填入一个在0和500之间的数字。”\n"
                       "提示：规范要求砼试件强度数据不少于30组。\n");
}

TEST(StatsCli, StdDevRowOutsideTheListIsAUsageError) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"std-dev", "add=30", "delete=1"},
                                               {"std-dev", "delete=0"},
                                               {"std-dev", "delete=top"},
                                               {"std-dev", "add"}}) {
        const CliRun r = run(args);
        EXPECT_EQ(r.code, 2) << args.back();
        EXPECT_TRUE(contains(r.err, "step '" + args.back() + "'")) << r.err;
    }
}

// The std-dev list's buttons as the command line names them, on the calculator itself.
struct StdDevSteps : ::testing::Test {
    quarrion::RecordingPrompter prompter;
    // Takes the prompter when it is built, so the prompter must stay declared above it.
    quarrion::StdDevCalculator calc{prompter};

    // Runs one step: the text of its usage error, empty when it ran.
    std::string step(const std::string& word, const quarrion::cli::ButtonSteps& buttons) {
        try {
            // runStep's result tells whether the step was a calculation; the steps tried here are
            // none.
            EXPECT_FALSE(quarrion::cli::runStep(calc, buttons, word)) << word << " is no calculate step";
        } catch (const quarrion::cli::UsageError& e) {
            return e.text;
        }
        // Empty also when the calculator refused the value with a message, so a caller interested
        // in that must look at the prompter.
        return {};
    }
    std::string step(const std::string& word) {
        return step(word, quarrion::cli::findCalculator("std-dev")->steps);
    }
};

TEST_F(StdDevSteps, AddAndDeleteAsTheCommandLineNamesThem) {
    EXPECT_EQ(step("add=35.6"), "");
    EXPECT_EQ(step("add=9.5"), "");
    // Newest first, and padded to five characters so that the decimals line up.
    EXPECT_EQ(calc.rows(), (std::vector<std::string>{" 9.50", "35.60"}));
    // A row number is digits and nothing else. A sign or a space is rejected although common
    // number parsing would accept it, a number too large for the list must not wrap round, and the
    // error quotes the text as typed.
    for (const char* bad : {"2", "-1", "x", "", "1.0", "99999999999", "+1", " 1", "1 "})
        EXPECT_EQ(step(std::string("delete=") + bad),
                  "step 'delete=" + std::string(bad) + "': row " + bad + " is not in the list (0 to 1)");
    EXPECT_EQ(calc.rows().size(), 2u);
    EXPECT_EQ(step("delete"), "") << "delete with no row selected";
    EXPECT_EQ(calc.rows().size(), 2u);
    EXPECT_EQ(step("delete=1"), "");
    EXPECT_EQ(calc.rows(), std::vector<std::string>{" 9.50"});
    EXPECT_EQ(step("add=0"), "") << "a refusal is a message, not a usage error";
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{"砼试件强度应大于零。"});
    // Leading zeros are still digits, so 00 is row 0.
    EXPECT_EQ(step("delete=00"), "") << "a row number as digits";
    EXPECT_TRUE(calc.rows().empty());
    EXPECT_EQ(step("delete=0"), "step 'delete=0': row 0 is not in the list (the list is empty)");
    EXPECT_EQ(step("add"), "step 'add': add needs a value (add=VALUE)");
    // Typing into the box adds no strength to the list; that takes the add step.
    EXPECT_EQ(step("strength=5"), "") << "the strength box is typed into and left";
    EXPECT_TRUE(calc.rows().empty());
    EXPECT_EQ(step("rows=1"), "step 'rows=1': std-dev has no box, list or button rows");
    EXPECT_EQ(step("trial"), "step 'trial': not a step (NAME=VALUE, calculate)");
}

TEST_F(StdDevSteps, AButtonWithoutAValue) {
    using namespace quarrion;
    // A table with a single button, so the rules for buttons without a value are tested apart from
    // std-dev's own steps. Since add is missing from it, add=30 becomes an unknown name, and the
    // row for the press to delete is put in through the calculator itself.
    const cli::ButtonSteps buttons = {
        cli::pressStep<StdDevCalculator>("press", "", "", &StdDevCalculator::deleteSelected)};
    EXPECT_EQ(step("press=1", buttons), "step 'press=1': press takes no value");
    EXPECT_EQ(step("add=30", buttons), "step 'add=30': std-dev has no box, list or button add");
    calc.setText("strength", "30");
    ASSERT_TRUE(calc.add());
    calc.selectRow(0);
    EXPECT_EQ(step("press", buttons), "");
    EXPECT_TRUE(calc.rows().empty());
    EXPECT_EQ(buttons[0].synopsis(), "press");
}

TEST(StatsCli, WbInterp) {
    // A straight line between the two points gives 0.50 − 0.10 × 5.33 / 10 = 0.4467. The expected
    // value is 0.446, so ordinary rounding to 0.447 would fail here.
    const CliRun r = run({"--json", "wb-interp", "strength1=30", "wb1=0.50", "strength2=40", "wb2=0.40",
                          "requiredStrength=35.33"});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(contains(r.out, "\"document\": \"\",\n \"messages\": [],\n"));
    EXPECT_TRUE(contains(r.out, " \"results\": {\"wbResult\": 0.446}}\n"));

    // 29.9 lies just below the lower known strength of 30, and the calculator refuses to go
    // outside the two points.
    const CliRun refused =
        run({"wb-interp", "strength1=30", "wb1=0.5", "strength2=40", "wb2=0.4", "requiredStrength=29.9"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.err, "提示：要求混凝土配制强度应在已知两个试配的混凝土强度之间。\n");
}

} // namespace
