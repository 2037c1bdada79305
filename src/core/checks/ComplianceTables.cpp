// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/checks/ComplianceTables.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace quarrion::checks {

namespace {

template <typename E> std::size_t at(E e) {
    return static_cast<std::size_t>(e);
}

// GB 50010-2010 table 3.5.3, by class 一, 二a, 二b, 三a, 三b.
struct DurabilityRow {
    double maxWb;
    double maxWbAirEntrained;
    int minGrade;
    int minGradeAirEntrained;
    double maxChloride;              // % of the binder
    std::optional<double> maxAlkali; // kg/m3
};
constexpr std::array<DurabilityRow, 5> kDurability = {{
    {0.60, 0.60, 20, 20, 0.30, std::nullopt},
    {0.55, 0.55, 25, 25, 0.20, 3.0},
    {0.50, 0.55, 30, 25, 0.15, 3.0},
    {0.45, 0.50, 35, 30, 0.15, 3.0},
    {0.40, 0.40, 40, 40, 0.10, 3.0},
}};

// JGJ 55-2011 table 3.0.3, first column, by 20, 25, 40 mm.
constexpr std::array<double, 3> kMinAirContent = {5.5, 5.0, 4.5};

// JGJ 55-2011 table 3.0.4, rows by their largest W/B from the lowest; plain,
// reinforced, prestressed.
struct MinBinderTableRow {
    double wb;
    std::array<double, 3> binder;
};
constexpr std::array<MinBinderTableRow, 4> kMinBinder = {{
    {0.45, {330, 330, 330}},
    {0.50, {320, 320, 320}},
    {0.55, {280, 300, 300}},
    {0.60, {250, 280, 300}},
}};

// JGJ 55-2011 tables 3.0.5-1 and 3.0.5-2: [W/B ≤ 0.40, > 0.40][Portland, ordinary Portland].
using MineralTable = std::array<std::array<MineralLimits, 2>, 2>;
constexpr MineralTable kMineralReinforced = {{
    {{{45, 65, 65}, {35, 55, 55}}},
    {{{40, 55, 55}, {30, 45, 45}}},
}};
constexpr MineralTable kMineralPrestressed = {{
    {{{35, 55, 55}, {30, 45, 45}}},
    {{{25, 45, 45}, {20, 35, 35}}},
}};

// JGJ 55-2011 table 3.0.6: by environment; plain, reinforced, prestressed.
constexpr std::array<std::array<double, 3>, 4> kMaxChloride = {{
    {1.00, 0.30, 0.06},
    {1.00, 0.20, 0.06},
    {1.00, 0.10, 0.06},
    {1.00, 0.06, 0.06},
}};

// JGJ 55-2011 table 7.1.2: P6, P8–P12, above P12; [C20–C30, above C30].
constexpr std::array<std::array<double, 2>, 3> kImpermeableMaxWb = {{
    {0.60, 0.55},
    {0.55, 0.50},
    {0.50, 0.45},
}};

// JGJ 55-2011 table 7.2.2-1: F50, F100, F150 and above.
struct FrostRow {
    std::optional<double> maxWb;
    double maxWbAirEntrained;
    double minBinder;
};
const std::array<FrostRow, 3> kFrost = {{
    {0.55, 0.60, 300},
    {0.50, 0.55, 320},
    {std::nullopt, 0.50, 350},
}};

// JGJ 55-2011 table 7.2.2-2: [W/B ≤ 0.40, > 0.40][Portland, ordinary Portland].
constexpr std::array<std::array<double, 2>, 2> kFrostComposite = {{
    {60, 50},
    {50, 40},
}};

// JGJ 55-2011 table 7.3.2: C60 to below C80, C80 to below C100, C100.
constexpr std::array<HighStrengthRanges, 3> kHighStrength = {{
    {{0.28, 0.34}, {480, 560}, {35, 42}},
    {{0.26, 0.28}, {520, 580}, {35, 42}},
    {{0.24, 0.26}, {550, 600}, {35, 42}},
}};

// A W/B in hundredths: the tables' W/B are read on the two-decimal figure.
long long hundredths(double wb) {
    return std::llround(wb * 100);
}

// The row of a table split at W/B 0.40.
std::size_t wbColumn(double wb) {
    return hundredths(wb) <= 40 ? 0 : 1;
}

} // namespace

double durabilityMaxWb(Environment environment, bool airEntrained) {
    const DurabilityRow& row = kDurability[at(environment)];
    return airEntrained ? row.maxWbAirEntrained : row.maxWb;
}

int durabilityMinGrade(Environment environment, bool airEntrained) {
    const DurabilityRow& row = kDurability[at(environment)];
    return airEntrained ? row.minGradeAirEntrained : row.minGrade;
}

double classMaxChloride(Environment environment, Structure structure) {
    if (structure == Structure::Prestressed)
        return kPrestressedMaxChloride;
    return kDurability[at(environment)].maxChloride;
}

std::optional<double> classMaxAlkali(Environment environment) {
    return kDurability[at(environment)].maxAlkali;
}

double minAirContent(MaxSize size) {
    return kMinAirContent[at(size)];
}

MinBinderRow minBinderContent(double largestWb, Structure structure) {
    for (const auto& row : kMinBinder)
        if (hundredths(row.wb) >= hundredths(largestWb))
            return {row.wb, row.binder[at(structure)]};
    const auto& last = kMinBinder.back();
    return {last.wb, last.binder[at(structure)]};
}

MineralLimits mineralLimits(Structure structure, CementType cement, double wb) {
    const MineralTable& table =
        structure == Structure::Prestressed ? kMineralPrestressed : kMineralReinforced;
    return table[wbColumn(wb)][at(cement)];
}

double maxChloride(ChlorideEnvironment environment, Structure structure) {
    return kMaxChloride[at(environment)][at(structure)];
}

double impermeableMaxWb(Impermeability grade, int fcuk) {
    std::size_t row = 1;
    if (grade == Impermeability::P6)
        row = 0;
    else if (grade == Impermeability::AboveP12)
        row = 2;
    return kImpermeableMaxWb[row][fcuk <= 30 ? 0 : 1];
}

std::optional<double> frostMaxWb(Frost grade, bool airEntrained) {
    const FrostRow& row = kFrost[at(grade)];
    if (airEntrained)
        return row.maxWbAirEntrained;
    return row.maxWb;
}

double frostMinBinder(Frost grade) {
    return kFrost[at(grade)].minBinder;
}

double frostCompositeLimit(CementType cement, double wb) {
    return kFrostComposite[wbColumn(wb)][at(cement)];
}

HighStrengthRanges highStrengthRanges(int fcuk) {
    if (fcuk >= 100)
        return kHighStrength[2];
    if (fcuk >= 80)
        return kHighStrength[1];
    return kHighStrength[0];
}

} // namespace quarrion::checks
