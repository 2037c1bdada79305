// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/design/WaterBinderSteps.h"
#include "core/report/ReportText.h"
#include "core/rules/DesignRules.h"

#include <gtest/gtest.h>

namespace {

using namespace quarrion;

// compute() adds this text itself whenever the rule sets outsideRange, so a test that looks for it
// in the messages is checking that flag.
const char* const kRangeMessage = "混凝土水胶比应控制在0.40～0.70 范围内，现计算出的水胶比超出此范围内。";

// What one run would show the user. The settled figures are not in here: tests read them from the
// DesignParams they passed to compute(), which changes it in place.
struct RuleRun {
    std::string text;
    std::vector<std::string> messages;
};

// The rule as a design form's calculate step uses it: the figures settled into the
// form's parameters, their report steps, and the range warning where it applies.
RuleRun compute(DesignParams& p, DesignMethod method = DesignMethod::Mass) {
    const WaterBinderRatio ratio = ComputeWaterBinderRatio(p);
    SettleWaterBinderRatio(p, ratio);
    ReportText report;
    // The steps are written from the ratio and not from p, so they can still quote an entered
    // figure that settling has replaced: C30 with statistics reports the entered σ 2.5 although
    // p.sigma is 3.0 by now.
    appendWaterBinderSteps(report, ratio, method);
    RuleRun run{report.text(), {}};
    if (ratio.outsideRange)
        run.messages.push_back(kRangeMessage);
    return run;
}

// The strength step: everything before the water–binder step's heading.
std::string strengthStep(const std::string& text, DesignMethod method = DesignMethod::Mass) {
    // The mass method numbers this step 3 and the volume method 2, so the method given here must
    // be the one compute() ran with. If the heading is not found, find() gives npos and the whole
    // text comes back, which then fails the comparison.
    const char* heading = method == DesignMethod::Mass ? "　　3.计算水胶比：\r\n" : "　　2.计算水胶比：\r\n";
    return text.substr(0, text.find(heading));
}

std::string ratioStep(const std::string& text, DesignMethod method = DesignMethod::Mass) {
    const char* heading = method == DesignMethod::Mass ? "　　3.计算水胶比：\r\n" : "　　2.计算水胶比：\r\n";
    // A missing heading makes substr() throw std::out_of_range here, which gtest reports as a
    // failure of the test.
    return text.substr(text.find(heading));
}

// Grades go up by 5 MPa from C10: index 0 is 10, index 4 is 30, index 18 is 100. The index and
// fcuk are separate fields and have to agree, so both are set; everything else keeps its default.
DesignParams grade(int gradeIndex) {
    DesignParams p;
    p.gradeIndex = gradeIndex;
    p.fcuk = 10 + 5 * gradeIndex;
    return p;
}

TEST(WaterBinderRatio, InitialFormByTheMassMethod) {
    DesignParams p;
    const RuleRun r = compute(p);
    EXPECT_EQ(
        r.text,
        "　　2.计算混凝土配制强度：\r\n"
        "　　　无混凝土强度统计资料时，按规程混凝土强度等级C25--C45时，选取混凝土强度标准差 σ＝5.0 (MPa)\r\n"
        "　　　混凝土配制强度 fcu,o＝fcu,k＋1.645×σ＝38.2（MPa）\r\n"
        "　　3.计算水胶比：\r\n"
        "　　　无胶凝材料28d胶砂抗压实测值时，用fb=γf×γs×fce计算。\r\n"
        "　　　无水泥28d胶砂抗压实测值时，用fce＝γc×fce,g计算。\r\n"
        "　　　按规程水泥强度等级值为42.5MPa时，选取水泥强度等级富余系数 γc＝1.16\r\n"
        "　　　水泥28d胶砂抗压强度 fce＝γc×fce,g＝49.3（MPa）\r\n"
        "　　　粉煤灰影响系数 γf＝1.00\r\n"
        "　　　矿渣粉影响系数 γs＝1.00\r\n"
        "　　　胶凝材料28d胶砂抗压强度 fb＝γf×γs×fce＝49.3（MPa）\r\n"
        "　　　水胶比公式系数 αa＝0.53，αb＝0.20\r\n"
        "　　　水胶比 W/B＝αa×fb／（fcu,o＋αa×αb×fb）＝0.60\r\n");
    EXPECT_TRUE(r.messages.empty());
    // Coefficients picked from a table must match exactly; figures that went through arithmetic
    // and rounding are compared with EXPECT_DOUBLE_EQ, which allows a few units in the last place.
    EXPECT_EQ(p.sigma, 5.0);
    EXPECT_DOUBLE_EQ(p.fcuo, 38.2);
    EXPECT_EQ(p.gammaC, 1.16);
    EXPECT_DOUBLE_EQ(p.fce, 49.3);
    EXPECT_EQ(p.gammaF, 1.0);
    EXPECT_EQ(p.gammaS, 1.0);
    EXPECT_DOUBLE_EQ(p.fb, 49.3);
    EXPECT_DOUBLE_EQ(p.wbComputed, 0.60);
}

// Same figures as by the mass method. Only the step numbers differ, 1 and 2 instead of 2 and 3,
// and the surplus coefficient line, which names the cement as 42.5号 instead of by a value in MPa.
TEST(WaterBinderRatio, VolumeMethodNumbersAndWording) {
    DesignParams p;
    const RuleRun r = compute(p, DesignMethod::Volume);
    EXPECT_EQ(
        r.text,
        "　　1.计算混凝土配制强度：\r\n"
        "　　　无混凝土强度统计资料时，按规程混凝土强度等级C25--C45时，选取混凝土强度标准差 σ＝5.0 (MPa)\r\n"
        "　　　混凝土配制强度 fcu,o＝fcu,k＋1.645×σ＝38.2（MPa）\r\n"
        "　　2.计算水胶比：\r\n"
        "　　　无胶凝材料28d胶砂抗压实测值时，用fb=γf×γs×fce计算。\r\n"
        "　　　无水泥28d胶砂抗压实测值时，用fce＝γc×fce,g计算。\r\n"
        "　　　按规程水泥强度等级42.5号时，选取水泥强度等级富余系数 γc＝1.16\r\n"
        "　　　水泥28d胶砂抗压强度 fce＝γc×fce,g＝49.3（MPa）\r\n"
        "　　　粉煤灰影响系数 γf＝1.00\r\n"
        "　　　矿渣粉影响系数 γs＝1.00\r\n"
        "　　　胶凝材料28d胶砂抗压强度 fb＝γf×γs×fce＝49.3（MPa）\r\n"
        "　　　水胶比公式系数 αa＝0.53，αb＝0.20\r\n"
        "　　　水胶比 W/B＝αa×fb／（fcu,o＋αa×αb×fb）＝0.60\r\n");
}

TEST(WaterBinderRatio, SurplusCoefficientLinePerGradeAndMethod) {
    struct Case {
        int cementGrade;
        DesignMethod method;
        // Each text begins and ends with a line break, so the search matches only a complete
        // report line and not part of a longer one.
        const char* line;
    } cases[] = {
        {0, DesignMethod::Mass,
         "\r\n　　　按规程水泥强度等级值为32.5MPa时，选取水泥强度等级富余系数 γc＝1.12\r\n"},
        {1, DesignMethod::Mass,
         "\r\n　　　按规程水泥强度等级值为42.5MPa时，选取水泥强度等级富余系数 γc＝1.16\r\n"},
        {2, DesignMethod::Mass,
         "\r\n　　　按规程水泥强度等级值为52.5MPa时，选取水泥强度等级富余系数 γc＝1.10\r\n"},
        {0, DesignMethod::Volume,
         "\r\n　　　按规程水泥强度等级32.5号时，选取水泥强度等级富余系数 γc＝1.12\r\n"},
        {1, DesignMethod::Volume,
         "\r\n　　　按规程水泥强度等级42.5号时，选取水泥强度等级富余系数 γc＝1.16\r\n"},
        {2, DesignMethod::Volume,
         "\r\n　　　按规程水泥强度等级52.5号时，选取水泥强度等级富余系数 γc＝1.10\r\n"},
    };
    const double fceg[] = {32.5, 42.5, 52.5};
    const double fce[] = {36.4, 49.3, 57.8}; // γc × fce,g rounded to one decimal
    for (const auto& c : cases) {
        DesignParams p;
        p.cementGradeIndex = c.cementGrade;
        // The grade index and the strength fce,g are separate parameters, so they are changed
        // together; otherwise γc and the strength it multiplies could belong to different grades.
        p.fceg = fceg[c.cementGrade];
        const RuleRun r = compute(p, c.method);
        EXPECT_NE(r.text.find(c.line), std::string::npos) << c.line;
        EXPECT_DOUBLE_EQ(p.fce, fce[c.cementGrade]);
    }
}

// One way of arriving at σ: the entered choices, the exact report text of the strength step, and
// the parameters expected once the result has settled.
struct StrengthCase {
    const char* what;
    int gradeIndex;
    // 0 stands for no statistics, where σ comes from the grade; 1 for statistics, where the
    // entered σ is used but raised to a minimum.
    int statistics;
    double sigma;
    const char* step;
    // Equals the entered σ when that was high enough, or when the grade uses no σ at all.
    double sigmaAfter;
    double fcuo;
};

// The cases sit on both sides of each change of rule: C20/C25, C45/C50 and C55/C60 without
// statistics, and C30/C35 for the minimum with them. For example, C35 with σ 3.5 is raised to 4.0,
// so 35 + 1.645 × 4.0 = 41.58 settles as 41.6.
TEST(WaterBinderRatio, StrengthStepForEachSigmaBranch) {
    const StrengthCase cases[] = {
        {"C10 without statistics", 0, 0, 9.9,
         "　　2.计算混凝土配制强度：\r\n"
         "　　　无混凝土强度统计资料时，按规程混凝土强度等级小于等于C20时，选取混凝土强度标准差 σ＝4.0 "
         "(MPa)\r\n"
         "　　　混凝土配制强度 fcu,o＝fcu,k＋1.645×σ＝16.6（MPa）\r\n",
         4.0, 16.6},
        {"C20 without statistics", 2, 0, 5,
         "　　2.计算混凝土配制强度：\r\n"
         "　　　无混凝土强度统计资料时，按规程混凝土强度等级小于等于C20时，选取混凝土强度标准差 σ＝4.0 "
         "(MPa)\r\n"
         "　　　混凝土配制强度 fcu,o＝fcu,k＋1.645×σ＝26.6（MPa）\r\n",
         4.0, 26.6},
        {"C25 without statistics", 3, 0, 5,
         "　　2.计算混凝土配制强度：\r\n"
         "　　　无混凝土强度统计资料时，按规程混凝土强度等级C25--C45时，选取混凝土强度标准差 σ＝5.0 (MPa)\r\n"
         "　　　混凝土配制强度 fcu,o＝fcu,k＋1.645×σ＝33.2（MPa）\r\n",
         5.0, 33.2},
        {"C45 without statistics", 7, 0, 5,
         "　　2.计算混凝土配制强度：\r\n"
         "　　　无混凝土强度统计资料时，按规程混凝土强度等级C25--C45时，选取混凝土强度标准差 σ＝5.0 (MPa)\r\n"
         "　　　混凝土配制强度 fcu,o＝fcu,k＋1.645×σ＝53.2（MPa）\r\n",
         5.0, 53.2},
        {"C50 without statistics", 8, 0, 5,
         "　　2.计算混凝土配制强度：\r\n"
         "　　　无混凝土强度统计资料时，按规程混凝土强度等级C50--C55时，选取混凝土强度标准差 σ＝6.0 (MPa)\r\n"
         "　　　混凝土配制强度 fcu,o＝fcu,k＋1.645×σ＝59.9（MPa）\r\n",
         6.0, 59.9},
        {"C55 without statistics", 9, 0, 5,
         "　　2.计算混凝土配制强度：\r\n"
         "　　　无混凝土强度统计资料时，按规程混凝土强度等级C50--C55时，选取混凝土强度标准差 σ＝6.0 (MPa)\r\n"
         "　　　混凝土配制强度 fcu,o＝fcu,k＋1.645×σ＝64.9（MPa）\r\n",
         6.0, 64.9},
        {"C30 with statistics, σ 2.5 raised to 3.0", 4, 1, 2.5,
         "　　2.计算混凝土配制强度：\r\n"
         "　　　具有近1-3个月的同一品种、同一强度等级混凝土的强度资料，经统计计算得：\r\n"
         "　　　混凝土强度标准差 σ＝2.5（MPa）\r\n"
         "　　　对于混凝土强度等级不大于C30的混凝土，混凝土强度标准差取最小值σ＝3.0 (MPa)\r\n"
         "　　　混凝土配制强度 fcu,o＝fcu,k＋1.645×σ＝34.9（MPa）\r\n",
         3.0, 34.9},
        {"C30 with statistics, σ 3.0 is its minimum", 4, 1, 3.0,
         "　　2.计算混凝土配制强度：\r\n"
         "　　　具有近1-3个月的同一品种、同一强度等级混凝土的强度资料，经统计计算得：\r\n"
         "　　　混凝土强度标准差 σ＝3.0（MPa）\r\n"
         "　　　混凝土配制强度 fcu,o＝fcu,k＋1.645×σ＝34.9（MPa）\r\n",
         3.0, 34.9},
        {"C30 with statistics, σ 3.5 stays", 4, 1, 3.5,
         "　　2.计算混凝土配制强度：\r\n"
         "　　　具有近1-3个月的同一品种、同一强度等级混凝土的强度资料，经统计计算得：\r\n"
         "　　　混凝土强度标准差 σ＝3.5（MPa）\r\n"
         "　　　混凝土配制强度 fcu,o＝fcu,k＋1.645×σ＝35.8（MPa）\r\n",
         3.5, 35.8},
        {"C35 with statistics, σ 3.5 raised to 4.0", 5, 1, 3.5,
         "　　2.计算混凝土配制强度：\r\n"
         "　　　具有近1-3个月的同一品种、同一强度等级混凝土的强度资料，经统计计算得：\r\n"
         "　　　混凝土强度标准差 σ＝3.5（MPa）\r\n"
         "　　　对于强度等级大于C30且小于C60的混凝土，混凝土强度标准差取最小值σ＝4.0 (MPa)\r\n"
         "　　　混凝土配制强度 fcu,o＝fcu,k＋1.645×σ＝41.6（MPa）\r\n",
         4.0, 41.6},
        {"C55 with statistics, σ 4.5 stays", 9, 1, 4.5,
         "　　2.计算混凝土配制强度：\r\n"
         "　　　具有近1-3个月的同一品种、同一强度等级混凝土的强度资料，经统计计算得：\r\n"
         "　　　混凝土强度标准差 σ＝4.5（MPa）\r\n"
         "　　　混凝土配制强度 fcu,o＝fcu,k＋1.645×σ＝62.4（MPa）\r\n",
         4.5, 62.4},
        {"C60 uses no σ", 10, 0, 7.7,
         "　　2.计算混凝土配制强度：\r\n"
         "　　　混凝土配制强度 fcu,o＝1.15×fcu,k＝69.0（MPa）\r\n",
         7.7, 69.0},
        {"C100 with statistics uses no σ either", 18, 1, 1,
         "　　2.计算混凝土配制强度：\r\n"
         "　　　混凝土配制强度 fcu,o＝1.15×fcu,k＝115.0（MPa）\r\n",
         1, 115.0},
    };
    for (const auto& c : cases) {
        DesignParams p = grade(c.gradeIndex);
        p.statisticsIndex = c.statistics;
        // Without statistics this entry must not influence the result: C10 starts from 9.9 and
        // still ends with 4.0. From C60 up it has to survive untouched, as 7.7 does.
        p.sigma = c.sigma;
        const RuleRun r = compute(p);
        EXPECT_EQ(strengthStep(r.text), c.step) << c.what;
        EXPECT_EQ(p.sigma, c.sigmaAfter) << c.what;
        EXPECT_DOUBLE_EQ(p.fcuo, c.fcuo) << c.what;
    }
}

// With the default fb of 49.3 the ratio falls as the target strength rises. C60 gives 26.129 /
// (69.0 + 5.226) = 0.352, below the range, and C10 gives 26.129 / (16.6 + 5.226) = 1.197, above
// it.
TEST(WaterBinderRatio, HighGradesAndLowGradesLeaveTheRange) {
    DesignParams c60 = grade(10);
    RuleRun r = compute(c60);
    EXPECT_DOUBLE_EQ(c60.wbComputed, 0.35);
    EXPECT_EQ(r.messages, std::vector<std::string>{kRangeMessage});

    DesignParams c10 = grade(0);
    r = compute(c10);
    EXPECT_DOUBLE_EQ(c10.fcuo, 16.6);
    EXPECT_DOUBLE_EQ(c10.wbComputed, 1.20);
    EXPECT_EQ(r.messages, std::vector<std::string>{kRangeMessage});
    EXPECT_NE(r.text.find("＝1.20"), std::string::npos) << "the step is written in full all the same";
}

TEST(WaterBinderRatio, RangeEdgesAreTwoDecimalFigures) {
    // A measured fb at C30 (fcu,o 38.2) and crushed stone.
    struct Case {
        double fb;
        // The ratio is rounded before it is compared with the range. An fb of 31 gives 0.396,
        // which counts as 0.40 and passes; 59 gives 0.7034, which counts as 0.70 and passes; 60
        // gives 0.7137, which becomes 0.71 and warns.
        double wb;
        bool warned;
    } cases[] = {{30.4, 0.39, true}, {31, 0.40, false}, {59, 0.70, false}, {60, 0.71, true}};
    for (const auto& c : cases) {
        DesignParams p;
        // Index 1 means a measured binder strength, so fb goes into the formula as entered instead
        // of being derived from the cement.
        p.binderIndex = 1;
        p.fb = c.fb;
        const RuleRun r = compute(p);
        EXPECT_NEAR(p.wbComputed, c.wb, 1e-12) << c.fb;
        EXPECT_EQ(r.messages.size(), c.warned ? 1u : 0u) << "fb " << c.fb << " gives " << p.wbComputed;
    }
}

TEST(WaterBinderRatio, MeasuredBinderStrengthSkipsTheCementLines) {
    DesignParams p;
    p.binderIndex = 1;
    p.fb = 40;
    // Values the derived path would not produce: for these defaults it would leave 1.16, 49.3,
    // 1.00 and 1.00 here. Finding them unchanged afterwards shows that settling skips the cement
    // figures as well as the report lines.
    p.gammaC = 0.5;
    p.fce = 12.3;
    p.gammaF = 0.25;
    p.gammaS = 0.75;
    const RuleRun r = compute(p);
    EXPECT_EQ(ratioStep(r.text), "　　3.计算水胶比：\r\n"
                                 "　　　实测胶凝材料28d胶砂抗压强度 fb＝40.0（MPa）\r\n"
                                 "　　　水胶比公式系数 αa＝0.53，αb＝0.20\r\n"
                                 "　　　水胶比 W/B＝αa×fb／（fcu,o＋αa×αb×fb）＝0.50\r\n");
    EXPECT_EQ(p.fb, 40);
    EXPECT_EQ(p.gammaC, 0.5);
    EXPECT_EQ(p.fce, 12.3);
    EXPECT_EQ(p.gammaF, 0.25);
    EXPECT_EQ(p.gammaS, 0.75);
    // 0.53 × 40 / (38.2 + 0.106 × 40) = 21.2 / 42.44 = 0.4995, settled as 0.50.
    EXPECT_DOUBLE_EQ(p.wbComputed, 0.50);
}

TEST(WaterBinderRatio, MeasuredCementStrengthIsTakenAsEntered) {
    DesignParams p;
    p.cementByGrade = false;
    p.gammaC = 1.0;
    // Exactly representable in binary and halfway between two tenths, so it shows how the report
    // rounds: a half goes up to 47.3, where printf's round-half-to-even would give 47.2.
    p.fce = 47.25;
    const RuleRun r = compute(p);
    EXPECT_EQ(ratioStep(r.text), "　　3.计算水胶比：\r\n"
                                 "　　　无胶凝材料28d胶砂抗压实测值时，用fb=γf×γs×fce计算。\r\n"
                                 "　　　实测水泥28d胶砂抗压强度 fce＝47.3（MPa）\r\n"
                                 "　　　粉煤灰影响系数 γf＝1.00\r\n"
                                 "　　　矿渣粉影响系数 γs＝1.00\r\n"
                                 "　　　胶凝材料28d胶砂抗压强度 fb＝γf×γs×fce＝47.3（MPa）\r\n"
                                 "　　　水胶比公式系数 αa＝0.53，αb＝0.20\r\n"
                                 "　　　水胶比 W/B＝αa×fb／（fcu,o＋αa×αb×fb）＝0.58\r\n");
    // Only the product γc × fce,g is rounded to one decimal. A measured strength keeps its digits
    // and carries them into fb.
    EXPECT_EQ(p.fce, 47.25) << "not rounded";
    EXPECT_EQ(p.gammaC, 1.0);
    EXPECT_DOUBLE_EQ(p.fb, 47.25);
}

// Each input differs from the defaults, so a coefficient wrongly left at its default changes the
// result: 0.85 × 1.00 × 57.8 = 49.13, then 0.49 × 49.13 / (48.2 + 0.0637 × 49.13) = 24.074 /
// 51.330 = 0.469, settled as 0.47.
TEST(WaterBinderRatio, PebbleWithFlyAshAndSlag) {
    DesignParams p = grade(6); // C40
    p.aggregateType = 1;
    p.alphaA = 0.49;
    p.alphaB = 0.13;
    p.cementGradeIndex = 2;
    p.fceg = 52.5;
    p.flyAshDosageIndex = 4; // 20 %
    p.betaF = 20;
    p.slagGradeIndex = 1;  // S95
    p.slagDosageIndex = 6; // 30 %
    p.betaK = 30;
    const RuleRun r = compute(p);
    EXPECT_DOUBLE_EQ(p.fcuo, 48.2);
    EXPECT_DOUBLE_EQ(p.fce, 57.8);
    EXPECT_EQ(p.gammaF, 0.85);
    EXPECT_EQ(p.gammaS, 1.00);
    // fb keeps its second decimal in the parameters; only the report line shortens it to 49.1.
    EXPECT_DOUBLE_EQ(p.fb, 49.13);
    EXPECT_DOUBLE_EQ(p.wbComputed, 0.47);
    EXPECT_NE(r.text.find("\r\n　　　胶凝材料28d胶砂抗压强度 fb＝γf×γs×fce＝49.1（MPa）\r\n"),
              std::string::npos);
    EXPECT_NE(r.text.find("\r\n　　　水胶比公式系数 αa＝0.49，αb＝0.13\r\n"), std::string::npos);
    EXPECT_TRUE(r.messages.empty());
}

TEST(WaterBinderRatio, LeavesTheFormsChoicesAlone) {
    DesignParams p = grade(10);
    // wb is the user's own choice, apart from the suggestion in wbComputed. C60 suggests 0.35
    // here, so an overwritten 0.8 would be noticed.
    p.wb = 0.8;
    p.waterContent = 201;
    p.sandRatio = 41;
    compute(p);
    EXPECT_EQ(p.wb, 0.8);
    EXPECT_EQ(p.waterContent, 201);
    EXPECT_EQ(p.sandRatio, 41);
}

TEST(WaterBinderRatio, ADivisorOfZeroKeepsTheLastSuggestion) {
    // Only a refresh can meet this: fcu,o 38.2 + 0.106 fb is zero for this measured fb.
    DesignParams p;
    p.binderIndex = 1;
    p.fb = -38.2 / (0.53 * 0.20);
    // The sum has to be exactly zero in floating point. With the smallest remainder the division
    // would go through and this test would miss its case.
    ASSERT_EQ(38.2 + 0.53 * 0.20 * p.fb, 0);
    p.wbComputed = 0.6;
    const RuleRun r = compute(p);
    EXPECT_EQ(p.wbComputed, 0.6);
    // The report shows the kept suggestion too, not an infinity or a blank.
    EXPECT_NE(r.text.find("＝0.60"), std::string::npos);
}

} // namespace
