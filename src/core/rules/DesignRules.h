// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// core/rules: the tables and rules of JGJ 55-2011 the design forms use: DesignParams,
// σ, γc, γf, γs, the water–binder ratio, the water content and the sand ratio.

#include "core/rules/DesignParams.h"

namespace quarrion {

// Where the preparation strength took σ from.
enum class SigmaSource {
    None,       // C60 and above: fcu,o = 1.15 fcu,k, no σ
    Table,      // no strength statistics: the code's σ for the grade
    Statistics, // the σ entered, raised to the grade's least σ where it is below it
};

// Where the binder strength fb came from.
enum class BinderStrengthSource {
    Measured,       // fb as entered
    CementGrade,    // fb = γf × γs × fce, fce = γc × fce,g
    CementMeasured, // fb = γf × γs × fce, fce as entered
};

// The preparation strength and the water–binder ratio of a design form's choices: each
// figure as the rule settles it and the branches it took, so that the report steps can
// be printed from it alone, or not at all.
struct WaterBinderRatio {
    int gradeIndex = 0;
    SigmaSource sigmaSource = SigmaSource::None;
    double enteredSigma = 0; // Statistics: σ as entered, before any raise
    bool sigmaRaised = false;
    double sigma = 0; // the σ taken; the form's own where sigmaSource is None
    double fcuo = 0;

    BinderStrengthSource binderSource = BinderStrengthSource::Measured;
    int cementGradeIndex = 0;
    double gammaC = 0; // CementGrade only
    double fce = 0;    // not for Measured
    double gammaF = 0; // not for Measured
    double gammaS = 0; // not for Measured
    double fb = 0;
    double alphaA = 0;
    double alphaB = 0;

    // Rounded to two decimals; the form's last suggestion where the formula's divisor
    // is zero (only a refresh meets that: a measured fb far below zero, which the
    // calculate step refuses).
    double wb = 0;
    bool outsideRange = false; // wb outside 0.40–0.70: the caller tells kWaterBinderRangeMessage
};

// The preparation strength and the water–binder ratio from the form's choices: σ,
// fcu,o, γc, fce, γf, γs and fb on their branches, and the ratio. Writes nothing and
// tells nothing.
WaterBinderRatio ComputeWaterBinderRatio(const DesignParams& params);

// Puts what `ratio` settled into `params`: σ, fcu,o, γc, fce, γf, γs and fb where its
// branches set them, and always wbComputed. wb, the water content and the sand ratio are
// left to the caller.
void SettleWaterBinderRatio(DesignParams& params, const WaterBinderRatio& ratio);

// The suggested water per m3 (kg) from the slump, the coarse aggregate and the sand;
// also sets sandTypeText.
void ComputeWaterContent(DesignParams& params);

// The suggested sand ratio (%) from the form's water–binder ratio, the coarse
// aggregate, the slump and the sand.
void ComputeSandRatio(DesignParams& params);

// The message for a computed water–binder ratio outside 0.40–0.70.
inline constexpr const char* kWaterBinderRangeMessage =
    "混凝土水胶比应控制在0.40～0.70 范围内，现计算出的水胶比超出此范围内。";

} // namespace quarrion
