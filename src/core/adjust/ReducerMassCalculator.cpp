// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/adjust/ReducerMassCalculator.h"

#include "core/mix/MixFormulas.h"
#include "core/report/ReportText.h"
#include "core/report/RoundTo.h"

namespace quarrion {

// Recomputes a concrete mix for a water-reducing admixture by moving mass: the binder saved along
// with the water is made up with the same mass of sand and stone. The static compute does the
// arithmetic and touches no member, so mixWith can try other reduction rates without disturbing
// q_. computeQuantities stores its result in q_, which appendMethodLines prints, so it has to run
// first.
ReducerMassCalculator::ReducerMassCalculator(Prompter& prompter, ReportDocument& document)
    : ReducerCalculator(prompter, document, "掺减水剂混凝土配合比设计（质量法）",
                        {348.2, 100, 110, 649.9, 1206.9, 195, 0}) {
    addBaseBoxes();
    addResultBoxes();
}

ReducerMassCalculator::Quantities ReducerMassCalculator::compute(const MixProportion& base, double mu,
                                                                 double xi) {
    Quantities q;
    q.base = reducer::baseParameters(base);
    const double betaF = q.base.flyAshShare;
    const double betaK = q.base.slagShare;
    const double betaS = q.base.sandRatio;
    // 195 kg at a 20 % reduction gives 156.0 kg. The binder is derived from this rounded figure,
    // as the report prints it.
    q.water = RoundTo(base.water * (1 - mu / 100), 1);
    q.waterSaved = base.water - q.water;
    q.binder = RoundTo(q.water / q.base.waterBinderRatio, 1);
    q.binderSaved = q.base.binder - q.binder;
    MixProportion& m = q.mix;
    splitBinder(q.binder, betaF, betaK).into(m);
    // With 100 kg of binder saved and a sand ratio of 35 %, sand gains 35 kg and stone 65 kg.
    m.sand = RoundTo(base.sand + q.binderSaved * betaS / 100, 1);
    m.stone = RoundTo(base.stone + q.binderSaved * (1 - betaS / 100), 1);
    m.water = q.water;
    m.admixture = RoundTo(partOfBinder(q.binder, xi), 1);
    return q;
}

void ReducerMassCalculator::appendMethodLines(ReportText& r) const {
    const MixProportion& m = q_.mix;
    r.valueLine("　　　用水量 Mw＝Mwo×（1－μ）＝", q_.water, 1, "（kg）");
    r.valueLine("　　　减少用水量 Mw1＝Mwo－Mw＝", q_.waterSaved, 1, "（kg）");
    r.valueLine("　　　胶凝材料用量 Mb＝Mw／(W/B)＝", q_.binder, 1, "（kg）");
    r.valueLine("　　　减少胶凝材料量 Mbo1＝Mbo－Mb＝", q_.binderSaved, 1, "（kg）");
    r.valueLine("　　　粉煤灰用量 Mf＝Mb×βf＝", m.flyAsh, 1, "（kg）");
    r.valueLine("　　　粒化高炉矿渣粉用量 Mk＝Mb×βk＝", m.slag, 1, "（kg）");
    r.valueLine("　　　水泥用量 Mc＝Mb－Mf－Mk＝", m.cement, 1, "（kg）");
    r.valueLine("　　　砂用量 Ms＝Mso＋Mbo1×βs＝", m.sand, 1, "（kg）");
    r.valueLine("　　　石子用量 Mg＝Mgo＋Mb1×（1－βs）＝", m.stone, 1, "（kg）");
    r.valueLine("　　　减水剂掺量＝Mb×ξ＝", m.admixture, 1, "（kg）");
}

} // namespace quarrion
