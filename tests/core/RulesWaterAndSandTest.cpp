// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/report/RoundTo.h"
#include "core/rules/DesignRules.h"
#include "core/rules/DesignTables.h"

#include <gtest/gtest.h>

namespace {

using namespace quarrion;

// Table-driven checks of the water content and sand ratio rules, and of the lookups that turn
// grade and dosage indexes into coefficients and strengths. A rule test fills a fresh
// DesignParams, calls the rule and reads the answer from the same object, so input and output
// share one struct. The unnamed enums give names to the indexes the rules look up by, so their
// order and their start at 0 must match the lookups. The table tests pass such indexes straight to
// the lookups and compare exactly.
enum : int { Crushed = 0, Pebble = 1 };
enum : int { Size10 = 0, Size16, Size20, Size31_5, Size40 };
enum : int { Fine = 0, Medium = 1, Coarse = 2 };

// One row of input and the expected water in kg per cubic metre. Slump is in mm, the three int
// fields hold the enum values above, and the text labels a failed check.
struct WaterCase {
    const char* what;
    int aggregate;
    int maxSize;
    double slump;
    int sand;
    double water;
};

// The expected water comes from a band value up to a slump of 90 mm, then from two slopes that
// meet at 180. For crushed 20 mm stone, 180 gives 215 + 0.25 × 90 = 237.5, and 200 gives 237.5 +
// 0.1 × 20 = 239.5. The rows at 32.9 and 33, and at 52.9 and 53, show that a band's lower edge
// belongs to that band.
TEST(WaterContent, BandsFormulasAndSandCorrections) {
    const WaterCase cases[] = {
        {"initial form", Crushed, Size20, 42, Medium, 195},
        {"32.9 is in the first band", Crushed, Size20, 32.9, Medium, 185},
        {"33 opens the second band", Crushed, Size20, 33, Medium, 195},
        {"52.9 is still the second band", Crushed, Size20, 52.9, Medium, 195},
        {"53 opens the third band", Crushed, Size20, 53, Medium, 205},
        {"73 opens the fourth band", Crushed, Size20, 73, Medium, 215},
        {"90 is in the fourth band", Crushed, Size20, 90, Medium, 215},
        {"91 grows by 0.25 kg per mm, rounded", Crushed, Size20, 91, Medium, 2153 * 0.1},
        {"180 joins both formulas", Crushed, Size20, 180, Medium, 237.5},
        {"200 grows by 0.1 kg per mm", Crushed, Size20, 200, Medium, 239.5},
        {"220", Crushed, Size20, 220, Medium, 241.5},
        {"beyond 220 the formula goes on", Crushed, Size20, 260, Medium, 245.5},
        {"below 10 takes the first band", Crushed, Size20, 5, Medium, 185},
        {"fine sand adds 8 kg", Crushed, Size20, 42, Fine, 203},
        {"coarse sand takes 8 kg", Crushed, Size20, 42, Coarse, 187},
        {"crushed 10 mm first band", Crushed, Size10, 10, Medium, 215},
        {"crushed 16 mm fourth band", Crushed, Size16, 80, Medium, 230},
        {"crushed 31.5 mm third band", Crushed, Size31_5, 60, Medium, 195},
        {"crushed 40 mm second band", Crushed, Size40, 40, Medium, 175},
        {"pebble 20 mm at the initial slump", Pebble, Size20, 42, Medium, 180},
        {"pebble 10 mm fourth band", Pebble, Size10, 73, Medium, 215},
        {"pebble 16 mm third band", Pebble, Size16, 53, Medium, 200},
        {"pebble 31.5 mm first band", Pebble, Size31_5, 20, Medium, 160},
        {"pebble 40 mm fourth band, then 0.25 kg per mm", Pebble, Size40, 130, Medium, 185},
        {"pebble 40 mm at 180 with coarse sand", Pebble, Size40, 180, Coarse, 197.5 - 8},
        {"pebble 10 mm beyond 180 with fine sand", Pebble, Size10, 190, Fine, 238.5 + 8},
    };
    for (const auto& c : cases) {
        DesignParams p;
        p.aggregateType = c.aggregate;
        p.maxSizeIndex = c.maxSize;
        p.slump = c.slump;
        p.sandTypeIndex = c.sand;
        // A placeholder that no sand type should produce, so the check on the text below proves
        // that the rule wrote it.
        p.sandTypeText = "?";
        ComputeWaterContent(p);
        // Tolerates a few last-place units, which the row written as 2153 * 0.1 needs because that
        // product may not be the nearest double to 215.3.
        EXPECT_DOUBLE_EQ(p.waterContent, c.water) << c.what;
        EXPECT_EQ(p.sandTypeText, sandTypeText(c.sand)) << c.what;
    }
}

// Rounding first or last would both read as 223.3 here, so any difference lies in the last bits of
// the double. Hence the exact EXPECT_EQ instead of EXPECT_DOUBLE_EQ.
TEST(WaterContent, IsRoundedToOneDecimalBeforeTheSandCorrection) {
    DesignParams p;
    p.slump = 91; // 215.25
    ComputeWaterContent(p);
    EXPECT_EQ(p.waterContent, RoundTo(215.25, 1));
    p.sandTypeIndex = Fine;
    // The second call on the same object must start again from the slump. If it built on the
    // stored waterContent, errors would pile up with every refresh.
    ComputeWaterContent(p);
    EXPECT_EQ(p.waterContent, RoundTo(215.25, 1) + 8);
}

struct SandCase {
    const char* what;
    int aggregate;
    int maxSize;
    double wb;
    double slump;
    int sand;
    double sandRatio;
};

// The crushed 20 mm rows fit 18 + wb / 0.03: 0.6 gives 38.0, and 0.5 gives 34.67, rounded to 34.7.
// Slump adds 1 for each 20 mm above 60, so 100 mm adds 2 and gives 36.7. The sand correction has
// the opposite sign to the one for water: fine sand lowers the ratio.
TEST(SandRatio, ConstantsSlumpAndSandCorrections) {
    const SandCase cases[] = {
        {"initial form", Crushed, Size20, 0.6, 42, Medium, 38.0},
        {"fine sand takes 2", Crushed, Size20, 0.6, 42, Fine, 36.0},
        {"coarse sand adds 2", Crushed, Size20, 0.6, 42, Coarse, 40.0},
        {"slump 100 adds 1 % per 20 mm", Crushed, Size20, 0.5, 100, Medium, 36.7},
        {"slump 100 with fine sand", Crushed, Size20, 0.5, 100, Fine, 34.7},
        {"slump 60 has no correction", Crushed, Size20, 0.5, 60, Medium, 34.7},
        {"slump 62", Crushed, Size20, 0.5, 62, Medium, 34.8},
        {"pebble after choosing it", Pebble, Size20, 0.58, 42, Medium, 33.3},
        {"crushed 10 mm", Crushed, Size10, 0.6, 42, Medium, 40.0},
        {"crushed 16 mm", Crushed, Size16, 0.6, 42, Medium, 39.0},
        {"crushed 31.5 mm", Crushed, Size31_5, 0.6, 42, Medium, 37.0},
        {"crushed 40 mm", Crushed, Size40, 0.6, 42, Medium, 36.0},
        {"pebble 10 mm", Pebble, Size10, 0.6, 42, Medium, 35.0},
        {"pebble 16 mm shares 10 mm's constant", Pebble, Size16, 0.6, 42, Medium, 35.0},
        {"pebble 20 mm", Pebble, Size20, 0.6, 42, Medium, 34.0},
        {"pebble 31.5 mm", Pebble, Size31_5, 0.6, 42, Medium, 33.0},
        {"pebble 40 mm shares 31.5 mm's constant", Pebble, Size40, 0.6, 42, Medium, 33.0},
        {"fly ash 20 % and S95 20 % suggestion", Crushed, Size20, 0.52, 42, Medium, 35.3},
    };
    for (const auto& c : cases) {
        DesignParams p;
        p.aggregateType = c.aggregate;
        p.maxSizeIndex = c.maxSize;
        p.wb = c.wb;
        p.slump = c.slump;
        p.sandTypeIndex = c.sand;
        ComputeSandRatio(p);
        EXPECT_NEAR(p.sandRatio, c.sandRatio, 1e-9) << c.what;
    }
}

// The two ratios are set apart on purpose: reading wbComputed would give 38.0, while wb gives
// 34.7.
TEST(SandRatio, UsesTheFormsRatioNotTheComputedOne) {
    DesignParams p;
    p.wbComputed = 0.6;
    p.wb = 0.5;
    ComputeSandRatio(p);
    EXPECT_NEAR(p.sandRatio, 34.7, 1e-9);
}

TEST(DesignTables, CementAndInfluenceCoefficients) {
    // Index, strength grade in MPa and surplus coefficient. The index is stored as a double to fit
    // the array and cast back for the call.
    const double grade[][3] = {{0, 32.5, 1.12}, {1, 42.5, 1.16}, {2, 52.5, 1.10}};
    for (auto& g : grade) {
        EXPECT_EQ(cementGradeValue(static_cast<int>(g[0])), g[1]);
        EXPECT_EQ(cementSurplusCoefficient(static_cast<int>(g[0])), g[2]);
    }
    // Position i stands for a dosage of 5 × i percent, so index 4 is 20 % and gives 0.85.
    const double flyAsh[] = {1.00, 0.97, 0.95, 0.90, 0.85, 0.80, 0.75, 0.70, 0.65};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(flyAshInfluence(i), flyAsh[i]) << 5 * i << " %";
    // By dosage 0, 5, ..., 50 %: S75, S95, S105.
    const double slag[11][3] = {{1.00, 1.00, 1.00}, {1.00, 1.00, 1.00}, {1.00, 1.00, 1.00},
                                {0.98, 1.00, 1.00}, {0.95, 1.00, 1.00}, {0.93, 1.00, 1.00},
                                {0.90, 1.00, 1.00}, {0.85, 0.95, 1.00}, {0.80, 0.90, 0.95},
                                {0.75, 0.87, 0.92}, {0.70, 0.85, 0.90}};
    for (int i = 0; i < 11; ++i)
        for (int g = 0; g < 3; ++g)
            EXPECT_EQ(slagInfluence(i, g), slag[i][g]) << 5 * i << " % grade " << g;
}

TEST(DesignTables, StrengthAndSigma) {
    // gradeIndex, fcu,k, σ without statistics, least σ with statistics
    const double rows[][4] = {{0, 10, 4, 3}, {2, 20, 4, 3}, {3, 25, 5, 3}, {4, 30, 5, 3},
                              {5, 35, 5, 4}, {7, 45, 5, 4}, {8, 50, 6, 4}, {9, 55, 6, 4}};
    for (auto& r : rows) {
        const int i = static_cast<int>(r[0]);
        EXPECT_EQ(designStrength(i), r[1]);
        EXPECT_TRUE(gradeUsesSigma(i));
        EXPECT_EQ(sigmaWithoutStatistics(i), r[2]) << "C" << r[1];
        EXPECT_EQ(minimumSigma(i), r[3]) << "C" << r[1];
    }
    // From C60 on no σ is used. Index i means a strength of 10 + 5 × i, so 10 is C60 and 18 is
    // C100.
    EXPECT_FALSE(gradeUsesSigma(10));
    EXPECT_EQ(designStrength(10), 60);
    EXPECT_EQ(designStrength(18), 100);
}

} // namespace
