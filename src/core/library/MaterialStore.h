// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The material library as the program and the command line use it, whatever keeps it:
// an SQLite file (SqliteMaterialStore) today, a database server later. Nothing outside
// an implementation sees SQL.
//
// Every change is checked first (checkMaterial) and is whole or not made at all; a
// refusal leaves the library as it was and says why in Chinese.

#include "core/library/Material.h"
#include "core/library/StoreStatus.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarrion {

// A price a material had from a day on: the history of its prices, which a change of
// price adds to and never rewrites (a saved mix is costed at the prices of its date).
struct PriceEntry {
    std::string since;           // YYYY-MM-DD, the day the price was entered
    std::optional<double> price; // none: the price was cleared that day
    bool operator==(const PriceEntry&) const = default;
};

struct MaterialQuery {
    std::optional<MaterialKind> kind; // none: every kind
    bool withArchived = false;        // the choosers leave archived materials out
};

class MaterialStore {
public:
    virtual ~MaterialStore() = default;

    // Whether changes are refused (a file of a newer version, a read-only file), and
    // the words that say why; every change then returns that refusal.
    virtual bool readOnly() const = 0;
    virtual std::string readOnlyReason() const = 0;
    // The files that hold the library on this computer (none for a server's), which
    // nothing may be written over: an export is refused there.
    virtual std::vector<std::string> ownFiles() const = 0;

    // The materials the query asks for, in the order of the kinds, then of their ids.
    virtual StoreResult<std::vector<Material>> list(const MaterialQuery& query) = 0;
    // The material with that id, or NotFound.
    virtual StoreResult<Material> find(MaterialId id) = 0;
    // The materials of that exact name: one of each kind at most.
    virtual StoreResult<std::vector<Material>> findByName(std::string_view name) = 0;
    // The material of that kind and name, or NotFound.
    virtual StoreResult<Material> findByName(MaterialKind kind, std::string_view name) = 0;
    // The material's prices, oldest first.
    virtual StoreResult<std::vector<PriceEntry>> priceHistory(MaterialId id) = 0;

    // Adds the material (its id is ignored) and returns it as stored: its new id, and
    // its price in the history from today.
    virtual StoreResult<Material> add(const Material& material) = 0;
    // Adds all of them or none: the first that is refused says why, and `failedAt` is
    // its index.
    virtual StoreStatus addAll(const std::vector<Material>& materials, std::size_t& failedAt) = 0;
    // Stores the material's fields over those of the material with its id, if its
    // revision is the stored one (Conflict otherwise); its kind cannot change. A changed
    // price is added to the history from today. Returns it as stored.
    virtual StoreResult<Material> update(const Material& material) = 0;
    virtual StoreResult<Material> setArchived(MaterialId id, bool archived) = 0;
    // Removes the material and its prices; refused (InUse) while a saved mix uses it.
    virtual StoreStatus remove(MaterialId id) = 0;
};

} // namespace quarrion
