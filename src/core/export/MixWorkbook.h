// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The mix register's list as a workbook: what quarrion-calc --xlsx writes for
// `mixes list`, and the register window's export.

#include "core/export/Workbook.h"
#include "core/library/SavedMix.h"

#include <string>
#include <vector>

namespace quarrion {

// The title of the register's workbook ("配合比台账　日期：…") and the name of its sheet.
inline constexpr const char* kMixWorkbookTitle = "配合比台账";

// One sheet with a row for each mix in the order given, the list's columns with their
// units: the number, project, part, grade, slump, method, the masses per m³ (one
// decimal; the water reducer's cell empty where the mix carries none), W/B (two
// decimals), the sand ratio (one), the date, the designer and the status.
Workbook mixesWorkbook(const std::vector<SavedMix>& mixes, const std::string& date);

} // namespace quarrion
