// SPDX-License-Identifier: GPL-3.0-or-later
// The register's listing sorted by each field in turn, rising and falling: five mixes
// whose fields each give an order of their own, so that a field sorted by another's
// column, or the wrong way round, lists them differently.
#include "core/library/SqliteMaterialStore.h"
#include "support/LibraryFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace quarrion;
using Field = MixOrder::Field;

struct MixOrderTest : LibraryFolder {
    std::unique_ptr<SqliteMaterialStore> store;

    struct Record {
        const char* number;
        const char* project;
        const char* part;
        double grade;
        std::optional<double> slump;
        const char* method;
        MixProportion masses; // cement, fly ash, slag, sand, stone, water, water reducer
        const char* date;
        const char* designer;
        MixStatus status;
        const char* notes;
    };

    void SetUp() override {
        LibraryFolder::SetUp();
        store = openStore(path());
        // Saved in this order; W/B 0.36, 0.38, 0.46, 0.51, 0.42 and sand ratio 40.4, 35.1,
        // 40.2, 42.3, 34.2 % from their masses.
        // clang-format off
        const Record records[] = {
            {"B", "East",  "Slab", 30, std::nullopt, "mass",    {380, 40, 50, 780, 1150, 170, 6.0},
             "2026-03-02", "Wang", MixStatus::Confirmed, ""},
            {"A", "",      "Pile", 40, 180.0,        "volume",  {350, 100, 10, 660, 1220, 175, 0},
             "2026-01-15", "Li",   MixStatus::Trial,     "pumped"},
            {"E", "North", "Wall", 25, 160.0,        "",        {380, 20, 60, 720, 1070, 210, 0},
             "2026-05-18", "Chen", MixStatus::Retired,   "cold"},
            {"D", "West",  "",     35, 200.0,        "trial",   {290, 50, 50, 740, 1010, 200, 6.0},
             "2026-04-30", "",     MixStatus::Trial,     "b"},
            {"C", "Dock",  "Beam", 50, 140.0,        "reducer", {390, 20, 80, 640, 1230, 205, 0},
             "2026-02-11", "Zhao", MixStatus::Confirmed, "a"},
        };
        // clang-format on
        for (const Record& r : records)
            save(r);
    }

    void save(const Record& r) {
        SavedMix m;
        m.number = r.number;
        m.project = r.project;
        m.part = r.part;
        m.grade = r.grade;
        m.slump = r.slump;
        m.method = r.method;
        m.masses = r.masses;
        m.carried = r.masses.admixture > 0 ? Admixture::With : Admixture::Without;
        m.date = r.date;
        m.designer = r.designer;
        m.status = r.status;
        m.notes = r.notes;
        const auto saved = store->saveMix(m);
        ASSERT_TRUE(saved.ok()) << saved.status.message;
    }

    // The numbers of the mixes listed, in their order.
    std::string numbers(MixOrder order) {
        const auto listed = store->listMixIds({}, order);
        EXPECT_TRUE(listed.ok()) << listed.status.message;
        const auto mixes = store->readMixes(listed.value.ids);
        EXPECT_TRUE(mixes.ok()) << mixes.status.message;
        std::string out;
        for (const SavedMix& m : mixes.value)
            out += m.number;
        return out;
    }
};

TEST_F(MixOrderTest, EachFieldSortsByItsOwnColumnBothWays) {
    struct Case {
        Field field;
        const char* name;
        const char* rising;
        const char* falling;
    };
    // Equal ones (two statuses, the missing water reducers) stay in the order saved either
    // way; a text not given sorts as an empty one, a figure not given first.
    const std::vector<Case> cases = {
        {Field::Saved, "saved", "BAEDC", "CDEAB"},     {Field::Number, "number", "ABCDE", "EDCBA"},
        {Field::Project, "project", "ACBED", "DEBCA"}, {Field::Part, "part", "DCABE", "EBACD"},
        {Field::Grade, "grade", "EBDAC", "CADBE"},     {Field::Slump, "slump", "BCEAD", "DAECB"},
        {Field::Method, "method", "EBCDA", "ADCBE"},   {Field::Water, "water", "BADCE", "ECDAB"},
        {Field::Cement, "cement", "DABEC", "CBEAD"},   {Field::FlyAsh, "fly ash", "ECBDA", "ADBEC"},
        {Field::Slag, "slag", "ABDEC", "CEBDA"},       {Field::Sand, "sand", "CAEDB", "BDEAC"},
        {Field::Stone, "stone", "DEBAC", "CABED"},     {Field::Admixture, "water reducer", "AECBD", "BDAEC"},
        {Field::Wb, "W/B", "BACED", "DECAB"},          {Field::SandRatio, "sand ratio", "CAEBD", "DBEAC"},
        {Field::Date, "date", "ACBDE", "EDBCA"},       {Field::Designer, "designer", "DEABC", "CBAED"},
        {Field::Status, "status", "ADBCE", "EBCAD"},   {Field::Notes, "notes", "BCDEA", "AEDCB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(numbers({c.field, false}), c.rising) << c.name;
        EXPECT_EQ(numbers({c.field, true}), c.falling) << c.name << " falling";
    }
    // Every field has its case, so that one added to the register is not left unsorted.
    for (int f = int(Field::Saved); f <= int(Field::Notes); ++f)
        EXPECT_TRUE(std::any_of(cases.begin(), cases.end(), [f](const Case& c) { return int(c.field) == f; }))
            << "field " << f;
}

} // namespace
