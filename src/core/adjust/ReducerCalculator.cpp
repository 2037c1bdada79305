// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/adjust/ReducerCalculator.h"

#include "core/mix/MixFormulas.h"
#include "core/report/ReportText.h"
#include "core/report/RoundTo.h"

namespace quarrion {

namespace reducer {

ReducerBaseParameters baseParameters(const MixProportion& base) {
    const MixShares shares = mixShares(base);
    ReducerBaseParameters p;
    p.binder = shares.binder;
    p.waterBinderRatio = shares.waterBinderRatio;
    p.flyAshShare = shares.flyAshShare;
    p.slagShare = shares.slagShare;
    p.sandRatio = RoundTo(shares.sandRatio, 1);
    return p;
}

} // namespace reducer

ReducerCalculator::ReducerCalculator(Prompter& prompter, ReportDocument& document,
                                     std::string_view reportTitle, const MixProportion& base)
    : ReportCalculator(prompter, document), base_(base), reportTitle_(reportTitle) {
    costsMix(Admixture::With);
}

void ReducerCalculator::addBaseBoxes() {
    addMixBoxes(base_, Admixture::Without, BoxRole::Input);
    addBox("mu", mu_, BoxRole::Input, "减水剂减水率 %");
    addBox("xi", xi_, BoxRole::Input, "减水剂掺量 %");
}

void ReducerCalculator::addResultBoxes() {
    addMixBoxes(mix_, Admixture::With, BoxRole::Result, "mix.", "材料用量kg ");
    addMixBoxes(ratios_, Admixture::With, BoxRole::Result, "ratios.", "配合比 ");
}

// Every input, the volume method's densities included: a negative one would go
// straight into the report.
bool ReducerCalculator::checkInputs() {
    return checkInputsNotNegative();
}

std::optional<std::string> ReducerCalculator::refusal() {
    // The divisors the base mix supplies (binder, sand plus stone, water), in the order
    // the calculation meets them.
    const auto p = reducer::baseParameters(base_);
    if (p.binder == 0)
        return reducer::kZeroBinderMessage;
    if (base_.sand + base_.stone == 0)
        return reducer::kZeroAggregateMessage;
    if (p.waterBinderRatio == 0)
        return reducer::kZeroWaterMessage;
    if (auto why = methodRefusal(p))
        return why;
    // Without an admixture there is no water reduction (see composeReport).
    const MixProportion mix = mixWith(xi_ == 0 ? 0 : mu_);
    // A base mix without cement has none after the reduction either, whatever the
    // last bits of Mb - Mf - Mk say.
    if (base_.cement == 0 || mix.cement == 0)
        return reducer::kZeroCementMessage;
    return std::nullopt;
}

void ReducerCalculator::composeReport(ReportText& r) {
    // Without an admixture there is no water reduction; μ shows 0 afterwards.
    if (xi_ == 0)
        mu_ = 0;
    const ReducerQuantities& q = computeQuantities();
    r.appendTitle(reportTitle_);
    appendOpening(r, q.base);
    appendMethodLines(r);
    mix_ = q.mix;
    ratios_ = mix_.ratiosToCement(Admixture::With);
    appendClosing(r);
}

void ReducerCalculator::appendOpening(ReportText& r, const ReducerBaseParameters& p) const {
    r.line("一、基准混凝土配合比（每立方米混凝土材料质量比）：");
    r.massesLine("　　", base_, Admixture::Without, "Mco∶Mfo∶Mko∶Mso∶Mgo∶Mwo＝");
    r.line("二、计算参数：");
    r.valueLine("　　减水剂减水率 μ＝", mu_, 1, "（%）");
    r.valueLine("　　减水剂掺量 ξ＝", xi_, 1, "（%）");
    appendChosenMaterials(r);
    r.line("三、计算配合比：");
    r.line("　　1.未掺减水剂的配合比参数：");
    r.valueLine("　　　胶凝材料用量 Mbo＝Mco＋Mfo＋Mko＝", p.binder, 1, "（kg）");
    r.valueLine("　　　水胶比 W/B＝Mwo／Mbo＝", p.waterBinderRatio, 2);
    r.valueLine("　　　粉煤灰掺量 βf＝Mfo／Mbo＝", p.flyAshShare, 1, "（%）");
    r.valueLine("　　　粒化高炉矿渣粉掺量 βk＝Mko／Mbo＝", p.slagShare, 1, "（%）");
    r.valueLine("　　　砂率 βs＝Mso／（Mso＋Mgo）＝", p.sandRatio, 1, "（%）");
    r.line("　　2.掺减水剂配合比：");
}

void ReducerCalculator::appendClosing(ReportText& r) {
    r.line("四、混凝土配合比（每立方米混凝土材料质量比）：");
    r.massesAndRatiosLine("　　", mix_, Admixture::With);
    appendCost(r);
    // The water-reducer reports end with an empty line.
    r.endLine();
}

} // namespace quarrion
