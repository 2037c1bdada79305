// SPDX-License-Identifier: GPL-3.0-or-later
// The water–binder rule computed apart from its report: the figures and branches it
// returns, and the report steps printed from those figures alone.
#include "core/design/WaterBinderSteps.h"
#include "core/report/ReportText.h"
#include "core/rules/DesignRules.h"

#include <gtest/gtest.h>

namespace {

using namespace quarrion;

// One change to the opening form and the figures it must give. choose is a plain function pointer,
// so the lambdas in the table cannot capture anything.
struct FigureCase {
    const char* what;
    void (*choose)(DesignParams&);
    SigmaSource sigmaSource;
    bool sigmaRaised;
    double sigma;
    double fcuo;
    BinderStrengthSource binderSource;
    double fb;
    double wb;
    bool outsideRange;
};

// Sets the index and the strength together, as the params hold the grade in both forms and one
// changed alone would leave them in conflict: index 0 is C10, 5 is C35, 10 is C60.
void grade(DesignParams& p, int gradeIndex) {
    p.gradeIndex = gradeIndex;
    p.fcuk = 10 + 5 * gradeIndex;
}

TEST(WaterBinderRatioFigures, BranchesAndFiguresOfEachCase) {
    // fcu,o is expected rounded to one decimal and W/B to two. The opening form gives 30 + 1.645 x
    // 5 = 38.225, so 38.2, and then 0.53 x 49.3 / (38.2 + 0.53 x 0.20 x 49.3) = 0.602, so 0.60.
    const FigureCase cases[] = {
        {"the form as it opens", [](DesignParams&) {}, SigmaSource::Table, false, 5, 38.2,
         BinderStrengthSource::CementGrade, 49.3, 0.60, false},
        {"C10 gives a ratio above the range", [](DesignParams& p) { grade(p, 0); }, SigmaSource::Table, false,
         4, 16.6, BinderStrengthSource::CementGrade, 49.3, 1.20, true},
        {"C60 takes no σ and keeps the form's",
         [](DesignParams& p) {
             grade(p, 10);
             // With this σ the formula of the other grades would give 60 + 1.645 x 7.7 = 72.7. The
             // expected 69.0 is 1.15 x 60, so σ stays in the figures without being used.
             p.sigma = 7.7;
         },
         SigmaSource::None, false, 7.7, 69.0, BinderStrengthSource::CementGrade, 49.3, 0.35, true},
        {"statistics below the least σ are raised",
         [](DesignParams& p) {
             grade(p, 5);
             p.statisticsIndex = 1;
             // Below the least value for C35, so the figures carry 4.0 and the strength follows
             // from that: 35 + 1.645 x 4 = 41.6.
             p.sigma = 3.5;
         },
         SigmaSource::Statistics, true, 4.0, 41.6, BinderStrengthSource::CementGrade, 49.3, 0.56, false},
        {"statistics at or above it stand",
         [](DesignParams& p) {
             p.statisticsIndex = 1;
             p.sigma = 3.5;
         },
         SigmaSource::Statistics, false, 3.5, 35.8, BinderStrengthSource::CementGrade, 49.3, 0.64, false},
        {"a measured fb",
         [](DesignParams& p) {
             p.binderIndex = 1;
             p.fb = 40;
         },
         SigmaSource::Table, false, 5, 38.2, BinderStrengthSource::Measured, 40, 0.50, false},
        {"a measured cement strength",
         [](DesignParams& p) {
             p.cementByGrade = false;
             p.fce = 47.25;
         },
         SigmaSource::Table, false, 5, 38.2, BinderStrengthSource::CementMeasured, 47.25, 0.58, false},
        {"a divisor of zero keeps the last suggestion",
         [](DesignParams& p) {
             p.binderIndex = 1;
             // Makes αa x αb x fb equal to -38.2, which cancels fcu,o in the divisor. No ratio can
             // be computed then, and wb comes back as the 0.47 set below.
             p.fb = -38.2 / (0.53 * 0.20);
             p.wbComputed = 0.47;
         },
         SigmaSource::Table, false, 5, 38.2, BinderStrengthSource::Measured, -38.2 / (0.53 * 0.20), 0.47,
         false},
    };
    for (const auto& c : cases) {
        DesignParams p;
        c.choose(p);
        const DesignParams before = p;
        const WaterBinderRatio w = ComputeWaterBinderRatio(p);
        EXPECT_EQ(w.sigmaSource, c.sigmaSource) << c.what;
        EXPECT_EQ(w.sigmaRaised, c.sigmaRaised) << c.what;
        EXPECT_DOUBLE_EQ(w.sigma, c.sigma) << c.what;
        EXPECT_DOUBLE_EQ(w.fcuo, c.fcuo) << c.what;
        EXPECT_EQ(w.binderSource, c.binderSource) << c.what;
        EXPECT_DOUBLE_EQ(w.fb, c.fb) << c.what;
        EXPECT_NEAR(w.wb, c.wb, 1e-12) << c.what;
        EXPECT_EQ(w.outsideRange, c.outsideRange) << c.what;
        EXPECT_EQ(p.fcuo, before.fcuo) << c.what << ": computing settles nothing";
        EXPECT_EQ(p.wbComputed, before.wbComputed) << c.what << ": computing settles nothing";

        // Storing is a step of its own: the computation returns the figures, and this call writes
        // σ, fcu,o, fb and the ratio into the params. The comparisons are exact, since the values
        // are handed over and not computed again.
        SettleWaterBinderRatio(p, w);
        EXPECT_EQ(p.sigma, w.sigma) << c.what;
        EXPECT_EQ(p.fcuo, w.fcuo) << c.what;
        EXPECT_EQ(p.fb, w.fb) << c.what;
        EXPECT_EQ(p.wbComputed, w.wb) << c.what;
    }
}

TEST(WaterBinderSteps, PrintsFromTheFiguresAlone) {
    // Figures no form gives together, so that every printed one is seen to come from them;
    // γc is not printed for a measured cement strength.
    WaterBinderRatio w;
    w.gradeIndex = 3;
    w.sigmaSource = SigmaSource::Statistics;
    w.enteredSigma = 2.44;
    w.sigmaRaised = true;
    w.sigma = 3;
    w.fcuo = 29.9;
    w.binderSource = BinderStrengthSource::CementMeasured;
    w.gammaC = 9.99;
    // An exact tie in binary that prints as 47.3, so halves go up and not to the even digit.
    w.fce = 47.25;
    w.gammaF = 0.85;
    w.gammaS = 1.0;
    w.fb = 40.16;
    w.alphaA = 0.49;
    w.alphaB = 0.13;
    // The formula applied to the figures above would give 0.49 x 40.16 / (29.9 + 0.49 x 0.13 x
    // 40.16) = 0.61, so a printed 0.57 shows that the ratio is taken from this field and not
    // worked out again.
    w.wb = 0.57;
    ReportText report;
    appendWaterBinderSteps(report, w, DesignMethod::Volume);
    EXPECT_EQ(report.text(),
              "　　1.计算混凝土配制强度：\r\n"
              "　　　具有近1-3个月的同一品种、同一强度等级混凝土的强度资料，经统计计算得：\r\n"
              "　　　混凝土强度标准差 σ＝2.4（MPa）\r\n"
              "　　　对于混凝土强度等级不大于C30的混凝土，混凝土强度标准差取最小值σ＝3.0 (MPa)\r\n"
              "　　　混凝土配制强度 fcu,o＝fcu,k＋1.645×σ＝29.9（MPa）\r\n"
              "　　2.计算水胶比：\r\n"
              "　　　无胶凝材料28d胶砂抗压实测值时，用fb=γf×γs×fce计算。\r\n"
              "　　　实测水泥28d胶砂抗压强度 fce＝47.3（MPa）\r\n"
              "　　　粉煤灰影响系数 γf＝0.85\r\n"
              "　　　矿渣粉影响系数 γs＝1.00\r\n"
              "　　　胶凝材料28d胶砂抗压强度 fb＝γf×γs×fce＝40.2（MPa）\r\n"
              "　　　水胶比公式系数 αa＝0.49，αb＝0.13\r\n"
              "　　　水胶比 W/B＝αa×fb／（fcu,o＋αa×αb×fb）＝0.57\r\n");
}

} // namespace
