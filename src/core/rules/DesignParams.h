// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace quarrion {

// Which design a report belongs to; it changes only step numbers and one wording of
// the shared report steps.
enum class DesignMethod { Mass, Volume };

// Everything the two design forms share with the design rules. The list positions
// count from 0; the values are those of a design form as it opens (the rules agree
// with them for the initial selections, so none has to run on opening).
struct DesignParams {
    // Design requirements.
    int gradeIndex = 4; // C10, C15, ..., C100
    double fcuk = 30;   // always 10 + 5 * gradeIndex
    double slump = 42;  // mm
    int flyAshGradeIndex = 0;
    std::string flyAshGradeText = "Ⅰ级粉煤灰";
    int flyAshDosageIndex = 0;
    double betaF = 0;      // % of binder, 5 * flyAshDosageIndex
    int aggregateType = 0; // 0 crushed stone, 1 pebble
    std::string aggregateText = "碎石";
    double alphaA = 0.53;
    double alphaB = 0.20;
    int maxSizeIndex = 2; // 10, 16, 20, 31.5, 40 mm
    std::string maxSizeText = "20（mm）";
    int slagGradeIndex = 0; // S75, S95, S105
    std::string slagGradeText = "S75级矿渣粉";
    int slagDosageIndex = 0;
    double betaK = 0; // % of binder, 5 * slagDosageIndex

    // Calculation parameters.
    int statisticsIndex = 0; // 0 no strength statistics, 1 statistics available
    double sigma = 5;        // MPa
    int binderIndex = 0;     // 0 binder strength not measured, 1 measured
    double fb = 49.3;        // MPa
    bool cementByGrade = true;
    int cementGradeIndex = 1; // 32.5, 42.5, 52.5
    double fceg = 42.5;
    double gammaC = 1.16;
    double fce = 49.3;     // MPa
    int sandTypeIndex = 1; // fine, medium, coarse
    std::string sandTypeText = "中砂";

    // Computed by the rules.
    double fcuo = 0;
    double gammaF = 0;
    double gammaS = 0;
    double wbComputed = 0.6;

    // Held in the form's boxes (the rules suggest them, the user may type over them).
    double wb = 0.6;
    double waterContent = 195; // kg per m3
    double sandRatio = 38;     // %
};

} // namespace quarrion
