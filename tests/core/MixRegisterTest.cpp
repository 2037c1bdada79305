// SPDX-License-Identifier: GPL-3.0-or-later
// The register of saved mixes in the library's SQLite file, on real files in a folder of
// the test's own: the migration of a version-1 library, what a saved mix keeps, the
// refusals, status and record changes, the materials it refers to, and two programs
// saving at once.
#include "core/library/SqliteMaterialStore.h"
#include "core/report/ReportText.h"
#include "support/LibraryFixture.h"
#include "support/WorkedReports.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdio>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace quarrion;
using Kind = StoreStatus::Kind;

// Adds to the library folder only a way to fix the store's idea of today, so that dates the store
// fills in can be compared with a known text.
struct MixRegisterTest : LibraryFolder {
    static SqliteMaterialStore::Options onDay(const std::string& day) {
        SqliteMaterialStore::Options options;
        // The lambda holds its own copy of the day. It is called after this function has returned,
        // when a reference to the parameter could already be dangling.
        options.today = [day] { return day; };
        return options;
    }
};

// The first statement's first column, on the file directly as another program would.
std::string sqlOn(const std::string& file, const std::string& sql) {
    // Opens a read-only connection of its own, so it sees what is in the database rather than what
    // a store object remembers. The answer is an empty string if the file cannot be opened, the
    // statement does not compile, there is no row, or the value is NULL. Numbers come back as
    // text.
    sqlite3* db = nullptr;
    std::string answer;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        // The column's text belongs to the statement and is lost when that is finalized, so it is
        // copied into answer first.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0) != nullptr)
            answer = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
    }
    // Closed outside the if, since SQLite may hand back a connection even when opening fails;
    // closing a null one does nothing. The statement has to be finalized before this, or the
    // connection would refuse to close.
    sqlite3_close(db);
    return answer;
}

// The mass-method worked example's mix as the register saves it from its report.
SavedMix workedMix(const std::string& number) {
    // Date, status, materials and the water reducer mark keep their defaults, and the tests rely
    // on that: the store is expected to fill in the day and to start the mix as a trial.
    SavedMix m;
    m.number = number;
    m.project = "滨江花园3号楼";
    m.part = "基础筏板";
    m.grade = 30;
    m.slump = 42;
    m.method = "质量法";
    // The result is dereferenced unchecked, so the worked report must contain a mix line.
    m.masses = findLastMixLine(kMassWorkedReport)->masses;
    m.designer = "王工";
    m.notes = "第一行\n第二行";
    m.report = kMassWorkedReport;
    return m;
}

// Blocks until the child ends. The status is meaningful only once waitpid has returned this child,
// hence the order of the conditions. A child killed by a signal counts as failed, as does one with
// an exit code other than 0.
bool endedWell(pid_t child) {
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Fills a library limited to the first migration, keeps what it lists, then opens the same file
// with the full schema and compares. Reading the version both through the store and directly from
// the file shows that the migration was written and not just assumed in memory.
TEST_F(MixRegisterTest, AVersionOneLibraryIsMigratedKeepingEveryMaterialAndPrice) {
    // A library as the program of the first version made it: its one migration only.
    SqliteMaterialStore::Options first = onDay("2026-03-01");
    // Cutting the list to its first entry makes the current code create a version 1 file. The
    // assertion below guards the assumption that the schema's first entry is version 1.
    first.migrations = {librarySchema().front()};
    ASSERT_EQ(first.migrations.front().version, 1);
    std::vector<Material> before;
    std::vector<std::vector<PriceEntry>> pricesBefore;
    {
        // This store lives only inside the block, so the old library is closed before the file is
        // inspected and migrated.
        auto v1 = openStore(path(), first);
        ASSERT_EQ(v1->schemaVersion(), 1);
        Material sand;
        sand.kind = MaterialKind::Sand;
        sand.name = "河砂";
        sand.type = "中砂";
        sand.moisture = 3.5;
        sand.price = 85;
        // Added in this order to a new library, they get the ids 1, 2 and 3. The calls below and
        // the mix saved after the migration use those numbers directly.
        for (const Material& m : {sampleCement("P·O 42.5"), sampleCement("P·O 52.5"), sand})
            ASSERT_TRUE(v1->add(m).ok());
        Material repriced = v1->find(1).value;
        repriced.price = 435;
        ASSERT_TRUE(v1->update(repriced).ok());
        ASSERT_TRUE(v1->setArchived(3, true).ok());
        MaterialQuery all;
        // Without this the archived sand would be missing from both lists, and its loss in the
        // migration would go unnoticed.
        all.withArchived = true;
        before = v1->list(all).value;
        for (const auto& m : before)
            pricesBefore.push_back(v1->priceHistory(m.id).value);
    }
    ASSERT_EQ(sqlOn(path(), "PRAGMA user_version"), "1");

    auto v2 = openStore(path(), onDay("2026-06-01"));
    ASSERT_TRUE(v2);
    EXPECT_EQ(v2->schemaVersion(), 2);
    EXPECT_EQ(sqlOn(path(), "PRAGMA user_version"), "2");
    EXPECT_EQ(sqlOn(path(), "PRAGMA quick_check"), "ok");
    MaterialQuery all;
    all.withArchived = true;
    EXPECT_EQ(v2->list(all).value, before);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(v2->priceHistory(before[i].id).value, pricesBefore[i]) << before[i].name;
    EXPECT_TRUE(v2->listMixes({}).ok());
    EXPECT_TRUE(v2->listMixes({}).value.empty());

    // The migrated library takes mixes at once, referring to its materials.
    SavedMix mix = workedMix("PB-2026-001");
    // Material 3 was archived before the migration, so this also covers a reference to an archived
    // material.
    mix.materials = {1, 3};
    EXPECT_TRUE(v2->saveMix(mix).ok());
}

TEST_F(MixRegisterTest, KeepsEveryFieldOfASavedMix) {
    auto store = openStore(path(), onDay("2026-05-18"));
    ASSERT_TRUE(store->add(sampleCement("P·O 42.5")).ok());
    const SavedMix given = [] {
        SavedMix m = workedMix("PB-2026-031");
        m.materials = {1};
        m.wb = 9; // the store takes both from the masses
        m.sandRatio = 9;
        return m;
    }();
    const auto saved = store->saveMix(given);
    ASSERT_TRUE(saved.ok()) << saved.status.message;

    SavedMix expected = given;
    expected.id = 1;
    expected.revision = 1;
    // The 9 given for each ratio is replaced by the value worked out from the masses. Anything
    // else that differs from the given mix is set here too, so the comparison below covers the
    // whole record.
    expected.wb = 0.6;
    expected.sandRatio = 38;
    expected.date = "2026-05-18"; // not given: the day it was saved
    expected.status = MixStatus::Trial;
    EXPECT_EQ(saved.value, expected);

    // Opened again by another program, the same; the list leaves the report out.
    store.reset();
    // No day is fixed this time, so the date compared below has to come from the file.
    store = openStore(path());
    EXPECT_EQ(store->findMix("PB-2026-031").value, expected);
    const auto listed = store->listMixes({});
    ASSERT_EQ(listed.value.size(), 1u);
    SavedMix withoutReport = expected;
    withoutReport.report.clear();
    EXPECT_EQ(listed.value.front(), withoutReport);

    // A mix whose line carries the water reducer keeps its mass; W/B and βs as printed.
    SavedMix reducer = workedMix("PB-2026-032");
    const PrintedMix printed = *findLastMixLine(kReducerMassWorkedReport);
    // Sets the masses together with the mark that the mix carries a water reducer; assigning the
    // masses alone, as workedMix does, would leave that mark at its default.
    ASSERT_TRUE(setPrintedMasses(reducer, printed).ok());
    reducer.date = "2026-05-20";
    const auto withReducer = store->saveMix(reducer);
    ASSERT_TRUE(withReducer.ok()) << withReducer.status.message;
    EXPECT_EQ(withReducer.value.carried, Admixture::With);
    EXPECT_EQ(withReducer.value.masses, printed.masses);
    // Compared exactly and not within a tolerance, so the saved ratio must be the same double as
    // the literal 0.35.
    EXPECT_EQ(withReducer.value.wb, 0.35);
    EXPECT_EQ(withReducer.value.sandRatio, 35);
    EXPECT_EQ(withReducer.value.date, "2026-05-20");
    EXPECT_EQ(sqlOn(path(), "SELECT admixture FROM saved_mix WHERE number = 'PB-2026-032'"), "7.5");
    // A mix without a water reducer is stored with NULL, not 0, so the two cases stay distinct in
    // the file.
    EXPECT_EQ(
        sqlOn(path(), "SELECT COUNT(*) FROM saved_mix WHERE number = 'PB-2026-031' AND admixture IS NULL"),
        "1");
}

TEST_F(MixRegisterTest, ANumberIsSavedOnceAndARefusalChangesNothing) {
    auto store = openStore(path());
    ASSERT_TRUE(store->add(sampleCement("P·O 42.5")).ok());
    ASSERT_TRUE(store->add(sampleCement("P·O 52.5")).ok());
    ASSERT_TRUE(store->saveMix(workedMix("PB-2026-031")).ok());
    // The whole file is kept, so a write made by a refused save shows up even if no listing would
    // reveal it.
    const std::string before = readBytes(path());

    // Starts from a mix that is valid and has an unused number, then applies one change, so the
    // refusal can only be due to that change.
    const auto changed = [](auto change) {
        SavedMix m = workedMix("PB-2026-099");
        change(m);
        return m;
    };
    // The limits are tried just outside: slump 301 against 300, grade 105 against 100, and 32,
    // which falls between the steps of 5. Setting cement to 0 is enough for "no binder" because
    // the worked mix has neither fly ash nor slag.
    const struct {
        const char* what;
        SavedMix mix;
        Kind kind;
        std::string message;
    } cases[] = {
        {"a number taken", workedMix("PB-2026-031"), Kind::Duplicate,
         "配合比台账中已有编号为“PB-2026-031”的配合比，不能重复保存；修改后的配合比请用新的编号保存。"},
        {"no number", changed([](SavedMix& m) { m.number = "  "; }), Kind::Invalid, "配合比编号不能为空。"},
        {"a number of two lines", changed([](SavedMix& m) { m.number = "PB\n1"; }), Kind::Invalid,
         "配合比编号不能含有换行符或控制字符。"},
        {"no grade", changed([](SavedMix& m) { m.grade.reset(); }), Kind::Invalid,
         "强度等级不能为空（如grade=30，即C30）。"},
        {"a grade between two", changed([](SavedMix& m) { m.grade = 32; }), Kind::Invalid,
         "强度等级应为C10～C100中的一级（fcu,k为10～100 MPa，每级5 MPa）。"},
        {"a grade above C100", changed([](SavedMix& m) { m.grade = 105; }), Kind::Invalid,
         "强度等级应为C10～C100中的一级（fcu,k为10～100 MPa，每级5 MPa）。"},
        {"a slump too large", changed([](SavedMix& m) { m.slump = 301; }), Kind::Invalid,
         "坍落度应在0～300 mm之间。"},
        {"no real date", changed([](SavedMix& m) { m.date = "2026-02-30"; }), Kind::Invalid,
         "日期应为有效的日期，写作YYYY-MM-DD（如2026-05-18）。"},
        {"a negative mass", changed([](SavedMix& m) { m.masses.sand = -1; }), Kind::Invalid,
         "配合比中的材料用量应在0～10000 kg之间。"},
        {"no binder", changed([](SavedMix& m) { m.masses.cement = 0; }), Kind::Invalid,
         "配合比的胶凝材料用量为0，不能计算水胶比。"},
        {"no aggregate", changed([](SavedMix& m) { m.masses.sand = m.masses.stone = 0; }), Kind::Invalid,
         "配合比的砂石用量为0，不能计算砂率。"},
        {"a material not in the library", changed([](SavedMix& m) { m.materials = {7}; }), Kind::NotFound,
         "原材料库中没有编号为7的材料。"},
        {"two cements", changed([](SavedMix& m) {
             // Both ids exist, being the two cements added at the start, so the refusal is about
             // their kind and not about a missing material.
             m.materials = {1, 2};
         }),
         Kind::Invalid, "一个配合比只能选用一种水泥：编号1“P·O 42.5”与编号2“P·O 52.5”。"},
    };
    for (const auto& c : cases) {
        const auto refused = store->saveMix(c.mix);
        EXPECT_EQ(refused.status.kind, c.kind) << c.what;
        EXPECT_EQ(refused.status.message, c.message) << c.what;
    }
    EXPECT_EQ(readBytes(path()), before);
    EXPECT_EQ(store->listMixes({}).value.size(), 1u);

    // The number is the lab's own exactly: another spelling is another mix.
    EXPECT_TRUE(store->saveMix(workedMix("pb-2026-031")).ok());
}

TEST_F(MixRegisterTest, StatusAndRecordChangeButNeverTheMasses) {
    auto store = openStore(path());
    ASSERT_TRUE(store->saveMix(workedMix("PB-2026-031")).ok());

    // Saving gave revision 1 and this change makes it 2. Setting the same status again leaves it
    // at 2, and retiring the mix raises it to 3.
    const auto confirmed = store->setMixStatus("PB-2026-031", MixStatus::Confirmed);
    ASSERT_TRUE(confirmed.ok());
    EXPECT_EQ(confirmed.value.status, MixStatus::Confirmed);
    EXPECT_EQ(confirmed.value.revision, 2);
    EXPECT_EQ(store->setMixStatus("PB-2026-031", MixStatus::Confirmed).value.revision, 2) << "already so";
    EXPECT_EQ(store->setMixStatus("PB-2026-031", MixStatus::Retired).value.status, MixStatus::Retired);
    const auto missing = store->setMixStatus("PB-2026-999", MixStatus::Retired);
    EXPECT_EQ(missing.status.kind, Kind::NotFound);
    EXPECT_EQ(missing.status.message, "配合比台账中没有编号为“PB-2026-999”的配合比。");

    // The record's fields change; the number, masses, ratios and report do not.
    SavedMix edited = store->findMix("PB-2026-031").value;
    // This copy, at revision 3, serves twice: as the base of the expected result and, after the
    // update, as the outdated copy whose edit must be refused.
    const SavedMix stored = edited;
    edited.project = "滨江花园4号楼";
    edited.part = "地下室外墙";
    edited.slump = 180;
    edited.notes.clear();
    edited.status = MixStatus::Confirmed;
    // The update still reaches PB-2026-031 although the edited copy names another number, so the
    // mix is not looked up by its number. The new number, cement mass and report are dropped
    // without an error.
    edited.number = "PB-2026-777";
    edited.masses.cement = 999;
    edited.report = "改过的报告";
    const auto updated = store->updateMix(edited);
    ASSERT_TRUE(updated.ok()) << updated.status.message;
    SavedMix expected = stored;
    expected.project = "滨江花园4号楼";
    expected.part = "地下室外墙";
    expected.slump = 180;
    expected.notes.clear();
    expected.status = MixStatus::Confirmed;
    // However many fields change, one update raises the revision by one, here from 3 to 4.
    expected.revision = stored.revision + 1;
    EXPECT_EQ(updated.value, expected);
    EXPECT_EQ(store->findMix("PB-2026-031").value, expected);

    // An edit made from a copy another program has changed since is refused.
    const auto stale = store->updateMix(stored);
    // The copy carries revision 3 while the register holds 4; that mismatch is the conflict, even
    // though the copy contains no edit.
    EXPECT_EQ(stale.status.kind, Kind::Conflict);
    EXPECT_EQ(stale.status.message, "配合比“PB-2026-031”已被其他程序修改，请重新打开后再改。");
    // Read afresh so that its revision is current, which leaves the grade of 33 as the only reason
    // to refuse.
    SavedMix badGrade = store->findMix("PB-2026-031").value;
    badGrade.grade = 33;
    EXPECT_EQ(store->updateMix(badGrade).status.kind, Kind::Invalid);
    EXPECT_EQ(store->findMix("PB-2026-031").value, expected);
}

TEST_F(MixRegisterTest, AMaterialASavedMixUsesIsKeptWhenArchivedAndCannotBeRemoved) {
    auto store = openStore(path());
    ASSERT_TRUE(store->add(sampleCement("P·O 42.5")).ok());
    Material stone;
    stone.kind = MaterialKind::Stone;
    stone.name = "碎石 5-25";
    stone.type = "碎石";
    ASSERT_TRUE(store->add(stone).ok());
    ASSERT_TRUE(store->add(sampleCement("P·O 52.5")).ok());
    SavedMix mix = workedMix("PB-2026-031");
    // The ids follow the order of adding: 1 is the first cement, 2 the stone and 3 the second
    // cement, which no mix uses.
    mix.materials = {2, 1, 2}; // once each, in the order of their ids
    ASSERT_TRUE(store->saveMix(mix).ok());

    ASSERT_TRUE(store->setArchived(2, true).ok());
    EXPECT_EQ(store->findMix("PB-2026-031").value.materials, (std::vector<MaterialId>{1, 2}));
    // Material 2 is archived and 1 is not, so archiving does not lift the protection of a material
    // in use.
    for (MaterialId used : {1, 2}) {
        const StoreStatus refused = store->remove(used);
        EXPECT_EQ(refused.kind, Kind::InUse) << used;
        EXPECT_TRUE(store->find(used).ok()) << used;
    }
    EXPECT_EQ(store->remove(1).message,
              "“P·O 42.5”已被保存的配合比使用，不能删除；可以将其归档，归档后不再出现在选用列表中。");

    // An archived material may be named by a mix saved later; one no mix uses goes.
    SavedMix later = workedMix("PB-2026-032");
    later.materials = {2};
    const auto saved = store->saveMix(later);
    ASSERT_TRUE(saved.ok()) << saved.status.message;
    EXPECT_EQ(saved.value.materials, std::vector<MaterialId>{2});
    EXPECT_TRUE(store->remove(3).ok());
    // SQLite returns one row for each broken reference, so an empty answer is the expected result
    // after the removal.
    EXPECT_EQ(sqlOn(path(), "PRAGMA foreign_key_check"), "");
}

TEST_F(MixRegisterTest, ListsByNumberProjectPartAndStatus) {
    auto store = openStore(path());
    const struct {
        const char* number;
        const char* project;
        const char* part;
    } mixes[] = {
        {"PB-2026-001", "滨江花园", "基础"},
        {"PB-2026-002", "滨江花园", "梁板"},
        {"QT-100%", "城南学校", "基础_垫层"},
        {"QT-1000", "City Mall", "柱"},
    };
    for (const auto& m : mixes) {
        SavedMix saved = workedMix(m.number);
        saved.project = m.project;
        saved.part = m.part;
        ASSERT_TRUE(store->saveMix(saved).ok());
    }
    ASSERT_TRUE(store->setMixStatus("PB-2026-002", MixStatus::Confirmed).ok());
    // Returns the numbers in the order listed. Leaving out the status asks for mixes of any
    // status.
    const auto numbers = [&](const std::string& text, std::optional<MixStatus> status = std::nullopt) {
        std::vector<std::string> out;
        for (const auto& m : store->listMixes({text, status}).value)
            out.push_back(m.number);
        return out;
    };
    using Numbers = std::vector<std::string>;
    EXPECT_EQ(numbers(""), (Numbers{"PB-2026-001", "PB-2026-002", "QT-100%", "QT-1000"}));
    EXPECT_EQ(numbers("滨江"), (Numbers{"PB-2026-001", "PB-2026-002"}));
    // The search text is found in the part as well, both as the whole of it and as the beginning
    // of a longer one.
    EXPECT_EQ(numbers("基础"), (Numbers{"PB-2026-001", "QT-100%"}));
    EXPECT_EQ(numbers("pb-2026-00"), (Numbers{"PB-2026-001", "PB-2026-002"})) << "either case";
    EXPECT_EQ(numbers("city"), Numbers{"QT-1000"});
    // As a wildcard, the % would let this text match QT-1000 too; as a plain character it occurs
    // only in QT-100%.
    EXPECT_EQ(numbers("100%"), Numbers{"QT-100%"}) << "% is no wildcard";
    EXPECT_EQ(numbers("_"), Numbers{"QT-100%"}) << "nor is _";
    // The quote is searched for like any other character. If it ended the text inside the SQL, the
    // condition after it would list every mix.
    EXPECT_EQ(numbers("' OR 1=1 --"), Numbers{});
    EXPECT_EQ(numbers("", MixStatus::Confirmed), Numbers{"PB-2026-002"});
    // Text and status must both match: the text alone finds 001 and 002, but 002 has been
    // confirmed.
    EXPECT_EQ(numbers("滨江", MixStatus::Trial), Numbers{"PB-2026-001"});
}

TEST_F(MixRegisterTest, ALibraryOnlyReadTakesNoMix) {
    {
        SqliteMaterialStore::Options newer;
        // One version beyond the last known one stands for a library that a newer program has
        // changed. It still takes a mix here, because this store was opened with the newer list of
        // migrations.
        newer.migrations.push_back({librarySchema().back().version + 1, "CREATE TABLE notice (id INTEGER);"});
        auto store = openStore(path(), newer);
        ASSERT_TRUE(store->saveMix(workedMix("PB-2026-031")).ok());
    }
    const std::string before = readBytes(path());
    // Opened with the ordinary schema, whose last version is lower than the file's. The store can
    // still be read, but not written.
    LibraryOpenResult opened = SqliteMaterialStore::open(path());
    ASSERT_EQ(opened.status, LibraryOpenResult::Status::ReadOnly);
    EXPECT_EQ(opened.store->listMixes({}).value.size(), 1u);
    SavedMix mix = opened.store->findMix("PB-2026-031").value;
    // The blank mix at the end would be refused as invalid in a writable library. Getting the
    // read-only answer for it shows that this check comes before the mix is examined.
    for (const StoreStatus& refused :
         {opened.store->saveMix(workedMix("PB-2026-032")).status,
          opened.store->setMixStatus("PB-2026-031", MixStatus::Retired).status,
          opened.store->updateMix(mix).status, opened.store->saveMix(SavedMix{}).status}) {
        EXPECT_EQ(refused.kind, Kind::ReadOnly);
        EXPECT_EQ(refused.message, opened.message);
    }
    // Closing comes before the comparison, so a write made while closing would be caught as well.
    opened.store.reset();
    EXPECT_EQ(readBytes(path()), before);
}

// Two programs saving into one register at once: every mix of each is there.
TEST_F(MixRegisterTest, TwoProgramsSavingAtOnceLoseNothing) {
    constexpr int kSaves = 100;
    // Creates the file and brings it to the current version before the writers start. The store is
    // a temporary that is gone by the end of the statement, which matters because an SQLite
    // connection must not be carried across a fork.
    ASSERT_TRUE(openStore(path()));
    std::vector<pid_t> children;
    for (int writer = 0; writer < 2; ++writer) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child opens its own connection and leaves through _exit, so it never returns into
        // the test framework or runs the fixture's clean-up on the folder the parent still uses.
        // Its exit code is how the parent learns of a failure.
        if (child == 0) {
            LibraryOpenResult opened = SqliteMaterialStore::open(path());
            int failures = opened.opened() ? 0 : 1;
            for (int i = 0; opened.opened() && i < kSaves; ++i) {
                const auto saved =
                    opened.store->saveMix(workedMix("W" + std::to_string(writer) + "-" + std::to_string(i)));
                if (!saved.ok()) {
                    // A failed expectation in the child would not reach the parent's results, so
                    // the reason is written to stderr.
                    std::fprintf(stderr, "writer %d: %s\n", writer, saved.status.message.c_str());
                    ++failures;
                }
            }
            ::_exit(failures == 0 ? 0 : 1);
        }
        children.push_back(child);
    }
    // Both writers must have ended before the register is read, or the count could be taken too
    // early.
    for (pid_t child : children)
        EXPECT_TRUE(endedWell(child));
    auto store = openStore(path());
    std::set<std::string> numbers;
    for (const auto& m : store->listMixes({}).value)
        numbers.insert(m.number);
    // Two writers with 100 saves each make 200 different numbers, W0-0 to W1-99. The set alone
    // could hide a wrong name, so each number is looked up below as well.
    EXPECT_EQ(numbers.size(), 2u * kSaves);
    for (int writer = 0; writer < 2; ++writer)
        for (int i = 0; i < kSaves; ++i)
            EXPECT_TRUE(numbers.count("W" + std::to_string(writer) + "-" + std::to_string(i))) << writer << i;
    EXPECT_EQ(sqlOn(path(), "PRAGMA quick_check"), "ok");
}

// Two programs saving the same numbers at the same moment: one saves each, the other is
// told the number is taken, and the saved mix is whole the winner's.
TEST_F(MixRegisterTest, OfTwoSavingOneNumberOneWinsAndTheOtherIsRefused) {
    constexpr int kNumbers = 50;
    ASSERT_TRUE(openStore(path()));
    // The pipe is a starting gate. Nothing is ever written to it: each child waits in read until
    // the last write end is closed and then gets 0. That is why a child first closes its own copy
    // of the write end; while it held one, the end of file would never come.
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> children;
    for (int writer = 0; writer < 2; ++writer) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(start[1]);
            char go = 0;
            // The library is opened before the wait, so the time this takes does not separate the
            // two writers.
            LibraryOpenResult opened = SqliteMaterialStore::open(path());
            if (!opened.opened() || ::read(start[0], &go, 1) != 0)
                ::_exit(2);
            int unexpected = 0;
            for (int i = 0; i < kNumbers; ++i) {
                SavedMix mix = workedMix("PB-" + std::to_string(i));
                // The only field in which the two writers' mixes differ, and so the mark of who
                // won.
                mix.designer = "writer " + std::to_string(writer);
                const auto saved = opened.store->saveMix(mix);
                // Only the exact duplicate refusal is accepted from the loser. A save that failed
                // because the file was locked, for example, counts as unexpected and makes the
                // child exit with 1.
                const bool refused =
                    saved.status.kind == Kind::Duplicate &&
                    saved.status.message == "配合比台账中已有编号为“" + mix.number +
                                                "”的配合比，不能重复保存；修改后的配合比请用新的编号保存。";
                if (!saved.ok() && !refused)
                    ++unexpected;
            }
            ::_exit(unexpected == 0 ? 0 : 1);
        }
        children.push_back(child);
    }
    ::close(start[0]);
    ::close(start[1]); // both start at once
    for (pid_t child : children)
        EXPECT_TRUE(endedWell(child));
    auto store = openStore(path());
    const auto saved = store->listMixes({}).value;
    // 100 attempts on 50 numbers must leave 50 mixes, one for each number.
    EXPECT_EQ(saved.size(), static_cast<std::size_t>(kNumbers));
    for (const auto& m : saved) {
        EXPECT_TRUE(m.designer == "writer 0" || m.designer == "writer 1") << m.number;
        // Fetched one by one because a listing leaves the report out.
        EXPECT_EQ(store->findMix(m.number).value.report, kMassWorkedReport) << m.number;
    }
    // Counted on the file itself: 50 distinct numbers among the 50 mixes listed above mean that no
    // number is stored twice.
    EXPECT_EQ(sqlOn(path(), "SELECT COUNT(DISTINCT number) FROM saved_mix"), std::to_string(kNumbers));
}

} // namespace
