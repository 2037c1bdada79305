// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/design/LeastCostTable.h"

#include "core/report/NumberText.h"

namespace quarrion {

// Turns least-cost candidates into the texts of a table and works out what the chosen mix saves
// over the plain one. The title list fixes the length of a row's texts, and the column enum places
// them, so titles and enum must keep the same order and length. The result and note columns come
// from smaller functions that join the failed checks and the design's messages.
const std::vector<std::string>& leastCostColumnTitles() {
    static const std::vector<std::string> titles = {
        "βf(%)",      "βk(%)",      "成本(元/m³)", "结论",     "W/B",    "胶凝材料(kg)", "水泥(kg)",
        "粉煤灰(kg)", "矿渣粉(kg)", "砂(kg)",      "石子(kg)", "水(kg)", "说明"};
    return titles;
}

std::string leastCostFailures(const LeastCostRow& row) {
    std::string text;
    for (const auto& item : row.failureItems)
        text += (text.empty() ? "" : "、") + item;
    return text;
}

std::string leastCostNotes(const LeastCostRow& row) {
    std::string text;
    for (const auto& note : row.notes)
        text += note;
    return text;
}

// Refusal is tested first: a refused row is not feasible either, and would otherwise print the
// failure prefix with no check behind it.
std::string leastCostResult(const LeastCostRow& row, bool best) {
    if (row.refused)
        return "无法计算";
    if (!row.feasible)
        return "不满足：" + leastCostFailures(row);
    return best ? "满足（最经济）" : "满足";
}

std::string leastCostWholeNote(const LeastCostRow& row) {
    const std::string failures = !row.refused && !row.feasible ? leastCostResult(row, false) + "。" : "";
    return failures + leastCostNotes(row);
}

const LeastCostRow* feasiblePlainRow(const LeastCostCalculator& design) {
    for (const LeastCostRow& row : design.rows())
        if (row.flyAsh == 0 && row.slag == 0)
            return row.feasible ? &row : nullptr;
    // Reached when no row has both dosages at 0, an empty rows() included.
    return nullptr;
}

std::optional<double> leastCostSaving(const LeastCostCalculator& design) {
    const LeastCostRow* plain = feasiblePlainRow(design);
    // Both pointers lead into the same rows() vector, so equal addresses mean that the plain mix
    // is itself the chosen one.
    if (!plain || !design.best() || &design.rows()[*design.best()] == plain)
        return std::nullopt;
    // Reads each cost back from its printed text, so the saving agrees with the figures a reader
    // subtracts: 300.04 and 290.06 print as 300.0 and 290.1 and give 9.9, not 9.98.
    const auto printed = [](double cost) {
        double value = 0;
        parseBox(formatFigure(cost, 1), value);
        return value;
    };
    return printed(plain->cost) - printed(design.rows()[*design.best()].cost);
}

std::vector<std::string> leastCostRowTexts(const LeastCostRow& row, bool best) {
    std::vector<std::string> texts(leastCostColumnTitles().size());
    texts[kLeastCostFlyAsh] = formatFigure(row.flyAsh, 1);
    texts[kLeastCostSlag] = formatFigure(row.slag, 1);
    texts[kLeastCostResult] = leastCostResult(row, best);
    texts[kLeastCostNote] = leastCostNotes(row);
    if (row.refused)
        return texts;
    texts[kLeastCostWb] = formatFigure(row.wb, 2);
    texts[kLeastCostBinder] = formatFigure(row.binder, 1);
    texts[kLeastCostCement] = formatFigure(row.cement, 1);
    texts[kLeastCostFlyAshMass] = formatFigure(row.flyAshMass, 1);
    texts[kLeastCostSlagMass] = formatFigure(row.slagMass, 1);
    texts[kLeastCostSand] = formatFigure(row.sand, 1);
    texts[kLeastCostStone] = formatFigure(row.stone, 1);
    texts[kLeastCostWater] = formatFigure(row.water, 1);
    texts[kLeastCostCost] = formatFigure(row.cost, 1);
    return texts;
}

} // namespace quarrion
