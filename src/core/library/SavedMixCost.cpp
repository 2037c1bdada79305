// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/library/SavedMixCost.h"

#include "core/library/MaterialStore.h"

namespace quarrion {

namespace {

// The field of the mix that a kind of material gives.
std::size_t fieldOf(MaterialKind kind) {
    switch (kind) {
    case MaterialKind::Cement:
        return 0;
    case MaterialKind::FlyAsh:
        return 1;
    case MaterialKind::Slag:
        return 2;
    case MaterialKind::Sand:
        return 3;
    case MaterialKind::Stone:
        return 4;
    case MaterialKind::Reducer:
        break;
    }
    return kAdmixtureField;
}

} // namespace

StoreResult<MixCost> savedMixCost(MaterialStore& store, const SavedMix& mix, std::string_view day) {
    StoreResult<MixCost> out;
    MixPrices prices{};
    for (MaterialId id : mix.materials) {
        auto material = store.find(id);
        if (material.status.kind == StoreStatus::Kind::NotFound)
            continue;
        if (!material.ok()) {
            out.status = material.status;
            return out;
        }
        std::optional<double> price = material.value.price;
        if (!day.empty()) {
            auto history = store.priceHistory(id);
            if (!history.ok()) {
                out.status = history.status;
                return out;
            }
            price.reset();
            for (const PriceEntry& entry : history.value)
                if (entry.since <= day)
                    price = entry.price;
        }
        prices[fieldOf(material.value.kind)] = price;
    }
    out.value = mixCost(mix.masses, mix.carried, prices);
    return out;
}

std::string missingPrices(const MixCost& cost) {
    std::string out;
    for (std::size_t field : cost.missing)
        out += (out.empty() ? "" : "、") + std::string(MixProportion::kLabels[field]);
    return out;
}

} // namespace quarrion
