// SPDX-License-Identifier: GPL-3.0-or-later
// A saved mix of the register as --json writes it.
#pragma once

#include <string>

namespace quarrion {
struct SavedMix;
struct SavedMixCosts;
} // namespace quarrion

namespace quarrion::cli {

// One object on one line: number, project, part, grade, slump, method, designer, date,
// status, notes (null where not given), the masses water … stone and admixture (null
// where the mix carries no water reducer), wb, sandRatio, materials (the ids of the
// library's materials it used), cost and costAtDate (元/m³ with one decimal at today's
// prices and at those of the mix's date; null where not known or not given), and the
// report where asked.
std::string mixJson(const SavedMix& mix, bool withReport = false, const SavedMixCosts* costs = nullptr);

} // namespace quarrion::cli
