// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/design/MassMethodCalculator.h"

#include "support/CalculatorFixture.h"
#include "support/StopsWithNothingChanged.h"
#include "support/WorkedReports.h"

#include <gtest/gtest.h>

namespace {

using namespace quarrion;

// Drives the mass method calculator through its form and compares the appended report, the prompts
// and the result boxes with expected values. A test starts from the initial form, which gives the
// worked example, changes a few boxes and calculates. Expected reports are pieced together from
// slices of the worked example and from lines written out where the inputs change them. The
// messages fall into two groups: the range, binder and assumed mass ones only warn and the report
// follows, while the input and slump ones stop the calculation with the document untouched.
const char* const kRangeMessage = "混凝土水胶比应控制在0.40～0.70 范围内，现计算出的水胶比超出此范围内。";
// Raised strictly below 250: a binder of 243.8 is warned of, exactly 250 is not.
const char* const kMinimumBinderMessage = "请注意，胶凝材料用量少于最小用量 250 kg/m3。";
// Both ends belong to the range: 2000 and 2800 pass without a warning, 1999.9 and 2800.1 do not.
const char* const kAssumedMassMessage =
    "请注意，每立方米混凝土拌合物假定质量，规程规定取值范围为：2000--2800 kg。";
const char* const kInputMessage = "数据输入有误，请改正。";
const char* const kSlumpMessage = "坍落度数值范围：10～260mm，请改正。";

// The worked example's lines from the one that starts with `from` up to the one that
// starts with `to`, or to the end; the initial form's other reports share them.
std::string workedLines(std::string_view from, std::string_view to = {}) {
    const std::string_view report = kMassWorkedReport;
    const auto begin = report.find(from);
    // The search for the end starts at the beginning just found, so an earlier occurrence of `to`
    // cannot give a negative length. An empty `to` takes the rest of the report.
    const auto end = begin == report.npos || to.empty() ? report.size() : report.find(to, begin);
    // A missing marker comes back as readable text, which makes the comparison fail with the
    // marker's name. Without this, substr at npos would throw, and for the constants below that
    // would happen before any test runs.
    if (begin == report.npos || end == report.npos)
        return "(not in the worked example: " + std::string(from) + " .. " + std::string(to) + ")";
    return std::string(report.substr(begin, end - begin));
}

// The title and the design requirements of the initial form, up to the assumed mass.
const std::string kInitialHead = workedLines("\r\n——————————", "　　2.计算混凝土配制强度：");
// Each slice ends where the next one begins, so joining the head, this step and the cement lines
// gives the report back without a gap or a repeated line.
const std::string kInitialStrengthStep = workedLines("　　2.计算混凝土配制强度：", "　　3.计算水胶比：");
// Valid only while the cement strength comes from its grade; the test with a measured strength has
// to write this step out.
const std::string kInitialCementLines = workedLines("　　3.计算水胶比：", "　　　粉煤灰影响系数");

using MassFixture = CalculatorFixture<MassMethodCalculator>;

// Calculates on the untouched form. The slices above are cut from the same text, so if this test
// fails, look here before the tests that build on them.
TEST_F(MassFixture, WorkedExampleByteForByte) {
    ASSERT_TRUE(calculate());
    EXPECT_EQ(document.text(), kMassWorkedReport);
    EXPECT_TRUE(prompter.messages.empty());
    const BoxTexts results = {
        {"mix.cement", "325"},
        {"mix.flyAsh", "0"},
        {"mix.slag", "0"},
        {"mix.sand", "714.4"},
        {"mix.stone", "1165.6"},
        {"mix.water", "195"},
        {"ratios.cement", "1"},
        {"ratios.flyAsh", "0"},
        {"ratios.slag", "0"},
        {"ratios.sand", "2.19815384615385"},
        {"ratios.stone", "3.58646153846154"},
        {"ratios.water", "0.6"},
    };
    // The ratio boxes keep fifteen significant digits, while the report prints ratios with two
    // decimals: 714.4 / 325 is 2.19815384615385 here.
    expectTexts(results);
    // 195 / 0.6 = 325, and the aggregates are what is left of the assumed mass: 2400 - 325 - 195 =
    // 1880.
    EXPECT_EQ(calc.binder(), 325);
    EXPECT_EQ(calc.aggregateSum(), 1880);
}

// The report brings its own leading line break, so it can follow text that does not end in one,
// such as the note here.
TEST_F(MassFixture, TwoPressesAppendTwoReports) {
    document.text() = "笔记";
    ASSERT_TRUE(calculate());
    ASSERT_TRUE(calculate());
    EXPECT_EQ(document.text(), std::string("笔记") + kMassWorkedReport + kMassWorkedReport);
}

// Item 4 of both dosage lists is 20 %. The ratio 0.52 gives a binder of 195 / 0.52 = 375, of which
// 75 is fly ash, 75 slag and the remaining 225 cement.
TEST_F(MassFixture, FlyAshAndSlagS95) {
    calc.chooseItem("flyAshDosageIndex", 4);
    calc.chooseItem("slagGradeIndex", 1);
    calc.chooseItem("slagDosageIndex", 4);
    // Checked before calculating: choosing an item already updates the ratio and the sand ratio in
    // the form.
    EXPECT_EQ(text("wb"), "0.52");
    EXPECT_EQ(text("sandRatio"), "35.3");
    ASSERT_TRUE(calculate());
    // The head is written out because the fly ash and slag lines in it change; only the strength
    // step and the cement lines are still those of the worked example.
    const std::string expected =
        "\r\n"
        "——————————水泥混凝土配合比设计（质量法）——————————\r\n"
        "一、设计要求：\r\n"
        "　　混凝土设计强度 fcu,k＝30.0（MPa）\r\n"
        "　　水泥强度等级 fce,g＝42.5（MPa）\r\n"
        "　　粗骨料类型：碎石\r\n"
        "　　粗骨料最大粒径：20（mm）\r\n"
        "　　细骨料类型：中砂\r\n"
        "　　坍落度：42（mm）\r\n"
        "　　粉煤灰级别：Ⅰ级粉煤灰\r\n"
        "　　粉煤灰掺量 βf＝20.0（%）\r\n"
        "　　粒化高炉矿渣粉级别：S95级矿渣粉\r\n"
        "　　粒化高炉矿渣粉掺量 βk＝20.0（%）\r\n"
        "二、计算配合比：\r\n"
        "　　1.假定混凝土质量：\r\n"
        "　　　每立方米混凝土的假定质量 Mcp＝2400.0（kg）\r\n" +
        kInitialStrengthStep + kInitialCementLines +
        "　　　粉煤灰影响系数 γf＝0.85\r\n"
        "　　　矿渣粉影响系数 γs＝1.00\r\n"
        "　　　胶凝材料28d胶砂抗压强度 fb＝γf×γs×fce＝41.9（MPa）\r\n"
        "　　　水胶比公式系数 αa＝0.53，αb＝0.20\r\n"
        "　　　水胶比 W/B＝αa×fb／（fcu,o＋αa×αb×fb）＝0.52\r\n"
        "　　　选取水胶比 W/B＝0.52\r\n"
        "　　4.选取用水量：\r\n"
        "　　　选取用水量 Mwo＝195.0（kg）\r\n"
        "　　5.计算胶凝材料用量：\r\n"
        "　　　胶凝材料用量 Mbo＝Mwo／(W/B)＝375.0（kg）\r\n"
        "　　　粉煤灰用量 Mf＝Mbo×粉煤灰掺量βf＝75.0（kg）\r\n"
        "　　　粒化高炉矿渣粉用量 Mk＝Mbo×粒化高炉矿渣粉掺量βk＝75.0（kg）\r\n"
        "　　　水泥用量 Mco＝Mbo－Mfo－Mko＝225.0（kg）\r\n"
        "　　6.选取砂率，计算细骨料和粗骨料用量：\r\n"
        "　　　选取砂率 βs＝35.3（%）\r\n"
        "　　　由质量法公式 Mco＋Mfo＋Mko＋Mso＋Mgo＋Mwo＝Mcp\r\n"
        "　　　推导出 （Mso＋Mgo）＝Mcp－Mco－Mfo－Mko－Mwo＝1830.0（kg）\r\n"
        "　　　砂用量 Mso＝（Mso＋Mgo）×βs＝646.0（kg）\r\n"
        "　　　石子用量 Mgo＝（Mso＋Mgo）－Mso＝1184.0（kg）\r\n"
        "三、配合比（每立方米混凝土材料质量比）：\r\n"
        "　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 "
        "＝225.0∶75.0∶75.0∶646.0∶1184.0∶195.0＝1∶0.33∶0.33∶2.87∶5.26∶0.87\r\n"
        "四、混凝土表观密度计算值＝水泥＋粉煤灰＋粒化高炉矿渣粉＋砂＋石子＋水＝2400.0（kg/m3）\r\n";
    EXPECT_EQ(document.text(), expected);
    EXPECT_TRUE(prompter.messages.empty());
}

// The report shows both ratios, 0.60 as computed and 0.80 as selected, and everything after them
// follows the typed one.
TEST_F(MassFixture, TypedRatioIsUsedWhileTheHeadReportsTheComputedOne) {
    type("wb", "0.8");
    ASSERT_TRUE(calculate());
    // The printed masses are rounded one by one from unrounded figures: the binder is 243.75,
    // printed 243.8, and the aggregates are 2400 - 243.75 - 195 = 1961.25, printed 1961.3. Working
    // on from the printed binder would give 1961.2.
    const std::string expected =
        kInitialHead + kInitialStrengthStep + kInitialCementLines +
        "　　　粉煤灰影响系数 γf＝1.00\r\n"
        "　　　矿渣粉影响系数 γs＝1.00\r\n"
        "　　　胶凝材料28d胶砂抗压强度 fb＝γf×γs×fce＝49.3（MPa）\r\n"
        "　　　水胶比公式系数 αa＝0.53，αb＝0.20\r\n"
        "　　　水胶比 W/B＝αa×fb／（fcu,o＋αa×αb×fb）＝0.60\r\n"
        "　　　选取水胶比 W/B＝0.80\r\n"
        "　　4.选取用水量：\r\n"
        "　　　选取用水量 Mwo＝195.0（kg）\r\n"
        "　　5.计算胶凝材料用量：\r\n"
        "　　　胶凝材料用量 Mbo＝Mwo／(W/B)＝243.8（kg）\r\n"
        "　　　粉煤灰用量 Mf＝Mbo×粉煤灰掺量βf＝0.0（kg）\r\n"
        "　　　粒化高炉矿渣粉用量 Mk＝Mbo×粒化高炉矿渣粉掺量βk＝0.0（kg）\r\n"
        "　　　水泥用量 Mco＝Mbo－Mfo－Mko＝243.8（kg）\r\n"
        "　　6.选取砂率，计算细骨料和粗骨料用量：\r\n"
        "　　　选取砂率 βs＝38.0（%）\r\n"
        "　　　由质量法公式 Mco＋Mfo＋Mko＋Mso＋Mgo＋Mwo＝Mcp\r\n"
        "　　　推导出 （Mso＋Mgo）＝Mcp－Mco－Mfo－Mko－Mwo＝1961.3（kg）\r\n"
        "　　　砂用量 Mso＝（Mso＋Mgo）×βs＝745.3（kg）\r\n"
        "　　　石子用量 Mgo＝（Mso＋Mgo）－Mso＝1216.0（kg）\r\n"
        "三、配合比（每立方米混凝土材料质量比）：\r\n"
        "　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 "
        "＝243.8∶0.0∶0.0∶745.3∶1216.0∶195.0＝1∶0.00∶0.00∶3.06∶4.99∶0.80\r\n"
        "四、混凝土表观密度计算值＝水泥＋粉煤灰＋粒化高炉矿渣粉＋砂＋石子＋水＝2400.0（kg/m3）\r\n";
    EXPECT_EQ(document.text(), expected);
    // There is no range warning although 0.8 lies above 0.70, because that check looks at the
    // computed ratio, 0.60.
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{kMinimumBinderMessage});
    EXPECT_EQ(text("wb"), "0.8") << "the calculation does not replace the form's ratio";
}

TEST_F(MassFixture, MeasuredCementStrength) {
    calc.clickRadio("cementByGrade", false);
    // Leaving the box is what recomputes the ratio and the sand ratio in the form; a plain type()
    // leaves them as they were.
    typeAndLeave("fce", "50");
    EXPECT_EQ(text("wb"), "0.61");
    EXPECT_EQ(text("sandRatio"), "38.3");
    ASSERT_TRUE(calculate());
    // The cement lines differ from the worked example in both the head and step 3, so only the
    // strength step is reused.
    const std::string expected =
        "\r\n"
        "——————————水泥混凝土配合比设计（质量法）——————————\r\n"
        "一、设计要求：\r\n"
        "　　混凝土设计强度 fcu,k＝30.0（MPa）\r\n"
        "　　实测水泥强度 fce,g＝50.0（MPa）\r\n"
        "　　粗骨料类型：碎石\r\n"
        "　　粗骨料最大粒径：20（mm）\r\n"
        "　　细骨料类型：中砂\r\n"
        "　　坍落度：42（mm）\r\n"
        "　　粉煤灰级别：Ⅰ级粉煤灰\r\n"
        "　　粉煤灰掺量 βf＝0.0（%）\r\n"
        "　　粒化高炉矿渣粉级别：S75级矿渣粉\r\n"
        "　　粒化高炉矿渣粉掺量 βk＝0.0（%）\r\n"
        "二、计算配合比：\r\n"
        "　　1.假定混凝土质量：\r\n"
        "　　　每立方米混凝土的假定质量 Mcp＝2400.0（kg）\r\n" +
        kInitialStrengthStep +
        "　　3.计算水胶比：\r\n"
        "　　　无胶凝材料28d胶砂抗压实测值时，用fb=γf×γs×fce计算。\r\n"
        "　　　实测水泥28d胶砂抗压强度 fce＝50.0（MPa）\r\n"
        "　　　粉煤灰影响系数 γf＝1.00\r\n"
        "　　　矿渣粉影响系数 γs＝1.00\r\n"
        "　　　胶凝材料28d胶砂抗压强度 fb＝γf×γs×fce＝50.0（MPa）\r\n"
        "　　　水胶比公式系数 αa＝0.53，αb＝0.20\r\n"
        "　　　水胶比 W/B＝αa×fb／（fcu,o＋αa×αb×fb）＝0.61\r\n"
        "　　　选取水胶比 W/B＝0.61\r\n"
        "　　4.选取用水量：\r\n"
        "　　　选取用水量 Mwo＝195.0（kg）\r\n"
        "　　5.计算胶凝材料用量：\r\n"
        "　　　胶凝材料用量 Mbo＝Mwo／(W/B)＝319.7（kg）\r\n"
        "　　　粉煤灰用量 Mf＝Mbo×粉煤灰掺量βf＝0.0（kg）\r\n"
        "　　　粒化高炉矿渣粉用量 Mk＝Mbo×粒化高炉矿渣粉掺量βk＝0.0（kg）\r\n"
        "　　　水泥用量 Mco＝Mbo－Mfo－Mko＝319.7（kg）\r\n"
        "　　6.选取砂率，计算细骨料和粗骨料用量：\r\n"
        "　　　选取砂率 βs＝38.3（%）\r\n"
        "　　　由质量法公式 Mco＋Mfo＋Mko＋Mso＋Mgo＋Mwo＝Mcp\r\n"
        "　　　推导出 （Mso＋Mgo）＝Mcp－Mco－Mfo－Mko－Mwo＝1885.3（kg）\r\n"
        "　　　砂用量 Mso＝（Mso＋Mgo）×βs＝722.1（kg）\r\n"
        "　　　石子用量 Mgo＝（Mso＋Mgo）－Mso＝1163.2（kg）\r\n"
        "三、配合比（每立方米混凝土材料质量比）：\r\n"
        "　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 "
        "＝319.7∶0.0∶0.0∶722.1∶1163.2∶195.0＝1∶0.00∶0.00∶2.26∶3.64∶0.61\r\n"
        "四、混凝土表观密度计算值＝水泥＋粉煤灰＋粒化高炉矿渣粉＋砂＋石子＋水＝2400.0（kg/m3）\r\n";
    EXPECT_EQ(document.text(), expected);
    EXPECT_TRUE(prompter.messages.empty());
    // A measured strength goes into fce as it stands, 50.0, so the factor shown is 1.
    EXPECT_EQ(text("gammaC"), "1");
}

// At C60 the target strength is 1.15 × 60 = 69.0 and no standard deviation is printed. The ratio
// is 0.53 × 49.3 / (69.0 + 0.53 × 0.20 × 49.3) = 26.129 / 74.226, which rounds to 0.35 and is
// below the 0.40 limit.
TEST_F(MassFixture, C60UsesNoSigmaAndWarnsOfTheRange) {
    calc.chooseItem("gradeIndex", 10);
    EXPECT_EQ(text("sandRatio"), "29.7");
    // Drops anything prompted while the grade was chosen, so the list checked at the end holds the
    // calculation's own messages.
    prompter.messages.clear();
    ASSERT_TRUE(calculate());
    // Unrounded figures show here too: stone is 1158.4, although the printed 1647.9 - 489.4 would
    // make 1158.5.
    const std::string expected =
        "\r\n"
        "——————————水泥混凝土配合比设计（质量法）——————————\r\n"
        "一、设计要求：\r\n"
        "　　混凝土设计强度 fcu,k＝60.0（MPa）\r\n"
        "　　水泥强度等级 fce,g＝42.5（MPa）\r\n"
        "　　粗骨料类型：碎石\r\n"
        "　　粗骨料最大粒径：20（mm）\r\n"
        "　　细骨料类型：中砂\r\n"
        "　　坍落度：42（mm）\r\n"
        "　　粉煤灰级别：Ⅰ级粉煤灰\r\n"
        "　　粉煤灰掺量 βf＝0.0（%）\r\n"
        "　　粒化高炉矿渣粉级别：S75级矿渣粉\r\n"
        "　　粒化高炉矿渣粉掺量 βk＝0.0（%）\r\n"
        "二、计算配合比：\r\n"
        "　　1.假定混凝土质量：\r\n"
        "　　　每立方米混凝土的假定质量 Mcp＝2400.0（kg）\r\n"
        "　　2.计算混凝土配制强度：\r\n"
        "　　　混凝土配制强度 fcu,o＝1.15×fcu,k＝69.0（MPa）\r\n" +
        kInitialCementLines +
        "　　　粉煤灰影响系数 γf＝1.00\r\n"
        "　　　矿渣粉影响系数 γs＝1.00\r\n"
        "　　　胶凝材料28d胶砂抗压强度 fb＝γf×γs×fce＝49.3（MPa）\r\n"
        "　　　水胶比公式系数 αa＝0.53，αb＝0.20\r\n"
        "　　　水胶比 W/B＝αa×fb／（fcu,o＋αa×αb×fb）＝0.35\r\n"
        "　　　选取水胶比 W/B＝0.35\r\n"
        "　　4.选取用水量：\r\n"
        "　　　选取用水量 Mwo＝195.0（kg）\r\n"
        "　　5.计算胶凝材料用量：\r\n"
        "　　　胶凝材料用量 Mbo＝Mwo／(W/B)＝557.1（kg）\r\n"
        "　　　粉煤灰用量 Mf＝Mbo×粉煤灰掺量βf＝0.0（kg）\r\n"
        "　　　粒化高炉矿渣粉用量 Mk＝Mbo×粒化高炉矿渣粉掺量βk＝0.0（kg）\r\n"
        "　　　水泥用量 Mco＝Mbo－Mfo－Mko＝557.1（kg）\r\n"
        "　　6.选取砂率，计算细骨料和粗骨料用量：\r\n"
        "　　　选取砂率 βs＝29.7（%）\r\n"
        "　　　由质量法公式 Mco＋Mfo＋Mko＋Mso＋Mgo＋Mwo＝Mcp\r\n"
        "　　　推导出 （Mso＋Mgo）＝Mcp－Mco－Mfo－Mko－Mwo＝1647.9（kg）\r\n"
        "　　　砂用量 Mso＝（Mso＋Mgo）×βs＝489.4（kg）\r\n"
        "　　　石子用量 Mgo＝（Mso＋Mgo）－Mso＝1158.4（kg）\r\n"
        "三、配合比（每立方米混凝土材料质量比）：\r\n"
        "　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 "
        "＝557.1∶0.0∶0.0∶489.4∶1158.4∶195.0＝1∶0.00∶0.00∶0.88∶2.08∶0.35\r\n"
        "四、混凝土表观密度计算值＝水泥＋粉煤灰＋粒化高炉矿渣粉＋砂＋石子＋水＝2400.0（kg/m3）\r\n";
    EXPECT_EQ(document.text(), expected);
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{kRangeMessage}) << "warned, and the report goes on";
}

// For C30 a standard deviation below 3.0 is raised to 3.0. The report states the entered 2.5 as
// well as the minimum that replaced it.
TEST_F(MassFixture, StatisticsWithSigmaRaisedToItsMinimum) {
    calc.chooseItem("statisticsIndex", 1);
    type("sigma", "2.5"); // typed, not yet left: the calculation reads it as it stands
    ASSERT_TRUE(calculate());
    // The target strength uses the raised value, 30 + 1.645 × 3.0 = 34.9, and this lifts the
    // computed ratio to 0.65.
    const std::string expected =
        kInitialHead +
        "　　2.计算混凝土配制强度：\r\n"
        "　　　具有近1-3个月的同一品种、同一强度等级混凝土的强度资料，经统计计算得：\r\n"
        "　　　混凝土强度标准差 σ＝2.5（MPa）\r\n"
        "　　　对于混凝土强度等级不大于C30的混凝土，混凝土强度标准差取最小值σ＝3.0 (MPa)\r\n"
        "　　　混凝土配制强度 fcu,o＝fcu,k＋1.645×σ＝34.9（MPa）\r\n" +
        kInitialCementLines +
        "　　　粉煤灰影响系数 γf＝1.00\r\n"
        "　　　矿渣粉影响系数 γs＝1.00\r\n"
        "　　　胶凝材料28d胶砂抗压强度 fb＝γf×γs×fce＝49.3（MPa）\r\n"
        "　　　水胶比公式系数 αa＝0.53，αb＝0.20\r\n"
        "　　　水胶比 W/B＝αa×fb／（fcu,o＋αa×αb×fb）＝0.65\r\n" +
        // the form's ratio 0.60 is used, and from there on it is the worked example
        workedLines("　　　选取水胶比 W/B＝");
    EXPECT_EQ(document.text(), expected);
    EXPECT_EQ(text("sigma"), "3") << "the raised σ stays in the form";
    EXPECT_EQ(text("wb"), "0.6");
}

// The assumed mass is looked at before the negative water content. Its warning does not stop the
// run, so both messages appear, in this order.
TEST_F(MassFixture, AssumedMassWarningThenTheInputStop) {
    type("assumedMass", "1900");
    type("waterContent", "-1");
    EXPECT_FALSE(calculate());
    EXPECT_EQ(prompter.texts(), (std::vector<std::string>{kAssumedMassMessage, kInputMessage}));
    EXPECT_EQ(document.text(), "");
    EXPECT_EQ(text("waterContent"), "-1");
    // The result boxes keep their initial 0, as nothing is written to them before the inputs have
    // passed.
    EXPECT_EQ(text("mix.cement"), "0");
}

TEST_F(MassFixture, AssumedMassLimits) {
    const std::pair<const char*, bool> cases[] = {
        {"1999.9", true}, {"2000", false}, {"2800", false}, {"2800.1", true}};
    for (const auto& [value, warned] : cases) {
        // Messages pile up from one calculation to the next, so without this the counts below
        // would include earlier warnings.
        prompter.messages.clear();
        type("assumedMass", value);
        ASSERT_TRUE(calculate()) << value;
        EXPECT_EQ(prompter.messages.size(), warned ? 1u : 0u) << value;
    }
    // The document now holds four reports. This finds the last one's mass and shows that a warned
    // value is used as typed, not moved to the limit.
    EXPECT_NE(document.text().find("Mcp＝2800.1（kg）\r\n"), std::string::npos);
}

// Three inputs are bad at once and only the slump is reported, so its check comes before the
// others and ends the calculation.
TEST_F(MassFixture, SlumpIsCheckedFirst) {
    type("slump", "261");
    type("assumedMass", "1000");
    type("wb", "-1");
    EXPECT_FALSE(calculate());
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{kSlumpMessage});
    EXPECT_EQ(document.text(), "");
    // Both ends of the slump range are accepted. The other two boxes are put right first, or they
    // would prompt or stop in its place.
    for (const char* slump : {"10", "260"}) {
        type("slump", slump);
        type("wb", "0.6");
        type("assumedMass", "2400");
        EXPECT_TRUE(calculate()) << slump;
    }
    type("slump", "9.9");
    EXPECT_FALSE(calculate());
}

TEST_F(MassFixture, NegativeInputsStopWithNothingChanged) {
    struct Case {
        // measuredCement marks the box that is an input only after the cement is switched from its
        // grade to a measured strength.
        const char* box;
        bool measuredCement;
    } cases[] = {{"sigma", false},     {"fb", false}, {"fce", true},
                 {"sandRatio", false}, {"wb", false}, {"waterContent", false}};
    // Shared by all the cases: the same message, and the cement result still at its initial 0.
    const Stop stop(kInputMessage, {{"mix.cement", "0"}});
    for (const auto& c : cases) {
        RigStep<MassMethodCalculator> measuredCement;
        if (c.measuredCement)
            measuredCement = [](CalculatorRig<MassMethodCalculator>& m) {
                // Works on the rig it is handed, not on the fixture's calc, because the helper
                // checks a rig of its own.
                m.calc.clickRadio("cementByGrade", false);
            };
        expectStopsWithNothingChanged<MassMethodCalculator>({{c.box, "-0.1"}}, stop, measuredCement);
    }
}

TEST_F(MassFixture, ANegativeFceCountsOnlyWhileTheCementIsMeasured) {
    type("fce", "-5"); // by grade the rules replace it
    EXPECT_TRUE(calculate());
    // The typed -5 never reaches the check: with the cement taken by grade, fce is filled in again
    // as 49.3.
    EXPECT_EQ(text("fce"), "49.3");
}

// A sand ratio of 0 is a valid input, unlike a zero ratio or water content. All of the aggregate
// becomes stone: 2000 - 325 - 195 = 1480.
TEST_F(MassFixture, ZeroesThatHaveAResultPass) {
    type("sandRatio", "0");
    type("assumedMass", "2000");
    ASSERT_TRUE(calculate());
    EXPECT_EQ(text("mix.sand"), "0");
    EXPECT_EQ(text("mix.stone"), "1480");
}

// The water-binder ratio is a divisor, and without water there is no binder to relate the other
// masses to. The water content is tested after rounding to one decimal, so 0.04 counts as 0.
TEST_F(MassFixture, CalculationsWithoutAMixAreRefused) {
    struct Case {
        const char* box;
        const char* value;
        const char* message;
    } cases[] = {
        {"wb", "0", "水胶比不能为0，请改正。"},
        {"waterContent", "0", "用水量不能为0，请改正。"},
        {"waterContent", "0.04", "用水量不能为0，请改正。"}, // Mwo rounds to 0
    };
    for (const auto& c : cases)
        expectStopsWithNothingChanged<MassMethodCalculator>(
            {{c.box, c.value}}, Stop(c.message, {{"mix.cement", "0"}}, "原有文本"));
}

TEST_F(MassFixture, BinderOfExactly250IsNotWarned) {
    // 200 / 0.8 is exactly 250, the edge of the minimum binder check.
    type("waterContent", "200");
    type("wb", "0.8");
    ASSERT_TRUE(calculate());
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(calc.binder(), 250);
}

// An assumed mass below binder plus water is warned of but not refused: 400 - 325 - 195 = -120,
// split at 38 % into -45.6 of sand and -74.4 of stone.
TEST_F(MassFixture, NegativeAggregatesArePrintedWithTheirSign) {
    type("assumedMass", "400");
    ASSERT_TRUE(calculate());
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{kAssumedMassMessage});
    EXPECT_NE(document.text().find("－Mwo＝-120.0（kg）\r\n"), std::string::npos);
    EXPECT_NE(document.text().find("×βs＝-45.6（kg）\r\n"), std::string::npos);
    EXPECT_EQ(text("mix.stone"), "-74.4");
}

// Text that cannot be read as a number has a message of its own, apart from the one for numbers
// out of range.
TEST_F(MassFixture, ABoxThatIsNotANumberStopsTheCalculation) {
    type("waterContent", "x");
    EXPECT_FALSE(calculate());
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{"请键入一个数。"});
    EXPECT_EQ(document.text(), "");
}

// After a calculation a box shows its number in plain form, without the blanks and trailing zeros
// it was typed with.
TEST_F(MassFixture, InputsAreShownReformattedAfterTheCalculation) {
    type("assumedMass", " 2400.00 ");
    type("waterContent", "195.04");
    ASSERT_TRUE(calculate());
    EXPECT_EQ(text("assumedMass"), "2400");
    EXPECT_EQ(text("waterContent"), "195.04") << "the box keeps the value, the report the rounded Mwo";
    // The mix takes the water rounded to one decimal, so 195.04 in the input box becomes 195 here.
    EXPECT_EQ(text("mix.water"), "195");
}

} // namespace
