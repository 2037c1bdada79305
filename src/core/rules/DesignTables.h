// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quarrion {

// The tables of the mix-design code for ordinary concrete (JGJ 55-2011) as the design
// rules use them. Every index is a position in one of the design form's lists.

// Design strength fcu,k in MPa of the strength list's item: 10, 15, ..., 100 (gradeStrength).
double designStrength(int gradeIndex);
// The strength grades C10 to C100 in steps of 5 as a list shows them: the design form
// lists their MPa ("10", "15", …), the other forms their names ("C10", …) with `prefix` "C".
std::vector<std::string> strengthGradeItems(std::string_view prefix = {});
// Grades C60 and above take fcu,o = 1.15 fcu,k and use no σ.
inline bool gradeUsesSigma(int gradeIndex) {
    return gradeIndex <= 9;
}
// σ in MPa without strength statistics (C10 to C55).
double sigmaWithoutStatistics(int gradeIndex);
// The least σ in MPa that strength statistics may give (C10 to C55).
double minimumSigma(int gradeIndex);

// The cement strength grade value fce,g in MPa and its surplus coefficient γc.
double cementGradeValue(int cementGradeIndex);
double cementSurplusCoefficient(int cementGradeIndex);

// Influence coefficients of fly ash (by dosage only) and of slag powder (by dosage and grade).
double flyAshInfluence(int flyAshDosageIndex);
double slagInfluence(int slagDosageIndex, int slagGradeIndex);

// Regression coefficients of the water–binder formula for the coarse aggregate.
struct AggregateCoefficients {
    double alphaA;
    double alphaB;
};
AggregateCoefficients aggregateCoefficients(int aggregateType);

// Water per m3 for medium sand, kg, before rounding, for any slump: the table's first
// band below 33 mm (a slump below 10 mm included), the table up to 90 mm, then
// 0.25 kg per mm up to 180 mm and 0.1 kg per mm beyond.
double waterForMediumSand(int aggregateType, int maxSizeIndex, double slump);
// Added to the rounded water content: +8 kg fine sand, 0 medium, −8 kg coarse sand.
double sandTypeWaterCorrection(int sandTypeIndex);

// The constant of the sand ratio (percent) for the coarse aggregate and maximum size.
double sandRatioConstant(int aggregateType, int maxSizeIndex);
// Added to the rounded sand ratio: −2 fine sand, 0 medium, +2 coarse sand.
double sandTypeSandRatioCorrection(int sandTypeIndex);

// Texts the reports carry for the selections.
std::string aggregateTypeText(int aggregateType);  // "碎石", "卵石"
std::string maxSizeText(int maxSizeIndex);         // "20（mm）"
std::string sandTypeText(int sandTypeIndex);       // "细砂", "中砂", "粗砂"
std::string flyAshGradeText(int flyAshGradeIndex); // the list item
std::string slagGradeText(int slagGradeIndex);     // the list item

} // namespace quarrion
