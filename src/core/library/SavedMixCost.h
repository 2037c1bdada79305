// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The cost per m³ of a saved mix over its masses: at the prices its materials have
// today, and at those that were in force on the mix's date (the history of prices).
// Read through the MaterialStore interface alone.

#include "core/library/MaterialStore.h"
#include "core/library/SavedMix.h"
#include "core/library/StoreStatus.h"
#include "core/mix/MixCost.h"

#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quarrion {

struct SavedMixCosts {
    MixCost today;  // at the materials' prices now
    MixCost atDate; // at the prices in force on the mix's date
};

// The price in force on `day` (YYYY-MM-DD): that of the last entry (oldest first) dated
// on or before it; none before the first entry, or where that entry cleared the price.
std::optional<double> priceOn(const std::vector<PriceEntry>& history, std::string_view day);

// The mix's costs. A material the library no longer has leaves its kind without a
// price (the cost then names it as missing); a library that cannot be read is the
// status returned.
StoreResult<SavedMixCosts> savedMixCosts(MaterialStore& store, const SavedMix& mix);

// The costs of many mixes, as savedMixCosts gives each, every material and its prices
// read from the library once: a register's thousands of mixes share a few materials.
// Holds what it read for its own life, so a price changed meanwhile is not seen.
class SavedMixCostReader {
public:
    explicit SavedMixCostReader(MaterialStore& store) : store_(store) {}
    StoreResult<SavedMixCosts> costs(const SavedMix& mix);

private:
    struct Priced {
        StoreStatus status; // NotFound: the library no longer has the material
        MaterialKind kind = MaterialKind::Cement;
        std::optional<double> price;
        std::vector<PriceEntry> history;
    };
    const Priced& priced(MaterialId id);

    MaterialStore& store_;
    std::unordered_map<MaterialId, Priced> read_;
};

} // namespace quarrion
