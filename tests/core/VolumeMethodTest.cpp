// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/design/VolumeMethodCalculator.h"

#include "support/CalculatorFixture.h"
#include "support/StopsWithNothingChanged.h"
#include "support/WorkedReports.h"

#include <gtest/gtest.h>

namespace {

using namespace quarrion;

// Shared by the negative inputs; a zero that makes the mix impossible has a message of its own for
// each quantity.
const char* const kInputMessage = "数据输入有误，请改正。";
const char* const kSlumpMessage = "坍落度数值范围：10～260mm，请改正。";

using VolumeFixture = CalculatorFixture<VolumeMethodCalculator>;

// Nothing is typed, so the opening form itself has to be the worked example. The ratios come from
// masses already rounded to one decimal: 697.9 / 325 = 2.14738461538462.
TEST_F(VolumeFixture, WorkedExampleByteForByte) {
    ASSERT_TRUE(calculate());
    EXPECT_EQ(document.text(), kVolumeWorkedReport);
    EXPECT_TRUE(prompter.messages.empty());
    const BoxTexts results = {
        {"mix.cement", "325"},
        {"mix.flyAsh", "0"},
        {"mix.slag", "0"},
        {"mix.sand", "697.9"},
        {"mix.stone", "1138.7"},
        {"mix.water", "195"},
        {"ratios.cement", "1"},
        {"ratios.flyAsh", "0"},
        {"ratios.slag", "0"},
        {"ratios.sand", "2.14738461538462"},
        {"ratios.stone", "3.50369230769231"},
        {"ratios.water", "0.6"},
    };
    expectTexts(results);
    EXPECT_EQ(calc.binder(), 325);
    // What one cubic metre leaves for sand and stone: 1 - 325 / 3100 - 195 / 1000 - 0.01. The
    // tolerance allows a few units in the last place.
    EXPECT_NEAR(calc.aggregateVolume(), 0.690161290322581, 1e-15);
}

TEST_F(VolumeFixture, FlyAshAndSlagWithTheSuggestionsTypedBack) {
    // Item 4 stands for 20 % fly ash and item 2 for 10 % slag, as the expected report shows. Both
    // are chosen before the three values are typed, so the typed values are the last to be set.
    calc.chooseItem("flyAshDosageIndex", 4);
    calc.chooseItem("slagDosageIndex", 2);
    type("wb", "0.6");
    type("waterContent", "195");
    type("sandRatio", "38");
    ASSERT_TRUE(calculate());
    // The report prints the computed W/B 0.52 and then the typed 0.60, and the masses follow the
    // typed one: 195 / 0.60 = 325 kg of binder, of which 65 kg is fly ash and 32.5 kg slag.
    const std::string expected =
        "\r\n"
        "——————————水泥混凝土配合比设计（体积法）——————————\r\n"
        "一、设计要求：\r\n"
        "　　混凝土设计强度 fcu,k＝30.0（MPa）\r\n"
        "　　水泥强度等级 fce,g＝42.5（MPa）\r\n"
        "　　粗骨料类型：碎石\r\n"
        "　　粗骨料最大粒径：20（mm）\r\n"
        "　　细骨料类型：中砂\r\n"
        "　　坍落度：42（mm）\r\n"
        "　　粉煤灰级别：Ⅰ级粉煤灰\r\n"
        "　　粉煤灰掺量 βf＝20.0（%）\r\n"
        "　　粒化高炉矿渣粉级别：S75级矿渣粉\r\n"
        "　　粒化高炉矿渣粉掺量 βk＝10.0（%）\r\n"
        "二、计算配合比：\r\n"
        "　　1.计算混凝土配制强度：\r\n"
        "　　　无混凝土强度统计资料时，按规程混凝土强度等级C25--C45时，选取混凝土强度标准差 σ＝5.0 (MPa)\r\n"
        "　　　混凝土配制强度 fcu,o＝fcu,k＋1.645×σ＝38.2（MPa）\r\n"
        "　　2.计算水胶比：\r\n"
        "　　　无胶凝材料28d胶砂抗压实测值时，用fb=γf×γs×fce计算。\r\n"
        "　　　无水泥28d胶砂抗压实测值时，用fce＝γc×fce,g计算。\r\n"
        "　　　按规程水泥强度等级42.5号时，选取水泥强度等级富余系数 γc＝1.16\r\n"
        "　　　水泥28d胶砂抗压强度 fce＝γc×fce,g＝49.3（MPa）\r\n"
        "　　　粉煤灰影响系数 γf＝0.85\r\n"
        "　　　矿渣粉影响系数 γs＝1.00\r\n"
        "　　　胶凝材料28d胶砂抗压强度 fb＝γf×γs×fce＝41.9（MPa）\r\n"
        "　　　水胶比公式系数 αa＝0.53，αb＝0.20\r\n"
        "　　　水胶比 W/B＝αa×fb／（fcu,o＋αa×αb×fb）＝0.52\r\n"
        "　　　选取水胶比 W/B＝0.60\r\n"
        "　　3.选取用水量：\r\n"
        "　　　选取用水量 Mwo＝195.0（kg）\r\n"
        "　　4.计算胶凝材料用量：\r\n"
        "　　　胶凝材料用量 Mbo＝Mwo／(W/B)＝325.0（kg）\r\n"
        "　　　粉煤灰用量 Mf＝Mbo×粉煤灰掺量βf＝65.0（kg）\r\n"
        "　　　粒化高炉矿渣粉用量 Mk＝Mbo×粒化高炉矿渣粉掺量βk＝32.5（kg）\r\n"
        "　　　水泥用量 Mco＝Mbo－Mfo－Mko＝227.5（kg）\r\n"
        "　　5.选取砂率，计算细骨料和粗骨料用量：\r\n"
        "　　　选取砂率 βs＝38.0（%）\r\n"
        "　　　　　水泥密度　ρc＝3100（kg/m3）\r\n"
        "　　　　粉煤灰密度　ρf＝2400（kg/m3）\r\n"
        "　　　　矿渣粉密度　ρk＝2900（kg/m3）\r\n"
        "　　　　砂表观密度　ρs＝2600（kg/m3）\r\n"
        "　　　石子表观密度　ρg＝2700（kg/m3）\r\n"
        "　　　　　水的密度　ρw＝1000（kg/m3）\r\n"
        "　　　混凝土含气量　α＝1（%）\r\n"
        "　　　由体积法公式　Mco／ρc＋Mfo／ρf＋Mko／ρk＋Mso／ρs＋Mgo／ρg＋Mwo／ρw＋0.01α＝1\r\n"
        "　　　　和砂率公式　βs＝Mso／（Mso＋Mgo）\r\n"
        "　　　两公式联立方程，求解得：\r\n"
        "　　　　砂用量　Mso＝691.0（kg）\r\n"
        "　　　石料用量　Mgo＝1127.4（kg）\r\n"
        "三、配合比（每立方米混凝土材料质量比）：\r\n"
        "　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 "
        "＝227.5∶65.0∶32.5∶691.0∶1127.4∶195.0＝1∶0.29∶0.14∶3.04∶4.96∶0.86\r\n"
        "四、混凝土表观密度计算值＝水泥＋粉煤灰＋粒化高炉矿渣粉＋砂＋石子＋水＝2338.4（kg/m3）\r\n";
    EXPECT_EQ(document.text(), expected);
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(text("wb"), "0.6") << "the boxes keep what they held";
}

// A calculation appends to the document and never replaces an earlier report.
TEST_F(VolumeFixture, TwoPressesAppendTwoReports) {
    ASSERT_TRUE(calculate());
    ASSERT_TRUE(calculate());
    EXPECT_EQ(document.text(), std::string(kVolumeWorkedReport) + kVolumeWorkedReport);
}

TEST_F(VolumeFixture, SlumpLimits) {
    // Both limits are accepted values; a tenth beyond either one is refused.
    const std::pair<const char*, bool> cases[] = {
        {"10", true}, {"260", true}, {"9.9", false}, {"260.1", false}};
    for (const auto& [slump, accepted] : cases) {
        // A fresh rig for each slump, so that messages and reports of one case cannot count for
        // the next.
        CalculatorRig<VolumeMethodCalculator> v;
        v.type("slump", slump);
        EXPECT_EQ(v.calculate(), accepted) << slump;
        if (!accepted) {
            EXPECT_EQ(v.messages(), std::vector<std::string>{kSlumpMessage}) << slump;
            EXPECT_EQ(v.document.text(), "") << slump;
        }
    }
}

TEST_F(VolumeFixture, EachNegativeInputStopsAfterTheSlumpCheck) {
    const char* order[] = {"sigma", "fb",   "rhoC",      "rhoW", "rhoF",         "rhoK",
                           "rhoS",  "rhoG", "sandRatio", "wb",   "waterContent", "air"};
    const Stop stop(kInputMessage, {}, "原有文本");
    for (const char* box : order)
        expectStopsWithNothingChanged<VolumeMethodCalculator>({{box, "-1"}}, stop);
    // fce is tested with the cement-by-grade choice switched off, so that the typed strength is
    // the one in use. The other boxes need no such preparation.
    const RigStep<VolumeMethodCalculator> measuredCement = [](CalculatorRig<VolumeMethodCalculator>& v) {
        v.calc.clickRadio("cementByGrade", false);
    };
    expectStopsWithNothingChanged<VolumeMethodCalculator>({{"fce", "-1"}}, stop, measuredCement);
    CalculatorRig<VolumeMethodCalculator> v;
    measuredCement(v);
    v.type("fce", "-1");
    EXPECT_FALSE(v.calculate());
    EXPECT_EQ(v.messages(), std::vector<std::string>{kInputMessage});
    // The slump comes before all of them.
    v.type("slump", "300");
    // The first press left its message; clearing it lets the next check see only the second press.
    // fce is still -1 here, so two rules are broken and the slump message has to win.
    v.prompter.messages.clear();
    EXPECT_FALSE(v.calculate());
    EXPECT_EQ(v.messages(), std::vector<std::string>{kSlumpMessage});
}

// Air may be 0, because it is subtracted as a volume and never divides.
TEST_F(VolumeFixture, ZeroAirPassesAndAirPrintsWithoutDecimals) {
    type("air", "0");
    ASSERT_TRUE(calculate());
    EXPECT_EQ(reportLine("　　　混凝土含气量"), "　　　混凝土含气量　α＝0（%）");
    // The first report is removed, so that reportLine reads the lines of the second.
    document.text().clear();
    type("air", "1.5");
    ASSERT_TRUE(calculate());
    EXPECT_EQ(reportLine("　　　混凝土含气量"), "　　　混凝土含气量　α＝2（%）");
    // Only the printed figure is rounded. Computing with the printed 2 % would give about 687.8 kg
    // of sand instead of 692.8.
    EXPECT_EQ(reportLine("　　　　砂用量"), "　　　　砂用量　Mso＝692.8（kg）") << "the equation takes 1.5";
    EXPECT_EQ(reportLine("　　　石料用量"), "　　　石料用量　Mgo＝1130.4（kg）");
    EXPECT_EQ(reportLine("四、"),
              "四、混凝土表观密度计算值＝水泥＋粉煤灰＋粒化高炉矿渣粉＋砂＋石子＋水＝2343.2（kg/m3）");
}

TEST_F(VolumeFixture, DensitiesPrintWithoutDecimals) {
    type("rhoC", "3100.6");
    ASSERT_TRUE(calculate());
    EXPECT_EQ(reportLine("　　　　　水泥密度"), "　　　　　水泥密度　ρc＝3101（kg/m3）");
}

TEST_F(VolumeFixture, TypedRatioIsUsedInTheBody) {
    type("wb", "0.5");
    ASSERT_TRUE(calculate());
    // The computed ratio stays in the report, directly followed by the typed one that the body
    // uses: 195 / 0.50 = 390 kg of binder.
    EXPECT_NE(document.text().find("＝0.60\r\n　　　选取水胶比 W/B＝0.50\r\n"), std::string::npos);
    EXPECT_EQ(reportLine("　　　胶凝材料用量"), "　　　胶凝材料用量 Mbo＝Mwo／(W/B)＝390.0（kg）");
    EXPECT_EQ(reportLine("　　　　砂用量"), "　　　　砂用量　Mso＝676.7（kg）");
    EXPECT_EQ(reportLine("　　　石料用量"), "　　　石料用量　Mgo＝1104.1（kg）");
}

// At either end one aggregate fills the whole volume of 0.69016 m3: 0.69016 × 2700 = 1863.4 kg of
// stone, or 0.69016 × 2600 = 1794.4 kg of sand.
TEST_F(VolumeFixture, SandRatioZeroAndHundred) {
    type("sandRatio", "0");
    ASSERT_TRUE(calculate());
    EXPECT_EQ(text("mix.sand"), "0");
    EXPECT_EQ(text("mix.stone"), "1863.4");
    type("sandRatio", "100");
    ASSERT_TRUE(calculate());
    EXPECT_EQ(text("mix.sand"), "1794.4");
    EXPECT_EQ(text("mix.stone"), "0");
}

// 900 kg of water and 900 kg of binder take 0.9 + 0.29 m3, more than the cubic metre holds. The
// calculation still succeeds and passes the negative volume on to the masses.
TEST_F(VolumeFixture, NoRoomForAggregatesGivesNegativeMassesWithoutAMessage) {
    type("waterContent", "900");
    type("wb", "1");
    ASSERT_TRUE(calculate());
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_LT(calc.aggregateVolume(), 0);
    EXPECT_EQ(text("mix.sand").front(), '-');
    EXPECT_EQ(reportLine("　　　　砂用量").find("　　　　砂用量　Mso＝-"), 0u);
}

TEST_F(VolumeFixture, CalculationsWithoutAMixAreRefused) {
    // A zero in one of these boxes leaves a division without a result. Water is refused from 0.04
    // on down, which is 0.0 at the one decimal the report prints.
    struct Case {
        const char* box;
        const char* value;
        const char* message;
    } cases[] = {
        {"wb", "0", "水胶比不能为0，请改正。"},           {"waterContent", "0.04", "用水量不能为0，请改正。"},
        {"rhoC", "0", "水泥密度不能为0，请改正。"},       {"rhoW", "0", "水密度不能为0，请改正。"},
        {"rhoF", "0", "粉煤灰表观密度不能为0，请改正。"}, {"rhoK", "0", "矿渣粉表观密度不能为0，请改正。"},
        {"rhoS", "0", "砂表观密度不能为0，请改正。"},     {"rhoG", "0", "石料表观密度不能为0，请改正。"},
    };
    // These run from a form without results, so mix.cement has to stay at 0 after the refusal.
    for (const auto& c : cases)
        expectStopsWithNothingChanged<VolumeMethodCalculator>(
            {{c.box, c.value}}, Stop(c.message, {{"mix.cement", "0"}}, "原有文本"));
}

TEST_F(VolumeFixture, ASandRatioThatLeavesNoDivisorIsRefused) {
    // 13 × 2400 + (1 − 13) × 2600 is 0.
    type("rhoG", "2400");
    type("sandRatio", "1300");
    EXPECT_FALSE(calculate());
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{"按此砂率无法求解砂石用量，请改正。"});
    EXPECT_EQ(document.text(), "");
    // A sand ratio above 100 with a divisor left computes what the formulas give.
    type("sandRatio", "120");
    prompter.messages.clear();
    // 1.2 × 2400 - 0.2 × 2600 = 2360, so the equations can be solved, although the stone mass
    // comes out negative. Only a divisor of 0 is refused, not a ratio above 100.
    EXPECT_TRUE(calculate());
    EXPECT_TRUE(prompter.messages.empty());
}

} // namespace
