// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The mix register's list as a workbook: what quarrion-calc --xlsx writes for
// `mixes list`, and the register window's export.

#include "core/export/Workbook.h"
#include "core/library/SavedMix.h"
#include "core/library/StoreStatus.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quarrion {

class MaterialStore;
class MixRegister;

// The title of the register's workbook ("配合比台账　日期：…") and the name of its sheet.
inline constexpr const char* kMixWorkbookTitle = "配合比台账";

// One sheet with a row for each mix in the order given, the list's columns with their
// units: the number, project, part, grade, slump, method, the masses per m³ (one
// decimal; the water reducer's cell empty where the mix carries none), W/B (two
// decimals), the sand ratio (one), the date, the designer and the status.
Workbook mixesWorkbook(const std::vector<SavedMix>& mixes, const std::string& date);

// The register window's export: the same sheet of the mixes of `ids` in that order (the
// rows the window shows), with the window's two costs after the method, "现价成本" and
// "原价成本" (元/m³, one decimal), at the prices of `prices` today and on the mix's date
// (an empty cell where not known, and every cost empty without `prices`). The mixes are
// read from the register a batch at a time, so that no more than a batch of them is held
// beside the sheet. An id the register no longer holds is left out; a register or
// library that cannot be read is the status returned.
StoreResult<Workbook> mixesWorkbook(MixRegister& mixes, MaterialStore* prices,
                                    const std::vector<std::int64_t>& ids, const std::string& date);

} // namespace quarrion
