// SPDX-License-Identifier: GPL-3.0-or-later
// The mix formulas near rounding ties, where only the written order of the arithmetic
// gives the digit the reports print; and the volume split against the two equations
// it solves.
#include "core/mix/MixFormulas.h"
#include "core/report/NumberText.h"

#include <gtest/gtest.h>

namespace quarrion {
namespace {

struct TieCase {
    const char* name;
    double value;        // the formula's result
    const char* printed; // with one decimal, as the reports print it
    const char* other;   // what another order of the same arithmetic would print
};

MixProportion mix(double cement, double flyAsh, double slag, double sand, double stone, double water) {
    return {cement, flyAsh, slag, sand, stone, water, 0};
}

// "other" is what the formula gives when, say, Mb × (βf / 100) is worked out instead
// of (Mb × βf) / 100: each row is a tie that the order decides.
TEST(MixFormulas, KeepTheWrittenOrderAtRoundingTies) {
    const TieCase cases[] = {
        // Mb × βf / 100, not Mb × (βf / 100).
        {"fly ash of 201.5 kg at 10 %", splitBinder(201.5, 10, 0).flyAsh, "20.1", "20.2"},
        {"slag of 151 kg at 5 %", splitBinder(151, 0, 5).slag, "7.5", "7.6"},
        {"admixture of 151 kg at 5 %", partOfBinder(151, 5), "7.5", "7.6"},
        // Mb − Mf − Mk from the left, not Mb − (Mf + Mk).
        {"cement of 200.5 kg with 15 % and 15 %", splitBinder(200.5, 15, 15).cement, "140.4", "140.3"},
        // Mf / Mb × 100, not Mf × 100 / Mb.
        {"share of 1.7 kg in 200 kg", shareOfBinder(1.7, 200), "0.9", "0.8"},
        {"share of 38.4 kg in 204.8 kg", shareOfBinder(38.4, 204.8), "18.7", "18.8"},
        {"fly ash share of a mix", mixShares(mix(198.3, 1.7, 0, 700, 1200, 180)).flyAshShare, "0.9", "0.8"},
        // Ms / (Ms + Mg) × 100, not Ms × 100 / (Ms + Mg).
        {"sand ratio of 709 kg in 2000 kg", sandRatioOf(mix(300, 0, 0, 709, 1291, 180)), "35.4", "35.5"},
        {"sand ratio of a mix", mixShares(mix(300, 0, 0, 729, 1271, 180)).sandRatio, "36.4", "36.5"},
        // Mcp − Mc − Mf − Mk − Mw from the left, not Mcp − (Mc + Mf + Mk + Mw).
        {"aggregate by mass", aggregateByMass(2400, mix(251.4, 0, 30.15, 0, 0, 175)), "1943.4", "1943.5"},
        // (Ms + Mg) × βs / 100, not (Ms + Mg) × (βs / 100).
        {"sand of 1504.5 kg at 30 %", splitAggregate(1504.5, 30).sand, "451.4", "451.3"},
        // b = βs / 100 first, then V × b × ρs × ρg / divisor.
        {"sand of 0.667 m3 at 36 %", splitAggregateByVolume(0.667, 36, 2650, 2700).sand, "643.9", "644.0"},
    };
    for (const TieCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(formatFigure(c.value, 1), c.printed);
        EXPECT_NE(formatFigure(c.value, 1), c.other);
    }
}

TEST(MixFormulas, SplitsLeaveNothingOver) {
    const BinderSplit binder = splitBinder(372.4, 15, 20);
    EXPECT_DOUBLE_EQ(binder.cement + binder.flyAsh + binder.slag, 372.4);
    const AggregateSplit aggregate = splitAggregate(1859.3, 38);
    EXPECT_DOUBLE_EQ(aggregate.sand + aggregate.stone, 1859.3);

    MixProportion m = mix(1, 2, 3, 4, 5, 6);
    binder.into(m);
    aggregate.into(m);
    EXPECT_EQ(m.cement, binder.cement);
    EXPECT_EQ(m.flyAsh, binder.flyAsh);
    EXPECT_EQ(m.slag, binder.slag);
    EXPECT_EQ(m.sand, aggregate.sand);
    EXPECT_EQ(m.stone, aggregate.stone);
    EXPECT_EQ(m.water, 6);
}

// The two equations of the volume method: the masses fill the volume, and their
// ratio is the sand ratio. Sand and stone of different densities show a swap.
TEST(MixFormulas, VolumeSplitFillsTheVolumeAtTheSandRatio) {
    const double volume = 0.6842;
    const double sandRatio = 37.5;
    const double rhoSand = 2600;
    const double rhoStone = 2750;
    const AggregateSplit s = splitAggregateByVolume(volume, sandRatio, rhoSand, rhoStone);
    EXPECT_NEAR(s.sand / rhoSand + s.stone / rhoStone, volume, 1e-12);
    EXPECT_NEAR(s.sand / (s.sand + s.stone) * 100, sandRatio, 1e-12);
    EXPECT_EQ(volumeSplitDivisor(sandRatio, rhoSand, rhoStone), 0.375 * rhoStone + 0.625 * rhoSand);
    // A sand ratio and densities that leave no split.
    EXPECT_EQ(volumeSplitDivisor(100, 2600, 0), 0);
}

TEST(MixFormulas, MixSharesOfTheCheckedMix) {
    const MixShares s = mixShares(mix(296, 78.3, 80, 618.4, 1206.9, 195));
    EXPECT_EQ(s.binder, 296 + 78.3 + 80);
    EXPECT_EQ(formatFigure(s.waterBinderRatio, 2), "0.43");
    EXPECT_EQ(formatFigure(s.flyAshShare, 1), "17.2");
    EXPECT_EQ(formatFigure(s.slagShare, 1), "17.6");
    EXPECT_EQ(formatFigure(s.sandRatio, 1), "33.9");
}

} // namespace
} // namespace quarrion
