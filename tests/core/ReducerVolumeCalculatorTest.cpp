// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/adjust/ReducerVolumeCalculator.h"
#include "core/adjust/ReducerMassCalculator.h"

#include "support/CalculatorFixture.h"
#include "support/StopsWithNothingChanged.h"
#include "support/WorkedReports.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace quarrion;

using ReducerVolumeFixture = CalculatorFixture<ReducerVolumeCalculator>;

// Sand and stone open at other values than in the mass method (640.9 and 1190.2 against 649.9 and
// 1206.9), so expected numbers cannot be copied between the two tests.
TEST_F(ReducerVolumeFixture, OpensWithItsDefaultsAndEmptyResults) {
    const BoxTexts expected = {{"cement", "348.2"},    {"flyAsh", "100"},     {"slag", "110"},
                               {"sand", "640.9"},      {"stone", "1190.2"},   {"water", "195"},
                               {"mu", "10"},           {"xi", "1.5"},         {"rhoC", "3100"},
                               {"rhoF", "1500"},       {"rhoK", "2300"},      {"rhoS", "2650"},
                               {"rhoG", "2700"},       {"rhoW", "1000"},      {"mix.stone", "0"},
                               {"mix.admixture", "0"}, {"ratios.cement", "0"}};
    expectTexts(expected);
}

TEST_F(ReducerVolumeFixture, BoxesInTabOrderWithTheirLabels) {
    std::vector<std::string> inputs, results;
    for (const auto& b : calc.boxes())
        (b.role == BoxRole::Result ? results : inputs).push_back(b.name);
    EXPECT_EQ(inputs, (std::vector<std::string>{"cement", "flyAsh", "slag", "sand", "stone", "water", "mu",
                                                "xi", "rhoC", "rhoF", "rhoK", "rhoS", "rhoG", "rhoW"}));
    // For the results only the count and the two ends are fixed here; a swap between them would go
    // unnoticed by this test.
    EXPECT_EQ(results.size(), 14u);
    EXPECT_EQ(results.front(), "mix.cement");
    EXPECT_EQ(results.back(), "ratios.admixture");
    const BoxTexts labels = {{"rhoC", "水泥密度kg/m3"},           {"rhoF", "粉煤灰密度kg/m3"},
                             {"rhoK", "粒化高炉矿渣粉密度kg/m3"}, {"rhoS", "砂表观密度kg/m3"},
                             {"rhoG", "石料表观密度kg/m3"},       {"rhoW", "水密度kg/m3"}};
    for (const auto& [name, label] : labels)
        EXPECT_EQ(calc.findBox(name)->label, label) << name;
    EXPECT_EQ(calc.title(), "掺减水剂配合比计算(体积法)");
}

// Cement matches the mass method, since Mb is again 502.4. Sand and stone differ because they fill
// the volume set free: 19.5 kg of water and 55.8 kg of binder take up about 0.0422 m3 at their
// densities. That holds about 113.1 kg of aggregate, split 35 to 65, so sand gains 39.6 and stone
// 73.5.
TEST_F(ReducerVolumeFixture, WorkedExampleByteForByte) {
    ASSERT_TRUE(calculate());
    EXPECT_EQ(document.text(), kReducerVolumeWorkedReport);
    EXPECT_TRUE(prompter.messages.empty());
    // Mg and the admixture were rounded; Ms, Mw and the rest are shown in full.
    const BoxTexts results = {{"mix.cement", "313.39247581512"}, {"mix.sand", "680.492410074259"},
                              {"mix.stone", "1263.7"},           {"mix.water", "175.5"},
                              {"mix.admixture", "4.7"},          {"ratios.cement", "1"}};
    expectTexts(results);
    // 4.7 / 313.392 = 0.014997, while the unrounded admixture would give 0.015 exactly. The
    // tolerance is tight enough to tell them apart.
    EXPECT_NEAR(calc.ratios().admixture, 4.7 / calc.mix().cement, 1e-15);
}

// Here the document starts empty, so the text is exactly two reports with nothing added between
// them.
TEST_F(ReducerVolumeFixture, ReportsFollowOneAnotherWithTwoEmptyLinesBetween) {
    ASSERT_TRUE(calculate());
    ASSERT_TRUE(calculate());
    EXPECT_EQ(document.text(), std::string(kReducerVolumeWorkedReport) + kReducerVolumeWorkedReport);
}

TEST_F(ReducerVolumeFixture, MixCarriesTheCementBasedAdmixture) {
    ASSERT_TRUE(calculate());
    EXPECT_TRUE(reportHas("　　　减水剂掺量＝Mb×ξ＝7.5（kg）\r\n"));
    EXPECT_TRUE(reportHas("　　减水剂用量＝Mc×ξ＝4.7（kg）\r\n"));
    EXPECT_EQ(text("mix.admixture"), "4.7");
    EXPECT_TRUE(reportHas("∶4.7＝1∶0.29∶0.32∶2.17∶4.03∶0.56∶0.015\r\n"));
}

// The two amounts differ only in their base, Mb or Mc. With no fly ash and no slag Mc equals Mb,
// so they must meet.
TEST_F(ReducerVolumeFixture, WithoutFlyAshAndSlagBothAdmixtureValuesAgree) {
    type({{"flyAsh", "0"}, {"slag", "0"}});
    ASSERT_TRUE(calculate());
    // Mb = 175.5 / (195 / 348.2) = 313.4 all cement; 313.4 × 1.5 % = 4.7.
    EXPECT_TRUE(reportHas("　　　水泥用量 Mc＝Mb－Mf－Mk＝313.4（kg）\r\n"));
    EXPECT_TRUE(reportHas("　　　减水剂掺量＝Mb×ξ＝4.7（kg）\r\n"));
    EXPECT_TRUE(reportHas("　　减水剂用量＝Mc×ξ＝4.7（kg）\r\n"));
    EXPECT_EQ(text("mix.admixture"), "4.7");
}

// The methods differ in the value they keep, not in what they print. The mass method rounds the
// reduced water to one decimal before going on, the volume method does not, so both reports read
// 171.0 and only the boxes tell them apart.
TEST(ReducerWater, VolumeMethodKeepsTheReducedWaterUnrounded) {
    CalculatorRig<ReducerMassCalculator> mass;
    CalculatorRig<ReducerVolumeCalculator> volume;
    mass.type("mu", "12.3");
    volume.type("mu", "12.3");
    ASSERT_TRUE(mass.calculate());
    ASSERT_TRUE(volume.calculate());
    // 195 × (1 − 0.123) = 171.015
    EXPECT_EQ(volume.text("mix.water"), "171.015");
    EXPECT_EQ(mass.text("mix.water"), "171");
    EXPECT_TRUE(mass.reportHas("　　　用水量 Mw＝Mwo×（1－μ）＝171.0（kg）\r\n"));
    EXPECT_TRUE(volume.reportHas("　　　用水量 Mw＝Mwo×（1－μ）＝171.0（kg）\r\n"));
    // The saved water comes from the unrounded value, 195 − 171.015 = 23.985, and is rounded only
    // for printing.
    EXPECT_TRUE(volume.reportHas("　　　减少用水量 Mw1＝Mwo－Mw＝24.0（kg）\r\n"));
}

// With μ replaced by 0 neither water nor binder is saved, so no volume is set free and sand and
// stone keep their base amounts.
TEST_F(ReducerVolumeFixture, NoAdmixtureMeansNoWaterReduction) {
    type("xi", "0");
    ASSERT_TRUE(calculate());
    for (const char* line :
         {"　　减水剂减水率 μ＝0.0（%）\r\n", "　　减水剂掺量 ξ＝0.0（%）\r\n",
          "　　　用水量 Mw＝Mwo×（1－μ）＝195.0（kg）\r\n", "　　　减少用水量 Mw1＝Mwo－Mw＝0.0（kg）\r\n",
          "　　　胶凝材料用量 Mb＝Mw／(W/B)＝558.2（kg）\r\n", "　　砂用量 Ms＝Mso＋Ms1＝640.9（kg）\r\n",
          "　　石子用量 Mg＝Mgo＋Mg1＝1190.2（kg）\r\n", "　　减水剂用量＝Mc×ξ＝0.0（kg）\r\n"})
        EXPECT_TRUE(reportHas(line)) << line;
    EXPECT_EQ(text("mu"), "0");
    EXPECT_EQ(text("mix.water"), "195");
}

// Rounding belongs to the printed line alone: 3100.6 prints as 3101 and 999.5 as 1000. The value
// kept for calculating must remain 999.5, or the volume freed by the water would change.
TEST_F(ReducerVolumeFixture, DensitiesArePrintedWithoutDecimalsAndUsedAsEntered) {
    type({{"rhoC", "3100.6"}, {"rhoW", "999.5"}});
    ASSERT_TRUE(calculate());
    EXPECT_TRUE(reportHas("　　　　　　　水泥表观密度 ρc＝3101（kg/m3）\r\n"));
    EXPECT_TRUE(reportHas("　　　　　　　　水表观密度 ρw＝1000（kg/m3）\r\n"));
    EXPECT_EQ(calc.densities().water, 999.5);
    EXPECT_EQ(text("rhoC"), "3100.6");
}

struct Case {
    const char* what;
    BoxTexts texts;
    const char* message;
};

// Beyond the divisors of the mass method, each of the six densities divides a mass here, so each
// has its own message for zero. Negative values are refused first: with ρc at 0 and ρw at -1 the
// general input message wins.
TEST(ReducerVolumeChecks, NegativeInputsAndDivisionsByZeroStopWithNothingChanged) {
    const char* const bad = "数据输入有误，请注意。";
    const char* const noCement = "掺减水剂后的水泥用量为零，无法计算配合比，请注意。";
    // For the binder that rounds to zero, μ = 99.995 leaves 195 × 0.00005 = 0.00975 kg of water.
    // The water is not rounded in this method, but the binder is: 0.00975 / (195 / 558.2) = 0.028
    // becomes 0.0, and with it the cement.
    const std::vector<Case> cases = {
        {"negative cement", {{"cement", "-0.1"}}, bad},
        {"negative fly ash", {{"flyAsh", "-0.1"}}, bad},
        {"negative slag", {{"slag", "-0.1"}}, bad},
        {"negative sand", {{"sand", "-0.1"}}, bad},
        {"negative stone", {{"stone", "-0.1"}}, bad},
        {"negative water", {{"water", "-0.1"}}, bad},
        {"negative reduction", {{"mu", "-0.1"}}, bad},
        {"negative dosage", {{"xi", "-0.1"}}, bad},
        {"negative cement density", {{"rhoC", "-1"}}, bad},
        {"negative fly-ash density", {{"rhoF", "-1"}}, bad},
        {"negative slag density", {{"rhoK", "-1"}}, bad},
        {"negative sand density", {{"rhoS", "-1"}}, bad},
        {"negative stone density", {{"rhoG", "-1"}}, bad},
        {"negative water density", {{"rhoW", "-1"}}, bad},
        {"negative before a zero density", {{"rhoC", "0"}, {"rhoW", "-1"}}, bad},
        {"no binder",
         {{"cement", "0"}, {"flyAsh", "0"}, {"slag", "0"}},
         "基准配合比的胶凝材料用量为零，无法计算水胶比，请注意。"},
        {"no sand and no stone",
         {{"sand", "0"}, {"stone", "0"}},
         "基准配合比的砂和石子用量均为零，无法计算砂率，请注意。"},
        {"no water", {{"water", "0"}}, "基准配合比的用水量为零，无法计算胶凝材料用量，请注意。"},
        {"cement density 0", {{"rhoC", "0"}}, "水泥密度不能为零，请注意。"},
        {"fly-ash density 0", {{"rhoF", "0"}}, "粉煤灰密度不能为零，请注意。"},
        {"slag density 0", {{"rhoK", "0"}}, "粒化高炉矿渣粉密度不能为零，请注意。"},
        {"sand density 0", {{"rhoS", "0"}}, "砂表观密度不能为零，请注意。"},
        {"stone density 0", {{"rhoG", "0"}}, "石料表观密度不能为零，请注意。"},
        {"water density 0", {{"rhoW", "0"}}, "水密度不能为零，请注意。"},
        {"all the water reduced", {{"mu", "100"}}, noCement},
        {"new binder rounds to zero", {{"mu", "99.995"}}, noCement},
        {"no cement in the base mix", {{"cement", "0"}}, noCement},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Besides the boxes, the calculator's own mix must still be zero, so a stop may not leave
        // a half-filled result behind.
        expectStopsWithNothingChanged<ReducerVolumeCalculator>(
            c.texts, Stop(c.message, {{"mix.cement", "0"}, {"ratios.cement", "0"}}), {},
            [](const CalculatorRig<ReducerVolumeCalculator>& rig) { EXPECT_EQ(rig.calc.mix().cement, 0); });
    }
}

// The same μ of 100 stops the run when ξ is 1.5. Here it is replaced by 0 before the new binder is
// worked out, so the cement is not zero and no message appears.
TEST(ReducerVolumeChecks, WithoutAdmixtureAFullReductionIsDropped) {
    CalculatorRig<ReducerVolumeCalculator> rig;
    rig.type({{"mu", "100"}, {"xi", "0"}});
    EXPECT_TRUE(rig.calculate());
    EXPECT_TRUE(rig.prompter.messages.empty());
    EXPECT_EQ(rig.text("mu"), "0");
}

// Next to a rounding tie the order of a formula decides the printed digit.
TEST(ReducerVolumeFormulas, EvaluatedInTheOrderTheReportWritesThem) {
    struct OrderCase {
        const char* formula;
        BoxTexts texts;
        std::vector<const char*> lines;
        // Box contents checked next to the report, since a box can hold more digits than the
        // printed line. An empty list checks none.
        BoxTexts boxes;
    };
    // First case: 189 × 0.95 = 179.55 stays in full in the box but prints as 179.5, and the saved
    // 9.45 prints as 9.5. Second case: Mb = 147.6 / (180 / 500) = 410 and 410 × 1.5 % = 6.15
    // prints as 6.2. Densities not listed keep their defaults.
    const std::vector<OrderCase> cases = {
        {"Mw = Mwo × (1 − μ / 100)",
         {{"cement", "445"},
          {"flyAsh", "30"},
          {"slag", "93"},
          {"sand", "624"},
          {"stone", "1190"},
          {"water", "189"},
          {"mu", "5"},
          {"xi", "0.8"},
          {"rhoC", "3150"},
          {"rhoS", "2600"}},
         {"　　　用水量 Mw＝Mwo×（1－μ）＝179.5（kg）\r\n", "　　　减少用水量 Mw1＝Mwo－Mw＝9.5（kg）\r\n",
          "＝422.8∶28.5∶88.4∶641.9∶1224.1∶179.5∶3.4＝1∶0.07∶0.21∶1.52∶2.90∶0.42∶0.008\r\n"},
         {{"mix.water", "179.55"}, {"mix.stone", "1224.1"}, {"mix.admixture", "3.4"}}},
        {"Ma = Mb × ξ / 100",
         {{"cement", "366"},
          {"flyAsh", "127"},
          {"slag", "7"},
          {"sand", "721"},
          {"stone", "1160"},
          {"water", "180"},
          {"mu", "18"},
          {"xi", "1.5"},
          {"rhoK", "2900"},
          {"rhoS", "2700"},
          {"rhoG", "2650"}},
         {"　　　减水剂掺量＝Mb×ξ＝6.2（kg）\r\n"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        // A new calculator for each case, because the cases list different densities and one typed
        // earlier would otherwise carry over.
        CalculatorRig<ReducerVolumeCalculator> rig;
        rig.type(c.texts);
        ASSERT_TRUE(rig.calculate());
        for (const char* line : c.lines)
            EXPECT_TRUE(rig.reportHas(line)) << line;
        rig.expectTexts(c.boxes);
    }
}

} // namespace
