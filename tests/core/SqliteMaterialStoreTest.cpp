// SPDX-License-Identifier: GPL-3.0-or-later
// The material library's SQLite file, on real files in a folder of the test's own:
// creating it, its versions and migrations, the files it must leave alone, what it
// keeps, and two programs or a killed one writing it.
#include "core/library/SqliteMaterialStore.h"
#include "core/library/LibraryLocation.h"
#include "support/LibraryFixture.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace quarrion;
using Status = LibraryOpenResult::Status;
using Kind = StoreStatus::Kind;

// Runs the material store on real SQLite files and checks each result from two sides: through the
// store's own calls, and from outside with sqlOn, modeOf and the files' raw bytes. Tests that
// expect an opened store go through openStore, while those that expect a refusal call
// SqliteMaterialStore::open and look at the status and message. Where bytes are compared, the
// write-ahead log is read along with the file or the store is closed first, because a committed
// change may still be in the log. The last tests fork writers that open their own connection, and
// the parent inspects the file after they have ended.
struct MaterialStoreTest : LibraryFolder {};

// A statement run on the file directly, as another program would; its first column.
std::string sqlOn(const std::string& file, const std::string& sql) {
    // Stays null if no handle can be made; closing null below does nothing.
    sqlite3* db = nullptr;
    std::string answer;
    // Opened without the flag that creates files, so a wrong path gives an empty answer and leaves
    // no new database behind.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        // Prepares the first statement of the text and nothing after it, so a call should hold one
        // statement.
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK) {
            // One step: a query gives its first row, while an INSERT gives no row and the answer
            // stays empty. A NULL column is empty too, as a string cannot be built from a null
            // pointer.
            if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0) != nullptr)
                answer = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        } else {
            // Read before the connection is closed, since the message belongs to it.
            answer = std::string("error: ") + sqlite3_errmsg(db);
        }
        // Has to come before the close, which refuses while a statement is left. After a failed
        // prepare the statement is null and this does nothing.
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return answer;
}

// Repeats a whole text, which std::string(count, char) cannot do for a character of several bytes:
// 砼 a hundred times is 300 bytes.
std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

unsigned modeOf(const std::string& file) {
    // Cleared first, so a file that is not there has mode 0 and matches no expected permissions.
    struct stat st {};
    ::stat(file.c_str(), &st);
    // Drops the file type and keeps the permissions with the set-user, set-group and sticky bits,
    // so an unexpected one of these fails the comparison too.
    return st.st_mode & 07777;
}

// The version of this program's tables, and the one after it.
int latestVersion() {
    // Taken from the last entry of the schema, so the tests need no change when a version is added
    // there; the list must be in order and not empty.
    return librarySchema().back().version;
}
int nextVersion() {
    // One above whatever the schema ends with, and so unknown to a store opened with the default
    // options.
    return latestVersion() + 1;
}

std::set<std::string> namesIn(MaterialStore& store) {
    MaterialQuery all;
    // Without this the list leaves archived materials out, and a count of what is stored would be
    // short.
    all.withArchived = true;
    std::set<std::string> names;
    // The loop may run over a member of the returned object: binding the range to it keeps the
    // whole temporary alive. A function call in place of the member would not.
    for (const auto& m : store.list(all).value)
        names.insert(m.name);
    return names;
}

TEST_F(MaterialStoreTest, ANewFileIsTheUsersAloneAndHasTheTables) {
    const auto store = openStore(path());
    // Stops here when the store did not open, as the next lines use the pointer.
    ASSERT_TRUE(store);
    EXPECT_EQ(modeOf(path()), 0600u);
    EXPECT_EQ(store->schemaVersion(), latestVersion());
    EXPECT_FALSE(store->readOnly());
    // Asked through a second connection, which shows what is in the file and not what the store
    // remembers.
    EXPECT_EQ(sqlOn(path(), "PRAGMA user_version"), std::to_string(latestVersion()));
    EXPECT_EQ(sqlOn(path(), "PRAGMA application_id"), std::to_string(kLibraryApplicationId));
    // Write-ahead logging is recorded in the database file, so another connection sees it as well.
    EXPECT_EQ(sqlOn(path(), "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(
        sqlOn(path(), "SELECT COUNT(*) FROM sqlite_master WHERE name IN ('material', 'material_price')"),
        "2");
    // Something has to be written while the store stays open, so that there is a log beside the
    // file to look at.
    ASSERT_TRUE(store->add(sampleCement("P·O 42.5")).ok());
    // The write-ahead log has the file's permissions.
    EXPECT_EQ(modeOf(path() + "-wal"), 0600u);
}

TEST_F(MaterialStoreTest, TheDefaultFileIsInTheDataFolderMadeForTheUserAlone) {
    // The variable is set for the whole test process, and so is removed again at the end of this
    // test.
    const std::string data = (dir / "data").string();
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    EXPECT_EQ(defaultLibraryPath(), data + "/quarrion/library.sqlite3");
    // The folders did not exist before: opening the default library makes them, which opening a
    // given path does not do.
    LibraryOpenResult opened = openLibrary();
    ASSERT_EQ(opened.status, Status::Ok) << opened.message;
    EXPECT_EQ(modeOf(data + "/quarrion"), 0700u);
    EXPECT_EQ(modeOf(data + "/quarrion/library.sqlite3"), 0600u);

    // An XDG_DATA_HOME that is not absolute does not count.
    ::setenv("XDG_DATA_HOME", "relative/data", 1);
    // getenv returns null for an unset variable, and a string must not be built from null.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    // The fallback can be foretold only from an absolute HOME, so without one this check is left
    // out.
    if (!home.empty() && home[0] == '/') {
        EXPECT_EQ(defaultLibraryPath(), home + "/.local/share/quarrion/library.sqlite3");
    }
    ::unsetenv("XDG_DATA_HOME");
}

TEST_F(MaterialStoreTest, KeepsEveryFieldAndFindsByIdNameAndKind) {
    auto store = openStore(path());
    Material cement = sampleCement("P·O 42.5 海螺");
    // Notes may have line breaks and tabs, which a name may not.
    cement.notes = "第一行\n第二行\t（制表符）";
    Material sand;
    sand.kind = MaterialKind::Sand;
    sand.name = "P·O 42.5 海螺"; // names are unique within a kind only
    sand.type = "中砂";
    sand.fineness = 2.6;
    sand.density = 2650;
    sand.moisture = 3.5;
    sand.zone = "Ⅱ区";
    Material reducer;
    reducer.kind = MaterialKind::Reducer;
    reducer.name = "PCA-1";
    reducer.type = "聚羧酸高性能减水剂";
    reducer.rate = 25;
    reducer.solid = 20;
    reducer.dosage = 1.2;
    // A material can be archived from the start; the flag has to survive the add like any other
    // field.
    reducer.archived = true;

    const auto added = store->add(cement);
    ASSERT_TRUE(added.ok()) << added.status.message;
    ASSERT_TRUE(store->add(sand).ok());
    ASSERT_TRUE(store->add(reducer).ok());
    // The store gives the number and the first revision, so the expected copy takes them over
    // before the two are compared as a whole.
    cement.id = added.value.id;
    cement.revision = 1;
    EXPECT_EQ(added.value, cement);

    // A fresh connection reads what the first one wrote.
    store.reset();
    store = openStore(path());
    const auto found = store->find(cement.id);
    ASSERT_TRUE(found.ok());
    EXPECT_EQ(found.value, cement);

    // Without a kind the search runs across all of them and finds the cement and the sand; with a
    // kind it gives one material or NotFound.
    EXPECT_EQ(store->findByName("P·O 42.5 海螺").value.size(), 2u);
    EXPECT_EQ(store->findByName(MaterialKind::Sand, "P·O 42.5 海螺").value.type, "中砂");
    EXPECT_EQ(store->findByName(MaterialKind::Slag, "P·O 42.5 海螺").status.kind, Kind::NotFound);
    EXPECT_EQ(store->find(999).status.kind, Kind::NotFound);

    // The choosers' list leaves the archived ones out; it comes in the order of the kinds.
    MaterialQuery choosers;
    // The cement and the sand; the reducer is archived.
    EXPECT_EQ(store->list(choosers).value.size(), 2u);
    MaterialQuery all;
    all.withArchived = true;
    const auto every = store->list(all).value;
    ASSERT_EQ(every.size(), 3u);
    EXPECT_EQ(every[0].kind, MaterialKind::Cement);
    EXPECT_EQ(every[1].kind, MaterialKind::Sand);
    EXPECT_EQ(every[2].kind, MaterialKind::Reducer);
    MaterialQuery sands;
    // Setting the kind narrows the list to it; a query without one takes every kind.
    sands.kind = MaterialKind::Sand;
    ASSERT_EQ(store->list(sands).value.size(), 1u);
}

TEST_F(MaterialStoreTest, RefusesWhatWouldBreakTheLibraryAndLeavesItAsItWas) {
    auto store = openStore(path());
    const auto first = store->add(sampleCement("P·O 42.5")).value;
    const auto second = store->add(sampleCement("P·O 52.5")).value;
    // File and log together, because the two materials just added may still be in the log; the
    // file alone could look unchanged after a write.
    const auto before = readBytes(path()) + readBytes(path() + "-wal");

    struct Case {
        const char* what;
        // Held as a function so that the request runs in the loop, next to its checks, and not
        // while the table is built.
        std::function<StoreStatus()> request;
        Kind kind;
        const char* message;
    };
    // Each request is sound except for one thing, so the expected refusal can have no other cause.
    // The numbers in the messages follow from the order of the adds: “P·O 42.5” went in first and
    // has number 1.
    const std::vector<Case> cases = {
        {"the same name in the kind", [&] { return store->add(sampleCement("P·O 42.5")).status; },
         Kind::Duplicate, "水泥中已有名为“P·O 42.5”的材料（编号1）。"},
        {"a rename to a name taken",
         [&] {
             Material m = second;
             m.name = "P·O 42.5";
             return store->update(m).status;
         },
         Kind::Duplicate, "水泥中已有名为“P·O 42.5”的材料（编号1）。"},
        {"a density out of range",
         [&] {
             // 12000 is above the upper limit of 5000 that the message names.
             Material m = sampleCement("新水泥");
             m.density = 12000;
             return store->add(m).status;
         },
         Kind::Invalid, "密度应在500～5000 kg/m³之间。"},
        {"a change of kind",
         [&] {
             Material m = first;
             // The grade is set and the cement's own fields are cleared below, so that the
             // material would do as slag and the change of kind is what gets refused.
             m.kind = MaterialKind::Slag;
             m.grade = "S95";
             m.type.clear();
             m.fce.reset();
             return store->update(m).status;
         },
         Kind::Invalid, "材料的种类不能修改。"},
        {"a change from an old copy",
         [&] {
             Material m = first;
             // A new material has revision 1, so 0 stands for a copy read before the last change.
             m.revision = 0;
             return store->update(m).status;
         },
         Kind::Conflict, "“P·O 42.5”已被其他程序修改，请重新打开后再改。"},
        {"an unknown number", [&] { return store->remove(77); }, Kind::NotFound,
         "原材料库中没有编号为77的材料。"},
        {"an unknown number to archive", [&] { return store->setArchived(77, true).status; }, Kind::NotFound,
         "原材料库中没有编号为77的材料。"},
    };
    for (const auto& c : cases) {
        const StoreStatus status = c.request();
        EXPECT_EQ(status.kind, c.kind) << c.what;
        EXPECT_EQ(status.message, c.message) << c.what;
    }
    // Checked once after all the requests: a single byte written by any of them would show.
    EXPECT_EQ(readBytes(path()) + readBytes(path() + "-wal"), before);
    EXPECT_EQ(store->find(first.id).value, first);
}

TEST_F(MaterialStoreTest, APriceChangeIsAddedToTheHistoryNeverRewritten) {
    // The store's clock reads this variable by reference, so an assignment moves the date. It is
    // declared before the store and so outlives it.
    std::string today = "2026-03-01";
    SqliteMaterialStore::Options options;
    options.today = [&] { return today; };
    auto store = openStore(path(), options);
    Material m = store->add(sampleCement("P·O 42.5")).value;

    today = "2026-04-15";
    m.price = 455.5;
    // The returned material replaces the local one because it has the new revision; updating again
    // from the old copy would be a conflict.
    m = store->update(m).value;
    today = "2026-05-02";
    m.notes = "换了供应商"; // no new price
    m = store->update(m).value;
    // Taking a price away is a price change too and gets its own entry, with no value.
    m.price.reset();
    m = store->update(m).value;
    // The add gives 1 and the three updates one each.
    EXPECT_EQ(m.revision, 4);

    // Four writes but three entries: the change of notes on 2026-05-02 adds none, and the removal
    // later that day does.
    const std::vector<PriceEntry> expected = {
        {"2026-03-01", 420}, {"2026-04-15", 455.5}, {"2026-05-02", std::nullopt}};
    EXPECT_EQ(store->priceHistory(m.id).value, expected);
    EXPECT_FALSE(store->find(m.id).value.price);

    // The history goes with its material.
    ASSERT_TRUE(store->remove(m.id).ok());
    // Counted in the table itself, since the store cannot be asked for the history of a material
    // that is gone.
    EXPECT_EQ(sqlOn(path(), "SELECT COUNT(*) FROM material_price"), "0");
    // An unknown material is NotFound, not an empty history.
    EXPECT_EQ(store->priceHistory(m.id).status.kind, Kind::NotFound);
}

TEST_F(MaterialStoreTest, ArchivingKeepsTheMaterialAndCanBeUndone) {
    auto store = openStore(path());
    const MaterialId id = store->add(sampleCement("P·O 42.5")).value.id;
    auto archived = store->setArchived(id, true);
    ASSERT_TRUE(archived.ok());
    EXPECT_TRUE(archived.value.archived);
    // The default query is what the choosers use.
    EXPECT_TRUE(store->list(MaterialQuery{}).value.empty());
    // Archiving again changes nothing, not even the revision.
    EXPECT_EQ(store->setArchived(id, true).value.revision, archived.value.revision);
    // The same call with false brings the material back into the list.
    EXPECT_FALSE(store->setArchived(id, false).value.archived);
    EXPECT_EQ(store->list(MaterialQuery{}).value.size(), 1u);
}

// Names a person or a file may bring: stored and read back byte for byte, or refused
// with the reason, and the tables still there.
TEST_F(MaterialStoreTest, HostileNamesAreStoredUnchangedOrRefused) {
    auto store = openStore(path());
    struct Case {
        const char* what;
        std::string name;
        bool stored;
        const char* refusal;
    };
    // The limit counts characters, not bytes: 100 times 砼 is 300 bytes and is accepted, 101
    // letters are not. The literal with the overlong slash is split because a b straight after
    // \xAF would be read as part of the hex number, and the one with a NUL is given its length
    // because it would otherwise end at the NUL.
    const std::vector<Case> cases = {
        {"quotes", "O'Brien \"特级\" `水泥`", true, ""},
        {"SQL", "'; DROP TABLE material; --", true, ""},
        {"SQL in parentheses", "x'); DELETE FROM material WHERE ('1'='1", true, ""},
        {"percent and underscore", "100%_纯_%", true, ""},
        {"a character beyond the basic plane", "水泥 \xF0\x9F\xA7\xB1 砖", true, ""},
        {"100 characters", repeated("砼", 100), true, ""},
        {"101 characters", std::string(101, 'a'), false, "名称不能超过100个字符。"},
        {"100 KB", std::string(100 * 1024, 'x'), false, "名称不能超过100个字符。"},
        {"invalid UTF-8", "水泥\xFF\xFE", false, "名称含有无效的字符（不是UTF-8文本）。"},
        {"an overlong slash",
         "a\xC0\xAF"
         "b",
         false, "名称含有无效的字符（不是UTF-8文本）。"},
        {"a NUL inside", std::string("ab\0cd", 5), false, "名称不能含有换行符或控制字符。"},
        {"a line break", "第一行\n第二行", false, "名称不能含有换行符或控制字符。"},
        {"an escape sequence", "\x1B[31mred", false, "名称不能含有换行符或控制字符。"},
        {"only blanks", "   ", false, "名称不能为空。"},
    };
    for (const auto& c : cases) {
        // Only the name differs from a valid cement, so a refusal must be about the name.
        Material m = sampleCement(c.name);
        const auto added = store->add(m);
        EXPECT_EQ(added.ok(), c.stored) << c.what;
        if (!c.stored) {
            EXPECT_EQ(added.status.message, c.refusal) << c.what;
            // The refusal also says which field it concerns.
            EXPECT_EQ(added.status.field, "name") << c.what;
            // A refused add has no material to look up.
            continue;
        }
        // Compared as bytes: trimming, escaping or normalising the name on its way in would fail
        // here.
        EXPECT_EQ(store->find(added.value.id).value.name, c.name) << c.what;
        // The search has to take the name literally. In "100%_纯_%" the percent sign and underscore
        // would match other texts if they were used as a LIKE pattern.
        const auto byName = store->findByName(MaterialKind::Cement, c.name);
        ASSERT_TRUE(byName.ok()) << c.what;
        EXPECT_EQ(byName.value.id, added.value.id) << c.what;
    }
    store.reset();
    store = openStore(path());
    // Six of the cases are stored; the names with SQL in them have neither dropped the table nor
    // deleted rows.
    EXPECT_EQ(namesIn(*store).size(), 6u);
    EXPECT_EQ(sqlOn(path(), "PRAGMA quick_check"), "ok");
}

// The next version's tables, as a test's migration: a table of notices that refers to
// the materials.
const SchemaMigration kNextVersion = {nextVersion(), R"sql(
ALTER TABLE material ADD COLUMN colour TEXT;
CREATE TABLE notice (id INTEGER PRIMARY KEY, number TEXT NOT NULL UNIQUE);
CREATE TABLE notice_material (
    notice_id INTEGER NOT NULL REFERENCES notice (id),
    material_id INTEGER NOT NULL REFERENCES material (id)
);
)sql"};

// Options under which nextVersion() is the program's own version: the default ones with one
// migration more at the end.
SqliteMaterialStore::Options withMigration(const SchemaMigration& m) {
    SqliteMaterialStore::Options options;
    options.migrations.push_back(m);
    return options;
}

TEST_F(MaterialStoreTest, AMigrationTakesAFileToTheNextVersionKeepingEveryMaterial) {
    {
        // In a block of its own, so that this store is closed before the file is opened with the
        // migration.
        auto v1 = openStore(path());
        ASSERT_TRUE(v1->add(sampleCement("P·O 42.5")).ok());
        ASSERT_TRUE(v1->add(sampleCement("P·O 52.5")).ok());
    }
    auto v2 = openStore(path(), withMigration(kNextVersion));
    ASSERT_TRUE(v2);
    EXPECT_EQ(v2->schemaVersion(), nextVersion());
    EXPECT_EQ(sqlOn(path(), "PRAGMA user_version"), std::to_string(nextVersion()));
    EXPECT_EQ(namesIn(*v2), (std::set<std::string>{"P·O 42.5", "P·O 52.5"}));
    // The first material keeps its number and revision 1: a migration is no change by a user, and
    // a raised revision would turn open copies into conflicts.
    EXPECT_EQ(v2->find(1).value, [] {
        Material m = sampleCement("P·O 42.5");
        m.id = 1;
        m.revision = 1;
        return m;
    }());

    // A later table that refers to a material keeps it from being removed; the others go.
    EXPECT_EQ(sqlOn(path(), "INSERT INTO notice (id, number) VALUES (1, 'TZ-2026-031')"), "");
    EXPECT_EQ(sqlOn(path(), "INSERT INTO notice_material (notice_id, material_id) VALUES (1, 1)"), "");
    // The notice tables reached the store as SQL text alone; it is their foreign key that keeps
    // material 1 from being deleted.
    const StoreStatus refused = v2->remove(1);
    EXPECT_EQ(refused.kind, Kind::InUse);
    EXPECT_EQ(refused.message,
              "“P·O 42.5”已被保存的配合比使用，不能删除；可以将其归档，归档后不再出现在选用列表中。");
    EXPECT_TRUE(v2->find(1).ok());
    // No notice refers to material 2, so it can still be removed.
    EXPECT_TRUE(v2->remove(2).ok());

    // Opened again, nothing runs twice.
    v2.reset();
    // Running the migration again would fail, as the column colour is already there.
    EXPECT_EQ(openStore(path(), withMigration(kNextVersion))->schemaVersion(), nextVersion());
}

TEST_F(MaterialStoreTest, AMigrationThatFailsLeavesTheFileAsItWas) {
    {
        auto v1 = openStore(path());
        ASSERT_TRUE(v1->add(sampleCement("P·O 42.5")).ok());
    }
    // Read after the store is closed, when the file holds everything without its log.
    const std::string before = readBytes(path());
    // The first statement succeeds and the second fails. If the migration did not run as one
    // transaction, the table half_done would be left behind.
    const SchemaMigration broken = {
        nextVersion(), "CREATE TABLE half_done (x INTEGER); INSERT INTO no_such_table VALUES (1);"};
    const LibraryOpenResult opened = SqliteMaterialStore::open(path(), withMigration(broken));
    EXPECT_EQ(opened.status, Status::MigrationFailed);
    EXPECT_FALSE(opened.opened());
    EXPECT_NE(opened.message.find("“" + path() + "”无法升级为本版本的格式"), std::string::npos)
        << opened.message;
    EXPECT_EQ(readBytes(path()), before);
    // The version must not move on either, or the file would claim tables it does not have.
    EXPECT_EQ(sqlOn(path(), "PRAGMA user_version"), std::to_string(latestVersion()));
    EXPECT_EQ(sqlOn(path(), "SELECT COUNT(*) FROM sqlite_master WHERE name = 'half_done'"), "0");
    // A program without the broken migration still opens the file as usual.
    EXPECT_EQ(openStore(path())->schemaVersion(), latestVersion());
}

TEST_F(MaterialStoreTest, ANewerVersionsFileIsOnlyRead) {
    {
        auto v2 = openStore(path(), withMigration(kNextVersion));
        ASSERT_TRUE(v2->add(sampleCement("P·O 42.5")).ok());
    }
    // The state to be kept, taken once the newer store has closed.
    const std::string before = readBytes(path());
    LibraryOpenResult opened = SqliteMaterialStore::open(path());
    ASSERT_EQ(opened.status, Status::ReadOnly);
    // Names both versions, and is used again below: a refused write gives the same text as opening
    // did.
    const std::string message = "原材料库“" + path() + "”由较新版本的程序建立（格式第" +
                                std::to_string(nextVersion()) + "版，本程序为第" +
                                std::to_string(latestVersion()) + "版），只能查看，不能修改。";
    EXPECT_EQ(opened.message, message);
    // Refers to the store that opened owns, and so must not be used after the reset below.
    MaterialStore& store = *opened.store;
    EXPECT_TRUE(store.readOnly());
    EXPECT_EQ(namesIn(store), std::set<std::string>{"P·O 42.5"});

    std::size_t failedAt = 0;
    // One of every kind of write the tests use. The list is built first, so all five have been
    // tried before the first is checked.
    const std::vector<StoreStatus> writes = {
        store.add(sampleCement("P·O 52.5")).status, store.update(store.find(1).value).status,
        store.setArchived(1, true).status, store.remove(1), store.addAll({sampleCement("x")}, failedAt)};
    for (const auto& w : writes) {
        EXPECT_EQ(w.kind, Kind::ReadOnly);
        EXPECT_EQ(w.message, message);
    }
    // Closed before the bytes are compared, because closing could itself write to the file.
    opened.store.reset();
    EXPECT_EQ(readBytes(path()), before);
    EXPECT_EQ(sqlOn(path(), "PRAGMA user_version"), std::to_string(nextVersion()));
}

// Files that are not this program's library, or are damaged: never changed, never
// replaced, and the message names them.
TEST_F(MaterialStoreTest, FilesThatAreNoLibraryAreLeftAlone) {
    // A library of some size, and two ways of damaging it: a page whose header is
    // wrong (quick_check lists it), and a b-tree's root (reading it fails).
    {
        auto store = openStore(path("whole.sqlite3"));
        std::vector<Material> many;
        // 200 notes of 500 bytes are 100,000 bytes, more than 24 pages of 4096, so the library has
        // the inner pages that are damaged below.
        for (int i = 0; i < 200; ++i) {
            Material m = sampleCement("水泥" + std::to_string(i));
            m.notes = std::string(500, 'x');
            many.push_back(m);
        }
        std::size_t failedAt = 0;
        ASSERT_TRUE(store->addAll(many, failedAt).ok());
    }
    const std::string whole = readBytes(path("whole.sqlite3"));
    // Makes sure that pages 2 and 3 lie within the bytes, as damagedAt writes into them without a
    // check.
    ASSERT_GT(whole.size(), 8u * 4096);
    // Pages count from 1 and are taken to be 4096 bytes: for page 3 the bytes written are 8195 and
    // 8196. There a b-tree page keeps its number of cells, and 0xFFFF is far more than a page can
    // hold. Page 1 would need another offset, as it begins with the file's header.
    const auto damagedAt = [&](std::size_t page) {
        // A copy, so each damaged file differs from the whole one in a single page.
        std::string bytes = whole;
        bytes[(page - 1) * 4096 + 3] = '\xFF';
        bytes[(page - 1) * 4096 + 4] = '\xFF';
        return bytes;
    };
    {
        sqlite3* db = nullptr;
        // Makes a valid database that lacks the library's mark and tables.
        sqlite3_open(path("other.sqlite3").c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('mine');", nullptr,
                     nullptr, nullptr);
        sqlite3_close(db);
    }
    const std::string other = readBytes(path("other.sqlite3"));

    struct Case {
        const char* what;
        std::string bytes;
        Status status;
        // A part of the message; the path stands before it and is checked on its own.
        const char* words;
    };
    // The cases run from what is no database, through a sound one of another program, to a library
    // that is broken inside; each has its own status, so a user is told to use a backup only where
    // there was a library. The header case is 16 + 84 = 100 bytes, the length of an SQLite header.
    const std::vector<Case> cases = {
        {"a text file", "Quarrion 原材料\r\n水泥,P·O 42.5\r\n", Status::NotADatabase,
         "”不是原材料库（不是 SQLite 数据库）。原材料库暂不可用，该文件未作任何改动。"},
        {"random bytes", std::string(8192, '\x5A'), Status::NotADatabase, "不是 SQLite 数据库"},
        {"an SQLite header and nothing after it",
         std::string("SQLite format 3\0", 16) + std::string(84, '\x01'), Status::NotADatabase,
         "不是 SQLite 数据库"},
        {"another program's database", other, Status::NotALibrary,
         "”是其他程序的数据库，不是原材料库。原材料库暂不可用，该文件未作任何改动。"},
        {"a page header damaged", damagedAt(3), Status::Damaged,
         "”已损坏（未通过完整性检查）。原材料库暂不可用，该文件未作任何改动，请用备份恢复。"},
        {"a b-tree root damaged", damagedAt(2), Status::Damaged, "已损坏"},
    };
    for (const auto& c : cases) {
        // The same name for every case, which is why the files are removed at the end of the loop.
        const std::string file = path("case.sqlite3");
        writeBytes(file, c.bytes);
        const LibraryOpenResult opened = SqliteMaterialStore::open(file);
        EXPECT_EQ(opened.status, c.status) << c.what << ": " << opened.message;
        EXPECT_FALSE(opened.opened()) << c.what;
        EXPECT_NE(opened.message.find("“" + file + "”"), std::string::npos)
            << c.what << ": " << opened.message;
        EXPECT_NE(opened.message.find(c.words), std::string::npos) << c.what << ": " << opened.message;
        EXPECT_EQ(readBytes(file), c.bytes) << c.what;
        // A journal would mean that a write had been started on the file.
        EXPECT_FALSE(std::filesystem::exists(file + "-journal")) << c.what;
        std::filesystem::remove(file);
        // A log left behind would be taken for that of the next case's file. Removing a file that
        // is not there is no error.
        std::filesystem::remove(file + "-wal");
        std::filesystem::remove(file + "-shm");
    }
}

TEST_F(MaterialStoreTest, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
    // Opening a pipe nobody writes to would wait for a writer, so the kind of file has to be known
    // without such a wait.
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(path("folder"));
    for (const char* name : {"fifo", "folder"}) {
        const LibraryOpenResult opened = SqliteMaterialStore::open(path(name));
        EXPECT_EQ(opened.status, Status::CannotOpen) << name;
        EXPECT_EQ(opened.message, "原材料库“" + path(name) + "”不是普通文件，无法打开。");
    }
    // The parent folders are missing, and opening a given path does not make them.
    const LibraryOpenResult missing = SqliteMaterialStore::open(path("no/such/folder/library.sqlite3"));
    EXPECT_EQ(missing.status, Status::CannotOpen);
    // rfind from position 0 asks whether the message begins with this text; what follows the colon
    // is left open.
    EXPECT_EQ(missing.message.rfind("无法建立原材料库“" + path("no/such/folder/library.sqlite3") + "”：", 0),
              0u)
        << missing.message;
}

// Waits for the child and says whether it ended by itself with 0.
bool endedWell(pid_t child) {
    int status = 0;
    // The exit code has a meaning only for a child that ended by itself, so that is asked first;
    // one killed by a signal counts as failed.
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The two make the file at the same moment too.
TEST_F(MaterialStoreTest, TwoProgramsWritingAtOnceLoseNothing) {
    constexpr int kWrites = 200;
    std::vector<pid_t> children;
    for (int writer = 0; writer < 2; ++writer) {
        // The parent has no store open at this point: an SQLite connection must not be carried
        // into a child by fork.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            LibraryOpenResult opened = SqliteMaterialStore::open(path());
            // Failures are counted and returned as the exit code, since a failed expectation in
            // the child would not be known to the parent.
            int failures = opened.opened() ? 0 : 1;
            if (!opened.opened())
                std::fprintf(stderr, "writer %d: %s\n", writer, opened.message.c_str());
            for (int i = 0; opened.opened() && i < kWrites; ++i) {
                // The writer's number is part of the name, so the two never ask for the same name
                // and any refusal is a real failure.
                Material m = sampleCement("写入" + std::to_string(writer) + "-" + std::to_string(i));
                if (const auto added = opened.store->add(m); !added.ok()) {
                    std::fprintf(stderr, "writer %d: %s\n", writer, added.status.message.c_str());
                    ++failures;
                }
                // Every tenth write changes a material the other program may change too.
                if (i % 10 == 9) {
                    // Material 1 is whichever of the two programs' records was stored first.
                    auto first = opened.store->find(1);
                    if (first.ok()) {
                        first.value.notes += std::to_string(writer);
                        const auto status = opened.store->update(first.value).status.kind;
                        // A conflict is a right answer here: the other program changed the
                        // material between the find and the update. Any other refusal counts as a
                        // failure.
                        if (status != Kind::Ok && status != Kind::Conflict)
                            ++failures;
                    }
                }
            }
            ::_exit(failures == 0 ? 0 : 1);
        }
        children.push_back(child);
    }
    for (pid_t child : children)
        EXPECT_TRUE(endedWell(child));
    auto store = openStore(path());
    const auto names = namesIn(*store);
    // 2 × 200 names. A lost write would make the set smaller, and the loop below says which one it
    // was.
    EXPECT_EQ(names.size(), 2u * kWrites);
    for (int writer = 0; writer < 2; ++writer)
        for (int i = 0; i < kWrites; ++i)
            EXPECT_TRUE(names.count("写入" + std::to_string(writer) + "-" + std::to_string(i)))
                << writer << " " << i;
    EXPECT_EQ(sqlOn(path(), "PRAGMA quick_check"), "ok");
}

// A program killed while it writes: the file passes its check, every write that was
// committed is there, and a batch (one import) is there whole or not at all.
TEST_F(MaterialStoreTest, AKillDuringAWriteLeavesEveryCommittedRecordAndNoHalfOne) {
    // Makes the file with its tables beforehand. The temporary store is closed at the end of this
    // line, so no connection is open at the fork.
    ASSERT_TRUE(openStore(path()));
    constexpr int kBatch = 100;
    // The child writes into [1] the number of each batch it has stored; the parent reads them from
    // [0].
    int committed[2];
    ASSERT_EQ(::pipe(committed), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(committed[0]);
        LibraryOpenResult opened = SqliteMaterialStore::open(path());
        // Has no end of its own: it runs until the parent kills it or a write fails.
        for (int batch = 0; opened.opened(); ++batch) {
            std::vector<Material> materials;
            for (int i = 0; i < kBatch; ++i) {
                Material m = sampleCement("批" + std::to_string(batch) + "-" + std::to_string(i));
                // 100 notes of 1500 bytes make 150,000 bytes a batch, enough work for the kill to
                // have a good chance of falling within a write.
                m.notes = std::string(1500, 'n');
                materials.push_back(m);
            }
            std::size_t failedAt = 0;
            // Leaving the loop leads to exit code 1, which the parent tells apart from its own
            // kill.
            if (!opened.store->addAll(materials, failedAt).ok())
                break;
            // Told only once the batch is committed.
            if (::write(committed[1], &batch, sizeof batch) != sizeof batch)
                break;
        }
        ::_exit(1);
    }
    ::close(committed[1]);
    // The last batch reported. −1 stands for none, so that told + 1 is the number of batches
    // reported.
    int batch = -1, told = -1;
    // Some batches in, then killed at once, most likely in the middle of the next one.
    while (told < 5 && ::read(committed[0], &batch, sizeof batch) == sizeof batch)
        told = batch;
    ::kill(child, SIGKILL);
    // Collects the numbers written before the kill but not yet read. It comes to an end because
    // the parent has closed its own writing end and the child's went with the child.
    while (::read(committed[0], &batch, sizeof batch) == sizeof batch)
        told = batch;
    ::close(committed[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // If the child ended by itself the store had failed and no write was interrupted, so the
    // checks below would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status));

    // The first opening after the kill, which has to cope with whatever log the child left.
    auto store = openStore(path());
    ASSERT_TRUE(store);
    EXPECT_EQ(sqlOn(path(), "PRAGMA quick_check"), "ok");
    const auto names = namesIn(*store);
    // A remainder would be part of a batch.
    EXPECT_EQ(names.size() % kBatch, 0u) << names.size();
    // At least and not equal: a batch may have been committed without the child living to report
    // it. With told at 5 there must be 600 names or more.
    EXPECT_GE(names.size(), static_cast<std::size_t>(told + 1) * kBatch);
    // Looks for each reported name, since the count alone could be right with a reported batch
    // missing and an unreported one in its place.
    for (int b = 0; b <= told; ++b)
        for (int i = 0; i < kBatch; ++i)
            EXPECT_TRUE(names.count("批" + std::to_string(b) + "-" + std::to_string(i)));
}

} // namespace
