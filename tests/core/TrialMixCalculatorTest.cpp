// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/trial/TrialMixCalculator.h"

#include "core/design/MassMethodCalculator.h"
#include "core/report/NumberText.h"
#include "support/CalculatorFixture.h"
#include "support/StopsWithNothingChanged.h"
#include "support/WorkedReports.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace {

using namespace quarrion;

using TrialFixture = CalculatorFixture<TrialMixCalculator>;
using TrialRig = CalculatorRig<TrialMixCalculator>;

// The worked case: the trial mix W/B 0.53, water 171 kg, sand ratio 34 %, steps 0.03
// and 1 %, no mineral admixtures; then 28.6, 26.8 and 21.5 MPa for fcu,o 26.6 MPa.
const BoxTexts kWorkedTrialMix = {
    {"wb", "0.53"}, {"waterContent", "171"}, {"sandRatio", "34"}, {"wbStep", "0.03"}, {"sandStep", "1"}};
const BoxTexts kWorkedResults = {
    {"strength1", "28.6"}, {"strength2", "26.8"}, {"strength3", "21.5"}, {"fcuo", "26.6"}};

// Appends b to a without removing duplicate names, and the tests depend on that: kWorkedCase plus
// {"fcuo", "30"} holds fcuo twice, and as the pairs are typed in order the later one stands.
// Taking a by value leaves the shared constants unchanged.
BoxTexts operator+(BoxTexts a, const BoxTexts& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Namespace-scope objects of one translation unit are initialized in the order of their
// definitions, so this has to stay below both operands; moved above them, it would read vectors
// that are not yet constructed.
const BoxTexts kWorkedCase = kWorkedTrialMix + kWorkedResults;

std::string fixed(double value, int decimals) {
    return formatFixed(value, decimals);
}

// The report from its "五、" (the density correction) on.
std::string densityPart(const std::string& report) {
    const auto start = report.find("五、");
    // substr throws std::out_of_range for npos, so a report without this section yields a
    // placeholder, and the comparison fails with readable text instead of an exception.
    return start == std::string::npos ? "(no density part)" : report.substr(start);
}

bool correctedResult(const TrialMixCalculator& calc) {
    // "corrected", then the settled mix's cost, its shares and the kinds without a price.
    const auto extras = calc.extraResults();
    // EXPECT, since gtest's ASSERT macros need a function that returns void. A list of the wrong
    // length is reported and the code goes on; at() and std::get then throw rather than read a
    // missing entry or a value of another type.
    EXPECT_EQ(extras.size(), 4u);
    EXPECT_EQ(extras.at(0).name, "corrected");
    return std::get<bool>(extras.at(0).value);
}

// Nothing is typed or pressed here, so the texts are those of the form as it opens. Tests that
// type a few boxes rely on the rest: the worked case takes its assumed mass of 2400 and its zero
// admixtures from here.
TEST_F(TrialFixture, OpensWithTheMassMethodWorkedExampleMix) {
    EXPECT_EQ(calc.name(), "trial");
    EXPECT_EQ(calc.title(), "试配与调整");
    const BoxTexts inputs = {
        {"wb", "0.6"},       {"waterContent", "195"}, {"betaF", "0"},           {"betaK", "0"},
        {"sandRatio", "38"}, {"assumedMass", "2400"}, {"admixtureDosage", "0"}, {"wbStep", "0.05"},
        {"sandStep", "1"},   {"strength1", "0"},      {"strength2", "0"},       {"strength3", "0"},
        {"fcuo", "38.2"},    {"measuredDensity", "0"}};
    std::vector<std::string> inputNames;
    for (const auto& b : calc.boxes())
        if (b.role == BoxRole::Input)
            inputNames.push_back(b.name);
        else
            EXPECT_EQ(b.text, "0") << b.name << " is a result, 0 until calculated";
    std::vector<std::string> expectedNames;
    for (const auto& [name, text] : inputs)
        expectedNames.push_back(name);
    EXPECT_EQ(inputNames, expectedNames) << "the inputs in their tab order";
    expectTexts(inputs);
    for (const char* label :
         {"试拌水胶比", "用水量kg", "粉煤灰掺量%", "矿渣粉掺量%", "砂率%", "假定质量kg/m3", "外加剂掺量%",
          "水胶比增减值", "砂率增减值%", "配制强度MPa", "实测表观密度kg/m3"}) {
        bool found = false;
        for (const auto& b : calc.boxes())
            found = found || b.label == label;
        EXPECT_TRUE(found) << label;
    }
    for (const char* result : {"mix1.wb",
                               "mix1.sandRatio",
                               "mix1.cement",
                               "mix1.admixture",
                               "mix2.water",
                               "mix3.stone",
                               "slope",
                               "intercept",
                               "r",
                               "bw",
                               "chosenWb",
                               "chosenSandRatio",
                               "calculatedDensity",
                               "delta",
                               "mix.cement",
                               "mix.flyAsh",
                               "mix.slag",
                               "mix.sand",
                               "mix.stone",
                               "mix.water",
                               "mix.admixture"})
        ASSERT_TRUE(calc.findBox(result) && calc.findBox(result)->role == BoxRole::Result) << result;
    EXPECT_FALSE(correctedResult(calc));
    EXPECT_FALSE(calc.line());
}

// The trial step goes one step to either side of the typed mix: W/B 0.55, 0.6, 0.65 with sand
// ratios 37, 38, 39 %. In mix 1 the binder is 195 / 0.55 = 354.5 kg, which leaves 2400 - 195 -
// 354.5 = 1850.5 kg for sand and stone, and 37 % of that is 684.7 kg of sand. The adjustment's
// results, such as slope and chosenWb, stay 0.
TEST_F(TrialFixture, TrialOnTheOpeningFormGivesTheThreeMixes) {
    ASSERT_TRUE(calc.trial());
    EXPECT_EQ(document.text(), kTrialMixWorkedReport);
    EXPECT_TRUE(messages().empty());
    expectTexts({{"mix1.wb", "0.55"},
                 {"mix1.sandRatio", "37"},
                 {"mix1.cement", "354.545454545455"},
                 {"mix1.sand", "684.668181818182"},
                 {"mix1.water", "195"},
                 {"mix2.wb", "0.6"},
                 {"mix2.cement", "325"},
                 {"mix2.sand", "714.4"},
                 {"mix2.stone", "1165.6"},
                 {"mix3.wb", "0.65"},
                 {"mix3.sandRatio", "39"},
                 {"mix3.cement", "300"},
                 {"mix3.sand", "742.95"},
                 {"mix3.stone", "1162.05"},
                 {"mix3.admixture", "0"},
                 {"slope", "0"},
                 {"chosenWb", "0"},
                 {"mix.cement", "0"}});
}

// Calculates without a call of trial(), so the adjustment works from the input boxes and does not
// need mix1 to mix3 filled in; mix1.wb is still 0 afterwards. The line is fitted through B/W
// 1/0.50, 1/0.53 and 1/0.56 against the three typed strengths.
TEST_F(TrialFixture, WorkedCaseSettlesOnWb052WithoutPressingTrial) {
    type(kWorkedCase);
    ASSERT_TRUE(calculate());
    EXPECT_EQ(document.text(), kTrialAdjustWorkedReport);
    EXPECT_TRUE(messages().empty());
    // The figures of the published trial behind this case.
    EXPECT_EQ(fixed(calc.slope(), 2), "32.79");
    EXPECT_EQ(fixed(calc.intercept(), 2), "-36.37");
    EXPECT_EQ(fixed(calc.r(), 3), "0.952");
    // From the line to the mix: the needed B/W is (26.6 + 36.37) / 32.79 = 1.920, its inverse
    // 0.5207 is cut to 0.52, and the binder is 171 / 0.52 = 328.8 kg. The sand ratio follows W/B,
    // 34 + (0.52 - 0.53) / 0.03 x 1 = 33.7 %, and is applied to the 2400 - 171 - 328.8 = 1900.2 kg
    // left for sand and stone.
    EXPECT_EQ(fixed(calc.bw(), 3), "1.920");
    EXPECT_EQ(fixed(calc.chosenWb(), 2), "0.52");
    const MixProportion& m = calc.mix();
    EXPECT_EQ(fixed(m.cement + m.flyAsh + m.slag, 1), "328.8");
    EXPECT_EQ(fixed(calc.chosenSandRatio(), 1), "33.7");
    EXPECT_EQ(fixed(m.sand, 1), "639.7");
    EXPECT_EQ(fixed(m.stone, 1), "1260.4");
    EXPECT_EQ(m.water, 171);
    EXPECT_EQ(calc.delta(), 0) << "not measured";
    EXPECT_FALSE(correctedResult(calc));
    expectTexts({{"chosenWb", "0.52"}, {"calculatedDensity", "2400"}, {"delta", "0"}, {"mix1.wb", "0"}});

    ASSERT_TRUE(calc.line());
    const StrengthLine& line = *calc.line();
    EXPECT_EQ(line.strength, (std::array<double, 3>{28.6, 26.8, 21.5}));
    EXPECT_EQ(fixed(line.binderWater[0], 3), "2.000");
    EXPECT_EQ(fixed(line.binderWater[2], 3), "1.786");
    EXPECT_EQ(line.fcuo, 26.6);
    // The line carries the inverse of the cut W/B, 1 / 0.52 = 1.923, and not the required 1.920
    // held in bw. That is why the strength checked below comes to about 26.7 and not to 26.6.
    EXPECT_EQ(line.chosenBinderWater, 1 / calc.chosenWb());
    EXPECT_EQ(line.chosenWb, calc.chosenWb());
    EXPECT_EQ(line.r, calc.r());
    EXPECT_EQ(fixed(line.wb[0], 2), "0.50");
    EXPECT_EQ(fixed(line.wb[2], 2), "0.56");
    EXPECT_GE(line.slope * line.chosenBinderWater + line.intercept, line.fcuo)
        << "the chosen W/B reaches the preparation strength";
}

// Runs the two steps in turn with an input changed between them. The trial mixes keep the 34 %
// typed before trial(), so mix1.sandRatio stays 34 - 1 = 33, while the adjustment reads the box
// again: 36 + (0.52 - 0.53) / 0.03 x 1 = 35.7 %.
TEST_F(TrialFixture, AdjustLeavesTheTrialMixesAsTheyWere) {
    type(kWorkedTrialMix);
    ASSERT_TRUE(calc.trial());
    BoxTexts mixes;
    for (const auto& [name, text] : boxTexts())
        if (name.rfind("mix1.", 0) == 0 || name.rfind("mix2.", 0) == 0 || name.rfind("mix3.", 0) == 0)
            mixes.emplace_back(name, text);
    // Three mixes of nine boxes each. Without the count, a changed name prefix would leave the
    // list empty and the comparison after the adjustment would pass without comparing anything.
    ASSERT_EQ(mixes.size(), 27u);
    EXPECT_EQ(text("mix1.wb"), "0.5");
    type(kWorkedResults + BoxTexts{{"sandRatio", "36"}});
    ASSERT_TRUE(calculate());
    expectTexts(mixes);
    EXPECT_EQ(text("mix1.sandRatio"), "33") << "from the sand ratio of the trial step";
    EXPECT_TRUE(reportHas("砂率 βs＝βs2＋（W/B－W/B2）／ΔW/B×Δβs＝35.7（%）")) << "the adjustment reads 36";
}

// Mb × βf / 100 is (Mb × βf) / 100: 201.5 × 10 / 100 prints 20.1, 201.5 × (10 / 100) 20.2.
TEST_F(TrialFixture, FormulasRunLeftToRightAsWritten) {
    // The binder is 100.75 / 0.5 = 201.5 kg and 10 % of it is 20.15, a tie at one decimal, where
    // the last bit of the double decides the printed digit. Regrouping a formula can therefore
    // change the report, and the same dosage in three boxes puts all three products to this test.
    type({{"wb", "0.5"},
          {"waterContent", "100.75"},
          {"betaF", "10"},
          {"betaK", "10"},
          {"admixtureDosage", "10"}});
    ASSERT_TRUE(calc.trial());
    EXPECT_TRUE(reportHas("　　2.配合比2（试拌配合比）：\r\n"
                          "　　　水胶比 W/B2＝0.50\r\n"
                          "　　　砂率 βs2＝38.0（%）\r\n"
                          "　　　胶凝材料用量 Mb＝Mw／(W/B2)＝201.5（kg）\r\n"
                          "　　　粉煤灰用量 Mf＝Mb×βf＝20.1（kg）\r\n"
                          "　　　粒化高炉矿渣粉用量 Mk＝Mb×βk＝20.1（kg）\r\n"
                          "　　　水泥用量 Mc＝Mb－Mf－Mk＝161.2（kg）\r\n"
                          "　　　外加剂用量 Ma＝Mb×βa＝20.1（kg）\r\n"))
        << document.text();
}

// The admixture is no part of the mass balance; the density correction scales it too.
struct DensityCase {
    const char* what;
    const char* measured;
    bool corrected;
    const char* delta; // the box
    const char* tail;  // the report from "五、" on
};

// The calculated density is 2400 throughout, so the limit is 0.02 x 2400 = 48 kg: 2448 and 2352
// differ by exactly 48 and stay, 2480 and 2300 differ by 80 and 100 and are scaled. At 2480 cement
// goes from 230.2 to 230.2 x 1.0333 = 237.9. The ratios to cement are the same in all cases,
// because one factor multiplies all masses. A measured 0 means not measured: the delta box stays 0
// and the report has no δ line.
const std::vector<DensityCase> kDensityCases = {
    {"exactly 2 % above stays", "2448", false, "1.02",
     "五、表观密度校正：\r\n"
     "　　混凝土表观密度计算值 ρc,c＝Mc＋Mf＋Mk＋Ms＋Mg＋Mw＝2400.0（kg/m3）\r\n"
     "　　混凝土表观密度实测值 ρc,t＝2448.0（kg/m3）\r\n"
     "　　校正系数 δ＝ρc,t／ρc,c＝1.020\r\n"
     "　　因为｜ρc,t－ρc,c｜不大于2%×ρc,c，所以配合比不作校正。\r\n"
     "六、确定的配合比（每立方米混凝土材料质量比）：\r\n"
     "　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 "
     "＝230.2∶65.8∶32.9∶639.7∶1260.4∶171.0＝1∶0.29∶0.14∶2.78∶5.48∶0.74\r\n"
     "　　外加剂用量 Ma＝3.9（kg）\r\n"},
    {"exactly 2 % below stays", "2352", false, "0.98",
     "五、表观密度校正：\r\n"
     "　　混凝土表观密度计算值 ρc,c＝Mc＋Mf＋Mk＋Ms＋Mg＋Mw＝2400.0（kg/m3）\r\n"
     "　　混凝土表观密度实测值 ρc,t＝2352.0（kg/m3）\r\n"
     "　　校正系数 δ＝ρc,t／ρc,c＝0.980\r\n"
     "　　因为｜ρc,t－ρc,c｜不大于2%×ρc,c，所以配合比不作校正。\r\n"
     "六、确定的配合比（每立方米混凝土材料质量比）：\r\n"
     "　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 "
     "＝230.2∶65.8∶32.9∶639.7∶1260.4∶171.0＝1∶0.29∶0.14∶2.78∶5.48∶0.74\r\n"
     "　　外加剂用量 Ma＝3.9（kg）\r\n"},
    {"3.3 % above scales every mass", "2480", true, "1.03333333333333",
     "五、表观密度校正：\r\n"
     "　　混凝土表观密度计算值 ρc,c＝Mc＋Mf＋Mk＋Ms＋Mg＋Mw＝2400.0（kg/m3）\r\n"
     "　　混凝土表观密度实测值 ρc,t＝2480.0（kg/m3）\r\n"
     "　　校正系数 δ＝ρc,t／ρc,c＝1.033\r\n"
     "　　因为｜ρc,t－ρc,c｜＞2%×ρc,c，所以各材料用量均乘以校正系数δ。\r\n"
     "六、确定的配合比（每立方米混凝土材料质量比）：\r\n"
     "　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 "
     "＝237.9∶68.0∶34.0∶661.0∶1302.4∶176.7＝1∶0.29∶0.14∶2.78∶5.48∶0.74\r\n"
     "　　外加剂用量 Ma＝4.1（kg）\r\n"},
    {"4.2 % below scales every mass", "2300", true, "0.958333333333333",
     "五、表观密度校正：\r\n"
     "　　混凝土表观密度计算值 ρc,c＝Mc＋Mf＋Mk＋Ms＋Mg＋Mw＝2400.0（kg/m3）\r\n"
     "　　混凝土表观密度实测值 ρc,t＝2300.0（kg/m3）\r\n"
     "　　校正系数 δ＝ρc,t／ρc,c＝0.958\r\n"
     "　　因为｜ρc,t－ρc,c｜＞2%×ρc,c，所以各材料用量均乘以校正系数δ。\r\n"
     "六、确定的配合比（每立方米混凝土材料质量比）：\r\n"
     "　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 "
     "＝220.6∶63.0∶31.5∶613.1∶1207.9∶163.9＝1∶0.29∶0.14∶2.78∶5.48∶0.74\r\n"
     "　　外加剂用量 Ma＝3.8（kg）\r\n"},
    {"not measured", "0", false, "0",
     "五、表观密度校正：\r\n"
     "　　混凝土表观密度计算值 ρc,c＝Mc＋Mf＋Mk＋Ms＋Mg＋Mw＝2400.0（kg/m3）\r\n"
     "　　未实测混凝土表观密度，配合比不作校正。\r\n"
     "六、确定的配合比（每立方米混凝土材料质量比）：\r\n"
     "　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 "
     "＝230.2∶65.8∶32.9∶639.7∶1260.4∶171.0＝1∶0.29∶0.14∶2.78∶5.48∶0.74\r\n"
     "　　外加剂用量 Ma＝3.9（kg）\r\n"},
};

TEST(TrialMix, DensityCorrectionBeyondTwoPercentScalesEveryMass) {
    for (const auto& c : kDensityCases) {
        SCOPED_TRACE(c.what);
        TrialRig rig;
        // Of the 328.8 kg of binder, 20 % is 65.8 of fly ash, 10 % is 32.9 of slag and the rest
        // 230.2 of cement. The admixture, 1.2 % or 3.9 kg, comes on top of the 2400.
        rig.type(kWorkedCase + BoxTexts{{"betaF", "20"},
                                        {"betaK", "10"},
                                        {"admixtureDosage", "1.2"},
                                        {"measuredDensity", c.measured}});
        ASSERT_TRUE(rig.calculate());
        EXPECT_EQ(densityPart(rig.document.text()), c.tail);
        EXPECT_EQ(correctedResult(rig.calc), c.corrected);
        rig.expectTexts({{"calculatedDensity", "2400"}, {"delta", c.delta}, {"chosenWb", "0.52"}});
    }
}

// The chosen W/B is 1 / X cut to two decimals, so that the line gives at least fcu,o;
// a required ratio that lands on a two-decimal W/B keeps it.
TEST(TrialMix, ChosenWbIsCutToTwoDecimals) {
    // For 26.8 the needed B/W is (26.8 + 36.37) / 32.79 = 1.9265 and its inverse 0.519, which
    // rounding would turn into 0.52 and cutting turns into 0.51. A higher W/B lowers the strength
    // on the line, so rounding up would miss fcu,o.
    const struct {
        const char* fcuo;
        const char* chosen;
    } cases[] = {{"26.6", "0.52"}, {"26.8", "0.51"}, {"28.6", "0.5"}, {"21.5", "0.56"}, {"25", "0.53"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fcuo);
        TrialRig rig;
        rig.type(kWorkedCase + BoxTexts{{"fcuo", c.fcuo}});
        ASSERT_TRUE(rig.calculate());
        EXPECT_EQ(rig.text("chosenWb"), c.chosen);
        const StrengthLine& line = *rig.calc.line();
        // The 1e-9 allows for floating-point error where the line meets fcu,o exactly.
        EXPECT_GE(line.slope * line.chosenBinderWater + line.intercept, line.fcuo - 1e-9);
        // The other bound, so that the cut takes off no more than it must: for 26.6, a W/B of 0.53
        // would give 32.79 / 0.53 - 36.37 = 25.5 MPa.
        EXPECT_LT(line.slope / (rig.calc.chosenWb() + 0.01) + line.intercept, line.fcuo)
            << "0.01 more would fall short";
    }
}

// Shows the warning before the report is there, and only the warning.
struct DocumentAtEachMessage : Prompter {
    // Keeps a reference, so the document has to outlive the prompter. show() copies the text as it
    // stands at that moment; a check after calculate() could not tell whether the message came
    // before or after the report.
    explicit DocumentAtEachMessage(const StringDocument& d) : document(d) {}
    void show(const Message& message) override { seen.emplace_back(message.text, document.text()); }
    const StringDocument& document;
    std::vector<std::pair<std::string, std::string>> seen;
};

// Both ends of the trial strengths count as inside, so 28.6 and 21.5 give no warning. The warning
// does not stop the step: 30 MPa needs B/W 2.024 and gets W/B 0.49, 20 MPa needs 1.719 and gets
// 0.58, both beyond the tested 0.50 to 0.56.
TEST(TrialMix, PreparationStrengthOutsideTheTrialStrengthsWarnsAndGoesOn) {
    const struct {
        const char* fcuo;
        bool warned;
        const char* chosen;
    } cases[] = {{"30", true, "0.49"}, {"20", true, "0.58"}, {"28.6", false, "0.5"}, {"21.5", false, "0.56"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fcuo);
        StringDocument document("原有文本\r\n");
        DocumentAtEachMessage prompter(document);
        TrialMixCalculator calc(prompter, document);
        for (const auto& [box, text] : kWorkedCase + BoxTexts{{"fcuo", c.fcuo}})
            calc.setText(box, text);
        ASSERT_TRUE(calc.calculate());
        EXPECT_EQ(calc.findBox("chosenWb")->text, c.chosen);
        // Searching for the note together with the heading of section four also fixes its place,
        // directly before that heading.
        const bool noted = document.text().find("　　（配制强度超出试配强度范围，水胶比由直线外推得到）\r\n"
                                                "四、调整后的配合比：\r\n") != std::string::npos;
        EXPECT_EQ(noted, c.warned);
        if (!c.warned) {
            EXPECT_TRUE(prompter.seen.empty());
            continue;
        }
        ASSERT_EQ(prompter.seen.size(), 1u);
        EXPECT_EQ(prompter.seen[0].first, "配制强度超出试配强度范围，所定水胶比由外推得到，请注意。");
        EXPECT_EQ(prompter.seen[0].second, "原有文本\r\n") << "shown before the report is appended";
    }
}

// Every stop, typed over the worked case after both steps have produced their results:
// its one message, in the order of the checks (a case that breaks two rules shows the
// earlier one), and nothing changed, not even the chart's line.
struct StopCase {
    const char* what;
    BoxTexts typed;
    const char* message;
    bool trialStops; // the trial step makes this check as well
};

// Some cases traced: W/B 0.03 less the step 0.03 leaves 0. W/B 0.75 - 0.25 = 0.50 with 200 kg of
// water needs 400 kg of binder, which uses up the 600 kg. Strengths 30.2, 30.1 and 30 give slope
// 0.93 and intercept 28.3, so fcu,o 10 needs a B/W of about -20, and 200 one of about 184, whose
// inverse 0.005 is cut to 0. With sand ratio 50 and step 40, W/B 0.62 gives 50 + 0.09 / 0.03 x 40
// = 170 %.
const std::vector<StopCase> kStops = {
    {"W/B 0", {{"wb", "0"}}, kTrialInputMessage, true},
    {"W/B negative", {{"wb", "-0.53"}}, kTrialInputMessage, true},
    {"water 0", {{"waterContent", "0"}}, kTrialInputMessage, true},
    {"assumed mass 0", {{"assumedMass", "0"}}, kTrialInputMessage, true},
    {"W/B step 0", {{"wbStep", "0"}}, kTrialInputMessage, true},
    {"sand step 0", {{"sandStep", "0"}}, kTrialInputMessage, true},
    {"fly ash negative", {{"betaF", "-1"}}, kTrialInputMessage, true},
    {"slag negative", {{"betaK", "-1"}}, kTrialInputMessage, true},
    {"sand ratio negative", {{"sandRatio", "-1"}}, kTrialInputMessage, true},
    {"admixture negative", {{"admixtureDosage", "-0.1"}}, kTrialInputMessage, true},
    {"leaner W/B 0", {{"wb", "0.03"}}, kTrialRangeMessage, true},
    {"leaner W/B below 0", {{"wbStep", "0.6"}}, kTrialRangeMessage, true},
    {"leaner sand ratio 0", {{"sandRatio", "1"}}, kTrialRangeMessage, true},
    {"leaner sand ratio below 0", {{"sandStep", "40"}}, kTrialRangeMessage, true},
    {"richer sand ratio 100", {{"sandRatio", "99"}}, kTrialRangeMessage, true},
    {"mineral admixtures above 100 %", {{"betaF", "60"}, {"betaK", "41"}}, kTrialRangeMessage, true},
    {"no sand and stone", {{"assumedMass", "500"}}, kTrialAssumedMassMessage, true},
    {"sand and stone exactly 0 in one mix",
     {{"wb", "0.75"}, {"wbStep", "0.25"}, {"waterContent", "200"}, {"assumedMass", "600"}},
     kTrialAssumedMassMessage,
     true},
    {"all binder fly ash and slag", {{"betaF", "60"}, {"betaK", "40"}}, kTrialNoCementMessage, true},
    {"a strength 0", {{"strength1", "0"}}, kTrialInputMessage, false},
    {"a strength negative", {{"strength2", "-26.8"}}, kTrialInputMessage, false},
    {"the last strength 0", {{"strength3", "0"}}, kTrialInputMessage, false},
    {"fcu,o 0", {{"fcuo", "0"}}, kTrialInputMessage, false},
    {"measured density negative", {{"measuredDensity", "-1"}}, kTrialInputMessage, false},
    {"equal strengths",
     {{"strength1", "30"}, {"strength2", "30"}, {"strength3", "30"}},
     kTrialSlopeMessage,
     false},
    {"strength falls as B/W rises",
     {{"strength1", "21.5"}, {"strength2", "26.8"}, {"strength3", "28.6"}},
     kTrialSlopeMessage,
     false},
    {"B/W below 0",
     {{"strength1", "30.2"}, {"strength2", "30.1"}, {"strength3", "30"}, {"fcuo", "10"}},
     kTrialNoMixMessage,
     false},
    {"W/B cut to 0",
     {{"strength1", "30.2"}, {"strength2", "30.1"}, {"strength3", "30"}, {"fcuo", "200"}},
     kTrialNoMixMessage,
     false},
    {"no sand and stone at the chosen W/B",
     {{"strength1", "30"},
      {"strength2", "25"},
      {"strength3", "20"},
      {"assumedMass", "1000"},
      {"fcuo", "200"}},
     kTrialNoMixMessage,
     false},
    {"sand ratio 100 % and beyond out on the line",
     {{"sandRatio", "50"},
      {"sandStep", "40"},
      {"strength1", "30"},
      {"strength2", "25"},
      {"strength3", "20"},
      {"fcuo", "12"}},
     kTrialNoMixMessage,
     false},
    // The order of the checks.
    {"input before range", {{"wb", "0"}, {"wbStep", "0.6"}}, kTrialInputMessage, true},
    {"range before assumed mass", {{"wb", "0.03"}, {"assumedMass", "100"}}, kTrialRangeMessage, true},
    {"assumed mass before cement",
     {{"assumedMass", "100"}, {"betaF", "60"}, {"betaK", "40"}},
     kTrialAssumedMassMessage,
     true},
    {"the trial mixes' checks before the strengths",
     {{"wb", "0.03"}, {"strength1", "0"}},
     kTrialRangeMessage,
     false},
    {"cement before the strengths",
     {{"betaF", "60"}, {"betaK", "40"}, {"strength1", "0"}},
     kTrialNoCementMessage,
     false},
    {"strengths before the slope",
     {{"strength1", "21.5"}, {"strength3", "28.6"}, {"fcuo", "-1"}},
     kTrialInputMessage,
     false},
    {"slope before the chosen mix",
     {{"strength1", "21.5"}, {"strength3", "28.6"}, {"assumedMass", "1000"}, {"fcuo", "200"}},
     kTrialSlopeMessage,
     false},
};

// The state before each stop: both steps have filled their boxes, the line exists and no message
// has been shown. The density 2480 makes the corrected flag true; it is false on an untouched
// form, so without a correction a reset of the flag would go unnoticed.
void bothStepsOnTheWorkedCase(TrialRig& rig) {
    rig.type(kWorkedCase + BoxTexts{{"measuredDensity", "2480"}});
    ASSERT_TRUE(rig.calc.trial());
    ASSERT_TRUE(rig.calculate());
    ASSERT_TRUE(rig.prompter.messages.empty());
}

// Looks at state that the boxes do not show. Several stops type over fcu,o or the first strength,
// so a line rebuilt from the new inputs would differ from the values compared here.
void lineAndCorrectionUnchanged(TrialRig& rig) {
    ASSERT_TRUE(rig.calc.line());
    EXPECT_EQ(rig.calc.line()->fcuo, 26.6);
    EXPECT_EQ(rig.calc.line()->strength[0], 28.6);
    EXPECT_TRUE(correctedResult(rig.calc));
}

TEST(TrialMix, EveryStopInItsOrderChangesNothing) {
    const RigPress<TrialMixCalculator> trial = [](TrialRig& rig) { return rig.calc.trial(); };
    for (const auto& c : kStops) {
        SCOPED_TRACE(c.what);
        // One result of each step, chosenWb from the calculation and mix1.wb from the trial step,
        // so that a stop in either is seen to leave the results of both.
        const Stop stop(c.message, {{"chosenWb", "0.52"}, {"mix1.wb", "0.5"}});
        expectStopsWithNothingChanged<TrialMixCalculator>(c.typed, stop, bothStepsOnTheWorkedCase,
                                                          lineAndCorrectionUnchanged);
        // A false trialStops only skips this second run and does not say that the trial step would
        // pass: the case with W/B 0.03 and a strength of 0 has it false, as its subject is the
        // order against the strengths, which the trial step does not check.
        if (c.trialStops)
            expectStopsWithNothingChanged<TrialMixCalculator>(c.typed, stop, bothStepsOnTheWorkedCase,
                                                              lineAndCorrectionUnchanged, trial);
    }
}

// Entries that would stop the calculation do not touch the trial step: the opening form with one
// of them typed still gives the same report to the letter, and no message.
TEST(TrialMix, TheTrialStepIgnoresTheTestResults) {
    for (const BoxTexts& typed :
         std::vector<BoxTexts>{{{"strength1", "-1"}},
                               {{"fcuo", "0"}},
                               {{"measuredDensity", "-5"}},
                               {{"strength1", "30"}, {"strength2", "30"}, {"strength3", "30"}}}) {
        TrialRig rig;
        rig.type(typed);
        EXPECT_TRUE(rig.calc.trial()) << typed.front().first;
        EXPECT_EQ(rig.document.text(), kTrialMixWorkedReport);
        EXPECT_TRUE(rig.messages().empty());
    }
}

// Boxes the trial step has no use for may be out of range but still have to hold numbers. The
// comma in 26,8 is not taken as a decimal point, so both steps refuse it and append nothing.
TEST_F(TrialFixture, NotANumberStopsEitherStep) {
    type("strength2", "26,8");
    EXPECT_FALSE(calc.trial()) << "the trial step reads every box too";
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], "请键入一个数。");
    EXPECT_TRUE(document.text().empty());
    EXPECT_FALSE(calculate());
    EXPECT_EQ(prompter.messages.back().focusBox, "strength2");
    EXPECT_TRUE(document.text().empty());
}

// The line's intercept is C (B is the binder of B/W), with the report's full-width minus
// as in the equation under it.
TEST(TrialMix, TheInterceptIsNamedAndSignedAsTheEquation) {
    // In the positive case the opening W/B values 0.55, 0.6 and 0.65 stay, so B/W is 1.818, 1.667
    // and 1.538, and the strengths 40, 37 and 34 give 21.40 x B/W + 1.17. The sign belongs to C in
    // the list of coefficients but is the operator in the equation, so a negative C must not print
    // there as a plus followed by a minus.
    const struct {
        const char* what;
        BoxTexts typed;
        const char* coefficients;
        const char* equation;
    } cases[] = {
        {"negative, the worked case", kWorkedCase, "　　　斜率 A＝32.79，截距 C＝－36.37",
         "　　　fcu＝32.79×(B/W)－36.37"},
        {"positive",
         {{"strength1", "40"}, {"strength2", "37"}, {"strength3", "34"}},
         "　　　斜率 A＝21.40，截距 C＝1.17",
         "　　　fcu＝21.40×(B/W)＋1.17"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TrialRig rig;
        rig.type(c.typed);
        ASSERT_TRUE(rig.calculate());
        EXPECT_EQ(rig.reportLine("　　按最小二乘法"), "　　按最小二乘法求 fcu＝A×(B/W)＋C 的系数：");
        EXPECT_EQ(rig.reportLine("　　　斜率"), c.coefficients);
        EXPECT_EQ(rig.reportLine("　　　fcu＝"), c.equation);
        EXPECT_TRUE(rig.reportHas("　　所需胶水比 B/W＝（fcu,o－C）／A＝"));
    }
}

// "取上次配合比" takes the printed masses' sum to the nearest kilogram as the assumed mass.
TEST(TrialMix, TheLastMixsAssumedMassIsItsPrintedSumToTheKilogram) {
    // Masses are printed to 0.1 kg, so each is off by at most 0.05 and six of them by at most 0.3
    // together. Rounding the sum to the kilogram therefore gets back an assumed mass that was a
    // whole number.
    const struct {
        const char* masses;
        const char* assumedMass;
    } cases[] = {
        {"308.8∶0.0∶16.3∶714.4∶1165.6∶195.0", "2400"},  // 2400.1
        {"272.4∶0.0∶14.3∶780.7∶1137.5∶195.0", "2400"},  // 2399.9
        {"313.4∶90.0∶99.0∶669.4∶1243.2∶175.5", "2591"}, // 2590.5: halves up
        {"300.0∶0.0∶0.0∶700.0∶1200.0∶180.4", "2380"},   // 2380.4
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.masses);
        TrialRig rig(std::string("　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 ＝") + c.masses + "\r\n");
        ASSERT_TRUE(rig.calc.lastMix());
        EXPECT_EQ(rig.text("assumedMass"), c.assumedMass);
    }

    // A mass-method design at 2400 kg whose printed masses add up to 2400.1.
    CalculatorRig<MassMethodCalculator> design;
    // With this slag dosage the binder of 195 / 0.6 = 325 kg splits into 308.75 of cement and
    // 16.25 of slag. Both go up by 0.05 in print, which is the 0.1 kg too much in the sum.
    design.calc.chooseItem("slagDosageIndex", 1);
    ASSERT_TRUE(design.calculate());
    ASSERT_TRUE(design.reportHas("＝308.8∶0.0∶16.3∶714.4∶1165.6∶195.0＝"));
    // The design's report is passed on as it was written, so what one calculator prints and what
    // the other looks for are tested against each other.
    TrialRig rig(design.document.text());
    ASSERT_TRUE(rig.calc.lastMix());
    ASSERT_TRUE(rig.calc.trial());
    EXPECT_EQ(rig.reportLine("　　每立方米混凝土的假定质量"),
              "　　每立方米混凝土的假定质量 Mcp＝2400.0（kg）");
}

} // namespace
