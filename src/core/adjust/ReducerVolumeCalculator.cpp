// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/adjust/ReducerVolumeCalculator.h"

#include "core/mix/MixFormulas.h"
#include "core/report/ReportText.h"
#include "core/report/RoundTo.h"

namespace quarrion {

namespace {

// Recomputes a concrete mix for a water-reducing admixture by volume: the space left by the saved
// cement, fly ash, slag and water is filled with sand and stone. One table of density boxes drives
// both the form and the zero check, so a density added there gets its input box and its refusal
// together. methodRefusal covers the divisors that compute relies on, namely the densities and the
// divisor of the sand and stone split. computeQuantities keeps the result in q_, which
// appendMethodLines reads afterwards.
struct DensityBox {
    const char* name;
    double ReducerDensities::*field;
    const char* label;
    const char* zeroMessage;
};

// In the order of the form's boxes.
constexpr DensityBox kDensityBoxes[] = {
    {"rhoC", &ReducerDensities::cement, "水泥密度kg/m3", "水泥密度不能为零，请注意。"},
    {"rhoF", &ReducerDensities::flyAsh, "粉煤灰密度kg/m3", "粉煤灰密度不能为零，请注意。"},
    {"rhoK", &ReducerDensities::slag, "粒化高炉矿渣粉密度kg/m3", "粒化高炉矿渣粉密度不能为零，请注意。"},
    {"rhoS", &ReducerDensities::sand, "砂表观密度kg/m3", "砂表观密度不能为零，请注意。"},
    {"rhoG", &ReducerDensities::stone, "石料表观密度kg/m3", "石料表观密度不能为零，请注意。"},
    {"rhoW", &ReducerDensities::water, "水密度kg/m3", "水密度不能为零，请注意。"},
};

constexpr const char* kNoAggregateSplitMessage = "由砂率和砂、石表观密度无法求解砂石用量，请注意。";

} // namespace

ReducerVolumeCalculator::ReducerVolumeCalculator(Prompter& prompter, ReportDocument& document)
    : ReducerCalculator(prompter, document, "掺减水剂混凝土配合比设计（体积法）",
                        {348.2, 100, 110, 640.9, 1190.2, 195, 0}) {
    // The values follow the field order of ReducerDensities, from cement to water. They are set
    // before the loop below passes the fields to addBox.
    rho_ = {3100, 1500, 2300, 2650, 2700, 1000};
    addBaseBoxes();
    for (const auto& d : kDensityBoxes)
        addBox(d.name, rho_.*d.field, BoxRole::Input, d.label);
    addResultBoxes();
}

ReducerVolumeCalculator::Quantities ReducerVolumeCalculator::compute(const MixProportion& base, double mu,
                                                                     double xi, const ReducerDensities& rho) {
    Quantities q;
    q.base = reducer::baseParameters(base);
    const double betaF = q.base.flyAshShare;
    const double betaK = q.base.slagShare;
    const double betaS = q.base.sandRatio;
    MixProportion& m = q.mix;
    // Water stays unrounded here, unlike in the mass method: 195 kg at 18.5 % gives 158.925 kg,
    // and the binder is worked out from that.
    q.water = base.water * (1 - mu / 100);
    q.waterSaved = base.water - q.water;
    q.binder = RoundTo(q.water / q.base.waterBinderRatio, 1);
    q.binderSaved = q.base.binder - q.binder;
    splitBinder(q.binder, betaF, betaK).into(m);
    // The savings are taken per material because their densities differ, so the total binder saved
    // would not give the volume. They need the new split, hence the order.
    q.flyAshSaved = base.flyAsh - m.flyAsh;
    q.slagSaved = base.slag - m.slag;
    q.cementSaved = base.cement - m.cement;
    q.binderAdmixture = RoundTo(partOfBinder(q.binder, xi), 1);
    // Masses in kg over densities in kg/m3 give m3: 62 kg of cement at 3100 and 39 kg of water at
    // 1000 free 0.02 + 0.039 = 0.059 m3.
    q.volumeFreed = q.cementSaved / rho.cement + q.flyAshSaved / rho.flyAsh + q.slagSaved / rho.slag +
                    q.waterSaved / rho.water;
    // The split solves the two equations printed in the report. For 0.059 m3, a sand ratio of 35 %
    // and densities of 2650 and 2700, that is about 55.4 kg of sand and 102.9 kg of stone.
    const AggregateSplit added = splitAggregateByVolume(q.volumeFreed, betaS, rho.sand, rho.stone);
    q.sandAdded = added.sand;
    q.stoneAdded = added.stone;
    m.sand = base.sand + q.sandAdded;
    m.stone = RoundTo(base.stone + q.stoneAdded, 1);
    m.water = q.water;
    // The admixture of the mix is dosed on the cement; the binder-based value is only printed.
    m.admixture = RoundTo(m.cement * xi / 100, 1);
    return q;
}

// Reports the first zero density in form order. The split's divisor is tested last because it is
// computed from the sand and stone densities.
std::optional<std::string> ReducerVolumeCalculator::methodRefusal(const ReducerBaseParameters& p) const {
    for (const auto& d : kDensityBoxes)
        if (rho_.*d.field == 0)
            return d.zeroMessage;
    if (volumeSplitDivisor(p.sandRatio, rho_.sand, rho_.stone) == 0)
        return kNoAggregateSplitMessage;
    return std::nullopt;
}

void ReducerVolumeCalculator::appendMethodLines(ReportText& r) const {
    const MixProportion& m = q_.mix;
    r.valueLine("　　　用水量 Mw＝Mwo×（1－μ）＝", q_.water, 1, "（kg）");
    r.valueLine("　　　减少用水量 Mw1＝Mwo－Mw＝", q_.waterSaved, 1, "（kg）");
    r.valueLine("　　　胶凝材料用量 Mb＝Mw／(W/B)＝", q_.binder, 1, "（kg）");
    r.valueLine("　　　减少胶凝材料量 Mbo1＝Mbo－Mb＝", q_.binderSaved, 1, "（kg）");
    r.valueLine("　　　粉煤灰用量 Mf＝Mb×βf＝", m.flyAsh, 1, "（kg）");
    r.valueLine("　　　减少粉煤灰用量 Mf1＝Mfo－Mf＝", q_.flyAshSaved, 1, "（kg）");
    r.valueLine("　　　粒化高炉矿渣粉用量 Mk＝Mb×βk＝", m.slag, 1, "（kg）");
    r.valueLine("　　　减少粒化高炉矿渣粉用量 Mk1＝Mko－Mk＝", q_.slagSaved, 1, "（kg）");
    r.valueLine("　　　水泥用量 Mc＝Mb－Mf－Mk＝", m.cement, 1, "（kg）");
    r.valueLine("　　　减少水泥用量 Mc1＝Mco－Mc＝", q_.cementSaved, 1, "（kg）");
    r.valueLine("　　　减水剂掺量＝Mb×ξ＝", q_.binderAdmixture, 1, "（kg）");
    r.valueLine("　　　　　　　水泥表观密度 ρc＝", rho_.cement, 0, "（kg/m3）");
    r.valueLine("　　　　　　粉煤灰表观密度 ρf＝", rho_.flyAsh, 0, "（kg/m3）");
    r.valueLine("　　粒化高炉矿渣粉表观密度 ρk＝", rho_.slag, 0, "（kg/m3）");
    r.valueLine("　　　　　　　　砂表观密度 ρs＝", rho_.sand, 0, "（kg/m3）");
    r.valueLine("　　　　　　　石料表观密度 ρg＝", rho_.stone, 0, "（kg/m3）");
    r.valueLine("　　　　　　　　水表观密度 ρw＝", rho_.water, 0, "（kg/m3）");
    r.line("　　　　体积法公式 Mc1／ρc＋Mf1／ρf＋Mk1／ρk＋Mw1／ρw＝Ms1／ρs＋Mg1／ρg");
    r.line("　　　　砂率公式 βs＝Ms1／（Ms1＋Mg1）");
    r.line("　　　　两公式联立方程，求解得：");
    r.valueLine("　　砂用量 Ms＝Mso＋Ms1＝", m.sand, 1, "（kg）");
    r.valueLine("　　石子用量 Mg＝Mgo＋Mg1＝", m.stone, 1, "（kg）");
    r.valueLine("　　减水剂用量＝Mc×ξ＝", m.admixture, 1, "（kg）");
}

} // namespace quarrion
