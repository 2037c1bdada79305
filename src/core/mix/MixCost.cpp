// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/mix/MixCost.h"

#include "core/report/NumberText.h"

namespace quarrion {

MixProportion printedMasses(const MixProportion& mix, Admixture carried) {
    MixProportion printed;
    // Fields beyond the count keep their default 0, so an admixture mass left in `mix` is dropped
    // when it is not carried.
    for (std::size_t i = 0; i < materialCount(carried); ++i)
        printed[i] = printedValue(mix[i], 1);
    return printed;
}

MixCost mixCost(const MixProportion& printed, Admixture carried, const MixPrices& prices) {
    MixCost cost;
    for (std::size_t i = 0; i < materialCount(carried); ++i) {
        const double mass = printed[i];
        // A mass of 0.04 kg prints as 0.0, so after printedMasses it is skipped here and needs no
        // price.
        if (mass == 0)
            continue;
        const std::optional<double>& price = prices[i];
        // Must precede the missing-price test, or unpriced water would make the cost unknown.
        if (i == kWaterField && (!price || *price <= 0))
            continue;
        if (!price) {
            cost.missing.push_back(i);
            continue;
        }
        // For example, 300 kg at 420 元/t gives 126 元.
        const double yuan = mass * *price / 1000;
        cost.shares.push_back({i, yuan});
        cost.total += yuan;
    }
    return cost;
}

std::string costLine(const MixCost& cost) {
    std::string line = "　　材料成本：";
    for (const CostShare& share : cost.shares) {
        line += MixProportion::kLabels[share.field];
        line += ' ';
        // Shares and total are rounded separately, so the printed shares may not add up to the
        // printed total: two of 10.04 print as 10.0 each, their sum as 20.1.
        line += formatFigure(share.yuan, 1);
        line += "元，";
    }
    line += "合计 ";
    line += formatFigure(cost.total, 1);
    line += "元/m³";
    return line;
}

std::string missingPrices(const MixCost& cost) {
    std::string out;
    for (const std::size_t field : cost.missing)
        out += (out.empty() ? "" : "、") + std::string(MixProportion::kLabels[field]);
    return out;
}

} // namespace quarrion
