// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rules/DesignRules.h"

#include "core/form/Prompter.h"
#include "core/report/ReportText.h"
#include "core/report/RoundTo.h"
#include "core/rules/DesignTables.h"

#include <cmath>

namespace quarrion {

namespace {

// Computes the water-binder ratio, water content and sand ratio of a design, keeping every result
// in the DesignParams it is given. The ratio step first finds the preparation strength, then the
// binder strength unless that was measured, and divides using both; each stage writes its report
// lines as it computes. Stages pass on rounded values, so the printed figures depend on the
// rounding order. ComputeSandRatio reads wb, not wbComputed, so a new suggestion has to be carried
// over before it counts there.
const char* strengthHeading(DesignMethod method) {
    return method == DesignMethod::Mass ? "　　2.计算混凝土配制强度：" : "　　1.计算混凝土配制强度：";
}

const char* ratioHeading(DesignMethod method) {
    return method == DesignMethod::Mass ? "　　3.计算水胶比：" : "　　2.计算水胶比：";
}

// The grade index picks the row directly and must be 0, 1 or 2.
const char* surplusCoefficientLine(DesignMethod method, int cementGradeIndex) {
    static constexpr const char* kMass[] = {
        "　　　按规程水泥强度等级值为32.5MPa时，选取水泥强度等级富余系数 γc＝",
        "　　　按规程水泥强度等级值为42.5MPa时，选取水泥强度等级富余系数 γc＝",
        "　　　按规程水泥强度等级值为52.5MPa时，选取水泥强度等级富余系数 γc＝",
    };
    static constexpr const char* kVolume[] = {
        "　　　按规程水泥强度等级32.5号时，选取水泥强度等级富余系数 γc＝",
        "　　　按规程水泥强度等级42.5号时，选取水泥强度等级富余系数 γc＝",
        "　　　按规程水泥强度等级52.5号时，选取水泥强度等级富余系数 γc＝",
    };
    return (method == DesignMethod::Mass ? kMass : kVolume)[cementGradeIndex];
}

void computePreparationStrength(DesignParams& p, DesignMethod method, ReportText& r) {
    r.line(strengthHeading(method));
    // Grades outside the sigma rule take a plain 15 % margin and leave p.sigma as it was: an fcuk
    // of 60 gives 69.0.
    if (!gradeUsesSigma(p.gradeIndex)) {
        p.fcuo = RoundTo(1.15 * p.fcuk, 1);
        r.valueLine("　　　混凝土配制强度 fcu,o＝1.15×fcu,k＝", p.fcuo, 1, "（MPa）");
        return;
    }
    if (p.statisticsIndex == 0) {
        p.sigma = sigmaWithoutStatistics(p.gradeIndex);
        // Index 2 is C20 and index 7 is C45. The sigma values are fixed text in these lines, so
        // they must be kept in step with sigmaWithoutStatistics.
        if (p.gradeIndex <= 2)
            r.line("　　　无混凝土强度统计资料时，按规程混凝土强度等级小于等于C20时，选取混凝土强度标准"
                   "差 σ＝4.0 (MPa)");
        else if (p.gradeIndex <= 7)
            r.line("　　　无混凝土强度统计资料时，按规程混凝土强度等级C25--C45时，选取混凝土强度标准差 "
                   "σ＝5.0 (MPa)");
        else
            r.line("　　　无混凝土强度统计资料时，按规程混凝土强度等级C50--C55时，选取混凝土强度标准差 "
                   "σ＝6.0 (MPa)");
    } else {
        r.line("　　　具有近1-3个月的同一品种、同一强度等级混凝土的强度资料，经统计计算得：");
        r.valueLine("　　　混凝土强度标准差 σ＝", p.sigma, 1, "（MPa）");
        // The measured sigma has been printed by now, so the report shows it before the minimum
        // that replaces it. The raised value stays in p.sigma and enters the strength below.
        if (p.sigma < minimumSigma(p.gradeIndex)) {
            p.sigma = minimumSigma(p.gradeIndex);
            if (p.gradeIndex <= 4)
                r.line("　　　对于混凝土强度等级不大于C30的混凝土，混凝土强度标准差取最小值σ＝3.0 (MPa)");
            else
                r.line("　　　对于强度等级大于C30且小于C60的混凝土，混凝土强度标准差取最小值σ＝4.0 (MPa)");
        }
    }
    // With fcuk 30 and sigma 5 the sum is 38.225, which is stored as 38.2.
    p.fcuo = RoundTo(p.fcuk + 1.645 * p.sigma, 1);
    r.valueLine("　　　混凝土配制强度 fcu,o＝fcu,k＋1.645×σ＝", p.fcuo, 1, "（MPa）");
}

void computeBinderStrength(DesignParams& p, DesignMethod method, ReportText& r) {
    r.line("　　　无胶凝材料28d胶砂抗压实测值时，用fb=γf×γs×fce计算。");
    // With a measured cement strength, p.fce is taken as entered and p.gammaC is left alone.
    if (p.cementByGrade) {
        r.line("　　　无水泥28d胶砂抗压实测值时，用fce＝γc×fce,g计算。");
        p.gammaC = cementSurplusCoefficient(p.cementGradeIndex);
        r.valueLine(surplusCoefficientLine(method, p.cementGradeIndex), p.gammaC, 2);
        // For grade 42.5 and a coefficient of 1.16 this gives 49.3. The rounded value goes into fb
        // below.
        p.fce = RoundTo(p.gammaC * p.fceg, 1);
        r.valueLine("　　　水泥28d胶砂抗压强度 fce＝γc×fce,g＝", p.fce, 1, "（MPa）");
    } else {
        r.valueLine("　　　实测水泥28d胶砂抗压强度 fce＝", p.fce, 1, "（MPa）");
    }
    p.gammaF = flyAshInfluence(p.flyAshDosageIndex);
    p.gammaS = slagInfluence(p.slagDosageIndex, p.slagGradeIndex);
    r.valueLine("　　　粉煤灰影响系数 γf＝", p.gammaF, 2);
    r.valueLine("　　　矿渣粉影响系数 γs＝", p.gammaS, 2);
    // Overwrites p.fb, which is why a measured binder strength must not come through this
    // function. Two decimals are kept for the ratio, although the line prints one.
    p.fb = RoundTo(p.gammaF * p.gammaS * p.fce, 2);
    r.valueLine("　　　胶凝材料28d胶砂抗压强度 fb＝γf×γs×fce＝", p.fb, 1, "（MPa）");
}

// The ratio is a two-decimal figure (0.70 is held as 0.7000000000000001), so the
// range is tested on its hundredths.
bool outsideRange(double wb) {
    // 0.7000000000000001 becomes 70 and is accepted, where a direct comparison with 0.70 would
    // reject it. Both 0.40 and 0.70 are inside the range.
    const double hundredths = std::round(wb * 100);
    return hundredths < 40 || hundredths > 70;
}

void computeRatio(DesignParams& p, DesignMethod method, ReportText& r, Prompter& prompter) {
    r.line(ratioHeading(method));
    if (p.binderIndex == 1)
        r.valueLine("　　　实测胶凝材料28d胶砂抗压强度 fb＝", p.fb, 1, "（MPa）");
    else
        computeBinderStrength(p, method, r);
    r.append("　　　水胶比公式系数 αa＝");
    r.appendNumber(p.alphaA, 2);
    r.append("，αb＝");
    r.appendNumber(p.alphaB, 2);
    r.endLine();
    // With fcuo 38.2, coefficients 0.53 and 0.20 and fb 49.3, the divisor is 43.4258 and the ratio
    // 26.129 / 43.4258 rounds to 0.60.
    const double divisor = p.fcuo + p.alphaA * p.alphaB * p.fb;
    // Only a refresh can get here with such a divisor (a measured fb far below zero,
    // which the calculate step refuses); the last suggestion then stands.
    if (divisor != 0)
        p.wbComputed = RoundTo(p.alphaA * p.fb / divisor, 2);
    r.valueLine("　　　水胶比 W/B＝αa×fb／（fcu,o＋αa×αb×fb）＝", p.wbComputed, 2);
    // The message only informs: the ratio is neither limited nor withheld, and the step goes on.
    if (outsideRange(p.wbComputed))
        prompter.show(Message{Message::Kind::Information, kWaterBinderRangeMessage, {}});
}

} // namespace

void ComputeWaterBinderRatio(DesignParams& params, DesignMethod method, ReportText& report,
                             Prompter& prompter) {
    // Must come first, because computeRatio divides by an expression that contains the p.fcuo set
    // here.
    computePreparationStrength(params, method, report);
    computeRatio(params, method, report, prompter);
}

void ComputeWaterContent(DesignParams& p) {
    const double water = waterForMediumSand(p.aggregateType, p.maxSizeIndex, p.slump);
    // The table figure is for medium sand. It is rounded before the correction for the actual sand
    // is added, so the correction enters unrounded.
    p.waterContent = RoundTo(water, 1) + sandTypeWaterCorrection(p.sandTypeIndex);
    p.sandTypeText = sandTypeText(p.sandTypeIndex);
}

void ComputeSandRatio(DesignParams& p) {
    // A rise of 0.03 in the ratio adds one percentage point of sand.
    double betaS = 33.333333333333336 * p.wb + sandRatioConstant(p.aggregateType, p.maxSizeIndex);
    // Each millimetre of slump above 60 adds 0.05 points: a slump of 80 adds 1, and one of 60 or
    // less adds nothing.
    if (p.slump > 60)
        betaS = betaS + 0.05 * (p.slump - 60);
    p.sandRatio = RoundTo(betaS, 1) + sandTypeSandRatioCorrection(p.sandTypeIndex);
}

} // namespace quarrion
