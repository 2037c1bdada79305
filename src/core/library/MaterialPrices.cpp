// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/library/MaterialPrices.h"

namespace quarrion {

// Gives each material kind the index of its price in a mix, then uses that index to gather a
// list's prices into one set.
std::size_t costField(MaterialKind kind) {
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
        return kAdmixtureField;
    }
    return kAdmixtureField;
}

MixPrices pricesOf(const std::vector<Material>& materials) {
    MixPrices prices;
    // A later material of a kind replaces the earlier one's price, even with none.
    for (const Material& m : materials)
        prices[costField(m.kind)] = m.price;
    return prices;
}

} // namespace quarrion
