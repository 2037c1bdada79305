// SPDX-License-Identifier: GPL-3.0-or-later
// The cost per m³ of a saved mix at the library's prices: today's, and those of the mix's
// date out of each material's history; a price missing (or a kind not chosen from the
// library) leaves the cost unknown and named, never counted as 0.
#include "core/library/SavedMixCost.h"
#include "core/library/SqliteMaterialStore.h"
#include "support/LibraryFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace quarrion;

// Builds a price history by opening the same library again on different pretended days: add() and
// reprice() each work through a store whose today is the day given, and a test then opens a last
// store to ask for costs.
struct SavedMixCostTest : LibraryFolder {
    std::unique_ptr<SqliteMaterialStore> onDay(const std::string& day) {
        SqliteMaterialStore::Options options;
        // The day is captured by value because the store may call this after onDay() has returned
        // and its argument is gone.
        options.today = [day] { return day; };
        return openStore(path(), options);
    }
    MaterialId add(MaterialKind kind, const char* name, std::optional<double> price, const std::string& day) {
        Material m;
        m.kind = kind;
        m.name = name;
        m.price = price;
        const auto added = onDay(day)->add(m);
        // An ASSERT cannot be used in a function that returns a value, so a failed add is only
        // recorded here and the test goes on.
        EXPECT_TRUE(added.ok()) << added.status.message;
        return added.value.id;
    }
    void reprice(MaterialId id, std::optional<double> price, const std::string& day) {
        auto store = onDay(day);
        // update() takes a whole material, so the stored one is read first and only its price
        // changed.
        Material m = store->find(id).value;
        m.price = price;
        ASSERT_TRUE(store->update(m).ok());
    }
    static SavedMix mix(std::vector<MaterialId> materials) {
        SavedMix m;
        // Kilograms per m³, while prices are per tonne, hence the division by 1000 in the sums.
        // The zeros are materials the mix does not use, which need no price.
        m.masses = {325, 0, 0, 714.4, 1165.6, 195, 0};
        m.date = "2026-05-18";
        m.materials = std::move(materials);
        return m;
    }
};

TEST_F(SavedMixCostTest, TodaysPricesAndThoseOfTheMixsDate) {
    const MaterialId cement = add(MaterialKind::Cement, "P·O 42.5", 400, "2026-01-10");
    const MaterialId flyAsh =
        add(MaterialKind::FlyAsh, "Ⅰ级灰", std::nullopt, "2026-01-10"); // mass 0: not counted
    const MaterialId sand = add(MaterialKind::Sand, "中砂", 80, "2026-01-10");
    const MaterialId stone = add(MaterialKind::Stone, "碎石", 90, "2026-01-10");
    reprice(cement, 420, "2026-05-18"); // the mix's own day counts
    // Cement now costs 400 from 10 January, 420 from 18 May and 450 from 1 June, so each date
    // asked for below finds a different price.
    reprice(cement, 450, "2026-06-01");
    const SavedMix m = mix({cement, flyAsh, sand, stone});
    auto store = onDay("2026-07-01");

    // 325 × 450 / 1000 + 714.4 × 80 / 1000 + 1165.6 × 90 / 1000; water has no price.
    const auto today = savedMixCost(*store, m);
    ASSERT_TRUE(today.ok());
    ASSERT_TRUE(today.value.known());
    EXPECT_NEAR(today.value.total, 146.25 + 57.152 + 104.904, 1e-9);
    // Cement, sand and stone; neither the unpriced fly ash nor the water gets a share.
    ASSERT_EQ(today.value.shares.size(), 3u);
    EXPECT_EQ(today.value.shares[0].field, 0u);
    EXPECT_NEAR(today.value.shares[0].yuan, 146.25, 1e-9);

    const auto dated = savedMixCost(*store, m, m.date);
    ASSERT_TRUE(dated.ok());
    EXPECT_NEAR(dated.value.total, 136.5 + 57.152 + 104.904, 1e-9);
    // One day before the second price the first still holds: 325 × 400 / 1000 = 130.
    const auto before = savedMixCost(*store, m, "2026-05-17");
    EXPECT_NEAR(before.value.total, 130 + 57.152 + 104.904, 1e-9);
}

TEST_F(SavedMixCostTest, AMissingPriceIsNamedNotCountedAsNothing) {
    const MaterialId cement = add(MaterialKind::Cement, "P·O 42.5", 400, "2026-01-10");
    const MaterialId sand = add(MaterialKind::Sand, "中砂", std::nullopt, "2026-01-10");
    const MaterialId stone = add(MaterialKind::Stone, "碎石", 90, "2026-06-01"); // priced after the mix
    auto store = onDay("2026-07-01");
    struct Case {
        const char* name;
        std::vector<MaterialId> materials;
        // Empty asks for the current prices, so the stone priced on 1 June counts there but not on
        // 18 May.
        std::string day;
        std::string missing;
    };
    const std::vector<Case> cases = {
        {"no price for the sand", {cement, sand, stone}, "", "砂"},
        {"the stone not from the library", {cement}, "", "砂、石子"},
        {"no material at all", {}, "", "水泥、砂、石子"},
        {"the stone priced only after the mix's day", {cement, sand, stone}, "2026-05-18", "砂、石子"},
    };
    for (const Case& c : cases) {
        const auto cost = savedMixCost(*store, mix(c.materials), c.day);
        // A missing price is no error: the call succeeds and the result itself says that the cost
        // is not known.
        ASSERT_TRUE(cost.ok()) << c.name;
        EXPECT_FALSE(cost.value.known()) << c.name;
        EXPECT_EQ(missingPrices(cost.value), c.missing) << c.name;
    }
    // The water reducer counts where the mix carries it.
    const MaterialId reducer = add(MaterialKind::Reducer, "聚羧酸", 3000, "2026-01-10");
    // Written through another store while the first stays open; the cost below must already see
    // this price and the new reducer.
    reprice(sand, 80, "2026-01-10");
    SavedMix reduced = mix({cement, sand, stone, reducer});
    reduced.masses.admixture = 4.5;
    reduced.carried = Admixture::With;
    const auto cost = savedMixCost(*store, reduced);
    ASSERT_TRUE(cost.value.known());
    // The reducer adds 4.5 × 3000 / 1000 = 13.5.
    EXPECT_NEAR(cost.value.total, 130 + 57.152 + 104.904 + 13.5, 1e-9);
}

} // namespace
