// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/adjust/LabCorrectCalculator.h"

#include "core/report/ReportText.h"
#include "core/report/RoundTo.h"

namespace quarrion {

namespace {
constexpr std::string_view kMixLead = "　　每立方米混凝土材料质量比＝";

// Shared by refusal and composeReport, so the value tested for zero is the very one that is later
// divided by. Because it is rounded first, masses adding up to 0.04 count as zero too.
double calculatedDensityOf(const MixProportion& m) {
    return RoundTo(m.total(), 1);
}
} // namespace

LabCorrectCalculator::LabCorrectCalculator(Prompter& prompter, ReportDocument& document)
    : ReportCalculator(prompter, document) {
    costsMix(Admixture::Without);
    mix_ = {296, 78.3, 80, 618.4, 1206.9, 195, 0};
    measuredDensity_ = 2480;
    addMixBoxes(mix_, Admixture::Without, BoxRole::Input);
    addBox("measuredDensity", measuredDensity_, BoxRole::Input, "混凝土表观密度实测值 kg/m3");
    addBox("calculatedDensity", calculatedDensity_, BoxRole::Result, "混凝土表观密度计算值 kg/m3");
    addBox("error", error_, BoxRole::Result, "误差%");
    addBox("delta", delta_, BoxRole::Result, "校正系数δ");
    addMixBoxes(corrected_, Admixture::Without, BoxRole::Result, "mix.");
}

bool LabCorrectCalculator::checkInputs() {
    return checkInputsNotNegative();
}

std::optional<std::string> LabCorrectCalculator::refusal() {
    // composeReport divides by this density without testing it again, so it relies on this
    // refusal.
    if (calculatedDensityOf(mix_) == 0)
        return kLabCorrectZeroDensityMessage;
    return std::nullopt;
}

void LabCorrectCalculator::composeReport(ReportText& r) {
    r.appendTitle("普通混凝土试验室配合比校正");
    r.line("一、配合比：");
    r.massesLine(kMixLead, mix_);
    appendChosenMaterials(r);
    calculatedDensity_ = calculatedDensityOf(mix_);
    r.valueLine("　　混凝土表观密度计算值 ρc,c＝", calculatedDensity_, 1, "（kg/m3）");
    r.line("二、实测混凝土表观密度，计算误差及校正系数：");
    r.valueLine("　　混凝土表观密度实测值 ρc,t＝", measuredDensity_, 1, "（kg/m3）");

    // The sign is dropped, so a measured density that is too low leads to a correction just as one
    // that is too high does.
    double error = (measuredDensity_ - calculatedDensity_) / calculatedDensity_ * 100;
    if (error < 0)
        error = -error;
    // The 2 % threshold is applied to the error as it is printed.
    error_ = RoundTo(error, 1);
    r.valueLine("　　混凝土表观密度实测值相对于计算值的误差＝｜ρc,t－ρc,c｜／ρc,c＝", error_, 1, "（%）");

    const std::size_t materials = materialCount(Admixture::Without);
    // With a calculated density of 2474.6, a measured 2525 gives 2.04 %, rounded to 2.0, and no
    // correction; 2530 gives 2.2 % and a correction.
    if (error_ > 2) {
        r.line("　　因为误差＞2%，所以计算校正系数δ，对混凝土配合比进行校正。");
        // The factor is rounded before it is used, so the masses follow from the printed value:
        // 2530 / 2474.6 gives 1.022, and 296 kg of cement becomes 302.5 kg.
        delta_ = RoundTo(measuredDensity_ / calculatedDensity_, 3);
        r.valueLine("　　校正系数 δ＝ρc,t／ρc,c＝", delta_, 3);
        r.line("三、校正后混凝土配合比：");
        for (std::size_t i = 0; i < materials; ++i)
            corrected_[i] = RoundTo(delta_ * mix_[i], 1);
    } else {
        r.line("　　因为误差不大于2%，所以直接采用原混凝土配合比");
        // No correction: the factor box says so, whatever an earlier calculation found.
        delta_ = 1;
        // The masses are still copied, rounded to one decimal, so that nothing from an earlier
        // correction stays in corrected_.
        for (std::size_t i = 0; i < materials; ++i)
            corrected_[i] = RoundTo(mix_[i], 1);
    }
    r.massesLine(kMixLead, corrected_);
    appendCost(r);
}

} // namespace quarrion
