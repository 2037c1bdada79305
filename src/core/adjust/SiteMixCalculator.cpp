// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/adjust/SiteMixCalculator.h"

#include "core/report/ReportText.h"
#include "core/report/RoundTo.h"

namespace quarrion {

// Corrects a base mix for the moisture in its materials and reports the masses to weigh out on
// site, with their ratios to cement. constructionMix does the arithmetic without any form state.
// composeReport feeds it the form's values, stores the outcome in site_ and derives ratios_ from
// it, so both change only when a report is composed. refusal guards the division by cement that
// those ratios need.
MixProportion constructionMix(const MixProportion& base, const SiteMoisture& moisture) {
    // The moisture contents as fractions: the entered percentage divided by 100 first.
    const double wf = moisture.flyAsh / 100;
    const double wk = moisture.slag / 100;
    const double ws = moisture.sand / 100;
    const double wg = moisture.stone / 100;
    MixProportion site;
    site.cement = RoundTo(base.cement, 1);
    // Moist material is weighed with its water: 618.4 kg of sand at 2.5 % becomes 633.9 kg, and
    // 78.3 kg of fly ash at 2 % becomes 79.9 kg.
    site.flyAsh = RoundTo(base.flyAsh * (1 + wf), 1);
    site.slag = RoundTo(base.slag * (1 + wk), 1);
    site.sand = RoundTo(base.sand * (1 + ws), 1);
    site.stone = RoundTo(base.stone * (1 + wg), 1);
    // The water the materials bring is reckoned on the base masses.
    site.water =
        RoundTo(base.water - base.flyAsh * wf - base.slag * wk - base.sand * ws - base.stone * wg, 1);
    return site;
}

// The base mix and both result sets are added through the same addMixBoxes call; the prefixes
// "mix." and "ratios." keep the result names apart from the input names.
SiteMixCalculator::SiteMixCalculator(Prompter& prompter, ReportDocument& document)
    : ReportCalculator(prompter, document) {
    base_ = {296, 78.3, 80, 618.4, 1206.9, 195, 0};
    omegaF_ = 2.0;
    omegaK_ = 1.5;
    omegaS_ = 2.5;
    omegaG_ = 1.0;
    addMixBoxes(base_, Admixture::Without, BoxRole::Input);
    addBox("omegaF", omegaF_, BoxRole::Input, "粉煤灰含水量 %");
    addBox("omegaK", omegaK_, BoxRole::Input, "矿渣粉含水量 %");
    addBox("omegaS", omegaS_, BoxRole::Input, "砂含水量 %");
    addBox("omegaG", omegaG_, BoxRole::Input, "石子含水量 %");
    addMixBoxes(site_, Admixture::Without, BoxRole::Result, "mix.");
    addMixBoxes(ratios_, Admixture::Without, BoxRole::Result, "ratios.");
}

bool SiteMixCalculator::checkInputs() {
    return checkInputsNotNegative();
}

std::optional<std::string> SiteMixCalculator::refusal() {
    // The ratios divide by the cement mass as it is rounded for the report.
    if (RoundTo(base_.cement, 1) == 0)
        return kSiteMixZeroCementMessage;
    return std::nullopt;
}

void SiteMixCalculator::composeReport(ReportText& r) {
    r.appendTitle("施工混凝土配合比计算");
    r.line("一、基准混凝土配合比（每立方米混凝土材料质量比kg）：");
    r.massesLine("　　", base_, Admixture::Without, "Mco∶Mfo∶Mko∶Mso∶Mgo∶Mwo＝");
    r.line("二、计算参数：");
    r.valueLine("　　粉煤灰含水量 ωf＝", omegaF_, 1, "（%）");
    r.valueLine("　　矿渣粉含水量 ωk＝", omegaK_, 1, "（%）");
    r.valueLine("　　　　砂含水量 ωs＝", omegaS_, 1, "（%）");
    r.valueLine("　　　石子含水量 ωg＝", omegaG_, 1, "（%）");
    appendChosenMaterials(r);

    // The moisture values must stay in the field order of SiteMoisture; four doubles in another
    // order would still compile.
    site_ = constructionMix(base_, {omegaF_, omegaK_, omegaS_, omegaG_});
    r.line("三、计算施工配合比：");
    r.valueLine("　　水泥用量 Mc＝Mco＝", site_.cement, 1, "（kg）");
    r.valueLine("　　粉煤灰用量 Mf＝Mfo×（1＋ωf）＝", site_.flyAsh, 1, "（kg）");
    r.valueLine("　　矿渣粉用量 Mk＝Mko×（1＋ωk）＝", site_.slag, 1, "（kg）");
    r.valueLine("　　砂用量 Ms＝Mso×（1＋ωs）＝", site_.sand, 1, "（kg）");
    r.valueLine("　　石子用量 Mg＝Mgo×（1＋ωg）＝", site_.stone, 1, "（kg）");
    r.valueLine("　　用水量 Mw＝Mwo－Mfo×ωf－Mko×ωk－Mso×ωs－Mgo×ωg＝", site_.water, 1, "（kg）");
    // The ratios come from the rounded site masses, so they agree with the printed ones: 633.9 kg
    // of sand over 296 kg of cement is about 2.14.
    ratios_ = site_.ratiosToCement(Admixture::Without);

    r.line("四、施工配合比（每立方米混凝土材料质量比kg）：");
    r.massesAndRatiosLine("　　", site_);
}

} // namespace quarrion
