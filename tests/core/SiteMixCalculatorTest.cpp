// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/adjust/SiteMixCalculator.h"

#include "support/CalculatorFixture.h"
#include "support/StopsWithNothingChanged.h"
#include "support/WorkedReports.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace quarrion;

using SiteMixFixture = CalculatorFixture<SiteMixCalculator>;

// A fresh calculator already holds base masses and moistures in its input boxes, while mix.* and
// ratios.* stay at 0 until a calculation succeeds. The later tests lean on these defaults, because
// a box they do not type keeps the text listed here.
TEST_F(SiteMixFixture, OpensWithItsDefaults) {
    const BoxTexts expected = {{"cement", "296"},      {"flyAsh", "78.3"},   {"slag", "80"},
                               {"sand", "618.4"},      {"stone", "1206.9"},  {"water", "195"},
                               {"omegaF", "2"},        {"omegaK", "1.5"},    {"omegaS", "2.5"},
                               {"omegaG", "1"},        {"mix.cement", "0"},  {"mix.water", "0"},
                               {"ratios.cement", "0"}, {"ratios.water", "0"}};
    expectTexts(expected);
    EXPECT_EQ(calc.findBox("ratios.sand")->role, BoxRole::Result);
    EXPECT_EQ(calc.findBox("omegaS")->label, "砂含水量 %");
    EXPECT_EQ(calc.title(), "施工配合比计算");
}

// One row of the table: what is typed over the defaults, and what the document and the boxes must
// show afterwards.
struct SiteMixCase {
    const char* what;
    // Boxes left out here keep their default text, so an empty list calculates the opening values.
    BoxTexts typed;
    // The whole document text, line ends included, not a fragment to search for.
    const char* report;
    // A selection of boxes to compare; a case may leave out results that it does not examine.
    BoxTexts boxes;
};

// A moist material is weighed as base × (1 + ω/100), and its water is taken off the mixing water.
// With the defaults, sand gives 618.4 × 1.025 = 633.86, shown as 633.9, and water gives 195 −
// 1.566 − 1.2 − 15.46 − 12.069 = 164.705, shown as 164.7. The 2.25 case tells the printed moisture
// from the used one: 618.4 × 1.0225 = 632.3, whereas the printed 2.3 would give 632.6. A negative
// water mass is reported as it comes, without a refusal.
const std::vector<SiteMixCase> kSiteMixCases = {
    {"the defaults",
     {},
     kSiteMixWorkedReport,
     {{"mix.cement", "296"},
      {"mix.flyAsh", "79.9"},
      {"mix.slag", "81.2"},
      {"mix.sand", "633.9"},
      {"mix.stone", "1219"},
      {"mix.water", "164.7"},
      {"ratios.cement", "1"},
      {"ratios.flyAsh", "0.269932432432432"},
      {"ratios.slag", "0.274324324324324"},
      {"ratios.sand", "2.14155405405405"},
      {"ratios.stone", "4.11824324324324"},
      {"ratios.water", "0.556418918918919"},
      {"omegaF", "2"},
      {"cement", "296"}}},
    {"no moisture: the base masses again",
     {{"omegaF", "0"}, {"omegaK", "0"}, {"omegaS", "0"}, {"omegaG", "0"}},
     "\r\n"
     "——————————施工混凝土配合比计算——————————\r\n"
     "一、基准混凝土配合比（每立方米混凝土材料质量比kg）：\r\n"
     "　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 "
     "＝Mco∶Mfo∶Mko∶Mso∶Mgo∶Mwo＝296.0∶78.3∶80.0∶618.4∶1206.9∶195.0\r\n"
     "二、计算参数：\r\n"
     "　　粉煤灰含水量 ωf＝0.0（%）\r\n"
     "　　矿渣粉含水量 ωk＝0.0（%）\r\n"
     "　　　　砂含水量 ωs＝0.0（%）\r\n"
     "　　　石子含水量 ωg＝0.0（%）\r\n"
     "三、计算施工配合比：\r\n"
     "　　水泥用量 Mc＝Mco＝296.0（kg）\r\n"
     "　　粉煤灰用量 Mf＝Mfo×（1＋ωf）＝78.3（kg）\r\n"
     "　　矿渣粉用量 Mk＝Mko×（1＋ωk）＝80.0（kg）\r\n"
     "　　砂用量 Ms＝Mso×（1＋ωs）＝618.4（kg）\r\n"
     "　　石子用量 Mg＝Mgo×（1＋ωg）＝1206.9（kg）\r\n"
     "　　用水量 Mw＝Mwo－Mfo×ωf－Mko×ωk－Mso×ωs－Mgo×ωg＝195.0（kg）\r\n"
     "四、施工配合比（每立方米混凝土材料质量比kg）：\r\n"
     "　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 "
     "＝296.0∶78.3∶80.0∶618.4∶1206.9∶195.0＝1∶0.26∶0.27∶2.09∶4.08∶0.66\r\n",
     {{"mix.flyAsh", "78.3"},
      {"mix.slag", "80"},
      {"mix.water", "195"},
      {"ratios.water", "0.658783783783784"}}},
    {"a wet sand takes the water below zero",
     {{"omegaS", "40"}},
     "\r\n"
     "——————————施工混凝土配合比计算——————————\r\n"
     "一、基准混凝土配合比（每立方米混凝土材料质量比kg）：\r\n"
     "　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 "
     "＝Mco∶Mfo∶Mko∶Mso∶Mgo∶Mwo＝296.0∶78.3∶80.0∶618.4∶1206.9∶195.0\r\n"
     "二、计算参数：\r\n"
     "　　粉煤灰含水量 ωf＝2.0（%）\r\n"
     "　　矿渣粉含水量 ωk＝1.5（%）\r\n"
     "　　　　砂含水量 ωs＝40.0（%）\r\n"
     "　　　石子含水量 ωg＝1.0（%）\r\n"
     "三、计算施工配合比：\r\n"
     "　　水泥用量 Mc＝Mco＝296.0（kg）\r\n"
     "　　粉煤灰用量 Mf＝Mfo×（1＋ωf）＝79.9（kg）\r\n"
     "　　矿渣粉用量 Mk＝Mko×（1＋ωk）＝81.2（kg）\r\n"
     "　　砂用量 Ms＝Mso×（1＋ωs）＝865.8（kg）\r\n"
     "　　石子用量 Mg＝Mgo×（1＋ωg）＝1219.0（kg）\r\n"
     "　　用水量 Mw＝Mwo－Mfo×ωf－Mko×ωk－Mso×ωs－Mgo×ωg＝-67.2（kg）\r\n"
     "四、施工配合比（每立方米混凝土材料质量比kg）：\r\n"
     "　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 "
     "＝296.0∶79.9∶81.2∶865.8∶1219.0∶-67.2＝1∶0.27∶0.27∶2.93∶4.12∶-0.23\r\n",
     {{"mix.sand", "865.8"},
      {"mix.water", "-67.2"},
      {"ratios.water", "-0.227027027027027"},
      {"omegaS", "40"}}},
    {"a moisture of 2.25 prints 2.3 and corrects with 2.25",
     {{"omegaS", "2.25"}},
     "\r\n"
     "——————————施工混凝土配合比计算——————————\r\n"
     "一、基准混凝土配合比（每立方米混凝土材料质量比kg）：\r\n"
     "　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 "
     "＝Mco∶Mfo∶Mko∶Mso∶Mgo∶Mwo＝296.0∶78.3∶80.0∶618.4∶1206.9∶195.0\r\n"
     "二、计算参数：\r\n"
     "　　粉煤灰含水量 ωf＝2.0（%）\r\n"
     "　　矿渣粉含水量 ωk＝1.5（%）\r\n"
     "　　　　砂含水量 ωs＝2.3（%）\r\n"
     "　　　石子含水量 ωg＝1.0（%）\r\n"
     "三、计算施工配合比：\r\n"
     "　　水泥用量 Mc＝Mco＝296.0（kg）\r\n"
     "　　粉煤灰用量 Mf＝Mfo×（1＋ωf）＝79.9（kg）\r\n"
     "　　矿渣粉用量 Mk＝Mko×（1＋ωk）＝81.2（kg）\r\n"
     "　　砂用量 Ms＝Mso×（1＋ωs）＝632.3（kg）\r\n"
     "　　石子用量 Mg＝Mgo×（1＋ωg）＝1219.0（kg）\r\n"
     "　　用水量 Mw＝Mwo－Mfo×ωf－Mko×ωk－Mso×ωs－Mgo×ωg＝166.3（kg）\r\n"
     "四、施工配合比（每立方米混凝土材料质量比kg）：\r\n"
     "　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 "
     "＝296.0∶79.9∶81.2∶632.3∶1219.0∶166.3＝1∶0.27∶0.27∶2.14∶4.12∶0.56\r\n",
     {{"mix.sand", "632.3"}, {"mix.water", "166.3"}, {"omegaS", "2.25"}}},
    // 10 x (1 + 0.015) lies just below 10.15 and 195 - 10 x 0.015 - 600 x 0.027 just below
    // 178.65; reckoned as 10 x 101.5 / 100 they would print 10.2 and 178.7.
    {"moisture is a fraction first, then the corrections in their written order",
     {{"cement", "300"},
      {"flyAsh", "10"},
      {"slag", "0"},
      {"sand", "600"},
      {"stone", "0"},
      {"water", "195"},
      {"omegaF", "1.5"},
      {"omegaK", "0"},
      {"omegaS", "2.7"},
      {"omegaG", "0"}},
     "\r\n"
     "——————————施工混凝土配合比计算——————————\r\n"
     "一、基准混凝土配合比（每立方米混凝土材料质量比kg）：\r\n"
     "　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 ＝Mco∶Mfo∶Mko∶Mso∶Mgo∶Mwo＝300.0∶10.0∶0.0∶600.0∶0.0∶195.0\r\n"
     "二、计算参数：\r\n"
     "　　粉煤灰含水量 ωf＝1.5（%）\r\n"
     "　　矿渣粉含水量 ωk＝0.0（%）\r\n"
     "　　　　砂含水量 ωs＝2.7（%）\r\n"
     "　　　石子含水量 ωg＝0.0（%）\r\n"
     "三、计算施工配合比：\r\n"
     "　　水泥用量 Mc＝Mco＝300.0（kg）\r\n"
     "　　粉煤灰用量 Mf＝Mfo×（1＋ωf）＝10.1（kg）\r\n"
     "　　矿渣粉用量 Mk＝Mko×（1＋ωk）＝0.0（kg）\r\n"
     "　　砂用量 Ms＝Mso×（1＋ωs）＝616.2（kg）\r\n"
     "　　石子用量 Mg＝Mgo×（1＋ωg）＝0.0（kg）\r\n"
     "　　用水量 Mw＝Mwo－Mfo×ωf－Mko×ωk－Mso×ωs－Mgo×ωg＝178.6（kg）\r\n"
     "四、施工配合比（每立方米混凝土材料质量比kg）：\r\n"
     "　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 "
     "＝300.0∶10.1∶0.0∶616.2∶0.0∶178.6＝1∶0.03∶0.00∶2.05∶0.00∶0.60\r\n",
     {{"mix.flyAsh", "10.1"}, {"mix.water", "178.6"}, {"ratios.slag", "0"}, {"ratios.sand", "2.054"}}},
};

TEST(SiteMix, ReportsByteForByteWithTheirBoxes) {
    for (const auto& c : kSiteMixCases) {
        SCOPED_TRACE(c.what);
        // A new rig for each case keeps typed boxes and appended reports from reaching the next
        // one.
        CalculatorRig<SiteMixCalculator> site;
        site.type(c.typed);
        ASSERT_TRUE(site.calculate());
        EXPECT_EQ(site.document.text(), c.report);
        // This holds for the case with negative water too: an unusual result brings no prompt.
        EXPECT_TRUE(site.prompter.messages.empty());
        site.expectTexts(c.boxes);
    }
}

TEST_F(SiteMixFixture, EachPressAppendsAFurtherReportAfterTheText) {
    // Text placed in the document beforehand shows that a report is added behind it and does not
    // replace it.
    document.text() = "原有文本\r\n";
    ASSERT_TRUE(calculate());
    ASSERT_TRUE(calculate());
    // Two identical reports also show that a calculation leaves its own inputs alone; writing the
    // corrected masses back would change the second report.
    EXPECT_EQ(document.text(), std::string("原有文本\r\n") + kSiteMixWorkedReport + kSiteMixWorkedReport);
}

// The order is round first, divide second: 633.9 / 296 = 2.14155405…, while the unrounded 633.86 /
// 296 would give 2.14141…. The quotient itself is not rounded, although the report prints it with
// two decimals.
TEST_F(SiteMixFixture, RatiosAreTheUnroundedQuotientsOfTheRoundedMasses) {
    ASSERT_TRUE(calculate());
    EXPECT_EQ(calc.ratios().cement, 1);
    EXPECT_EQ(calc.ratios().sand, calc.site().sand / calc.site().cement);
    // The rounded mass is a whole number of tenths times 0.1. The comparison is exact, so the
    // expected value is formed by the same product; the literal 633.9 need not be the same double.
    EXPECT_EQ(calc.site().sand, 6339 * 0.1);
}

// One input at a time is made negative while the others keep valid defaults, so each of the ten
// boxes has to be checked by itself.
TEST_F(SiteMixFixture, NegativeInputStopsWithNothingChanged) {
    // mix.cement still at its opening 0 shows that no result was written.
    const Stop stop("数据输入有误，请注意。", {{"mix.cement", "0"}});
    for (const char* name :
         {"cement", "flyAsh", "slag", "sand", "stone", "water", "omegaF", "omegaK", "omegaS", "omegaG"})
        expectStopsWithNothingChanged<SiteMixCalculator>({{name, "-0.1"}}, stop);
}

// Moisture has no upper limit at 100 %: 1206.9 × (1 + 1.5) = 3017.25, shown as 3017.3.
TEST_F(SiteMixFixture, LargeMoistureIsAccepted) {
    type({{"omegaG", "150"}});
    ASSERT_TRUE(calculate());
    EXPECT_EQ(text("mix.stone"), "3017.3");
}

// The cement mass divides all the ratios, so the test for zero has to look at the mass after
// rounding to 0.1. An input of 0.04 is positive but becomes 0.0 and is refused, while 0.05 becomes
// 0.1 and goes through.
TEST(SiteMix, CementThatRoundsToZeroIsRefusedBeforeAnythingIsAppended) {
    const Stop stop("水泥用量为零，无法计算配合比，请注意。", {{"ratios.flyAsh", "0"}});
    for (const char* cement : {"0", "0.04"})
        expectStopsWithNothingChanged<SiteMixCalculator>({{"cement", cement}}, stop);
    CalculatorRig<SiteMixCalculator> site;
    site.type("cement", "0.05");
    EXPECT_TRUE(site.calculate()) << "0.05 rounds to 0.1";
    EXPECT_EQ(site.text("mix.cement"), "0.1");
}

TEST_F(SiteMixFixture, NotANumberStopsTheStep) {
    // A successful first calculation leaves values that a partly completed second one would
    // visibly overwrite.
    ASSERT_TRUE(calculate());
    const std::string before = document.text();
    // The new cement is a valid number and the fault sits in another box, so this shows whether
    // the good values are taken over before all boxes have been read.
    type({{"cement", "300"}, {"omegaK", ""}});
    EXPECT_FALSE(calculate());
    EXPECT_EQ(document.text(), before);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "请键入一个数。");
    EXPECT_EQ(prompter.messages[0].focusBox, "omegaK");
    // The base mix is still that of the first calculation, not the typed 300: the inputs are taken
    // over together or not at all.
    EXPECT_EQ(calc.base().cement, 296);
    EXPECT_EQ(text("mix.water"), "164.7");
}

} // namespace
