// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rules/DesignTables.h"

#include "core/mix/MixFormulas.h"

#include <array>

namespace quarrion {

namespace {

// Water per m3 (kg) for medium sand by slump band (10–32.9, 33–52.9, 53–72.9, 73–90 mm)
// and maximum size (10, 16, 20, 31.5, 40 mm).
using WaterTable = std::array<std::array<double, 5>, 4>;
// The last row has a second use: waterForMediumSand starts from it for slumps above 90 mm, so
// changing it also moves those results.
constexpr WaterTable kCrushedStoneWater = {{
    {215, 200, 185, 175, 165},
    {225, 210, 195, 185, 175},
    {235, 220, 205, 195, 185},
    {245, 230, 215, 205, 195},
}};
// The layout must match the crushed stone table, as one lookup serves both. The last row here is 5
// kg above the one before it, not 10, so rows cannot be derived from a fixed step.
constexpr WaterTable kPebbleWater = {{
    {190, 180, 170, 160, 150},
    {200, 190, 180, 170, 160},
    {210, 200, 190, 180, 170},
    {215, 205, 195, 185, 175},
}};

// By fly ash dosage 0, 5, ..., 40 %, so index 3 (15 %) gives 0.90. The fly ash grade plays no
// part.
constexpr std::array<double, 9> kFlyAshInfluence = {1.00, 0.97, 0.95, 0.90, 0.85, 0.80, 0.75, 0.70, 0.65};

// By slag dosage 0, 5, ..., 50 %: S75, S95, S105.
constexpr std::array<std::array<double, 3>, 11> kSlagInfluence = {{
    {1.00, 1.00, 1.00},
    {1.00, 1.00, 1.00},
    {1.00, 1.00, 1.00},
    {0.98, 1.00, 1.00},
    {0.95, 1.00, 1.00},
    {0.93, 1.00, 1.00},
    {0.90, 1.00, 1.00},
    {0.85, 0.95, 1.00},
    {0.80, 0.90, 0.95},
    {0.75, 0.87, 0.92},
    {0.70, 0.85, 0.90},
}};

// Sand-ratio constant by maximum size: crushed stone, pebble.
constexpr std::array<std::array<double, 2>, 5> kSandRatioConstant = {{
    {20, 15},
    {19, 15},
    {18, 14},
    {17, 13},
    {16, 13},
}};

// The strict upper limits leave no gap between the printed bands: 32.95 still falls in the first
// band and 33 opens the second.
int slumpBand(double slump) {
    if (slump < 33)
        return 0;
    if (slump < 53)
        return 1;
    if (slump < 73)
        return 2;
    return 3;
}

} // namespace

std::vector<std::string> strengthGradeItems(std::string_view prefix) {
    std::vector<std::string> items;
    items.reserve(kGradeCount);
    for (int i = 0; i < kGradeCount; ++i)
        items.push_back(std::string(prefix) + std::to_string(gradeStrength(i)));
    return items;
}

double designStrength(int gradeIndex) {
    return gradeStrength(gradeIndex);
}

// The limits are list positions: up to 2 is C10 to C20, up to 7 is C25 to C45, and 8 and 9 are C50
// and C55. Higher grades would also get 6.0, so callers test gradeUsesSigma first.
double sigmaWithoutStatistics(int gradeIndex) {
    if (gradeIndex <= 2)
        return 4.0;
    if (gradeIndex <= 7)
        return 5.0;
    return 6.0;
}

// Position 4 is C30, the last grade with the lower minimum; C35 and above take 4.0.
double minimumSigma(int gradeIndex) {
    return gradeIndex <= 4 ? 3.0 : 4.0;
}

double cementGradeValue(int cementGradeIndex) {
    constexpr std::array<double, 3> values = {32.5, 42.5, 52.5};
    // at() throws std::out_of_range for a position outside the list. A negative one is caught too,
    // because the cast turns it into a very large number.
    return values.at(static_cast<std::size_t>(cementGradeIndex));
}

double cementSurplusCoefficient(int cementGradeIndex) {
    // The values do not rise with the grade: the middle one is the largest. For 42.5 the result is
    // 1.16 × 42.5 = 49.3 MPa.
    constexpr std::array<double, 3> values = {1.12, 1.16, 1.10};
    return values.at(static_cast<std::size_t>(cementGradeIndex));
}

double flyAshInfluence(int flyAshDosageIndex) {
    return kFlyAshInfluence.at(static_cast<std::size_t>(flyAshDosageIndex));
}

double slagInfluence(int slagDosageIndex, int slagGradeIndex) {
    return kSlagInfluence.at(static_cast<std::size_t>(slagDosageIndex))
        .at(static_cast<std::size_t>(slagGradeIndex));
}

AggregateCoefficients aggregateCoefficients(int aggregateType) {
    // Type 0 is crushed stone and every other value counts as pebble, without a range check. The
    // first pair equals the opening values in DesignParams.
    return aggregateType == 0 ? AggregateCoefficients{0.53, 0.20} : AggregateCoefficients{0.49, 0.13};
}

double waterForMediumSand(int aggregateType, int maxSizeIndex, double slump) {
    const WaterTable& table = aggregateType == 0 ? kCrushedStoneWater : kPebbleWater;
    const auto column = static_cast<std::size_t>(maxSizeIndex);
    if (slump <= 90)
        return table.at(static_cast<std::size_t>(slumpBand(slump))).at(column);
    // Above 90 mm the water grows from the last row. For 20 mm crushed stone the base is 215, so a
    // slump of 100 gives 217.5 and 200 gives 215 + 22.5 + 2 = 239.5. The 22.5 is 0.25 × 90, which
    // makes the two formulas meet at 180 mm; changing one rate means changing it as well.
    const double w90 = table[3].at(column);
    if (slump <= 180)
        return w90 + 0.25 * (slump - 90);
    return w90 + 22.5 + 0.1 * (slump - 180);
}

double sandTypeWaterCorrection(int sandTypeIndex) {
    // The order is fine, medium, coarse, as in the other sand lists. The signs run opposite to
    // those of the sand ratio correction.
    constexpr std::array<double, 3> values = {8, 0, -8};
    return values.at(static_cast<std::size_t>(sandTypeIndex));
}

double sandRatioConstant(int aggregateType, int maxSizeIndex) {
    // The size position is range-checked, while the aggregate type is reduced to column 0 or 1 and
    // so cannot miss.
    return kSandRatioConstant.at(static_cast<std::size_t>(maxSizeIndex)).at(aggregateType == 0 ? 0 : 1);
}

double sandTypeSandRatioCorrection(int sandTypeIndex) {
    constexpr std::array<double, 3> values = {-2, 0, 2};
    return values.at(static_cast<std::size_t>(sandTypeIndex));
}

std::string aggregateTypeText(int aggregateType) {
    return aggregateType == 0 ? "碎石" : "卵石";
}

std::string maxSizeText(int maxSizeIndex) {
    constexpr std::array<const char*, 5> texts = {"10（mm）", "16（mm）", "20（mm）", "31.5（mm）",
                                                  "40（mm）"};
    return texts.at(static_cast<std::size_t>(maxSizeIndex));
}

std::string sandTypeText(int sandTypeIndex) {
    constexpr std::array<const char*, 3> texts = {"细砂", "中砂", "粗砂"};
    return texts.at(static_cast<std::size_t>(sandTypeIndex));
}

std::string flyAshGradeText(int flyAshGradeIndex) {
    // Any position but 0 gives the second grade, whereas slagGradeText throws for one outside its
    // list.
    return flyAshGradeIndex == 0 ? "Ⅰ级粉煤灰" : "Ⅱ级粉煤灰";
}

std::string slagGradeText(int slagGradeIndex) {
    constexpr std::array<const char*, 3> texts = {"S75级矿渣粉", "S95级矿渣粉", "S105级矿渣粉"};
    return texts.at(static_cast<std::size_t>(slagGradeIndex));
}

} // namespace quarrion
