// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rules/DesignRules.h"

#include "core/report/RoundTo.h"
#include "core/rules/DesignTables.h"

#include <cmath>

namespace quarrion {

namespace {

// The branches the form's choices take, and the code's coefficients on them.
WaterBinderRatio chooseBranches(const DesignParams& p) {
    WaterBinderRatio w;
    w.gradeIndex = p.gradeIndex;
    // The form's σ is the starting value. It stays for grades that use no σ, and the branches
    // below replace it where the table or the minimum applies.
    w.sigma = p.sigma;
    if (!gradeUsesSigma(p.gradeIndex)) {
        w.sigmaSource = SigmaSource::None;
    } else if (p.statisticsIndex == 0) {
        w.sigmaSource = SigmaSource::Table;
        w.sigma = sigmaWithoutStatistics(p.gradeIndex);
    } else {
        w.sigmaSource = SigmaSource::Statistics;
        w.enteredSigma = p.sigma;
        // For C30 (index 4) an entered σ of 2.5 becomes 3.0, while enteredSigma keeps 2.5 so that
        // a report can show both.
        if (p.sigma < minimumSigma(p.gradeIndex)) {
            w.sigma = minimumSigma(p.gradeIndex);
            w.sigmaRaised = true;
        }
    }
    w.cementGradeIndex = p.cementGradeIndex;
    // This fb is final for a measured binder. On the other branches ComputeWaterBinderRatio
    // overwrites it.
    w.fb = p.fb;
    if (p.binderIndex == 1) {
        w.binderSource = BinderStrengthSource::Measured;
    } else {
        if (p.cementByGrade) {
            w.binderSource = BinderStrengthSource::CementGrade;
            w.gammaC = cementSurplusCoefficient(p.cementGradeIndex);
        } else {
            w.binderSource = BinderStrengthSource::CementMeasured;
            w.fce = p.fce;
        }
        w.gammaF = flyAshInfluence(p.flyAshDosageIndex);
        w.gammaS = slagInfluence(p.slagDosageIndex, p.slagGradeIndex);
    }
    w.alphaA = p.alphaA;
    w.alphaB = p.alphaB;
    return w;
}

// The ratio is a two-decimal figure (0.70 is held as 0.7000000000000001), so the
// range is tested on its hundredths.
bool outsideRange(double wb) {
    const double hundredths = std::round(wb * 100);
    // Both limits are inside the range: 0.40 and 0.70 pass, 0.39 and 0.71 do not.
    return hundredths < 40 || hundredths > 70;
}

} // namespace

// The steps depend on their order: fce feeds fb, and fcu,o and fb feed the ratio, each rounded
// before its next use. With the opening values, σ is 5, fcu,o is 38.225 rounded to 38.2, and fce
// and fb are 49.3. The ratio is then 26.129 / 43.4258, about 0.602, which gives 0.60.
WaterBinderRatio ComputeWaterBinderRatio(const DesignParams& p) {
    WaterBinderRatio w = chooseBranches(p);
    if (w.sigmaSource == SigmaSource::None)
        w.fcuo = RoundTo(1.15 * p.fcuk, 1);
    else
        w.fcuo = RoundTo(p.fcuk + 1.645 * w.sigma, 1);
    if (w.binderSource == BinderStrengthSource::CementGrade)
        w.fce = RoundTo(w.gammaC * p.fceg, 1);
    if (w.binderSource != BinderStrengthSource::Measured)
        w.fb = RoundTo(w.gammaF * w.gammaS * w.fce, 2);
    const double divisor = w.fcuo + w.alphaA * w.alphaB * w.fb;
    w.wb = divisor != 0 ? RoundTo(w.alphaA * w.fb / divisor, 2) : p.wbComputed;
    w.outsideRange = outsideRange(w.wb);
    return w;
}

// A raised σ is written back, so the form then holds the raised figure. For a measured binder the
// cement figures and influence factors keep their earlier values. wbComputed is also what the next
// computation falls back on when its divisor is zero.
void SettleWaterBinderRatio(DesignParams& p, const WaterBinderRatio& w) {
    if (w.sigmaSource != SigmaSource::None)
        p.sigma = w.sigma;
    p.fcuo = w.fcuo;
    if (w.binderSource != BinderStrengthSource::Measured) {
        if (w.binderSource == BinderStrengthSource::CementGrade)
            p.gammaC = w.gammaC;
        p.fce = w.fce;
        p.gammaF = w.gammaF;
        p.gammaS = w.gammaS;
        p.fb = w.fb;
    }
    p.wbComputed = w.wb;
}

void ComputeWaterContent(DesignParams& p) {
    const double water = waterForMediumSand(p.aggregateType, p.maxSizeIndex, p.slump);
    // The table figure is rounded before the whole-number correction is added. Crushed stone of 20
    // mm at a slump of 42 mm gives 195, or 203 with fine sand.
    p.waterContent = RoundTo(water, 1) + sandTypeWaterCorrection(p.sandTypeIndex);
    p.sandTypeText = sandTypeText(p.sandTypeIndex);
}

void ComputeSandRatio(DesignParams& p) {
    // This reads wb, the value in the form's box, and not wbComputed, so wb has to be up to date
    // before the call. For 0.60 with 20 mm crushed stone it gives 20 + 18 = 38. A slump of 100 mm
    // adds 0.05 × 40 = 2, making 40.
    double betaS = 33.333333333333336 * p.wb + sandRatioConstant(p.aggregateType, p.maxSizeIndex);
    if (p.slump > 60)
        betaS = betaS + 0.05 * (p.slump - 60);
    p.sandRatio = RoundTo(betaS, 1) + sandTypeSandRatioCorrection(p.sandTypeIndex);
}

} // namespace quarrion
