// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The material library in one SQLite file (by default $XDG_DATA_HOME/quarrion/
// library.sqlite3, LibraryLocation.h).
//
// Opening never changes a file it does not take as the library: one that is not an
// SQLite database, another program's database, one that fails PRAGMA quick_check is left
// exactly as it was, and the message names it; the program goes on without the library.
// A file of a newer schema is opened read-only. A file not there yet is created empty,
// for the user alone (0600), and given the tables.
//
// Write-ahead logging, a busy timeout, foreign keys on, synchronous writes: two
// programs on one file take turns and lose nothing, and a program killed during a write
// leaves the old record or the new one. Every change is one transaction.
//
// The same file holds the register of saved mixes (MixRegister), which refers to the
// materials: a material a saved mix uses cannot be removed.

#include "core/library/LibrarySchema.h"
#include "core/library/MaterialStore.h"
#include "core/library/MixRegister.h"
#include "core/library/SqliteDatabase.h"

#include <functional>
#include <memory>
#include <string>

namespace quarrion {

class FileSystem;
class SqliteMaterialStore;

struct LibraryOpenResult {
    enum class Status {
        Ok,
        ReadOnly,        // opened, but only for reading (`message` says why)
        CannotOpen,      // not there and cannot be created, not a regular file, no access
        NotADatabase,    // not an SQLite file
        NotALibrary,     // another program's SQLite database
        Damaged,         // fails PRAGMA quick_check
        MigrationFailed, // could not be brought to this version's schema; left as it was
    };
    Status status = Status::CannotOpen;
    std::unique_ptr<SqliteMaterialStore> store; // set when Ok or ReadOnly
    std::string message;                        // in Chinese, naming the file; empty when Ok

    bool opened() const { return store != nullptr; }
};

// Today in local time, YYYY-MM-DD: the day a price entered is kept under.
std::string localToday();

class SqliteMaterialStore final : public MaterialStore, public MixRegister {
public:
    struct Options {
        std::vector<SchemaMigration> migrations = librarySchema();
        std::function<std::string()> today = localToday;
        int busyTimeoutMs = 10000;
    };

    static LibraryOpenResult open(const std::string& path, const Options& options);
    static LibraryOpenResult open(const std::string& path) { return open(path, Options()); }
    ~SqliteMaterialStore() override;

    const std::string& path() const { return path_; }
    // The version of the file's tables (PRAGMA user_version).
    int schemaVersion() const { return version_; }

    bool readOnly() const override { return !readOnlyReason_.empty(); }
    std::string readOnlyReason() const override { return readOnlyReason_; }
    // The database, its write-ahead log and index, and a rollback journal.
    std::vector<std::string> ownFiles() const override {
        return {path_, path_ + "-wal", path_ + "-shm", path_ + "-journal"};
    }

    StoreResult<std::vector<Material>> list(const MaterialQuery& query) override;
    StoreResult<Material> find(MaterialId id) override;
    StoreResult<std::vector<Material>> findByName(std::string_view name) override;
    StoreResult<Material> findByName(MaterialKind kind, std::string_view name) override;
    StoreResult<std::vector<PriceEntry>> priceHistory(MaterialId id) override;

    StoreResult<Material> add(const Material& material) override;
    StoreStatus addAll(const std::vector<Material>& materials, std::size_t& failedAt) override;
    StoreResult<Material> update(const Material& material) override;
    StoreResult<Material> setArchived(MaterialId id, bool archived) override;
    StoreStatus remove(MaterialId id) override;

    // The register (SqliteMixRegister.cpp).
    StoreResult<std::vector<SavedMix>> listMixes(const MixQuery& query) override;
    StoreResult<MixIds> listMixIds(const MixQuery& query, const MixOrder& order) override;
    StoreResult<std::vector<SavedMix>> readMixes(const std::vector<std::int64_t>& ids) override;
    StoreResult<SavedMix> findMix(std::string_view number) override;
    StoreResult<SavedMix> saveMix(const SavedMix& mix) override;
    StoreResult<SavedMix> setMixStatus(std::string_view number, MixStatus status) override;
    StoreResult<SavedMix> updateMix(const SavedMix& mix) override;

private:
    SqliteMaterialStore(std::string path, Options options);

    StoreStatus failed(int code) const;
    StoreStatus refuseWrite() const;
    StoreResult<std::vector<Material>> select(std::string_view where,
                                              const std::function<void(SqliteStatement&)>& bind);
    StoreResult<Material> selectOne(std::string_view where, const std::function<void(SqliteStatement&)>& bind,
                                    MaterialId id);
    // A change in one transaction, refused where the library is only read: whole when
    // `change` and the commit succeed, else rolled back.
    StoreStatus transact(const std::function<StoreStatus()>& change);
    StoreStatus readInto(Material& material, MaterialId id);
    StoreStatus runStatement(std::string_view sql, const std::function<void(SqliteStatement&)>& bind);
    // Within a transaction: whether another material of the kind has the name; the
    // checks of a new material and its insertion; a price for the history.
    StoreStatus checkNameFree(const Material& material);
    StoreStatus insert(const Material& material, MaterialId& id);
    StoreStatus addPrice(MaterialId id, const std::optional<double>& price);
    // The register's reads: the mixes `where` selects (with their reports, or not), and
    // the materials each uses; the mix of a number; within a change, the checks of the
    // materials a new mix refers to.
    StoreResult<std::vector<SavedMix>> selectMixes(std::string_view where, bool withReports,
                                                   const std::function<void(SqliteStatement&)>& bind);
    StoreStatus readMixInto(SavedMix& mix, std::string_view number);
    // The materials of the mixes (in the order of their ids); the SQLite result code.
    int readMixMaterials(std::vector<SavedMix>& mixes);
    StoreStatus checkMixMaterials(const SavedMix& mix);

    std::string path_;
    Options options_;
    SqliteDatabase db_;
    int version_ = 0;
    std::string readOnlyReason_;

    friend class LibraryOpener;
};

} // namespace quarrion
