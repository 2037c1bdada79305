// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The library database's tables, as numbered migrations: migration N takes a database
// of version N − 1 to version N (the version is kept in the file), each in one
// transaction. A later change of the tables is a new migration at the end, never an
// edit of one that files already went through.

#include <string_view>
#include <vector>

namespace quarrion {

struct SchemaMigration {
    int version;
    std::string_view sql; // plain SQL statements, run one after the other
};

// Every migration, in order; the last one's version is the schema's.
const std::vector<SchemaMigration>& librarySchema();

// The number in a library file's header (PRAGMA application_id) that tells it from
// other SQLite databases: "QRNL".
inline constexpr int kLibraryApplicationId = 0x51524E4C;

} // namespace quarrion
