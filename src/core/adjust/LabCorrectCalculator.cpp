#include "core/adjust/LabCorrectCalculator.h"

#include "core/report/ReportText.h"
#include "core/report/RoundTo.h"

namespace quarrion {

namespace {
constexpr std::size_t kMaterials = 6;
constexpr const char* kLabels[] = {"水泥", "粉煤灰", "矿渣粉", "砂", "石子", "水"};
constexpr const char* kMixLine = "　　每立方米混凝土材料质量比＝水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 ＝";
constexpr const char* kInputMessage = "数据输入有误，请注意。";

double calculatedDensityOf(const MixProportion& m) {
    return RoundTo(m.cement + m.flyAsh + m.slag + m.sand + m.stone + m.water, 1);
}
} // namespace

LabCorrectCalculator::LabCorrectCalculator(Prompter& prompter, ReportDocument& document)
    : ReportCalculator(prompter, document) {
    mix_ = {296, 78.3, 80, 618.4, 1206.9, 195, 0};
    measuredDensity_ = 2480;
    for (std::size_t i = 0; i < kMaterials; ++i)
        addBox(std::string(MixProportion::kNames[i]), mix_[i], BoxRole::Input, kLabels[i]);
    addBox("measuredDensity", measuredDensity_, BoxRole::Input, "混凝土表观密度实测值 kg/m3");
    addBox("calculatedDensity", calculatedDensity_, BoxRole::Result, "混凝土表观密度计算值 kg/m3");
    addBox("error", error_, BoxRole::Result, "误差%");
    addBox("delta", delta_, BoxRole::Result, "校正系数δ");
    for (std::size_t i = 0; i < kMaterials; ++i)
        addBox("mix." + std::string(MixProportion::kNames[i]), corrected_[i], BoxRole::Result, kLabels[i]);
}

bool LabCorrectCalculator::checkInputs() {
    bool ok = true;
    for (std::size_t i = 0; i < kMaterials; ++i)
        ok = ok && mix_[i] >= 0;
    ok = ok && measuredDensity_ >= 0;
    if (!ok)
        inform(kInputMessage);
    return ok;
}

std::optional<std::string> LabCorrectCalculator::refusal() {
    if (calculatedDensityOf(mix_) == 0)
        return kLabCorrectZeroDensityMessage;
    return std::nullopt;
}

void LabCorrectCalculator::composeReport(ReportText& r) {
    r.appendTitle("普通混凝土试验室配合比校正");
    r.append("一、配合比：");
    r.endLine();
    r.append(kMixLine);
    r.appendMasses(mix_);
    calculatedDensity_ = calculatedDensityOf(mix_);
    r.endLine();
    r.append("　　混凝土表观密度计算值 ρc,c＝");
    r.appendNumber(calculatedDensity_, 1);
    r.append("（kg/m3）");
    r.endLine();
    r.append("二、实测混凝土表观密度，计算误差及校正系数：");
    r.endLine();
    r.append("　　混凝土表观密度实测值 ρc,t＝");
    r.appendNumber(measuredDensity_, 1);
    r.append("（kg/m3）");

    double error = (measuredDensity_ - calculatedDensity_) / calculatedDensity_ * 100;
    if (error < 0)
        error = -error;
    // The 2 % threshold is applied to the error as it is printed.
    error_ = RoundTo(error, 1);
    r.endLine();
    r.append("　　混凝土表观密度实测值相对于计算值的误差＝｜ρc,t－ρc,c｜／ρc,c＝");
    r.appendNumber(error_, 1);
    r.append("（%）");
    r.endLine();

    if (error_ > 2) {
        r.append("　　因为误差＞2%，所以计算校正系数δ，对混凝土配合比进行校正。");
        delta_ = RoundTo(measuredDensity_ / calculatedDensity_, 3);
        r.endLine();
        r.append("　　校正系数 δ＝ρc,t／ρc,c＝");
        r.appendNumber(delta_, 3);
        r.endLine();
        r.append("三、校正后混凝土配合比：");
        for (std::size_t i = 0; i < kMaterials; ++i)
            corrected_[i] = RoundTo(delta_ * mix_[i], 1);
    } else {
        r.append("　　因为误差不大于2%，所以直接采用原混凝土配合比");
        // No correction: the factor box says so, whatever an earlier calculation found.
        delta_ = 1;
        for (std::size_t i = 0; i < kMaterials; ++i)
            corrected_[i] = RoundTo(mix_[i], 1);
    }
    r.endLine();
    r.append(kMixLine);
    r.appendMasses(corrected_);
    r.endLine();
}

} // namespace quarrion
