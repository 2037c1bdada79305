#include "core/adjust/SiteMixCalculator.h"

#include "core/report/ReportText.h"
#include "core/report/RoundTo.h"

namespace quarrion {

namespace {
constexpr std::size_t kMaterials = 6;
constexpr const char* kLabels[] = {"水泥", "粉煤灰", "矿渣粉", "砂", "石子", "水"};
constexpr const char* kMixLine = "　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 ＝";
constexpr const char* kInputMessage = "数据输入有误，请注意。";
} // namespace

SiteMixCalculator::SiteMixCalculator(Prompter& prompter, ReportDocument& document)
    : ReportCalculator(prompter, document) {
    base_ = {296, 78.3, 80, 618.4, 1206.9, 195, 0};
    omegaF_ = 2.0;
    omegaK_ = 1.5;
    omegaS_ = 2.5;
    omegaG_ = 1.0;
    for (std::size_t i = 0; i < kMaterials; ++i)
        addBox(std::string(MixProportion::kNames[i]), base_[i], BoxRole::Input, kLabels[i]);
    addBox("omegaF", omegaF_, BoxRole::Input, "粉煤灰含水量 %");
    addBox("omegaK", omegaK_, BoxRole::Input, "矿渣粉含水量 %");
    addBox("omegaS", omegaS_, BoxRole::Input, "砂含水量 %");
    addBox("omegaG", omegaG_, BoxRole::Input, "石子含水量 %");
    for (std::size_t i = 0; i < kMaterials; ++i)
        addBox("mix." + std::string(MixProportion::kNames[i]), site_[i], BoxRole::Result, kLabels[i]);
    for (std::size_t i = 0; i < kMaterials; ++i)
        addBox("ratios." + std::string(MixProportion::kNames[i]), ratios_[i], BoxRole::Result, kLabels[i]);
}

bool SiteMixCalculator::checkInputs() {
    bool ok = true;
    for (std::size_t i = 0; i < kMaterials; ++i)
        ok = ok && base_[i] >= 0;
    ok = ok && omegaF_ >= 0 && omegaK_ >= 0 && omegaS_ >= 0 && omegaG_ >= 0;
    if (!ok)
        inform(kInputMessage);
    return ok;
}

std::optional<std::string> SiteMixCalculator::refusal() {
    // The ratios divide by the cement mass as it is rounded for the report.
    if (RoundTo(base_.cement, 1) == 0)
        return kSiteMixZeroCementMessage;
    return std::nullopt;
}

void SiteMixCalculator::composeReport(ReportText& r) {
    r.appendTitle("施工混凝土配合比计算");
    r.append("一、基准混凝土配合比（每立方米混凝土材料质量比kg）：");
    r.endLine();
    r.append("　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 ＝Mco∶Mfo∶Mko∶Mso∶Mgo∶Mwo＝");
    r.appendMasses(base_);
    r.endLine();
    r.append("二、计算参数：");
    r.endLine();
    r.append("　　粉煤灰含水量 ωf＝");
    r.appendNumber(omegaF_, 1);
    r.append("（%）");
    r.endLine();
    r.append("　　矿渣粉含水量 ωk＝");
    r.appendNumber(omegaK_, 1);
    r.append("（%）");
    r.endLine();
    r.append("　　　　砂含水量 ωs＝");
    r.appendNumber(omegaS_, 1);
    r.append("（%）");
    r.endLine();
    r.append("　　　石子含水量 ωg＝");
    r.appendNumber(omegaG_, 1);
    r.append("（%）");
    r.endLine();

    // The moisture contents as fractions: the entered percentage divided by 100 first.
    const double wf = omegaF_ / 100;
    const double wk = omegaK_ / 100;
    const double ws = omegaS_ / 100;
    const double wg = omegaG_ / 100;

    r.append("三、计算施工配合比：");
    site_.cement = RoundTo(base_.cement, 1);
    r.endLine();
    r.append("　　水泥用量 Mc＝Mco＝");
    r.appendNumber(site_.cement, 1);
    r.append("（kg）");
    site_.flyAsh = RoundTo(base_.flyAsh * (1 + wf), 1);
    r.endLine();
    r.append("　　粉煤灰用量 Mf＝Mfo×（1＋ωf）＝");
    r.appendNumber(site_.flyAsh, 1);
    r.append("（kg）");
    site_.slag = RoundTo(base_.slag * (1 + wk), 1);
    r.endLine();
    r.append("　　矿渣粉用量 Mk＝Mko×（1＋ωk）＝");
    r.appendNumber(site_.slag, 1);
    r.append("（kg）");
    site_.sand = RoundTo(base_.sand * (1 + ws), 1);
    r.endLine();
    r.append("　　砂用量 Ms＝Mso×（1＋ωs）＝");
    r.appendNumber(site_.sand, 1);
    r.append("（kg）");
    site_.stone = RoundTo(base_.stone * (1 + wg), 1);
    r.endLine();
    r.append("　　石子用量 Mg＝Mgo×（1＋ωg）＝");
    r.appendNumber(site_.stone, 1);
    r.append("（kg）");
    // The water the materials bring is reckoned on the base masses.
    site_.water =
        RoundTo(base_.water - base_.flyAsh * wf - base_.slag * wk - base_.sand * ws - base_.stone * wg, 1);
    r.endLine();
    r.append("　　用水量 Mw＝Mwo－Mfo×ωf－Mko×ωk－Mso×ωs－Mgo×ωg＝");
    r.appendNumber(site_.water, 1);
    r.append("（kg）");

    ratios_.cement = 1;
    for (std::size_t i = 1; i < kMaterials; ++i)
        ratios_[i] = site_[i] / site_.cement;

    r.endLine();
    r.append("四、施工配合比（每立方米混凝土材料质量比kg）：");
    r.endLine();
    r.append(kMixLine);
    r.appendMasses(site_);
    r.append("＝");
    r.appendRatios(site_);
    r.endLine();
}

} // namespace quarrion
