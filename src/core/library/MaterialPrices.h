// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The prices of a calculation: the library's materials a form was filled from, each
// price on the field of the mix its kind makes up (the water reducer's on the admixture).

#include "core/library/Material.h"
#include "core/mix/MixCost.h"

#include <cstddef>
#include <vector>

namespace quarrion {

// The field of a mix a material of the kind is priced on: cement … stone in their order,
// the reducer on the admixture.
std::size_t costField(MaterialKind kind);

// The materials' prices (元/t) on their kinds' fields; a kind none of them is of, or a
// material without a price, leaves its field without one.
MixPrices pricesOf(const std::vector<Material>& materials);

} // namespace quarrion
