#include "core/adjust/BatchCalculator.h"

#include "core/report/ReportText.h"
#include "core/report/RoundTo.h"

namespace quarrion {

namespace {
constexpr const char* kLabels[] = {"水泥", "粉煤灰", "矿渣粉", "砂", "石子", "水", "减水剂"};
constexpr const char* kMixLine = "　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水∶减水剂 ＝";
} // namespace

BatchCalculator::BatchCalculator(Prompter& prompter, ReportDocument& document)
    : ReportCalculator(prompter, document) {
    mix_ = {296, 78.3, 80, 618.4, 1206.9, 195, 5};
    volume_ = 0.35;
    for (std::size_t i = 0; i < 7; ++i)
        addBox(std::string(MixProportion::kNames[i]), mix_[i], BoxRole::Input, kLabels[i]);
    addBox("volume", volume_, BoxRole::Input, "拌和数量 m3");
    for (std::size_t i = 0; i < 7; ++i)
        addBox("mix." + std::string(MixProportion::kNames[i]), batch_[i], BoxRole::Result, kLabels[i]);
}

bool BatchCalculator::checkInputs() {
    for (std::size_t i = 0; i < 7; ++i) {
        if (mix_[i] < 0) {
            inform("数据输入有误，请注意。");
            return false;
        }
    }
    if (volume_ < 0) {
        inform("数据输入有误，请注意。");
        return false;
    }
    return true;
}

void BatchCalculator::composeReport(ReportText& r) {
    r.appendTitle("投料量计算");
    r.append("一、配合比（每立方米混凝土材料质量比kg）：");
    r.endLine();
    r.append(kMixLine);
    r.appendMasses(mix_, Admixture::With);
    r.endLine();
    r.append("二、拌和数量：");
    r.endLine();
    r.append("　　拌和数量＝");
    r.appendNumber(volume_, 3);
    r.append("（m3）");
    for (std::size_t i = 0; i < 7; ++i)
        batch_[i] = RoundTo(volume_ * mix_[i], 1);
    r.endLine();
    r.append("三、投料配合比（每拌和数量混凝土材料质量比kg）");
    r.endLine();
    r.append(kMixLine);
    r.appendMasses(batch_, Admixture::With);
    r.endLine();
}

} // namespace quarrion
