// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/adjust/ReducerMassCalculator.h"

#include "support/CalculatorFixture.h"
#include "support/StopsWithNothingChanged.h"
#include "support/WorkedReports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace quarrion;

using ReducerMassFixture = CalculatorFixture<ReducerMassCalculator>;

// ξ 0: no admixture, so no water reduction either; the base mix comes back unchanged.
const char* const kWithoutAdmixture =
    "\r\n"
    "——————————掺减水剂混凝土配合比设计（质量法）——————————\r\n"
    "一、基准混凝土配合比（每立方米混凝土材料质量比）：\r\n"
    "　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 ＝Mco∶Mfo∶Mko∶Mso∶Mgo∶Mwo＝"
    "348.2∶100.0∶110.0∶649.9∶1206.9∶195.0\r\n"
    "二、计算参数：\r\n"
    "　　减水剂减水率 μ＝0.0（%）\r\n"
    "　　减水剂掺量 ξ＝0.0（%）\r\n"
    "三、计算配合比：\r\n"
    "　　1.未掺减水剂的配合比参数：\r\n"
    "　　　胶凝材料用量 Mbo＝Mco＋Mfo＋Mko＝558.2（kg）\r\n"
    "　　　水胶比 W/B＝Mwo／Mbo＝0.35\r\n"
    "　　　粉煤灰掺量 βf＝Mfo／Mbo＝17.9（%）\r\n"
    "　　　粒化高炉矿渣粉掺量 βk＝Mko／Mbo＝19.7（%）\r\n"
    "　　　砂率 βs＝Mso／（Mso＋Mgo）＝35.0（%）\r\n"
    "　　2.掺减水剂配合比：\r\n"
    "　　　用水量 Mw＝Mwo×（1－μ）＝195.0（kg）\r\n"
    "　　　减少用水量 Mw1＝Mwo－Mw＝0.0（kg）\r\n"
    "　　　胶凝材料用量 Mb＝Mw／(W/B)＝558.2（kg）\r\n"
    "　　　减少胶凝材料量 Mbo1＝Mbo－Mb＝0.0（kg）\r\n"
    "　　　粉煤灰用量 Mf＝Mb×βf＝100.0（kg）\r\n"
    "　　　粒化高炉矿渣粉用量 Mk＝Mb×βk＝110.0（kg）\r\n"
    "　　　水泥用量 Mc＝Mb－Mf－Mk＝348.2（kg）\r\n"
    "　　　砂用量 Ms＝Mso＋Mbo1×βs＝649.9（kg）\r\n"
    "　　　石子用量 Mg＝Mgo＋Mb1×（1－βs）＝1206.9（kg）\r\n"
    "　　　减水剂掺量＝Mb×ξ＝0.0（kg）\r\n"
    "四、混凝土配合比（每立方米混凝土材料质量比）：\r\n"
    "　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水∶减水剂 ＝"
    "348.2∶100.0∶110.0∶649.9∶1206.9∶195.0∶0.0＝1∶0.29∶0.32∶1.87∶3.47∶0.56∶0.000\r\n"
    "\r\n";

// Results start at "0" and inputs at the base mix of the worked example. The other tests type only
// the boxes they change, so a changed default also moves their expected numbers.
TEST_F(ReducerMassFixture, OpensWithItsDefaultsAndEmptyResults) {
    const BoxTexts expected = {{"cement", "348.2"},    {"flyAsh", "100"},      {"slag", "110"},
                               {"sand", "649.9"},      {"stone", "1206.9"},    {"water", "195"},
                               {"mu", "10"},           {"xi", "1.5"},          {"mix.cement", "0"},
                               {"mix.admixture", "0"}, {"ratios.cement", "0"}, {"ratios.admixture", "0"}};
    expectTexts(expected);
}

// Splitting the single box list by role keeps the order inside each half, so a box that moves
// among the inputs or among the results fails here. An input moved past a result would not.
TEST_F(ReducerMassFixture, BoxesInTabOrderWithTheirRoles) {
    std::vector<std::string> inputs, results;
    for (const auto& b : calc.boxes())
        (b.role == BoxRole::Result ? results : inputs).push_back(b.name);
    EXPECT_EQ(inputs,
              (std::vector<std::string>{"cement", "flyAsh", "slag", "sand", "stone", "water", "mu", "xi"}));
    EXPECT_EQ(results, (std::vector<std::string>{"mix.cement", "mix.flyAsh", "mix.slag", "mix.sand",
                                                 "mix.stone", "mix.water", "mix.admixture", "ratios.cement",
                                                 "ratios.flyAsh", "ratios.slag", "ratios.sand",
                                                 "ratios.stone", "ratios.water", "ratios.admixture"}));
    EXPECT_EQ(calc.findBox("mu")->label, "减水剂减水率 %");
    EXPECT_EQ(calc.findBox("xi")->label, "减水剂掺量 %");
    EXPECT_EQ(calc.title(), "掺减水剂配合比计算(质量法)");
}

TEST_F(ReducerMassFixture, WorkedExampleByteForByte) {
    ASSERT_TRUE(calculate());
    EXPECT_EQ(document.text(), kReducerMassWorkedReport);
    EXPECT_TRUE(prompter.messages.empty());
    // Mf, Mk, Mc and the ratios in full; Ms, Mg, Mw and the admixture were rounded.
    // Mc = Mb × Mco / Mbo = 502.4 × 348.2 / 558.2.
    const BoxTexts results = {{"mix.cement", "313.39247581512"}, {"mix.sand", "669.4"},
                              {"mix.stone", "1243.2"},           {"mix.water", "175.5"},
                              {"mix.admixture", "7.5"},          {"ratios.cement", "1"}};
    expectTexts(results);
    EXPECT_NEAR(calc.mix().flyAsh, 90.0036, 1e-4);
    // The ratio divides the rounded admixture by the unrounded cement: 7.5 / 313.392 = 0.02393.
    // The unrounded 7.536 would give 0.02405, far outside this tolerance.
    EXPECT_NEAR(calc.ratios().admixture, 7.5 / calc.mix().cement, 1e-15);
}

// A report begins with one line end and closes with an extra one. After the last line's own line
// end this makes three in a row, which is two empty lines. The leading one also ends the user's
// text, which has no line end of its own. The second run prints the same report because results
// never feed back into the inputs.
TEST_F(ReducerMassFixture, ReportsFollowTheTextWithTwoEmptyLinesBetweenThem) {
    document.text() = "我的笔记";
    ASSERT_TRUE(calculate());
    ASSERT_TRUE(calculate());
    EXPECT_EQ(document.text(), std::string("我的笔记") + kReducerMassWorkedReport + kReducerMassWorkedReport);
    EXPECT_TRUE(reportHas("0.024\r\n\r\n\r\n——————————掺减水剂"));
}

// With ξ at 0 the calculation replaces μ by 0 before using it. The default of 10 would otherwise
// give 175.5 kg of water instead of 195. The replacement must reach the report, the box and the
// calculator's own value, so each is checked.
TEST_F(ReducerMassFixture, NoAdmixtureMeansNoWaterReduction) {
    type("xi", "0");
    ASSERT_TRUE(calculate());
    EXPECT_EQ(document.text(), kWithoutAdmixture);
    EXPECT_EQ(text("mu"), "0") << "the μ box shows the zero afterwards";
    EXPECT_EQ(calc.mu(), 0);
    EXPECT_EQ(text("mix.water"), "195");
}

// The opposite case: μ is 0 but ξ keeps its 1.5. Water and binder stay as they were, so no mass
// moves to sand or stone, and the admixture is 558.2 × 1.5 % = 8.373, rounded to 8.4.
TEST_F(ReducerMassFixture, NoReductionOnlyAddsTheAdmixture) {
    type("mu", "0");
    ASSERT_TRUE(calculate());
    for (const char* line :
         {"　　减水剂减水率 μ＝0.0（%）\r\n", "　　　用水量 Mw＝Mwo×（1－μ）＝195.0（kg）\r\n",
          "　　　减少用水量 Mw1＝Mwo－Mw＝0.0（kg）\r\n", "　　　胶凝材料用量 Mb＝Mw／(W/B)＝558.2（kg）\r\n",
          "　　　减水剂掺量＝Mb×ξ＝8.4（kg）\r\n"})
        EXPECT_TRUE(reportHas(line)) << line;
    const BoxTexts results = {{"mix.flyAsh", "100"},   {"mix.slag", "110"},  {"mix.sand", "649.9"},
                              {"mix.stone", "1206.9"}, {"mix.water", "195"}, {"mix.admixture", "8.4"}};
    expectTexts(results);
}

// There is no upper limit on μ. 195 × (1 − 1.5) = -97.5 and -97.5 / (195 / 558.2) = -279.1, so the
// new cement is negative but not zero, and the run completes. Exactly 100 does stop, as the table
// of stopping cases shows.
TEST_F(ReducerMassFixture, ReductionAboveOneHundredPercentIsPrintedWithItsSign) {
    type("mu", "150");
    ASSERT_TRUE(calculate());
    EXPECT_TRUE(reportHas("　　　用水量 Mw＝Mwo×（1－μ）＝-97.5（kg）\r\n"));
    EXPECT_TRUE(reportHas("　　　胶凝材料用量 Mb＝Mw／(W/B)＝-279.1（kg）\r\n"));
    EXPECT_EQ(text("mix.water"), "-97.5");
}

// Spaces and trailing zeros are dropped when the boxes are rewritten. The values equal the
// defaults, so the report must match the worked one byte for byte.
TEST_F(ReducerMassFixture, InputsAreShownReformatted) {
    type({{"cement", " 348.20 "}, {"xi", "1.50"}});
    ASSERT_TRUE(calculate());
    EXPECT_EQ(text("cement"), "348.2");
    EXPECT_EQ(text("xi"), "1.5");
    EXPECT_EQ(document.text(), kReducerMassWorkedReport);
}

struct Case {
    const char* what;
    // Typed over the defaults; a box not listed keeps its opening value.
    BoxTexts texts;
    const char* message;
};

// The stops guard the divisors in turn: Mbo for W/B, sand plus stone for βs, W/B for the new
// binder, and the new cement for the ratios. Negative inputs are refused before these, so a mix
// with both faults reports the negative one.
TEST(ReducerMassChecks, NegativeInputsAndDivisionsByZeroStopWithNothingChanged) {
    // Two rows depend on the order of steps. A μ of -5 with ξ at 0 must be refused before μ is
    // replaced by 0, or it would pass. Water of 0.01 gives 0.01 × 0.9 = 0.009, which rounds to 0.0
    // before the division and makes the binder zero; unrounded, it would divide back to 502.4.
    const std::vector<Case> cases = {
        {"negative cement", {{"cement", "-0.1"}}, "数据输入有误，请注意。"},
        {"negative fly ash", {{"flyAsh", "-0.1"}}, "数据输入有误，请注意。"},
        {"negative slag", {{"slag", "-0.1"}}, "数据输入有误，请注意。"},
        {"negative sand", {{"sand", "-0.1"}}, "数据输入有误，请注意。"},
        {"negative stone", {{"stone", "-0.1"}}, "数据输入有误，请注意。"},
        {"negative water", {{"water", "-0.1"}}, "数据输入有误，请注意。"},
        {"negative reduction", {{"mu", "-0.1"}}, "数据输入有误，请注意。"},
        {"negative dosage", {{"xi", "-0.1"}}, "数据输入有误，请注意。"},
        {"negative reduction without admixture", {{"mu", "-5"}, {"xi", "0"}}, "数据输入有误，请注意。"},
        {"negative before a zero binder",
         {{"cement", "0"}, {"flyAsh", "0"}, {"slag", "0"}, {"xi", "-1"}},
         "数据输入有误，请注意。"},
        {"no binder",
         {{"cement", "0"}, {"flyAsh", "0"}, {"slag", "0"}},
         "基准配合比的胶凝材料用量为零，无法计算水胶比，请注意。"},
        {"no sand and no stone",
         {{"sand", "0"}, {"stone", "0"}},
         "基准配合比的砂和石子用量均为零，无法计算砂率，请注意。"},
        {"no water", {{"water", "0"}}, "基准配合比的用水量为零，无法计算胶凝材料用量，请注意。"},
        {"all the water reduced", {{"mu", "100"}}, "掺减水剂后的水泥用量为零，无法计算配合比，请注意。"},
        {"new binder rounds to zero",
         {{"water", "0.01"}},
         "掺减水剂后的水泥用量为零，无法计算配合比，请注意。"},
        {"no cement in the base mix",
         {{"cement", "0"}},
         "掺减水剂后的水泥用量为零，无法计算配合比，请注意。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool muTyped =
            std::any_of(c.texts.begin(), c.texts.end(), [](const auto& t) { return t.first == "mu"; });
        expectStopsWithNothingChanged<ReducerMassCalculator>(
            c.texts, Stop(c.message, {{"mix.cement", "0"}, {"ratios.cement", "0"}}), {},
            [&](const CalculatorRig<ReducerMassCalculator>& rig) {
                // A stopped run must leave μ at its default of 10. Rows that type their own μ are
                // left out, since their box holds that value instead.
                if (!muTyped) {
                    EXPECT_EQ(rig.text("mu"), "10");
                }
            });
    }
}

// One zero in a sum leaves the divisor usable: sand 0 gives a βs of 0 %, stone 0 gives 100 %, and
// cement alone is still a binder. A μ of 100 passes only because ξ is 0.
TEST(ReducerMassChecks, ZerosThatDivideNothingPass) {
    const std::vector<BoxTexts> cases = {
        {{"flyAsh", "0"}, {"slag", "0"}}, {{"sand", "0"}}, {{"stone", "0"}}, {{"mu", "0"}, {"xi", "0"}},
        {{"mu", "100"}, {"xi", "0"}}, // without admixture the reduction is dropped
    };
    for (const auto& texts : cases) {
        CalculatorRig<ReducerMassCalculator> rig;
        rig.type(texts);
        // The failure text names the first box of the case, so every case needs at least one
        // entry.
        EXPECT_TRUE(rig.calculate()) << texts[0].first << "=" << texts[0].second;
        EXPECT_TRUE(rig.prompter.messages.empty()) << texts[0].first << "=" << texts[0].second;
        // The box opens at "0", so "1" shows that the run went all the way to the ratios.
        EXPECT_EQ(rig.text("ratios.cement"), "1");
    }
}

// Each of these mixes sits next to a rounding tie: writing one formula in another
// order than the report does (Mb × βf ÷ 100 as Mb × (βf ÷ 100), Mwo × (1 − μ ÷ 100)
// as Mwo − Mwo × μ ÷ 100, …) prints a different last digit.
TEST(ReducerMassFormulas, EvaluatedInTheOrderTheReportWritesThem) {
    struct OrderCase {
        const char* formula;
        BoxTexts texts;
        // Fragments looked up in the report, each holding a digit that depends on the order of
        // evaluation.
        std::vector<const char*> lines;
    };
    // Some of the ties: 34 / 400 = 0.085 prints as 0.09, Mk = 393.3 × 83 / 414 = 78.85 as 78.9,
    // and Mw = 159 × 0.95 = 151.05 as 151.0. In the last case βs = 709 / 2000 = 35.45 % becomes
    // 35.4, and this rounded share is carried on: 709 + 107.9 × 0.354 = 747.2, where 35.5 would
    // print 747.3. Changing any input moves its mix off the tie and the case stops telling the
    // orders apart.
    const std::vector<OrderCase> cases = {
        {"βf = Mfo / Mbo × 100",
         {{"cement", "400"},
          {"flyAsh", "34"},
          {"slag", "100"},
          {"sand", "553"},
          {"stone", "1245"},
          {"water", "218"},
          {"mu", "15"},
          {"xi", "1"}},
         {"＝340.0∶28.9∶85.0∶577.7∶1300.4∶185.3∶4.5＝1∶0.09∶0.25∶1.70∶3.82∶0.55∶0.013\r\n"}},
        {"βk = Mko / Mbo × 100",
         {{"cement", "327"},
          {"flyAsh", "4"},
          {"slag", "83"},
          {"sand", "706"},
          {"stone", "1205"},
          {"water", "186"},
          {"mu", "5"},
          {"xi", "1"}},
         {"　　　粒化高炉矿渣粉用量 Mk＝Mb×βk＝78.9（kg）\r\n"}},
        {"Mk = Mb × βk / 100",
         {{"cement", "237"},
          {"flyAsh", "138"},
          {"slag", "51"},
          {"sand", "619"},
          {"stone", "1159"},
          {"water", "182"},
          {"mu", "25"},
          {"xi", "0.8"}},
         {"　　　粒化高炉矿渣粉用量 Mk＝Mb×βk＝38.2（kg）\r\n",
          "　　　水泥用量 Mc＝Mb－Mf－Mk＝177.8（kg）\r\n"}},
        {"Mw = Mwo × (1 − μ / 100)",
         {{"cement", "399"},
          {"flyAsh", "101"},
          {"slag", "69"},
          {"sand", "766"},
          {"stone", "1091"},
          {"water", "159"},
          {"mu", "5"},
          {"xi", "1.5"}},
         {"　　　用水量 Mw＝Mwo×（1－μ）＝151.0（kg）\r\n", "　　　减少用水量 Mw1＝Mwo－Mw＝8.0（kg）\r\n",
          "　　　胶凝材料用量 Mb＝Mw／(W/B)＝540.4（kg）\r\n"}},
        {"Mc = Mb − Mf − Mk",
         {{"cement", "271"},
          {"flyAsh", "144"},
          {"slag", "119"},
          {"sand", "553"},
          {"stone", "1076"},
          {"water", "166"},
          {"mu", "15"},
          {"xi", "1"}},
         {"　　　水泥用量 Mc＝Mb－Mf－Mk＝230.3（kg）\r\n"}},
        {"Ma = Mb × ξ / 100",
         {{"cement", "312"},
          {"flyAsh", "9"},
          {"slag", "57"},
          {"sand", "578"},
          {"stone", "1259"},
          {"water", "183"},
          {"mu", "18"},
          {"xi", "1.5"}},
         {"　　　减水剂掺量＝Mb×ξ＝4.7（kg）\r\n"}},
        {"Mg = Mgo + Mbo1 × (1 − βs / 100)",
         {{"cement", "413"},
          {"flyAsh", "50"},
          {"slag", "109"},
          {"sand", "750"},
          {"stone", "1248"},
          {"water", "218"},
          {"mu", "10"},
          {"xi", "0.8"}},
         {"　　　石子用量 Mg＝Mgo＋Mb1×（1－βs）＝1283.8（kg）\r\n"}},
        {"βs = Mso / (Mso + Mgo) × 100",
         {{"cement", "345"},
          {"flyAsh", "15"},
          {"slag", "72"},
          {"sand", "709"},
          {"stone", "1291"},
          {"water", "201"},
          {"mu", "25"},
          {"xi", "1"}},
         {"　　　砂率 βs＝Mso／（Mso＋Mgo）＝35.4（%）\r\n", "　　　砂用量 Ms＝Mso＋Mbo1×βs＝747.2（kg）\r\n",
          "　　　石子用量 Mg＝Mgo＋Mb1×（1－βs）＝1360.7（kg）\r\n"}},
    };
    for (const auto& c : cases) {
        CalculatorRig<ReducerMassCalculator> rig;
        rig.type(c.texts);
        // A failed calculation ends the whole test, as there is no report to search. A missing
        // line only records a failure, so the remaining lines and cases still run.
        ASSERT_TRUE(rig.calculate()) << c.formula;
        for (const char* line : c.lines)
            EXPECT_TRUE(rig.reportHas(line)) << c.formula << ": " << line;
    }
}

} // namespace
