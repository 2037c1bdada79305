// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The least-cost design's candidates as a table shows them: the columns' titles, and a
// candidate's texts with the report's decimals.

#include "core/design/LeastCostCalculator.h"

#include <optional>
#include <string>
#include <vector>

namespace quarrion {

const std::vector<std::string>& leastCostColumnTitles();
// A row's texts: a refused candidate shows its dosages, its result and its note only.
// `best`: the cheapest feasible candidate, whose result says so.
std::vector<std::string> leastCostRowTexts(const LeastCostRow& row, bool best);
// The result column: "满足", "满足（最经济）", "不满足：" and the names of the checks it
// fails, or "无法计算" for a refused design.
std::string leastCostResult(const LeastCostRow& row, bool best);
// The names of the checks it fails, "、" between them.
std::string leastCostFailures(const LeastCostRow& row);
// The design's messages, each sentence after the other.
std::string leastCostNotes(const LeastCostRow& row);
// What stands below the table for the row: what it fails as a sentence, then its notes.
std::string leastCostWholeNote(const LeastCostRow& row);

// The candidate without mineral admixtures where it is feasible; null where it is not.
const LeastCostRow* feasiblePlainRow(const LeastCostCalculator& design);
// The chosen mix's saving per m³ against the feasible plain mix, as the report prints it:
// the two costs as printed, the one less the other. None where there is no chosen mix or
// no feasible plain one, or the plain mix is the chosen one.
std::optional<double> leastCostSaving(const LeastCostCalculator& design);

// The column of each text: the dosages, what they cost and whether the code allows them
// first, then the mix.
enum LeastCostColumn {
    kLeastCostFlyAsh,
    kLeastCostSlag,
    kLeastCostCost,
    kLeastCostResult,
    kLeastCostWb,
    kLeastCostBinder,
    kLeastCostCement,
    kLeastCostFlyAshMass,
    kLeastCostSlagMass,
    kLeastCostSand,
    kLeastCostStone,
    kLeastCostWater,
    kLeastCostNote,
};

} // namespace quarrion
