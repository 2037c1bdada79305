// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// SQLite's C interface as the library's store uses it: one connection and its
// statements, each value bound as a parameter, never pasted into the SQL.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace quarrion {

class SqliteStatement {
public:
    SqliteStatement() = default;
    explicit SqliteStatement(sqlite3_stmt* statement) : statement_(statement) {}
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    explicit operator bool() const { return statement_ != nullptr; }

    // Parameters count from 1. Text is bound with its length (a NUL in it stays) and
    // copied; an empty text or an absent number binds NULL.
    SqliteStatement& bind(int index, std::int64_t value);
    SqliteStatement& bind(int index, double value);
    SqliteStatement& bind(int index, std::string_view text);
    SqliteStatement& bind(int index, const std::optional<double>& value);
    SqliteStatement& bindNull(int index);

    // The next row: SQLITE_ROW, SQLITE_DONE or the (extended) error code.
    int step();
    // Steps to the end; SQLITE_DONE, or the error code.
    int run();
    // Back to before the first row, to be stepped again (with other values bound).
    void reset();

    // The current row's columns, from 0; NULL reads as 0, empty text or nothing.
    std::int64_t integer(int column) const;
    std::string text(int column) const;
    std::optional<double> number(int column) const;

private:
    sqlite3_stmt* statement_ = nullptr;
};

class SqliteDatabase {
public:
    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    // Opens an existing file, read-write (read-only where the file may not be written)
    // or read-only; never creates one. Returns the SQLite result code.
    int open(const std::string& path, bool readOnly);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    // Whether the connection may not write (asked read-only, or the file is).
    bool isReadOnly() const;

    // One statement; an empty one when it cannot be prepared (errorCode() says why).
    SqliteStatement prepare(std::string_view sql);
    // Statements without parameters, one after the other. Returns the result code.
    int execute(const std::string& sql);
    // A statement whose first row's first column is the answer (a PRAGMA's value).
    std::optional<std::int64_t> queryInteger(std::string_view sql);

    void setBusyTimeout(int milliseconds);
    std::int64_t lastInsertId() const;
    // The extended code and the words of the last failure on this connection.
    int errorCode() const;
    std::string errorText() const;

private:
    sqlite3* db_ = nullptr;
};

// A write transaction: taken at once (BEGIN IMMEDIATE, waiting for another writer up to
// the busy timeout), rolled back unless committed.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteDatabase& db);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    // The result code of BEGIN: SQLITE_OK when the transaction is held.
    int began() const { return began_; }
    // SQLITE_OK when the changes are in the file.
    int commit();

private:
    SqliteDatabase& db_;
    int began_;
    bool open_;
};

// The words for the user (in Chinese) for an SQLite result code.
std::string sqliteReason(int code);

} // namespace quarrion
