// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of a mix per m³ over its printed masses: hand-worked cases, a missing price,
// water and the water reducer, and the report's line.
#include "core/mix/MixCost.h"

#include <gtest/gtest.h>

namespace quarrion {
namespace {

// Prices small mixes whose costs can be worked by hand: each share is mass in kg × price in 元/t /
// 1000. The helper fills the prices in the same order as the masses in kMix, with an empty
// optional for a price not given. Each mix goes through mixCost, and the tests then look at the
// total, the list of missing prices or the text that costLine makes of the result.
MixPrices prices(std::optional<double> cement, std::optional<double> flyAsh, std::optional<double> slag,
                 std::optional<double> sand, std::optional<double> stone, std::optional<double> water = {},
                 std::optional<double> reducer = {}) {
    return {cement, flyAsh, slag, sand, stone, water, reducer};
}

const MixProportion kMix = {350, 50, 0, 650, 1200, 180, 0};

TEST(MixCost, SumsEachPricedMassAndLeavesOutWaterAndEmptyKinds) {
    // 350 × 420 / 1000 = 147.0, 50 × 200 / 1000 = 10.0, 650 × 90 / 1000 = 58.5,
    // 1200 × 80 / 1000 = 96.0: 311.5 元/m³. Slag has no mass and no price: not missing.
    const MixCost cost = mixCost(kMix, Admixture::Without, prices(420, 200, {}, 90, 80));
    ASSERT_TRUE(cost.known());
    EXPECT_DOUBLE_EQ(cost.total, 311.5);
    EXPECT_EQ(costLine(cost),
              "　　材料成本：水泥 147.0元，粉煤灰 10.0元，砂 58.5元，石子 96.0元，合计 311.5元/m³");
}

// The missing entries are indexes in the order of the prices: 1 is fly ash and 3 is sand. Slag (2)
// is also unpriced but has no mass, and water's 180 kg without a price is not reported.
TEST(MixCost, NamesEachMaterialWithAMassAndNoPrice) {
    const MixCost cost = mixCost(kMix, Admixture::Without, prices(420, {}, {}, {}, 80));
    EXPECT_FALSE(cost.known());
    EXPECT_EQ(cost.missing, (std::vector<std::size_t>{1, 3}));
    EXPECT_EQ(kCostKindIds[cost.missing[0]], "flyAsh");
}

// Fly ash at 0 keeps its place in the line as 0.0元, and the total falls by its 10.0 to 301.5.
TEST(MixCost, ZeroPriceCountsAsAPriceNotAsMissing) {
    const MixCost cost = mixCost(kMix, Admixture::Without, prices(420, 0, {}, 90, 80));
    ASSERT_TRUE(cost.known());
    EXPECT_EQ(costLine(cost),
              "　　材料成本：水泥 147.0元，粉煤灰 0.0元，砂 58.5元，石子 96.0元，合计 301.5元/m³");
}

struct WaterReducerCase {
    const char* name;
    Admixture carried;
    std::optional<double> waterPrice;
    const char* line;
};

// The mix holds 4.5 kg of reducer at 6000 in every case, so only the Admixture argument decides
// whether its 27.0 counts. Water at 5 adds 180 × 5 / 1000 = 0.9, while at 0 it is left out of the
// line, unlike fly ash at 0.
TEST(MixCost, CountsWaterOnlyAtAPriceAndTheReducerOnlyWhereCarried) {
    MixProportion mix = kMix;
    mix.admixture = 4.5; // 4.5 × 6000 / 1000 = 27.0
    const WaterReducerCase cases[] = {
        {"water unpriced, no reducer",
         Admixture::Without,
         {},
         "　　材料成本：水泥 147.0元，粉煤灰 10.0元，砂 58.5元，石子 96.0元，合计 311.5元/m³"},
        {"water at 0", Admixture::Without, 0,
         "　　材料成本：水泥 147.0元，粉煤灰 10.0元，砂 58.5元，石子 96.0元，合计 311.5元/m³"},
        {"water at 5 元/t", Admixture::Without, 5,
         "　　材料成本：水泥 147.0元，粉煤灰 10.0元，砂 58.5元，石子 96.0元，水 0.9元，合计 312.4元/m³"},
        {"reducer carried",
         Admixture::With,
         {},
         "　　材料成本：水泥 147.0元，粉煤灰 10.0元，砂 58.5元，石子 96.0元，减水剂 27.0元，合计 338.5元/m³"},
    };
    for (const WaterReducerCase& c : cases) {
        const MixCost cost = mixCost(mix, c.carried, prices(420, 200, {}, 90, 80, c.waterPrice, 6000));
        ASSERT_TRUE(cost.known()) << c.name;
        EXPECT_EQ(costLine(cost), c.line) << c.name;
    }
}

// Rounding belongs to the printing alone: adding the printed shares would give 20.0, so a line
// whose shares do not quite add up to its total is expected.
TEST(MixCost, TotalIsTheUnroundedSumNotTheSumOfPrintedShares) {
    // 100.4 × 100 / 1000 = 10.04 twice: each prints 10.0, the total 20.08 prints 20.1.
    const MixProportion mix = {100.4, 0, 0, 100.4, 0, 0, 0};
    const MixCost cost = mixCost(mix, Admixture::Without, prices(100, {}, {}, 100, {}));
    EXPECT_EQ(costLine(cost), "　　材料成本：水泥 10.0元，砂 10.0元，合计 20.1元/m³");
}

} // namespace
} // namespace quarrion
