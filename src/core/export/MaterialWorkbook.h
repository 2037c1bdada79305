// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The material library's tables as a workbook: what the library window's tabs show, and
// what quarrion-calc --xlsx writes for `materials list`.

#include "core/export/Workbook.h"
#include "core/library/Material.h"

#include <span>
#include <string>
#include <vector>

namespace quarrion {

// The title every sheet of the library's workbook names ("原材料库　日期：…").
inline constexpr const char* kMaterialWorkbookTitle = "原材料库";

// A sheet per kind of `kinds`, in that order, named as the kind ("水泥"), holding the
// materials of `materials` of that kind in the order given: the number, the name, the
// kind's fields (their units in the column titles; numbers as numbers, each column with
// as many decimals as its most precise figure needs), price, date, notes and whether it
// is archived. A kind none of `materials` has keeps its sheet with the column titles
// only; a material of a kind not in `kinds` is left out. `date` is the title row's.
Workbook materialsWorkbook(const std::vector<Material>& materials, const std::string& date,
                           std::span<const MaterialKind> kinds = kMaterialKinds);

} // namespace quarrion
