// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/library/SqliteMaterialStore.h"

#include "core/document/FileSystem.h"
#include "core/library/MaterialCheck.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <utility>

namespace quarrion {

namespace {

using Kind = StoreStatus::Kind;
using Status = LibraryOpenResult::Status;

// The column of each field, in the order of materialFields().
std::string_view columnOf(const MaterialField& field) {
    // The result is pasted into the SQL, since a column name cannot be a bound parameter. A field
    // whose name differs from its column needs a case here, or the statements built from it cannot
    // be prepared.
    if (field.name == "maxSize")
        return "max_size";
    if (field.name == "date")
        return "dated_on";
    return field.name;
}

// Built once, on the first call. readRow() counts on this order: id, kind and name are columns 0
// to 2, the fields follow from 3, then archived and revision. There is no WHERE yet; select()
// appends it.
const std::string& selectSql() {
    static const std::string sql = [] {
        std::string s = "SELECT id, kind, name";
        for (const auto& f : materialFields())
            s += ", " + std::string(columnOf(f));
        return s + ", archived, revision FROM material";
    }();
    return sql;
}

// Parameter 1 is the kind; the rest, from 2 on, are in the order bindFields() uses. The id and the
// revision are not listed, so the database supplies them.
const std::string& insertSql() {
    static const std::string sql = [] {
        std::string columns = "kind, name", values = "?, ?";
        for (const auto& f : materialFields()) {
            columns += ", " + std::string(columnOf(f));
            values += ", ?";
        }
        return "INSERT INTO material (" + columns + ", archived) VALUES (" + values + ", ?)";
    }();
    return sql;
}

// The parameters are those of bindFields() from 1, then the id and the revision the caller read.
// The kind is not among the columns, as update() refuses to change it.
const std::string& updateSql() {
    static const std::string sql = [] {
        std::string s = "UPDATE material SET name = ?";
        for (const auto& f : materialFields())
            s += ", " + std::string(columnOf(f)) + " = ?";
        return s + ", archived = ?, revision = revision + 1 WHERE id = ? AND revision = ?";
    }();
    return sql;
}

// Binds name, the fields and archived from parameter `first` on; returns the next one.
int bindFields(SqliteStatement& s, const Material& m, int first) {
    int i = first;
    s.bind(i++, std::string_view(m.name));
    for (const auto& f : materialFields()) {
        // A field points at either a number or a text member of Material, and a null number
        // pointer marks a text field. Absent numbers and empty texts are stored as NULL.
        if (f.number != nullptr)
            s.bind(i++, m.*f.number);
        else
            s.bind(i++, std::string_view(m.*f.text));
    }
    s.bind(i++, std::int64_t{m.archived ? 1 : 0});
    // With 10 fields and first = 1, the name is parameter 1, the fields 2 to 11 and archived 12,
    // so 13 is returned; update() binds the id there.
    return i;
}

// The row selectSql() gave; false for a kind this program does not know.
bool readRow(const SqliteStatement& s, Material& m) {
    // The kind is looked up before anything is written, so a refused row leaves `m` untouched.
    const auto kind = kindNamed(s.text(1));
    if (!kind)
        return false;
    m.id = s.integer(0);
    m.kind = *kind;
    m.name = s.text(2);
    int column = 3;
    for (const auto& f : materialFields()) {
        if (f.number != nullptr)
            m.*f.number = s.number(column++);
        else
            m.*f.text = s.text(column++);
    }
    m.archived = s.integer(column++) != 0;
    m.revision = s.integer(column);
    return true;
}

std::string quoted(const std::string& path) {
    return "“" + path + "”";
}

StoreStatus notFound(MaterialId id) {
    return StoreStatus::refused(Kind::NotFound, "原材料库中没有编号为" + std::to_string(id) + "的材料。");
}

} // namespace

// The day is that of the local time zone. Year, month and day with leading zeros make text order
// the same as date order, which the price history's sorting needs.
std::string localToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// Opens a library file step by step; each step either goes on or says why not.
class LibraryOpener {
public:
    LibraryOpener(const std::string& path, const SqliteMaterialStore::Options& options)
        : store_(new SqliteMaterialStore(path, options)), path_(path), options_(options) {}

    // The first three steps fill result_ themselves when they fail. After them the file's version
    // decides. With migrations up to 3, a file at 4 is opened for viewing, a read-only file at 2
    // fails because it cannot be upgraded, a read-only one at 3 can be viewed, and a writable one
    // at 2 is given migration 3.
    LibraryOpenResult run() {
        if (!prepareFile() || !connect() || !inspect())
            return std::move(result_);
        int latest = 0;
        for (const auto& m : options_.migrations)
            latest = std::max(latest, m.version);
        // Tested before the read-only case, so a newer file that is also read-only is reported as
        // newer rather than as merely read-only.
        if (version_ > latest)
            return openReadOnly("原材料库" + quoted(path_) + "由较新版本的程序建立（格式第" +
                                std::to_string(version_) + "版，本程序为第" + std::to_string(latest) +
                                "版），只能查看，不能修改。");
        if (store_->db_.isReadOnly()) {
            if (version_ < latest)
                return fail(Status::CannotOpen, "原材料库" + quoted(path_) +
                                                    "是只读文件，需要升级为本版本的格式才能使用，无法打开。");
            return readOnly("原材料库" + quoted(path_) + "是只读文件，只能查看，不能修改。");
        }
        // Left until the file is known to be writable and of a known version, because changing the
        // journal mode writes to the file.
        configure();
        if (!migrate(latest))
            return std::move(result_);
        result_.status = Status::Ok;
        result_.store = std::move(store_);
        return std::move(result_);
    }

private:
    // Gives false so that a step can record its failure and end in one return statement; fail()
    // does the same for the functions that return the whole result.
    bool failed(Status status, std::string message) {
        result_.status = status;
        result_.message = std::move(message);
        result_.store.reset();
        return false;
    }
    LibraryOpenResult fail(Status status, std::string message) {
        failed(status, std::move(message));
        return std::move(result_);
    }

    // The file there, a regular one; created for the user alone when it is missing.
    bool prepareFile() {
        FileSystem& fs = systemFileSystem();
        FileInfo info;
        FileError error = fs.status(path_, true, info);
        if (error.kind == FileError::Kind::NotFound) {
            FileHandle file = kNoFile;
            // The connection is opened without SQLite's create flag, so a missing file has to be
            // made here. SQLite takes an empty file for an empty database, which inspect() lets
            // through.
            error = fs.createNew(path_, file);
            if (!error) {
                // The permissions are narrowed while the file is still empty, before any data goes
                // into it.
                error = fs.setPermissions(file, 0600);
                fs.close(file);
                if (error) {
                    // The new file is removed again, so a failed attempt does not leave one behind
                    // with the wrong permissions.
                    fs.remove(path_);
                    return failed(Status::CannotOpen,
                                  "无法建立原材料库" + quoted(path_) + "：" + error.reason + "。");
                }
            } else if (error.kind != FileError::Kind::Exists) {
                return failed(Status::CannotOpen,
                              "无法建立原材料库" + quoted(path_) + "：" + error.reason + "。");
            }
            // Asked again for the file just made, or for one another program made between the
            // first look and createNew(); that case, Exists, is no error.
            error = fs.status(path_, true, info);
        }
        if (error)
            return failed(Status::CannotOpen,
                          "无法打开原材料库" + quoted(path_) + "：" + error.reason + "。");
        if (info.type != FileType::Regular)
            return failed(Status::CannotOpen, "原材料库" + quoted(path_) + "不是普通文件，无法打开。");
        return true;
    }

    bool connect() {
        // Asking for read-write still succeeds on a file that may only be read: SQLite then opens
        // it read-only, and run() finds out through isReadOnly().
        const int code = store_->db_.open(path_, false);
        if (code != SQLITE_OK)
            return failed(Status::CannotOpen,
                          "无法打开原材料库" + quoted(path_) + "：" + sqliteReason(code) + "。");
        // Set before inspect(), so that its reads already wait for another program's lock.
        store_->db_.setBusyTimeout(options_.busyTimeoutMs);
        return true;
    }

    // What the file holds, by reading only: an SQLite database, this program's, whole.
    bool inspect() {
        SqliteDatabase& db = store_->db_;
        // One read transaction, so that all is read from the same state of the file
        // while another program may be giving a new file its tables.
        struct ReadTogether {
            // The destructor ends the read transaction on whichever return is taken. Left open, it
            // would make the later BEGIN IMMEDIATE of a migration fail.
            SqliteDatabase& db;
            ~ReadTogether() { db.execute("ROLLBACK"); }
        } together{db};
        db.execute("BEGIN");
        // SQLite reads the file only when it needs to, so a file that is no database can pass
        // connect() and fail at these queries.
        const auto version = db.queryInteger("PRAGMA user_version");
        const auto application = db.queryInteger("PRAGMA application_id");
        const auto objects = db.queryInteger("SELECT COUNT(*) FROM sqlite_master");
        if (!version || !application || !objects)
            return unreadable(db.errorCode());
        version_ = static_cast<int>(*version);
        // A new file has zero in all three and goes on to receive its tables. With application id
        // 0 and version 0 but two objects in the schema, the file belongs to something else and is
        // refused.
        const bool empty = *application == 0 && *version == 0 && *objects == 0;
        if (*application != kLibraryApplicationId && !empty)
            return failed(Status::NotALibrary,
                          "文件" + quoted(path_) +
                              "是其他程序的数据库，不是原材料库。原材料库暂不可用，该文件未作任何改动。");
        // Run after the identity test, so another program's database is reported as such and not
        // checked for damage.
        SqliteStatement check = db.prepare("PRAGMA quick_check");
        if (!check)
            return unreadable(db.errorCode());
        int code = check.step();
        // A sound file gives the single row "ok" and then SQLITE_DONE. A different first row
        // describes a fault and is treated as SQLITE_CORRUPT, which unreadable() reports as
        // damage.
        if (code == SQLITE_ROW && check.text(0) == "ok")
            code = check.step();
        else if (code == SQLITE_ROW)
            code = SQLITE_CORRUPT;
        if (code != SQLITE_DONE)
            return unreadable(code);
        return true;
    }

    // Sorts a failure into not a database, damaged, or any other reason. The mask reduces extended
    // codes first: SQLITE_CORRUPT_INDEX is 779, and 779 & 0xFF is 11, SQLITE_CORRUPT.
    bool unreadable(int code) {
        switch (code & 0xFF) {
        case SQLITE_NOTADB:
            return failed(Status::NotADatabase,
                          "文件" + quoted(path_) +
                              "不是原材料库（不是 SQLite 数据库）。原材料库暂不可用，该文件未作任何改动。");
        case SQLITE_CORRUPT:
            return failed(
                Status::Damaged,
                "原材料库" + quoted(path_) +
                    "已损坏（未通过完整性检查）。原材料库暂不可用，该文件未作任何改动，请用备份恢复。");
        default:
            return failed(Status::CannotOpen,
                          "无法读取原材料库" + quoted(path_) + "：" + sqliteReason(code) + "。");
        }
    }

    LibraryOpenResult readOnly(std::string reason) {
        // Copied here before the message below takes the string by move. refuseWrite() repeats
        // this reason for each refused change.
        store_->readOnlyReason_ = reason;
        store_->version_ = version_;
        result_.status = Status::ReadOnly;
        result_.message = std::move(reason);
        result_.store = std::move(store_);
        return std::move(result_);
    }

    LibraryOpenResult openReadOnly(std::string reason) {
        SqliteDatabase& db = store_->db_;
        // The connection is replaced by one opened read-only, so that SQLite itself refuses
        // writes. The busy timeout and foreign_keys belong to a connection and have to be set
        // again on the new one.
        db.close();
        const int code = db.open(path_, true);
        if (code != SQLITE_OK)
            return fail(Status::CannotOpen,
                        "无法打开原材料库" + quoted(path_) + "：" + sqliteReason(code) + "。");
        db.setBusyTimeout(options_.busyTimeoutMs);
        db.execute("PRAGMA foreign_keys = ON");
        return readOnly(std::move(reason));
    }

    // Write-ahead logging (kept in the file), each commit on the disk before it counts,
    // the references between tables enforced (a setting of each connection).
    void configure() {
        SqliteDatabase& db = store_->db_;
        // The mode is read first and changed only where it is not yet WAL, because the change
        // needs the file to itself and could fail while another program has it open.
        SqliteStatement mode = db.prepare("PRAGMA journal_mode");
        const bool wal = mode && mode.step() == SQLITE_ROW && mode.text(0) == "wal";
        // Finalizes the query, since the journal mode cannot be changed while a statement is still
        // reading.
        mode = SqliteStatement();
        if (!wal)
            db.execute("PRAGMA journal_mode = WAL");
        db.execute("PRAGMA synchronous = FULL");
        // SQLite ignores this setting inside a transaction, so it comes before migrate() begins
        // one. remove() relies on it to learn that a material is in use.
        db.execute("PRAGMA foreign_keys = ON");
    }

    // Each migration the file has not had, in its own transaction; another program
    // that migrates the file at the same time is waited for and not repeated.
    bool migrate(int latest) {
        SqliteDatabase& db = store_->db_;
        // A sorted copy, as the versions must be applied in ascending order whatever order the
        // options list them in.
        auto migrations = options_.migrations;
        std::sort(migrations.begin(), migrations.end(),
                  [](const SchemaMigration& a, const SchemaMigration& b) { return a.version < b.version; });
        for (const auto& m : migrations) {
            if (m.version <= version_)
                continue;
            // Takes the write lock before the version is read again, so no other program can
            // migrate between that reading and apply().
            SqliteTransaction transaction(db);
            int code = transaction.began();
            if (code == SQLITE_OK) {
                const auto now = db.queryInteger("PRAGMA user_version");
                if (!now) {
                    code = db.errorCode();
                } else if (*now >= m.version) {
                    // Another program was quicker while this one waited. If the file stood at 1
                    // and is now at 3, migration 2 ends here with version_ = 3, and migration 3 is
                    // then skipped at the top of the loop.
                    version_ = static_cast<int>(*now);
                    code = transaction.commit();
                    if (code == SQLITE_OK)
                        continue;
                } else {
                    // A version of 0 read under the lock means the file has had no migration yet,
                    // so apply() also marks it as a library.
                    code = apply(m, *now == 0);
                    if (code == SQLITE_OK)
                        code = transaction.commit();
                    if (code == SQLITE_OK) {
                        // Moves on only after the commit, so version_ does not run ahead of what
                        // the file holds.
                        version_ = m.version;
                        continue;
                    }
                }
            }
            std::string reason = sqliteReason(code);
            // Read while the transaction is still in scope; its destructor's ROLLBACK would
            // replace SQLite's last error text.
            if (const std::string words = db.errorText(); !words.empty())
                reason += "：" + words;
            return failed(Status::MigrationFailed, "原材料库" + quoted(path_) + "无法升级为本版本的格式（" +
                                                       reason + "）。原材料库暂不可用，该文件未作任何改动。");
        }
        store_->version_ = std::min(version_, latest);
        return true;
    }

    // Each part runs only if the one before it succeeded. The application id, the tables and the
    // version number all belong to the caller's transaction, so a failure in one undoes them
    // together and the file never claims a version whose tables it lacks.
    int apply(const SchemaMigration& m, bool fresh) {
        SqliteDatabase& db = store_->db_;
        int code = SQLITE_OK;
        // The version number is the program's own, never outside input: PRAGMA takes no
        // parameter.
        if (fresh)
            code = db.execute("PRAGMA application_id = " + std::to_string(kLibraryApplicationId));
        if (code == SQLITE_OK)
            code = db.execute(std::string(m.sql));
        if (code == SQLITE_OK)
            code = db.execute("PRAGMA user_version = " + std::to_string(m.version));
        return code;
    }

    std::unique_ptr<SqliteMaterialStore> store_;
    std::string path_;
    // A reference to the caller's options, which must outlive the opener; open() uses the opener
    // only within its own call.
    const SqliteMaterialStore::Options& options_;
    LibraryOpenResult result_;
    // The file's version as inspect() read it, raised as migrate() goes on.
    int version_ = 0;
};

LibraryOpenResult SqliteMaterialStore::open(const std::string& path, const Options& options) {
    return LibraryOpener(path, options).run();
}

SqliteMaterialStore::SqliteMaterialStore(std::string path, Options options)
    : path_(std::move(path)), options_(std::move(options)) {}

SqliteMaterialStore::~SqliteMaterialStore() = default;

StoreStatus SqliteMaterialStore::failed(int code) const {
    return StoreStatus::refused(Kind::Failed,
                                "原材料库" + quoted(path_) + "读写失败：" + sqliteReason(code) + "。");
}

StoreStatus SqliteMaterialStore::refuseWrite() const {
    return StoreStatus::refused(Kind::ReadOnly, readOnlyReason_);
}

// `where` becomes part of the SQL, so callers pass fixed text starting with a blank and give the
// values through `bind`. A row whose kind is not known is left out without an error.
StoreResult<std::vector<Material>>
SqliteMaterialStore::select(std::string_view where, const std::function<void(SqliteStatement&)>& bind) {
    StoreResult<std::vector<Material>> out;
    SqliteStatement s = db_.prepare(selectSql() + std::string(where) + " ORDER BY id");
    if (!s) {
        out.status = failed(db_.errorCode());
        return out;
    }
    bind(s);
    int code;
    while ((code = s.step()) == SQLITE_ROW) {
        Material m;
        if (readRow(s, m))
            out.value.push_back(std::move(m));
    }
    if (code != SQLITE_DONE) {
        // A failure part of the way through gives no rows at all, so a partial list cannot be
        // taken for the whole.
        out.value.clear();
        out.status = failed(code);
        return out;
    }
    // The kind is stored as text, so SQL could not sort it in the order of the enum. The sort is
    // stable and the rows arrive by id, so within one kind they stay in id order.
    std::stable_sort(out.value.begin(), out.value.end(),
                     [](const Material& a, const Material& b) { return a.kind < b.kind; });
    return out;
}

// Takes the first row where several match. The id serves only for the wording of the NotFound
// message; the row is chosen by `where` alone.
StoreResult<Material> SqliteMaterialStore::selectOne(std::string_view where,
                                                     const std::function<void(SqliteStatement&)>& bind,
                                                     MaterialId id) {
    auto rows = select(where, bind);
    StoreResult<Material> out;
    if (!rows.ok())
        out.status = rows.status;
    else if (rows.value.empty())
        out.status = notFound(id);
    else
        out.value = std::move(rows.value.front());
    return out;
}

StoreResult<std::vector<Material>> SqliteMaterialStore::list(const MaterialQuery& query) {
    std::string where;
    if (query.kind)
        where = " WHERE kind = ?";
    if (!query.withArchived)
        where += where.empty() ? " WHERE archived = 0" : " AND archived = 0";
    // The archived condition carries its value in the text, so the kind is the only parameter and
    // is bound just when its condition was added.
    return select(where, [&](SqliteStatement& s) {
        if (query.kind)
            s.bind(1, kindId(*query.kind));
    });
}

StoreResult<Material> SqliteMaterialStore::find(MaterialId id) {
    return selectOne(
        " WHERE id = ?", [&](SqliteStatement& s) { s.bind(1, id); }, id);
}

// Searches all kinds, archived materials included, so one name can give several rows.
StoreResult<std::vector<Material>> SqliteMaterialStore::findByName(std::string_view name) {
    return select(" WHERE name = ?", [&](SqliteStatement& s) { s.bind(1, name); });
}

StoreResult<Material> SqliteMaterialStore::findByName(MaterialKind kind, std::string_view name) {
    auto found = selectOne(
        " WHERE kind = ? AND name = ?",
        [&](SqliteStatement& s) {
            s.bind(1, kindId(kind));
            s.bind(2, name);
        },
        0);
    // selectOne() words its refusal with an id, which a search by name does not have (0 is
    // passed), so the message is replaced by one naming the kind and the name.
    if (found.status.kind == Kind::NotFound)
        found.status.message = std::string(kindTitle(kind)) + "中没有名为“" + std::string(name) + "”的材料。";
    return found;
}

StoreResult<std::vector<PriceEntry>> SqliteMaterialStore::priceHistory(MaterialId id) {
    StoreResult<std::vector<PriceEntry>> out;
    // Looked up first so that an unknown id is refused as NotFound; the price query alone would
    // give an empty history, the same as for a material that never had a price.
    if (auto found = find(id); !found.ok()) {
        out.status = found.status;
        return out;
    }
    // Prices set on the same day come in the order they were stored, so priceOn(), which keeps the
    // last match, gives the day's final one. A NULL price marks the day it was cleared.
    SqliteStatement s =
        db_.prepare("SELECT since, price FROM material_price WHERE material_id = ? ORDER BY since, id");
    if (!s) {
        out.status = failed(db_.errorCode());
        return out;
    }
    s.bind(1, id);
    int code;
    while ((code = s.step()) == SQLITE_ROW)
        out.value.push_back({s.text(0), s.number(1)});
    if (code != SQLITE_DONE) {
        out.value.clear();
        out.status = failed(code);
    }
    return out;
}

// Every change to the library goes through here. `change` runs with the write lock held, so what
// it checks still holds when it writes. A refusal returns without a commit, and the transaction's
// destructor undoes what was done. It must not be called from within a change, since SQLite does
// not nest BEGIN.
StoreStatus SqliteMaterialStore::transact(const std::function<StoreStatus()>& change) {
    if (readOnly())
        return refuseWrite();
    SqliteTransaction transaction(db_);
    if (transaction.began() != SQLITE_OK)
        return failed(transaction.began());
    if (StoreStatus status = change(); !status.ok())
        return status;
    const int code = transaction.commit();
    return code == SQLITE_OK ? StoreStatus{} : failed(code);
}

StoreStatus SqliteMaterialStore::readInto(Material& material, MaterialId id) {
    auto found = find(id);
    // Overwritten even when the lookup fails, so the material means something only if the status
    // is ok.
    material = std::move(found.value);
    return found.status;
}

StoreStatus SqliteMaterialStore::runStatement(std::string_view sql,
                                              const std::function<void(SqliteStatement&)>& bind) {
    SqliteStatement s = db_.prepare(sql);
    if (!s)
        return failed(db_.errorCode());
    bind(s);
    const int code = s.run();
    return code == SQLITE_DONE ? StoreStatus{} : failed(code);
}

StoreStatus SqliteMaterialStore::checkNameFree(const Material& material) {
    auto same = findByName(material.kind, material.name);
    // A match with the same id is the material itself, which lets update() keep a name. Archived
    // materials count as well, so their names stay taken.
    if (same.ok() && same.value.id != material.id)
        return StoreStatus::refused(Kind::Duplicate,
                                    std::string(kindTitle(material.kind)) + "中已有名为“" + material.name +
                                        "”的材料（编号" + std::to_string(same.value.id) + "）。",
                                    "name");
    // NotFound is the good answer here, the name being free; any other failure is passed on.
    return same.ok() || same.status.kind == Kind::NotFound ? StoreStatus{} : same.status;
}

StoreStatus SqliteMaterialStore::addPrice(MaterialId id, const std::optional<double>& price) {
    // Adds a row even where the day already has one; the larger id decides which came last. An
    // absent price is stored as NULL and records that the price was cleared.
    const std::string today = options_.today();
    return runStatement(
        "INSERT INTO material_price (material_id, since, price) VALUES (?, ?, ?)",
        [&](SqliteStatement& s) { s.bind(1, id).bind(2, std::string_view(today)).bind(3, price); });
}

StoreStatus SqliteMaterialStore::insert(const Material& material, MaterialId& id) {
    Material added = material;
    // With id 0, checkNameFree() refuses every stored material of that kind and name, even when
    // the caller passes a copy that still carries a stored id.
    added.id = 0;
    if (StoreStatus status = checkMaterial(added); !status.ok())
        return status;
    if (StoreStatus status = checkNameFree(added); !status.ok())
        return status;
    StoreStatus status = runStatement(insertSql(), [&](SqliteStatement& s) {
        s.bind(1, kindId(added.kind));
        bindFields(s, added, 2);
    });
    if (!status.ok())
        return status;
    // Read before addPrice(), whose own INSERT would change the last inserted id. A material
    // without a price starts with an empty history.
    id = db_.lastInsertId();
    return added.price ? addPrice(id, added.price) : StoreStatus{};
}

StoreResult<Material> SqliteMaterialStore::add(const Material& material) {
    StoreResult<Material> out;
    out.status = transact([&] {
        MaterialId id = 0;
        StoreStatus status = insert(material, id);
        // Read back inside the transaction, so the caller gets the id and revision the database
        // gave it.
        return status.ok() ? readInto(out.value, id) : status;
    });
    return out;
}

// All or nothing. If the second of three materials has a name already taken, the checks pass,
// insert() refuses it with failedAt = 1, and the first is rolled back. A failing BEGIN or COMMIT
// leaves failedAt at 0, so the index alone does not prove that material to be at fault.
StoreStatus SqliteMaterialStore::addAll(const std::vector<Material>& materials, std::size_t& failedAt) {
    // The checks first, so that a refused material costs no transaction.
    for (failedAt = 0; failedAt < materials.size(); ++failedAt)
        if (StoreStatus status = checkMaterial(materials[failedAt]); !status.ok())
            return readOnly() ? refuseWrite() : status;
    // The loop above leaves the index at the number of materials, so it is set back in case BEGIN
    // fails.
    failedAt = 0;
    return transact([&] {
        for (failedAt = 0; failedAt < materials.size(); ++failedAt) {
            MaterialId id = 0;
            if (StoreStatus status = insert(materials[failedAt], id); !status.ok())
                return status;
        }
        failedAt = 0;
        return StoreStatus{};
    });
}

StoreResult<Material> SqliteMaterialStore::update(const Material& material) {
    StoreResult<Material> out;
    out.status = transact([&] {
        if (StoreStatus status = checkMaterial(material); !status.ok())
            return status;
        // The stored state is read under the write lock, so the revision compared below is still
        // the current one when the UPDATE runs.
        Material stored;
        if (StoreStatus status = readInto(stored, material.id); !status.ok())
            return status;
        if (stored.kind != material.kind)
            return StoreStatus::refused(Kind::Invalid, "材料的种类不能修改。", "kind");
        // Two windows both read revision 4. The first to save makes it 5; the second still brings
        // 4 and is refused, so it cannot overwrite the first one's change unseen.
        if (stored.revision != material.revision)
            return StoreStatus::refused(Kind::Conflict,
                                        "“" + stored.name + "”已被其他程序修改，请重新打开后再改。");
        if (StoreStatus status = checkNameFree(material); !status.ok())
            return status;
        StoreStatus status = runStatement(updateSql(), [&](SqliteStatement& s) {
            const int next = bindFields(s, material, 1);
            // Follows the fields: the id and the revision fill the two parameters of the WHERE
            // clause.
            s.bind(next, material.id).bind(next + 1, material.revision);
        });
        // The history grows only when the price differs from the stored one. Setting a first price
        // or clearing one counts as a difference, as an absent price does not equal a number.
        if (status.ok() && material.price != stored.price)
            status = addPrice(material.id, material.price);
        return status.ok() ? readInto(out.value, material.id) : status;
    });
    return out;
}

StoreResult<Material> SqliteMaterialStore::setArchived(MaterialId id, bool archived) {
    StoreResult<Material> out;
    out.status = transact([&] {
        // A material already in the state asked for is returned as it is, without raising its
        // revision; otherwise other programs' open copies would meet a needless conflict.
        if (StoreStatus status = readInto(out.value, id); !status.ok() || out.value.archived == archived)
            return status;
        // No revision is compared, as only the archived mark changes. Raising the revision still
        // makes an update() based on an older copy end in a conflict.
        StoreStatus status =
            runStatement("UPDATE material SET archived = ?, revision = revision + 1 WHERE id = ?",
                         [&](SqliteStatement& s) { s.bind(1, std::int64_t{archived ? 1 : 0}).bind(2, id); });
        return status.ok() ? readInto(out.value, id) : status;
    });
    return out;
}

StoreStatus SqliteMaterialStore::remove(MaterialId id) {
    return transact([&] {
        Material stored;
        // The lookup supplies the name for the message and refuses an unknown id; a DELETE that
        // matches no row would still end in SQLITE_DONE.
        if (StoreStatus status = readInto(stored, id); !status.ok())
            return status;
        SqliteStatement s = db_.prepare("DELETE FROM material WHERE id = ?");
        if (!s)
            return failed(db_.errorCode());
        s.bind(1, id);
        // The code is kept raw here, where runStatement() would make any error Failed. Telling the
        // foreign key case apart needs the extended codes the connection is opened with, since the
        // primary code covers every kind of constraint.
        const int code = s.run();
        // A table that refers to the material (the saved mixes) keeps it from going.
        if (code == SQLITE_CONSTRAINT_FOREIGNKEY)
            return StoreStatus::refused(
                Kind::InUse,
                "“" + stored.name +
                    "”已被保存的配合比使用，不能删除；可以将其归档，归档后不再出现在选用列表中。");
        return code == SQLITE_DONE ? StoreStatus{} : failed(code);
    });
}

} // namespace quarrion
