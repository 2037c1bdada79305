// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/adjust/LabCorrectCalculator.h"

#include "support/CalculatorFixture.h"
#include "support/StopsWithNothingChanged.h"
#include "support/WorkedReports.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace quarrion;

using LabCorrectFixture = CalculatorFixture<LabCorrectCalculator>;

// Checks a calculator that adds six material masses into a density, compares it with a measured
// one and, when the error exceeds 2 %, multiplies the masses by a correction factor. Typed texts
// go into the boxes, the calculate step reads them, and the results come back as box texts and as
// a report appended to the document. A table of cases compares whole reports, so the expected
// strings here and below must match to the last space and line ending. Separate tests cover the
// opening state, repeated calculation, rounding and inputs that stop the step.
const char* const kCorrected2550Report =
    "\r\n"
    "——————————普通混凝土试验室配合比校正——————————\r\n"
    "一、配合比：\r\n"
    "　　每立方米混凝土材料质量比＝水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 "
    "＝296.0∶78.3∶80.0∶618.4∶1206.9∶195.0\r\n"
    "　　混凝土表观密度计算值 ρc,c＝2474.6（kg/m3）\r\n"
    "二、实测混凝土表观密度，计算误差及校正系数：\r\n"
    "　　混凝土表观密度实测值 ρc,t＝2550.0（kg/m3）\r\n"
    "　　混凝土表观密度实测值相对于计算值的误差＝｜ρc,t－ρc,c｜／ρc,c＝3.0（%）\r\n"
    "　　因为误差＞2%，所以计算校正系数δ，对混凝土配合比进行校正。\r\n"
    "　　校正系数 δ＝ρc,t／ρc,c＝1.030\r\n"
    "三、校正后混凝土配合比：\r\n"
    "　　每立方米混凝土材料质量比＝水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 "
    "＝304.9∶80.6∶82.4∶637.0∶1243.1∶200.9\r\n";

// The mix 300, 0, 0, 700, 1300, 200 adds up to exactly 2500; the reports differ from
// the measured density on.
const char* const kRoundMixHead = "\r\n"
                                  "——————————普通混凝土试验室配合比校正——————————\r\n"
                                  "一、配合比：\r\n"
                                  "　　每立方米混凝土材料质量比＝水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 "
                                  "＝300.0∶0.0∶0.0∶700.0∶1300.0∶200.0\r\n"
                                  "　　混凝土表观密度计算值 ρc,c＝2500.0（kg/m3）\r\n"
                                  "二、实测混凝土表观密度，计算误差及校正系数：\r\n";

// One row of the table test. The expected report is head followed by tail, so rows that share an
// opening differ only in tail.
struct LabCase {
    const char* what;
    // Boxes left out keep their defaults; an empty list calculates the form as it opens.
    BoxTexts typed;
    const char* head;
    // Empty when head already holds the whole report.
    const char* tail;
    // Texts expected after the calculation; a row may list just the boxes that matter to it.
    BoxTexts boxes;
};

// Must stay above kLabCases: that table's initializer copies this list through roundMixMeasured,
// and objects in one source file are initialized in the order they are defined.
const BoxTexts kRoundMix = {{"cement", "300"}, {"flyAsh", "0"},   {"slag", "0"},
                            {"sand", "700"},   {"stone", "1300"}, {"water", "200"}};

// Works on a copy, so the shared mix stays the same for the next row.
BoxTexts roundMixMeasured(const char* measured) {
    BoxTexts e = kRoundMix;
    e.emplace_back("measuredDensity", measured);
    return e;
}

// The rows around 2 % show that the rounded error decides: 51 / 2500 = 2.04 % becomes 2.0 and
// leaves the mix alone, while 51.25 / 2500 = 2.05 % becomes 2.1 and corrects it. The factor is
// rounded before use too: 2551.25 / 2500 = 1.0205 becomes 1.021, so cement is 300 × 1.021 = 306.3,
// where the unrounded factor would give 306.15.
const std::vector<LabCase> kLabCases = {
    {"the defaults: 0.2 %, no correction",
     {},
     kLabCorrectWorkedReport,
     "",
     {{"calculatedDensity", "2474.6"},
      {"error", "0.2"},
      {"delta", "1"},
      {"mix.cement", "296"},
      {"mix.flyAsh", "78.3"},
      {"mix.slag", "80"},
      {"mix.sand", "618.4"},
      {"mix.stone", "1206.9"},
      {"mix.water", "195"}}},
    {"measured 2550: 3.0 %, corrected",
     {{"measuredDensity", "2550"}},
     kCorrected2550Report,
     "",
     {{"calculatedDensity", "2474.6"},
      {"error", "3"},
      {"delta", "1.03"},
      {"mix.cement", "304.9"},
      {"mix.flyAsh", "80.6"},
      {"mix.slag", "82.4"},
      {"mix.sand", "637"},
      {"mix.stone", "1243.1"},
      {"mix.water", "200.9"},
      {"measuredDensity", "2550"}}},
    {"exactly 2 % makes no correction",
     roundMixMeasured("2550"),
     kRoundMixHead,
     "　　混凝土表观密度实测值 ρc,t＝2550.0（kg/m3）\r\n"
     "　　混凝土表观密度实测值相对于计算值的误差＝｜ρc,t－ρc,c｜／ρc,c＝2.0（%）\r\n"
     "　　因为误差不大于2%，所以直接采用原混凝土配合比\r\n"
     "　　每立方米混凝土材料质量比＝水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 "
     "＝300.0∶0.0∶0.0∶700.0∶1300.0∶200.0\r\n",
     {{"calculatedDensity", "2500"}, {"error", "2"}, {"delta", "1"}, {"mix.cement", "300"}}},
    {"2.04 % rounds to 2.0: no correction",
     roundMixMeasured("2551"),
     kRoundMixHead,
     "　　混凝土表观密度实测值 ρc,t＝2551.0（kg/m3）\r\n"
     "　　混凝土表观密度实测值相对于计算值的误差＝｜ρc,t－ρc,c｜／ρc,c＝2.0（%）\r\n"
     "　　因为误差不大于2%，所以直接采用原混凝土配合比\r\n"
     "　　每立方米混凝土材料质量比＝水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 "
     "＝300.0∶0.0∶0.0∶700.0∶1300.0∶200.0\r\n",
     {{"error", "2"}, {"delta", "1"}, {"mix.water", "200"}}},
    {"2.05 % rounds to 2.1: corrected",
     roundMixMeasured("2551.25"),
     kRoundMixHead,
     "　　混凝土表观密度实测值 ρc,t＝2551.3（kg/m3）\r\n"
     "　　混凝土表观密度实测值相对于计算值的误差＝｜ρc,t－ρc,c｜／ρc,c＝2.1（%）\r\n"
     "　　因为误差＞2%，所以计算校正系数δ，对混凝土配合比进行校正。\r\n"
     "　　校正系数 δ＝ρc,t／ρc,c＝1.021\r\n"
     "三、校正后混凝土配合比：\r\n"
     "　　每立方米混凝土材料质量比＝水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 "
     "＝306.3∶0.0∶0.0∶714.7∶1327.3∶204.2\r\n",
     {{"error", "2.1"}, {"delta", "1.021"}, {"mix.cement", "306.3"}}},
    {"2.4 % above",
     roundMixMeasured("2560"),
     kRoundMixHead,
     "　　混凝土表观密度实测值 ρc,t＝2560.0（kg/m3）\r\n"
     "　　混凝土表观密度实测值相对于计算值的误差＝｜ρc,t－ρc,c｜／ρc,c＝2.4（%）\r\n"
     "　　因为误差＞2%，所以计算校正系数δ，对混凝土配合比进行校正。\r\n"
     "　　校正系数 δ＝ρc,t／ρc,c＝1.024\r\n"
     "三、校正后混凝土配合比：\r\n"
     "　　每立方米混凝土材料质量比＝水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 "
     "＝307.2∶0.0∶0.0∶716.8∶1331.2∶204.8\r\n",
     {{"error", "2.4"},
      {"delta", "1.024"},
      {"mix.cement", "307.2"},
      {"mix.flyAsh", "0"},
      {"mix.sand", "716.8"},
      {"mix.stone", "1331.2"},
      {"mix.water", "204.8"}}},
    {"2.4 % below gives the same error",
     roundMixMeasured("2440"),
     kRoundMixHead,
     "　　混凝土表观密度实测值 ρc,t＝2440.0（kg/m3）\r\n"
     "　　混凝土表观密度实测值相对于计算值的误差＝｜ρc,t－ρc,c｜／ρc,c＝2.4（%）\r\n"
     "　　因为误差＞2%，所以计算校正系数δ，对混凝土配合比进行校正。\r\n"
     "　　校正系数 δ＝ρc,t／ρc,c＝0.976\r\n"
     "三、校正后混凝土配合比：\r\n"
     "　　每立方米混凝土材料质量比＝水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 "
     "＝292.8∶0.0∶0.0∶683.2∶1268.8∶195.2\r\n",
     {{"error", "2.4"}, {"delta", "0.976"}, {"mix.cement", "292.8"}, {"mix.water", "195.2"}}},
    {"a measured density of 0: 100 %, every mass 0",
     roundMixMeasured("0"),
     kRoundMixHead,
     "　　混凝土表观密度实测值 ρc,t＝0.0（kg/m3）\r\n"
     "　　混凝土表观密度实测值相对于计算值的误差＝｜ρc,t－ρc,c｜／ρc,c＝100.0（%）\r\n"
     "　　因为误差＞2%，所以计算校正系数δ，对混凝土配合比进行校正。\r\n"
     "　　校正系数 δ＝ρc,t／ρc,c＝0.000\r\n"
     "三、校正后混凝土配合比：\r\n"
     "　　每立方米混凝土材料质量比＝水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 ＝0.0∶0.0∶0.0∶0.0∶0.0∶0.0\r\n",
     {{"error", "100"}, {"delta", "0"}, {"mix.cement", "0"}, {"mix.stone", "0"}}},
};

TEST(LabCorrect, ReportsByteForByteWithTheirBoxes) {
    for (const auto& c : kLabCases) {
        // Names the row in failures reported from inside expectTexts, which doesn't receive
        // c.what.
        SCOPED_TRACE(c.what);
        // A new rig for each row, so neither typed texts nor report text carry over from the row
        // before.
        CalculatorRig<LabCorrectCalculator> lab;
        lab.type(c.typed);
        // A failure here leaves the whole test, so the later rows don't run.
        ASSERT_TRUE(lab.calculate()) << c.what;
        EXPECT_EQ(lab.document.text(), std::string(c.head) + c.tail) << c.what;
        EXPECT_TRUE(lab.prompter.messages.empty()) << c.what;
        lab.expectTexts(c.boxes);
    }
}

// The result boxes show 0 until the first calculation, delta included, although a calculation
// without correction sets it to 1.
TEST_F(LabCorrectFixture, OpensWithItsDefaults) {
    const BoxTexts expected = {{"cement", "296"},
                               {"flyAsh", "78.3"},
                               {"slag", "80"},
                               {"sand", "618.4"},
                               {"stone", "1206.9"},
                               {"water", "195"},
                               {"measuredDensity", "2480"},
                               {"calculatedDensity", "0"},
                               {"error", "0"},
                               {"delta", "0"},
                               {"mix.cement", "0"}};
    expectTexts(expected);
    EXPECT_EQ(calc.findBox("delta")->role, BoxRole::Result);
    EXPECT_EQ(calc.title(), "校正试验室配合比");
}

// The second run must overwrite the factor left by the first. The document holds both reports in
// order, and the second matches the default one, which shows that correcting leaves the typed
// masses as they were.
TEST_F(LabCorrectFixture, NoCorrectionAfterACorrectionShowsFactorOne) {
    type("measuredDensity", "2550");
    ASSERT_TRUE(calculate());
    EXPECT_EQ(text("delta"), "1.03");
    type("measuredDensity", "2480");
    ASSERT_TRUE(calculate());
    EXPECT_EQ(text("delta"), "1");
    EXPECT_EQ(calc.delta(), 1);
    EXPECT_EQ(document.text(), std::string(kCorrected2550Report) + kLabCorrectWorkedReport);
}

TEST_F(LabCorrectFixture, FactorAndErrorUseTheRoundedCalculatedDensity) {
    // 296.04 + ... adds up to 2474.64, printed and used as 2474.6.
    type("cement", "296.04");
    type("measuredDensity", "2550");
    ASSERT_TRUE(calculate());
    // EXPECT_EQ compares doubles exactly, so the expected values are written as a whole number of
    // steps times the step; a decimal literal such as 2474.6 could differ in the last bit.
    EXPECT_EQ(calc.calculatedDensity(), 24746 * 0.1);
    EXPECT_EQ(calc.delta(), 1030 * 0.001);
    EXPECT_EQ(calc.error(), 30 * 0.1);
}

// Puts -0.1 into one input at a time, so each box has to be checked by itself. Zero is not refused
// here: the table has a row with a measured density of 0.
TEST_F(LabCorrectFixture, NegativeInputStopsWithNothingChanged) {
    const Stop stop("数据输入有误，请注意。", {{"calculatedDensity", "0"}});
    for (const char* name : {"cement", "flyAsh", "slag", "sand", "stone", "water", "measuredDensity"})
        expectStopsWithNothingChanged<LabCorrectCalculator>({{name, "-0.1"}}, stop);
}

// The calculated density is the divisor of both error and factor. The second mix adds up to 0.04,
// which is above zero but rounds to 0.0, so the refusal has to look at the rounded sum.
TEST(LabCorrect, MassesThatAddUpToNothingAreRefused) {
    const std::vector<BoxTexts> cases = {
        {{"cement", "0"}, {"flyAsh", "0"}, {"slag", "0"}, {"sand", "0"}, {"stone", "0"}, {"water", "0"}},
        {{"cement", "0.01"},
         {"flyAsh", "0"},
         {"slag", "0"},
         {"sand", "0.01"},
         {"stone", "0"},
         {"water", "0.02"}},
    };
    const Stop stop("混凝土表观密度计算值为零，无法计算误差及校正系数，请注意。", {{"error", "0"}});
    for (const auto& typed : cases)
        expectStopsWithNothingChanged<LabCorrectCalculator>(typed, stop);
}

TEST_F(LabCorrectFixture, NotANumberStopsTheStep) {
    // The thousands separator makes the whole text unreadable as a number; it isn't read as 2 or
    // 2550.
    type("measuredDensity", "2,550");
    EXPECT_FALSE(calculate());
    EXPECT_TRUE(document.text().empty());
    // Stops the test before messages[0] is read from an empty list.
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "请键入一个数。");
    EXPECT_EQ(prompter.messages[0].focusBox, "measuredDensity");
}

} // namespace
