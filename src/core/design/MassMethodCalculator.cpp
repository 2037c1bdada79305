// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/design/MassMethodCalculator.h"

#include "core/mix/MixFormulas.h"
#include "core/report/ReportText.h"

namespace quarrion {

// Designs a mix from an assumed mass per cubic metre: the form takes the inputs, checkInputs vets
// them, and composeReport calculates while it writes. Sand and stone share what the assumed mass
// leaves after binder and water, so the binder steps must come before the aggregate step.
MassMethodCalculator::MassMethodCalculator(Prompter& prompter, ReportDocument& document)
    : DesignForm(prompter, document, DesignMethod::Mass) {
    addRequirementControls("混凝土设计强度MPa");
    addStrengthControls();
    addBox("assumedMass", assumedMass_, BoxRole::Input, "砼假定质量kg/m3");
    addSandTypeList();
    addSandRatioBox();
    addGammaCBox();
    addWaterBinderBox();
    addWaterContentBox();
    addResultBoxes();
}

bool MassMethodCalculator::checkInputs() {
    if (!checkSlump())
        return false;
    // A mass outside the range brings a notice but does not stop the design; 2000 and 2800
    // themselves pass without one.
    if (assumedMass_ < 2000 || assumedMass_ > 2800)
        inform("请注意，每立方米混凝土拌合物假定质量，规程规定取值范围为：2000--2800 kg。");
    return checkStrengthInputs() && checkNotNegative(params_.sandRatio) && checkNotNegative(params_.wb) &&
           checkNotNegative(params_.waterContent);
}

void MassMethodCalculator::composeReport(ReportText& r) {
    r.appendTitle("水泥混凝土配合比设计（质量法）");
    appendDesignRequirements(r);
    r.line("　　1.假定混凝土质量：");
    r.valueLine("　　　每立方米混凝土的假定质量 Mcp＝", assumedMass_, 1, "（kg）");
    appendRatioSteps(r);
    appendBinderSteps(r, "　　4.选取用水量：", "　　5.计算胶凝材料用量：", true);

    r.line("　　6.选取砂率，计算细骨料和粗骨料用量：");
    r.valueLine("　　　选取砂率 βs＝", params_.sandRatio, 1, "（%）");
    // Needs the binder and water masses in mix_. With 2400 kg assumed, 400 kg binder and 180 kg
    // water, 1820 kg remain; a sand ratio of 35% makes that 637 kg sand and 1183 kg stone.
    aggregateSum_ = aggregateByMass(assumedMass_, mix_);
    r.line("　　　由质量法公式 Mco＋Mfo＋Mko＋Mso＋Mgo＋Mwo＝Mcp");
    r.valueLine("　　　推导出 （Mso＋Mgo）＝Mcp－Mco－Mfo－Mko－Mwo＝", aggregateSum_, 1, "（kg）");
    splitAggregate(aggregateSum_, params_.sandRatio).into(mix_);
    r.valueLine("　　　砂用量 Mso＝（Mso＋Mgo）×βs＝", mix_.sand, 1, "（kg）");
    r.valueLine("　　　石子用量 Mgo＝（Mso＋Mgo）－Mso＝", mix_.stone, 1, "（kg）");
    appendMixAndDensity(r);
}

} // namespace quarrion
