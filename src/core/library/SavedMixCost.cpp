// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/library/SavedMixCost.h"

#include "core/library/MaterialPrices.h"

namespace quarrion {

// Prices a saved mix twice, at its materials' present prices and at those in force on its date.
// costs() looks up each material through priced(), which reads the store once per id and keeps the
// result; priceOn() picks the dated price from the history, and mixCost() turns both price sets
// into costs. The history must run oldest first.
std::optional<double> priceOn(const std::vector<PriceEntry>& history, std::string_view day) {
    std::optional<double> price;
    for (const PriceEntry& entry : history) {
        if (entry.since > day)
            break;
        price = entry.price;
    }
    return price;
}

StoreResult<SavedMixCosts> savedMixCosts(MaterialStore& store, const SavedMix& mix) {
    return SavedMixCostReader(store).costs(mix);
}

const SavedMixCostReader::Priced& SavedMixCostReader::priced(MaterialId id) {
    if (const auto it = read_.find(id); it != read_.end())
        return it->second;
    Priced p;
    const auto found = store_.find(id);
    p.status = found.status;
    if (found.ok()) {
        p.kind = found.value.kind;
        p.price = found.value.price;
        auto history = store_.priceHistory(id);
        p.status = history.status;
        p.history = std::move(history.value);
    }
    // Failures are kept as well as prices, so a failed read is not tried again by this reader.
    // References into an unordered_map stay valid when it grows, so the returned one holds across
    // later calls.
    return read_.emplace(id, std::move(p)).first->second;
}

StoreResult<SavedMixCosts> SavedMixCostReader::costs(const SavedMix& mix) {
    StoreResult<SavedMixCosts> out;
    MixPrices today;
    MixPrices atDate;
    for (const MaterialId id : mix.materials) {
        const Priced& p = priced(id);
        if (p.status.kind == StoreStatus::Kind::NotFound)
            continue;
        if (!p.status.ok()) {
            out.status = p.status;
            return out;
        }
        const std::size_t field = costField(p.kind);
        today[field] = p.price;
        atDate[field] = priceOn(p.history, mix.date);
    }
    out.value.today = mixCost(mix.masses, mix.carried, today);
    out.value.atDate = mixCost(mix.masses, mix.carried, atDate);
    return out;
}

} // namespace quarrion
