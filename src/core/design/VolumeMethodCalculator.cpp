// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/design/VolumeMethodCalculator.h"

#include "core/mix/MixFormulas.h"
#include "core/report/ReportText.h"
#include "core/report/RoundTo.h"

namespace quarrion {

// Designs a mix by filling one cubic metre: the volumes of binder, water and air are taken from 1,
// and sand and stone share the rest in the sand ratio. The form takes the densities and the air
// content beside the usual inputs. checkInputs turns away negative values, refusal those for which
// the equations cannot be solved, and composeReport calculates while it writes. Its divisions rely
// on both having passed.
VolumeMethodCalculator::VolumeMethodCalculator(Prompter& prompter, ReportDocument& document)
    : DesignForm(prompter, document, DesignMethod::Volume) {
    addRequirementControls("砼设计强度MPa");
    addStrengthControls();
    addGammaCBox();
    addBox("rhoC", rhoC_, BoxRole::Input, "水泥密度kg/m3");
    addBox("rhoW", rhoW_, BoxRole::Input, "水密度kg/m3");
    addBox("rhoF", rhoF_, BoxRole::Input, "粉煤灰表观密度kg/m3");
    addBox("rhoK", rhoK_, BoxRole::Input, "矿渣粉表观密度kg/m3");
    addBox("rhoS", rhoS_, BoxRole::Input, "砂表观密度kg/m3");
    addBox("rhoG", rhoG_, BoxRole::Input, "石料表观密度kg/m3");
    addSandTypeList();
    addSandRatioBox();
    addWaterBinderBox();
    addWaterContentBox();
    addBox("air", air_, BoxRole::Input, "砼含气量α%");
    addResultBoxes();
}

bool VolumeMethodCalculator::checkInputs() {
    if (!checkSlump())
        return false;
    // The chain stops at the first box that fails, so the later ones are not looked at. Zero
    // passes here; a zero density is caught by refusal().
    return checkStrengthInputs() && checkNotNegative(rhoC_) && checkNotNegative(rhoW_) &&
           checkNotNegative(rhoF_) && checkNotNegative(rhoK_) && checkNotNegative(rhoS_) &&
           checkNotNegative(rhoG_) && checkNotNegative(params_.sandRatio) && checkNotNegative(params_.wb) &&
           checkNotNegative(params_.waterContent) && checkNotNegative(air_);
}

// The first reason found is the one returned: the binder's, then the densities in the order
// listed, then the sand ratio.
std::optional<std::string> VolumeMethodCalculator::refusal() {
    if (auto why = binderRefusal())
        return why;
    const std::pair<double, const char*> densities[] = {
        {rhoC_, "水泥密度不能为0，请改正。"},       {rhoW_, "水密度不能为0，请改正。"},
        {rhoF_, "粉煤灰表观密度不能为0，请改正。"}, {rhoK_, "矿渣粉表观密度不能为0，请改正。"},
        {rhoS_, "砂表观密度不能为0，请改正。"},     {rhoG_, "石料表观密度不能为0，请改正。"},
    };
    // Each density ends up as a divisor or in the split of sand and stone, so a zero is refused
    // even for a material whose dosage is 0.
    for (const auto& [density, message] : densities)
        if (density == 0)
            return message;
    // Tests the divisor of the split itself, since it depends on the sand ratio together with both
    // aggregate densities.
    if (volumeSplitDivisor(params_.sandRatio, rhoS_, rhoG_) == 0)
        return "按此砂率无法求解砂石用量，请改正。";
    return std::nullopt;
}

void VolumeMethodCalculator::composeReport(ReportText& r) {
    r.appendTitle("水泥混凝土配合比设计（体积法）");
    appendDesignRequirements(r);
    appendRatioSteps(r);
    appendBinderSteps(r, "　　3.选取用水量：", "　　4.计算胶凝材料用量：", false);

    r.line("　　5.选取砂率，计算细骨料和粗骨料用量：");
    r.valueLine("　　　选取砂率 βs＝", params_.sandRatio, 1, "（%）");
    r.valueLine("　　　　　水泥密度　ρc＝", rhoC_, 0, "（kg/m3）");
    r.valueLine("　　　　粉煤灰密度　ρf＝", rhoF_, 0, "（kg/m3）");
    r.valueLine("　　　　矿渣粉密度　ρk＝", rhoK_, 0, "（kg/m3）");
    r.valueLine("　　　　砂表观密度　ρs＝", rhoS_, 0, "（kg/m3）");
    r.valueLine("　　　石子表观密度　ρg＝", rhoG_, 0, "（kg/m3）");
    r.valueLine("　　　　　水的密度　ρw＝", rhoW_, 0, "（kg/m3）");
    r.valueLine("　　　混凝土含气量　α＝", air_, 0, "（%）");
    r.line("　　　由体积法公式　Mco／ρc＋Mfo／ρf＋Mko／ρk＋Mso／ρs＋Mgo／ρg＋Mwo／ρw＋0.01α＝1");
    r.line("　　　　和砂率公式　βs＝Mso／（Mso＋Mgo）");
    r.line("　　　两公式联立方程，求解得：");

    // Needs the binder and water masses that the steps above put in mix_. For 310 kg cement at
    // 3100, no admixtures, 180 kg water at 1000 and 1% air: 1 - 0.1 - 0.18 - 0.01 = 0.71 m³ for
    // sand and stone.
    aggregateVolume_ =
        1 - mix_.cement / rhoC_ - mix_.flyAsh / rhoF_ - mix_.slag / rhoK_ - mix_.water / rhoW_ - 0.01 * air_;
    const AggregateSplit split = splitAggregateByVolume(aggregateVolume_, params_.sandRatio, rhoS_, rhoG_);
    // The masses are rounded before they are stored, so what follows works with the figures
    // printed here; aggregateVolume_ keeps its full precision.
    mix_.sand = RoundTo(split.sand, 1);
    mix_.stone = RoundTo(split.stone, 1);
    r.valueLine("　　　　砂用量　Mso＝", mix_.sand, 1, "（kg）");
    r.valueLine("　　　石料用量　Mgo＝", mix_.stone, 1, "（kg）");
    appendMixAndDensity(r);
}

} // namespace quarrion
