// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A saved mix in words, as the command line's `mixes show` and the register window show
// it: its masses in the reports' mix line, and the library's materials it used.

#include "core/library/SavedMix.h"

#include <string>
#include <string_view>
#include <vector>

namespace quarrion {

class MaterialStore;

// The mix line a report would print for the mix's masses after `lead`, without its
// line end ("水泥∶粉煤灰∶…∶水 ＝325.0∶…＝1∶…").
std::string savedMixLine(std::string_view lead, const SavedMix& mix);

// The materials it used, each with its kind, number and name, an archived one said so:
// "水泥 编号1“P·O 42.5”；石子 编号3“5-25 碎石”（已归档）" (a number alone for one
// the library does not give).
std::string savedMixMaterials(MaterialStore& store, const SavedMix& mix);

// The library's materials the mix used, in its order; one the library no longer gives is
// left out. Refused only where the library cannot be read.
StoreResult<std::vector<Material>> savedMixMaterialList(MaterialStore& store, const SavedMix& mix);

} // namespace quarrion
