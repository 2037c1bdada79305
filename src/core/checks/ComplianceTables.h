// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The code's limits a designed mix must meet, every table in this one place, each
// under its table number (GB 50010-2010, JGJ 55-2011).

#include <optional>

namespace quarrion::checks {

// The lists' items, in the order the form lists them.
enum class Structure { Plain, Reinforced, Prestressed };
enum class CementType { Portland, OrdinaryPortland };
// Environment classes 一, 二a, 二b, 三a, 三b; the form's first item checks none.
enum class Environment { One, TwoA, TwoB, ThreeA, ThreeB };
enum class ChlorideEnvironment { Dry, WetNoChloride, WetWithChloride, DeIcingSalt };
// Impermeability grades P6, P8, P10, P12 and above P12.
enum class Impermeability { P6, P8, P10, P12, AboveP12 };
// Frost grades F50, F100, F150 and above.
enum class Frost { F50, F100, F150AndAbove };
// Largest nominal size of the coarse aggregate: 20, 25, 40 mm.
enum class MaxSize { Mm20, Mm25, Mm40 };

// A lower and an upper bound, both included.
struct Range {
    double min = 0;
    double max = 0;
};

// GB 50010-2010 table 3.5.3: largest W/B and lowest grade (fcu,k in MPa) of an
// environment class, the bracketed values applying to air-entrained concrete.
double durabilityMaxWb(Environment environment, bool airEntrained);
int durabilityMinGrade(Environment environment, bool airEntrained);
// Prestressed members: the lowest grade is two grades above the table's.
inline constexpr int kPrestressedGradeRaise = 10;
// GB 50010-2010 table 3.5.3: the largest chloride ion of an environment class, a share
// (%) of the binder mass; prestressed members at most 0.06 in every class.
double classMaxChloride(Environment environment, Structure structure);
inline constexpr double kPrestressedMaxChloride = 0.06;
// GB 50010-2010 table 3.5.3: the largest alkali content (kg/m3) of an environment
// class; class 一 sets none.
std::optional<double> classMaxAlkali(Environment environment);

// JGJ 55-2011 table 3.0.3: the lowest air content (%) of air-entrained concrete, first
// column (wet, changing water level, cold or severe cold), and the highest in every case.
double minAirContent(MaxSize size);
inline constexpr double kMaxAirContent = 7.0;

// JGJ 55-2011 table 3.0.4: the lowest binder content (kg/m3). The row is the first
// whose largest W/B is not below `largestWb` (above 0.60 the 0.60 row); `rowWb` is
// that row's W/B (0.45 for the "≤ 0.45" row).
struct MinBinderRow {
    double rowWb = 0;
    double minBinder = 0;
};
MinBinderRow minBinderContent(double largestWb, Structure structure);
// Grades up to this one (C15) are not checked against table 3.0.4.
inline constexpr int kMinBinderUncheckedUpToGrade = 15;

// JGJ 55-2011 tables 3.0.5-1 (plain and reinforced) and 3.0.5-2 (prestressed): the
// largest fly ash, slag powder and composite shares (% of binder), by W/B ≤ 0.40 or
// above and the cement type.
struct MineralLimits {
    double flyAsh = 0;
    double slag = 0;
    double composite = 0;
};
MineralLimits mineralLimits(Structure structure, CementType cement, double wb);
// Mass (foundation) concrete may add this to the fly ash, slag and composite limits.
inline constexpr double kMassConcreteMineralAllowance = 5;

// JGJ 55-2011 table 3.0.6: the largest water-soluble chloride ion (% of cement mass).
double maxChloride(ChlorideEnvironment environment, Structure structure);

// JGJ 55-2011 table 7.1.2: the largest W/B of impermeable concrete; grades up to C30
// read the "C20–C30" column.
double impermeableMaxWb(Impermeability grade, int fcuk);
// JGJ 55-2011 7.1: binder, sand ratio and, with an air-entraining agent, air content.
inline constexpr double kImpermeableMinBinder = 320;
inline constexpr Range kImpermeableSandRatio = {35, 45};
inline constexpr Range kImpermeableAirContent = {3.0, 5.0};

// JGJ 55-2011 table 7.2.2-1: the largest W/B of frost-resistant concrete (none
// without an air-entraining agent from F150 on: that concrete needs one) and the
// lowest binder content (kg/m3).
std::optional<double> frostMaxWb(Frost grade, bool airEntrained);
double frostMinBinder(Frost grade);
// JGJ 55-2011 table 7.2.2-2: the largest composite mineral admixture share (% of
// binder) of frost-resistant concrete, by W/B ≤ 0.40 or above and the cement type.
double frostCompositeLimit(CementType cement, double wb);

// JGJ 55-2011 table 7.3.2: W/B, binder (kg/m3) and sand ratio (%) of high-strength
// concrete (C60 and above) by grade band.
struct HighStrengthRanges {
    Range wb;
    Range binder;
    Range sandRatio;
};
inline constexpr int kHighStrengthFromGrade = 60;
HighStrengthRanges highStrengthRanges(int fcuk);
// JGJ 55-2011 7.3: mineral admixtures (% of binder) and the largest cement content.
inline constexpr Range kHighStrengthMineral = {25, 40};
inline constexpr double kHighStrengthMaxCement = 500;

// JGJ 55-2011 7.4: pumped concrete.
inline constexpr double kPumpedMinBinder = 300;
inline constexpr Range kPumpedSandRatio = {35, 45};

// JGJ 55-2011 7.5: mass concrete.
inline constexpr double kMassMaxWb = 0.55;
inline constexpr double kMassMaxWater = 175;
inline constexpr Range kMassSandRatio = {38, 42};

} // namespace quarrion::checks
