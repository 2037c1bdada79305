#include "core/adjust/ReducerMassCalculator.h"

#include "core/report/ReportText.h"
#include "core/report/RoundTo.h"

namespace quarrion {

namespace reducer {

ReducerBaseParameters baseParameters(const MixProportion& base) {
    ReducerBaseParameters p;
    p.binder = base.cement + base.flyAsh + base.slag;
    p.waterBinderRatio = base.water / p.binder;
    p.flyAshShare = base.flyAsh / p.binder * 100;
    p.slagShare = base.slag / p.binder * 100;
    p.sandRatio = RoundTo(base.sand / (base.sand + base.stone) * 100, 1);
    return p;
}

std::optional<std::string> baseMixRefusal(const MixProportion& base, const ReducerBaseParameters& p) {
    if (p.binder == 0)
        return kZeroBinderMessage;
    if (base.sand + base.stone == 0)
        return kZeroAggregateMessage;
    if (p.waterBinderRatio == 0)
        return kZeroWaterMessage;
    return std::nullopt;
}

namespace {
void appendValueLine(ReportText& r, std::string_view label, double value, int decimals,
                     std::string_view unit) {
    r.append(label);
    r.appendNumber(value, decimals);
    r.append(unit);
    r.endLine();
}

void appendLine(ReportText& r, std::string_view text) {
    r.append(text);
    r.endLine();
}
} // namespace

void appendOpening(ReportText& r, const MixProportion& base, double mu, double xi,
                   const ReducerBaseParameters& p) {
    appendLine(r, "一、基准混凝土配合比（每立方米混凝土材料质量比）：");
    r.append("　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 ＝Mco∶Mfo∶Mko∶Mso∶Mgo∶Mwo＝");
    r.appendMasses(base, Admixture::Without);
    r.endLine();
    appendLine(r, "二、计算参数：");
    appendValueLine(r, "　　减水剂减水率 μ＝", mu, 1, "（%）");
    appendValueLine(r, "　　减水剂掺量 ξ＝", xi, 1, "（%）");
    appendLine(r, "三、计算配合比：");
    appendLine(r, "　　1.未掺减水剂的配合比参数：");
    appendValueLine(r, "　　　胶凝材料用量 Mbo＝Mco＋Mfo＋Mko＝", p.binder, 1, "（kg）");
    appendValueLine(r, "　　　水胶比 W/B＝Mwo／Mbo＝", p.waterBinderRatio, 2, "");
    appendValueLine(r, "　　　粉煤灰掺量 βf＝Mfo／Mbo＝", p.flyAshShare, 1, "（%）");
    appendValueLine(r, "　　　粒化高炉矿渣粉掺量 βk＝Mko／Mbo＝", p.slagShare, 1, "（%）");
    appendValueLine(r, "　　　砂率 βs＝Mso／（Mso＋Mgo）＝", p.sandRatio, 1, "（%）");
    appendLine(r, "　　2.掺减水剂配合比：");
}

void appendClosing(ReportText& r, const MixProportion& mix) {
    appendLine(r, "四、混凝土配合比（每立方米混凝土材料质量比）：");
    r.append("　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水∶减水剂 ＝");
    r.appendMasses(mix, Admixture::With);
    r.append("＝");
    r.appendRatios(mix, Admixture::With);
    r.endLine();
    // The water-reducer reports end with an empty line.
    r.endLine();
}

MixProportion ratiosOf(const MixProportion& mix) {
    MixProportion ratios;
    ratios.cement = 1;
    for (std::size_t i = 1; i < materialCount(Admixture::With); ++i)
        ratios[i] = mix[i] / mix.cement;
    return ratios;
}

} // namespace reducer

ReducerMassCalculator::ReducerMassCalculator(Prompter& prompter, ReportDocument& document)
    : ReportCalculator(prompter, document) {
    base_ = {348.2, 100, 110, 649.9, 1206.9, 195, 0};
    mu_ = 10;
    xi_ = 1.5;
    for (std::size_t i = 0; i < 6; ++i)
        addBox(std::string(MixProportion::kNames[i]), base_[i], BoxRole::Input, reducer::kMaterialLabels[i]);
    addBox("mu", mu_, BoxRole::Input, "减水剂减水率 %");
    addBox("xi", xi_, BoxRole::Input, "减水剂掺量 %");
    for (std::size_t i = 0; i < 7; ++i)
        addBox("mix." + std::string(MixProportion::kNames[i]), mix_[i], BoxRole::Result,
               std::string("材料用量kg ") + reducer::kMaterialLabels[i]);
    for (std::size_t i = 0; i < 7; ++i)
        addBox("ratios." + std::string(MixProportion::kNames[i]), ratios_[i], BoxRole::Result,
               std::string("配合比 ") + reducer::kMaterialLabels[i]);
}

ReducerMassCalculator::Quantities ReducerMassCalculator::compute(const MixProportion& base, double mu,
                                                                 double xi) {
    Quantities q;
    q.base = reducer::baseParameters(base);
    const double betaF = q.base.flyAshShare;
    const double betaK = q.base.slagShare;
    const double betaS = q.base.sandRatio;
    q.water = RoundTo(base.water * (1 - mu / 100), 1);
    q.waterSaved = base.water - q.water;
    q.binder = RoundTo(q.water / q.base.waterBinderRatio, 1);
    q.binderSaved = q.base.binder - q.binder;
    MixProportion& m = q.mix;
    m.flyAsh = q.binder * betaF / 100;
    m.slag = q.binder * betaK / 100;
    m.cement = q.binder - m.flyAsh - m.slag;
    m.sand = RoundTo(base.sand + q.binderSaved * betaS / 100, 1);
    m.stone = RoundTo(base.stone + q.binderSaved * (1 - betaS / 100), 1);
    m.water = q.water;
    m.admixture = RoundTo(q.binder * xi / 100, 1);
    return q;
}

bool ReducerMassCalculator::checkInputs() {
    for (double v :
         {base_.cement, base_.flyAsh, base_.slag, base_.sand, base_.stone, base_.water, mu_, xi_}) {
        if (v < 0) {
            inform("数据输入有误，请注意。");
            return false;
        }
    }
    return true;
}

std::optional<std::string> ReducerMassCalculator::refusal() {
    const auto p = reducer::baseParameters(base_);
    if (auto why = reducer::baseMixRefusal(base_, p))
        return why;
    // Without an admixture there is no water reduction (see composeReport).
    const Quantities q = compute(base_, xi_ == 0 ? 0 : mu_, xi_);
    // A base mix without cement has none after the reduction either, whatever the
    // last bits of Mb - Mf - Mk say.
    if (base_.cement == 0 || q.mix.cement == 0)
        return reducer::kZeroCementMessage;
    return std::nullopt;
}

void ReducerMassCalculator::composeReport(ReportText& r) {
    if (xi_ == 0)
        mu_ = 0;
    q_ = compute(base_, mu_, xi_);
    r.appendTitle("掺减水剂混凝土配合比设计（质量法）");
    reducer::appendOpening(r, base_, mu_, xi_, q_.base);
    const MixProportion& m = q_.mix;
    const auto line = [&r](std::string_view label, double value) {
        r.append(label);
        r.appendNumber(value, 1);
        r.append("（kg）");
        r.endLine();
    };
    line("　　　用水量 Mw＝Mwo×（1－μ）＝", q_.water);
    line("　　　减少用水量 Mw1＝Mwo－Mw＝", q_.waterSaved);
    line("　　　胶凝材料用量 Mb＝Mw／(W/B)＝", q_.binder);
    line("　　　减少胶凝材料量 Mbo1＝Mbo－Mb＝", q_.binderSaved);
    line("　　　粉煤灰用量 Mf＝Mb×βf＝", m.flyAsh);
    line("　　　粒化高炉矿渣粉用量 Mk＝Mb×βk＝", m.slag);
    line("　　　水泥用量 Mc＝Mb－Mf－Mk＝", m.cement);
    line("　　　砂用量 Ms＝Mso＋Mbo1×βs＝", m.sand);
    line("　　　石子用量 Mg＝Mgo＋Mb1×（1－βs）＝", m.stone);
    line("　　　减水剂掺量＝Mb×ξ＝", m.admixture);
    mix_ = m;
    ratios_ = reducer::ratiosOf(mix_);
    reducer::appendClosing(r, mix_);
}

} // namespace quarrion
