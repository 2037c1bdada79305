// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/adjust/BatchCalculator.h"

#include "core/report/ReportText.h"
#include "core/report/RoundTo.h"

namespace quarrion {

// Each mass is rounded by itself, after the multiplication: with 0.35 m³, 296 kg gives 103.6 and
// 78.3 kg gives 27.405, rounded to 27.4. The batch's total may therefore differ slightly from the
// volume times the mix's total.
MixProportion batchOf(const MixProportion& mix, double volume) {
    MixProportion batch;
    for (std::size_t i = 0; i < materialCount(Admixture::With); ++i)
        batch[i] = RoundTo(volume * mix[i], 1);
    return batch;
}

BatchCalculator::BatchCalculator(Prompter& prompter, ReportDocument& document)
    : ReportCalculator(prompter, document) {
    mix_ = {296, 78.3, 80, 618.4, 1206.9, 195, 5};
    volume_ = 0.35;
    addMixBoxes(mix_, Admixture::With, BoxRole::Input);
    addBox("volume", volume_, BoxRole::Input, "拌和数量 m3");
    addMixBoxes(batch_, Admixture::With, BoxRole::Result, "mix.");
}

bool BatchCalculator::checkInputs() {
    return checkInputsNotNegative();
}

void BatchCalculator::composeReport(ReportText& r) {
    r.appendTitle("投料量计算");
    r.line("一、配合比（每立方米混凝土材料质量比kg）：");
    r.massesLine("　　", mix_, Admixture::With);
    r.line("二、拌和数量：");
    r.valueLine("　　拌和数量＝", volume_, 3, "（m3）");
    // Must come before the line that prints batch_, so that the report and batch() show the masses
    // of the current inputs.
    batch_ = batchOf(mix_, volume_);
    r.line("三、投料配合比（每拌和数量混凝土材料质量比kg）");
    r.massesLine("　　", batch_, Admixture::With);
}

} // namespace quarrion
