// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/library/SqliteDatabase.h"

#include <sqlite3.h>

#include <climits>
#include <utility>

namespace quarrion {

// Wraps SQLite's C calls in owning objects: a connection prepares statements, and a statement is
// bound, stepped and read by column. Statements must be gone before their connection closes, and
// columns are valid only while the last step() gave SQLITE_ROW. A transaction begins in its
// constructor and rolls back in its destructor unless commit() succeeded. The codes of step, run,
// execute and commit go up to the caller, for sqliteReason() to put into words.
SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(statement_);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)) {}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept {
    if (this != &other) {
        // The statement held so far is released before the other is taken over; without the self
        // check, assigning a statement to itself would finalize it.
        sqlite3_finalize(statement_);
        statement_ = std::exchange(other.statement_, nullptr);
    }
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::int64_t value) {
    sqlite3_bind_int64(statement_, index, value);
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, double value) {
    sqlite3_bind_double(statement_, index, value);
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::string_view text) {
    // text() reads NULL back as an empty string, so an empty text survives the round trip.
    if (text.empty())
        return bindNull(index);
    sqlite3_bind_text64(statement_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, const std::optional<double>& value) {
    return value ? bind(index, *value) : bindNull(index);
}

SqliteStatement& SqliteStatement::bindNull(int index) {
    sqlite3_bind_null(statement_, index);
    return *this;
}

int SqliteStatement::step() {
    return sqlite3_step(statement_);
}

void SqliteStatement::reset() {
    sqlite3_reset(statement_);
}

int SqliteStatement::run() {
    int code;
    // Rows are passed over, so a statement that yields some still runs to its end.
    while ((code = step()) == SQLITE_ROW) {
    }
    return code;
}

std::int64_t SqliteStatement::integer(int column) const {
    return sqlite3_column_int64(statement_, column);
}

std::string SqliteStatement::text(int column) const {
    // The bytes are fetched before their size, so the size belongs to the form just fetched.
    // SQLite gives a null pointer for NULL and for a value of no length.
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
    const int size = sqlite3_column_bytes(statement_, column);
    return bytes == nullptr ? std::string() : std::string(bytes, static_cast<std::size_t>(size));
}

std::optional<double> SqliteStatement::number(int column) const {
    // sqlite3_column_double reads NULL as 0.0, so the type is asked first to tell an absent number
    // from a zero.
    if (sqlite3_column_type(statement_, column) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_column_double(statement_, column);
}

SqliteDatabase::~SqliteDatabase() {
    close();
}

int SqliteDatabase::open(const std::string& path, bool readOnly) {
    close();
    // A connection is used by one thread at a time (each store has its own), so SQLite
    // need not lock it for every call: a list of many rows reads several times faster.
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_EXRESCODE |
                      SQLITE_OPEN_NOMUTEX;
    const int code = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (code != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it must be closed too.
        // db_ is null afterwards, so errorCode() then answers SQLITE_CANTOPEN.
        close();
        return code;
    }
    // Pages kept in memory up to 64 MiB (as they are read): a register of 100,000 mixes
    // is listed again without reading the file again.
    execute("PRAGMA cache_size = -65536");
    return code;
}

void SqliteDatabase::close() {
    // Every statement is finalized by its owner first; close_v2 would wait for one left.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool SqliteDatabase::isReadOnly() const {
    // SQLite answers 1 for read-only, 0 for writable and -1 for an unknown database name.
    return sqlite3_db_readonly(db_, "main") == 1;
}

SqliteStatement SqliteDatabase::prepare(std::string_view sql) {
    sqlite3_stmt* statement = nullptr;
    // SQLite takes the length as an int, so longer text is turned away before the cast.
    if (sql.size() > INT_MAX ||
        sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return {};
    }
    return SqliteStatement(statement);
}

int SqliteDatabase::execute(const std::string& sql) {
    return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
}

std::optional<std::int64_t> SqliteDatabase::queryInteger(std::string_view sql) {
    SqliteStatement statement = prepare(sql);
    if (!statement || statement.step() != SQLITE_ROW)
        return std::nullopt;
    return statement.integer(0);
}

void SqliteDatabase::setBusyTimeout(int milliseconds) {
    sqlite3_busy_timeout(db_, milliseconds);
}

std::int64_t SqliteDatabase::lastInsertId() const {
    return sqlite3_last_insert_rowid(db_);
}

int SqliteDatabase::errorCode() const {
    return db_ == nullptr ? SQLITE_CANTOPEN : sqlite3_extended_errcode(db_);
}

std::string SqliteDatabase::errorText() const {
    return db_ == nullptr ? std::string() : std::string(sqlite3_errmsg(db_));
}

// The members are initialized in the order they are declared, so began_ has its value before open_
// is set from it.
SqliteTransaction::SqliteTransaction(SqliteDatabase& db)
    : db_(db), began_(db.execute("BEGIN IMMEDIATE")), open_(began_ == SQLITE_OK) {}

SqliteTransaction::~SqliteTransaction() {
    if (open_)
        db_.execute("ROLLBACK");
}

int SqliteTransaction::commit() {
    // Without a held transaction this gives the code BEGIN failed with, or SQLITE_MISUSE for a
    // second commit after a successful one.
    if (!open_)
        return began_ == SQLITE_OK ? SQLITE_MISUSE : began_;
    const int code = db_.execute("COMMIT");
    // A COMMIT that fails on a busy reader leaves the transaction open; it is rolled
    // back below, so that a refusal leaves the library as it was.
    if (code != SQLITE_OK)
        return code;
    // Cleared only after success; until then the destructor still rolls back.
    open_ = false;
    return SQLITE_OK;
}

std::string sqliteReason(int code) {
    // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT is 517, and 517 &
    // 0xFF is 5, SQLITE_BUSY.
    switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return "原材料库正被其他程序使用，等待超时，请稍后再试";
    case SQLITE_FULL:
        return "磁盘已满";
    case SQLITE_IOERR:
        return "读写磁盘出错";
    case SQLITE_READONLY:
        return "文件只读，不能修改";
    case SQLITE_CORRUPT:
        return "数据库文件已损坏";
    case SQLITE_NOTADB:
        return "不是 SQLite 数据库文件";
    case SQLITE_CANTOPEN:
        return "无法打开文件";
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return "没有访问权限";
    case SQLITE_NOMEM:
        return "内存不足";
    default:
        return std::string("数据库错误（") + sqlite3_errstr(code) + "）";
    }
}

} // namespace quarrion
