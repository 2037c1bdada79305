// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The cost per m³ of a saved mix (MixCost over the masses it keeps) at the prices of the
// library's materials it used: today's, or those in force on a day, the mix's own date
// (a change of price adds to a material's history and never rewrites it).

#include "core/library/SavedMix.h"
#include "core/library/StoreStatus.h"
#include "core/mix/MixCost.h"

#include <string>
#include <string_view>

namespace quarrion {

class MaterialStore;

// The cost at today's prices (`day` empty), or at those of `day` (YYYY-MM-DD: each
// material's last price entered on or before it). A kind with a mass and no material of
// the library, or whose material had no price then, is missing; a material the library no
// longer gives counts as one without a price. Refused only where the library cannot be read.
StoreResult<MixCost> savedMixCost(MaterialStore& store, const SavedMix& mix, std::string_view day = {});

// The materials a cost misses, as the program names them: "水泥、砂".
std::string missingPrices(const MixCost& cost);

} // namespace quarrion
