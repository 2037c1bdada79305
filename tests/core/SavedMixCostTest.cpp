// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of a saved mix at today's prices and at those in force on its date, on a real
// library file whose prices changed over some days.
#include "core/library/SavedMixCost.h"

#include "core/library/MaterialPrices.h"
#include "core/library/SqliteMaterialStore.h"
#include "support/LibraryFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace quarrion;

TEST(PriceOn, TakesTheLastEntryOnOrBeforeTheDay) {
    const std::vector<PriceEntry> history = {
        {"2026-01-10", 420}, {"2026-03-01", std::nullopt}, {"2026-03-01", 450}, {"2026-04-01", std::nullopt}};
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"2026-01-09", std::nullopt},                      // before the first entry
        {"2026-01-10", 420},                               // the entry's own day
        {"2026-02-28", 420},          {"2026-03-01", 450}, // of two entries on one day the later counts
        {"2026-03-31", 450},          {"2026-04-01", std::nullopt}, // the price was cleared that day
        {"2027-01-01", std::nullopt},
    };
    for (const auto& [day, price] : cases)
        EXPECT_EQ(priceOn(history, day), price) << day;
    EXPECT_EQ(priceOn({}, "2026-01-10"), std::nullopt);
}

TEST(MaterialPrices, PutEachKindOnItsField) {
    Material reducer;
    reducer.kind = MaterialKind::Reducer;
    reducer.price = 6500;
    Material sand;
    sand.kind = MaterialKind::Sand;
    sand.price = 90;
    Material slag; // no price
    slag.kind = MaterialKind::Slag;
    const MixPrices prices = pricesOf({sand, reducer, slag});
    const MixPrices expected = {std::nullopt, std::nullopt, std::nullopt, 90,
                                std::nullopt, std::nullopt, 6500};
    EXPECT_EQ(prices, expected);
}

struct SavedMixCostTest : LibraryFolder {
    std::string day = "2026-01-10";
    std::unique_ptr<SqliteMaterialStore> store;

    void SetUp() override {
        LibraryFolder::SetUp();
        SqliteMaterialStore::Options options;
        options.today = [this] { return day; };
        store = openStore(path(), options);
    }

    MaterialId add(MaterialKind kind, const std::string& name, std::optional<double> price) {
        Material m;
        m.kind = kind;
        m.name = name;
        m.price = price;
        const auto added = store->add(m);
        EXPECT_TRUE(added.ok()) << added.status.message;
        return added.value.id;
    }
    void reprice(MaterialId id, std::optional<double> price) {
        Material m = store->find(id).value;
        m.price = price;
        const auto updated = store->update(m);
        ASSERT_TRUE(updated.ok()) << updated.status.message;
    }
    static SavedMix mixOn(const std::string& number, const std::string& date,
                          std::vector<MaterialId> materials) {
        SavedMix m;
        m.number = number;
        m.grade = 30;
        m.masses = {350, 50, 0, 650, 1200, 180, 0};
        m.date = date;
        m.materials = std::move(materials);
        return m;
    }
    SavedMixCosts costsOf(const SavedMix& mix) {
        const auto saved = store->saveMix(mix);
        EXPECT_TRUE(saved.ok()) << saved.status.message;
        const auto costs = savedMixCosts(*store, saved.value);
        EXPECT_TRUE(costs.ok()) << costs.status.message;
        return costs.value;
    }
};

TEST_F(SavedMixCostTest, CostsAtTheMixDateAndToday) {
    const MaterialId cement = add(MaterialKind::Cement, "P·O 42.5", 420);
    const MaterialId flyAsh = add(MaterialKind::FlyAsh, "Ⅱ级灰", 200);
    const MaterialId sand = add(MaterialKind::Sand, "中砂", 90);
    const MaterialId stone = add(MaterialKind::Stone, "碎石", 80);
    day = "2026-03-01";
    reprice(cement, 450);
    reprice(flyAsh, std::nullopt);
    day = "2026-04-01";
    reprice(sand, 100);
    const std::vector<MaterialId> used = {cement, flyAsh, sand, stone};

    // On 2026-02-15: 350 × 420 / 1000 = 147.0, 50 × 200 / 1000 = 10.0,
    // 650 × 90 / 1000 = 58.5, 1200 × 80 / 1000 = 96.0; 311.5 元/m³. Today the fly ash
    // has no price: the cost is not known and names it.
    const SavedMixCosts february = costsOf(mixOn("PB-1", "2026-02-15", used));
    ASSERT_TRUE(february.atDate.known());
    EXPECT_DOUBLE_EQ(february.atDate.total, 311.5);
    EXPECT_EQ(costLine(february.atDate),
              "　　材料成本：水泥 147.0元，粉煤灰 10.0元，砂 58.5元，石子 96.0元，合计 311.5元/m³");
    EXPECT_EQ(february.today.missing, (std::vector<std::size_t>{1}));

    // On the day of the change the new prices count: 350 × 450 / 1000 = 157.5, and no
    // fly ash price; a mix without fly ash is costed at 157.5 + 58.5 + 96.0 = 312.0,
    // and today at 157.5 + 650 × 100 / 1000 + 96.0 = 318.5.
    SavedMix march = mixOn("PB-2", "2026-03-01", used);
    EXPECT_EQ(costsOf(march).atDate.missing, (std::vector<std::size_t>{1}));
    march = mixOn("PB-3", "2026-03-01", {cement, sand, stone});
    march.masses.flyAsh = 0;
    const SavedMixCosts withoutAsh = costsOf(march);
    ASSERT_TRUE(withoutAsh.atDate.known());
    EXPECT_DOUBLE_EQ(withoutAsh.atDate.total, 312.0);
    ASSERT_TRUE(withoutAsh.today.known());
    EXPECT_DOUBLE_EQ(withoutAsh.today.total, 318.5);

    // Before the library had any price, none is known on the mix's date.
    const SavedMixCosts before = costsOf(mixOn("PB-4", "2025-12-31", used));
    EXPECT_EQ(before.atDate.missing, (std::vector<std::size_t>{0, 1, 3, 4}));
}

TEST_F(SavedMixCostTest, AKindWithoutAMaterialAndTheWaterReducer) {
    const MaterialId cement = add(MaterialKind::Cement, "P·O 42.5", 420);
    const MaterialId sand = add(MaterialKind::Sand, "中砂", 90);
    const MaterialId stone = add(MaterialKind::Stone, "碎石", 80);
    const MaterialId reducer = add(MaterialKind::Reducer, "聚羧酸", 6500);

    // The fly ash was not taken from the library: never counted as 0.
    const SavedMixCosts noAsh = costsOf(mixOn("PB-1", "2026-01-10", {cement, sand, stone}));
    EXPECT_EQ(noAsh.today.missing, (std::vector<std::size_t>{1}));
    EXPECT_EQ(noAsh.atDate.missing, (std::vector<std::size_t>{1}));

    // A mix that carries the water reducer: 4.2 × 6500 / 1000 = 27.3 元.
    SavedMix carried = mixOn("PB-2", "2026-01-10", {cement, sand, stone, reducer});
    carried.masses.flyAsh = 0;
    carried.masses.admixture = 4.2;
    carried.carried = Admixture::With;
    const SavedMixCosts withReducer = costsOf(carried);
    ASSERT_TRUE(withReducer.atDate.known());
    EXPECT_EQ(costLine(withReducer.atDate),
              "　　材料成本：水泥 147.0元，砂 58.5元，石子 96.0元，减水剂 27.3元，合计 328.8元/m³");
    EXPECT_EQ(withReducer.today.total, withReducer.atDate.total);
}

} // namespace
