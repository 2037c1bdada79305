// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The cost of a mix per m³: each material's mass as the report printed it times its
// price, Σ mass × price / 1000 in 元/m³ (masses in kg, prices in 元/t). A material with
// a mass but no price leaves the cost unknown and is named; it is never counted as 0.
// Water is counted only where it has a price above 0 (the library keeps no water, the
// least-cost design may price it); a material whose mass is 0 is left out.

#include "core/report/MixProportion.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quarrion {

// A price in 元/t for each field of a mix, in MixProportion's order (cement … water,
// admixture); none where the material has no price.
using MixPrices = std::array<std::optional<double>, 7>;

// Index of the water in a mix's fields, and of the water reducer.
inline constexpr std::size_t kWaterField = 5;
inline constexpr std::size_t kAdmixtureField = 6;

// The fields as the cost names them where a price is missing ("cement", "flyAsh",
// "slag", "sand", "stone", "water", "reducer": the library's kinds, and water).
inline constexpr std::array<std::string_view, 7> kCostKindIds = {"cement", "flyAsh", "slag",   "sand",
                                                                 "stone",  "water",  "reducer"};

struct CostShare {
    std::size_t field = 0; // index into the mix's fields
    double yuan = 0;       // mass × price / 1000, unrounded
};

struct MixCost {
    std::vector<CostShare> shares;    // the materials counted, in the mix's order
    double total = 0;                 // Σ of the shares, unrounded, 元/m³
    std::vector<std::size_t> missing; // fields with a mass and no price, in order

    bool known() const { return missing.empty(); }
};

// The masses as a mix line prints them, one decimal each, read back; the fields past
// `carried` are 0.
MixProportion printedMasses(const MixProportion& mix, Admixture carried);

// The cost of the mix's printed masses at these prices. The admixture counts only where
// the mix carries the water reducer.
MixCost mixCost(const MixProportion& printed, Admixture carried, const MixPrices& prices);

// The report's line of a known cost: "　　材料成本：水泥 126.0元，粉煤灰 10.7元，砂 58.5元，
// 石子 97.4元，合计 292.6元/m³", each share and the total with one decimal.
std::string costLine(const MixCost& cost);

// The materials a cost misses a price for, as the dialogs label them: "粉煤灰、砂".
std::string missingPrices(const MixCost& cost);

} // namespace quarrion
