// SPDX-License-Identifier: GPL-3.0-or-later
// The register read as a long list is: the ids of the mixes a query keeps in the order
// of a field, rising or falling (equal ones in the order saved, a figure not given
// first), with the register's total; and the mixes of some ids, in the order asked.
#include "core/library/SqliteMaterialStore.h"
#include "support/LibraryFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace quarrion;
using Field = MixOrder::Field;

struct MixListingTest : LibraryFolder {
    std::unique_ptr<SqliteMaterialStore> store;

    void SetUp() override {
        LibraryFolder::SetUp();
        store = openStore(path());
        add("PB-3", "滨江花园", "基础", 30, std::nullopt, MixStatus::Confirmed, "");
        add("pb-1", "城南学校", "一层柱", 40, 180.0, MixStatus::Trial, "王工");
        add("PB-2", "城南学校", "滨江侧挡墙", 25, 160.0, MixStatus::Retired, "");
        add("QT-7", "滨江花园", "屋面", 30, 180.0, MixStatus::Trial, "李工");
    }

    void add(const char* number, const char* project, const char* part, double grade,
             std::optional<double> slump, MixStatus status, const char* designer) {
        SavedMix m;
        m.number = number;
        m.project = project;
        m.part = part;
        m.grade = grade;
        m.slump = slump;
        m.status = status;
        m.designer = designer;
        m.date = "2026-05-18";
        m.masses = {325, 0, 0, 714.4, 1165.6, 195, 0};
        ASSERT_TRUE(store->saveMix(m).ok());
    }

    // The numbers of the mixes listed, in their order.
    std::vector<std::string> numbers(const MixQuery& query, MixOrder order) {
        const auto listed = store->listMixIds(query, order);
        EXPECT_TRUE(listed.ok()) << listed.status.message;
        EXPECT_EQ(listed.value.total, 4);
        const auto mixes = store->readMixes(listed.value.ids);
        EXPECT_TRUE(mixes.ok()) << mixes.status.message;
        std::vector<std::string> out;
        for (const SavedMix& m : mixes.value)
            out.push_back(m.number);
        return out;
    }
};

TEST_F(MixListingTest, IdsComeInTheOrderOfTheFieldEqualOnesAsSaved) {
    struct Case {
        const char* name;
        MixOrder order;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"saved", {}, {"PB-3", "pb-1", "PB-2", "QT-7"}},
        {"saved falling", {Field::Saved, true}, {"QT-7", "PB-2", "pb-1", "PB-3"}},
        {"number, by code point", {Field::Number, false}, {"PB-2", "PB-3", "QT-7", "pb-1"}},
        {"grade", {Field::Grade, false}, {"PB-2", "PB-3", "QT-7", "pb-1"}},
        {"grade falling, equal ones as saved", {Field::Grade, true}, {"pb-1", "PB-3", "QT-7", "PB-2"}},
        {"slump, none first", {Field::Slump, false}, {"PB-3", "PB-2", "pb-1", "QT-7"}},
        {"status in its order", {Field::Status, false}, {"pb-1", "QT-7", "PB-3", "PB-2"}},
        {"designer, none as empty", {Field::Designer, false}, {"PB-3", "PB-2", "QT-7", "pb-1"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numbers({}, c.order), c.expected) << c.name;
}

TEST_F(MixListingTest, TheQueryKeepsWhatTheListKeeps) {
    const MixQuery riverside{"滨江", std::nullopt};
    EXPECT_EQ(numbers(riverside, {}), (std::vector<std::string>{"PB-3", "PB-2", "QT-7"}));
    EXPECT_EQ(numbers({"pb-", MixStatus::Trial}, {Field::Number, false}), std::vector<std::string>{"pb-1"});
    EXPECT_EQ(numbers({"没有的", std::nullopt}, {}), std::vector<std::string>{});
    // The same mixes as listMixes gives, and nothing of a wildcard typed.
    std::vector<std::string> listed;
    for (const SavedMix& m : store->listMixes(riverside).value)
        listed.push_back(m.number);
    EXPECT_EQ(numbers(riverside, {}), listed);
    EXPECT_EQ(numbers({"%", std::nullopt}, {}), std::vector<std::string>{});
}

TEST_F(MixListingTest, MixesAreReadInTheOrderAskedAnIdNotThereLeftOut) {
    const auto ids = store->listMixIds({}, {}).value.ids;
    ASSERT_EQ(ids.size(), 4u);
    const auto read = store->readMixes({ids[3], 999, ids[0]});
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read.value.size(), 2u);
    EXPECT_EQ(read.value[0].number, "QT-7");
    EXPECT_EQ(read.value[1].number, "PB-3");
    EXPECT_EQ(read.value[1], store->listMixes({}).value[0]); // the whole record, without its report

    // More ids than one statement binds: every one read, in the order asked.
    std::vector<std::int64_t> many;
    for (int i = 0; i < 260; ++i)
        many.insert(many.end(), {ids[1], ids[2]});
    const auto again = store->readMixes(many);
    ASSERT_TRUE(again.ok());
    ASSERT_EQ(again.value.size(), 520u);
    for (std::size_t i = 0; i < again.value.size(); ++i)
        ASSERT_EQ(again.value[i].number, i % 2 == 0 ? "pb-1" : "PB-2") << i;
}

} // namespace
