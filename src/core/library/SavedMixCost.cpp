// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/library/SavedMixCost.h"

#include "core/library/MaterialPrices.h"

namespace quarrion {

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
    StoreResult<SavedMixCosts> out;
    MixPrices today;
    MixPrices atDate;
    for (const MaterialId id : mix.materials) {
        const auto found = store.find(id);
        if (found.status.kind == StoreStatus::Kind::NotFound)
            continue;
        if (!found.ok()) {
            out.status = found.status;
            return out;
        }
        const auto history = store.priceHistory(id);
        if (!history.ok()) {
            out.status = history.status;
            return out;
        }
        const std::size_t field = costField(found.value.kind);
        today[field] = found.value.price;
        atDate[field] = priceOn(history.value, mix.date);
    }
    out.value.today = mixCost(mix.masses, mix.carried, today);
    out.value.atDate = mixCost(mix.masses, mix.carried, atDate);
    return out;
}

} // namespace quarrion
