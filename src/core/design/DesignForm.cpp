// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/design/DesignForm.h"

#include "core/design/WaterBinderSteps.h"
#include "core/mix/MixFormulas.h"
#include "core/report/ReportText.h"
#include "core/report/RoundTo.h"
#include "core/rules/DesignRules.h"
#include "core/rules/DesignTables.h"

#include <string>
#include <vector>

namespace quarrion {

namespace {

// Item i reads step × i, so stepItems(9, 5) gives "0" to "40" and stepItems(11, 5) gives "0" to
// "50". onItemChosen turns a chosen index back into a percentage with its own factor of 5, so a
// change of step here must be made there too.
std::vector<std::string> stepItems(int count, int step) {
    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        items.push_back(std::to_string(step * i));
    return items;
}

} // namespace

DesignForm::DesignForm(Prompter& prompter, ReportDocument& document, DesignMethod method)
    : ReportCalculator(prompter, document), method_(method) {
    costsMix(Admixture::Without);
}

void DesignForm::addRequirementControls(const char* strengthLabel) {
    addList("gradeIndex", strengthGradeItems(), params_.gradeIndex, strengthLabel);
    addBox("slump", params_.slump, BoxRole::Input, "坍落度mm").hasLeaveEvent = true;
    addList("flyAshGradeIndex", {"Ⅰ级粉煤灰", "Ⅱ级粉煤灰"}, params_.flyAshGradeIndex, "粉煤灰级别");
    addList("flyAshDosageIndex", stepItems(9, 5), params_.flyAshDosageIndex, "粉煤灰掺量%");
    addList("aggregateType", {"碎石", "卵石"}, params_.aggregateType, "石料类型");
    addList("maxSizeIndex", {"10", "16", "20", "31.5", "40"}, params_.maxSizeIndex, "石料最大粒径mm");
    addList("slagGradeIndex", {"S75级矿渣粉", "S95级矿渣粉", "S105级矿渣粉"}, params_.slagGradeIndex,
            "粒化高炉矿渣粉级别");
    addList("slagDosageIndex", stepItems(11, 5), params_.slagDosageIndex, "矿渣粉掺量%");
}

// The boxes for sigma, fb and the measured cement strength start disabled, and the events enable
// them: onItemChosen for the first two, onRadioClicked for fce. The names given here are the keys
// those handlers compare and look up, so the two sides must be renamed together.
void DesignForm::addStrengthControls() {
    addList("statisticsIndex", {"无统计值", "有统计值"}, params_.statisticsIndex, "砼强度标准差统计");
    Box& sigma = addBox("sigma", params_.sigma, BoxRole::Input, "砼强度标准差MPa");
    sigma.hasLeaveEvent = true;
    sigma.enabled = false;
    addList("binderIndex", {"无实测值", "有实测值"}, params_.binderIndex, "胶凝材料强度");
    Box& fb = addBox("fb", params_.fb, BoxRole::Input, "胶凝材料强度MPa");
    fb.hasLeaveEvent = true;
    fb.enabled = false;
    addRadio("cementByGrade", "水泥强度等级MPa", "实测水泥强度MPa", params_.cementByGrade);
    addList("cementGradeIndex", {"32.5", "42.5", "52.5"}, params_.cementGradeIndex, "水泥强度等级MPa");
    Box& fce = addBox("fce", params_.fce, BoxRole::Input, "实测水泥强度MPa");
    fce.hasLeaveEvent = true;
    fce.enabled = false;
}

void DesignForm::addGammaCBox() {
    addBox("gammaC", params_.gammaC, BoxRole::ReadOnly, "水泥强度富余系数").hasLeaveEvent = true;
}

void DesignForm::addSandTypeList() {
    addList("sandTypeIndex", {"细砂Mx1.6-2.2", "中砂Mx2.3-3.0", "粗砂Mx3.1-3.7"}, params_.sandTypeIndex,
            "砂类型");
}

void DesignForm::addSandRatioBox() {
    addBox("sandRatio", params_.sandRatio, BoxRole::Input, "砂率 %");
}

void DesignForm::addWaterBinderBox() {
    addBox("wb", params_.wb, BoxRole::Input, "水胶比");
}

void DesignForm::addWaterContentBox() {
    addBox("waterContent", params_.waterContent, BoxRole::Input, "用水量kg");
}

// Both sets hold the same materials, so the prefixes "mix." and "ratios." keep their box names
// apart.
void DesignForm::addResultBoxes() {
    addMixBoxes(mix_, Admixture::Without, BoxRole::Result, "mix.", "材料用量kg ");
    addMixBoxes(ratios_, Admixture::Without, BoxRole::Result, "ratios.", "配合比 ");
}

// Every event reads the form as the framework does (a box that is not a number keeps
// its value and the event goes on), makes its own change, refreshes, writes the form.

void DesignForm::onItemChosen(std::string_view name, int index) {
    // The cement grade leaves early because changeCementGrade does its own read, refresh and
    // write; onRadioClicked runs the same change.
    if (name == "cementGradeIndex") {
        changeCementGrade(index);
        return;
    }
    readFormPartly();
    DesignParams& p = params_;
    if (name == "gradeIndex") {
        p.gradeIndex = index;
        // The index alone is not enough: calculations and report lines read the derived value or
        // text, such as fcuk or flyAshGradeText, so each branch must set both before it refreshes.
        p.fcuk = designStrength(index);
        box("sigma").enabled = gradeUsesSigma(index);
        ratioRefresh();
    } else if (name == "flyAshGradeIndex") {
        p.flyAshGradeIndex = index;
        p.flyAshGradeText = flyAshGradeText(index);
        ratioRefresh();
    } else if (name == "flyAshDosageIndex") {
        p.flyAshDosageIndex = index;
        // Index 4 gives 20 (%), the figure shown by the list's fifth item.
        p.betaF = 5 * index;
        ratioRefresh();
    } else if (name == "aggregateType") {
        p.aggregateType = index;
        p.aggregateText = aggregateTypeText(index);
        const AggregateCoefficients alpha = aggregateCoefficients(index);
        p.alphaA = alpha.alphaA;
        p.alphaB = alpha.alphaB;
        // The aggregate type affects the water content as well as the strength coefficients.
        // ratioRefresh leaves the water content alone, so it is computed here first.
        ComputeWaterContent(p);
        ratioRefresh();
    } else if (name == "maxSizeIndex") {
        p.maxSizeIndex = index;
        p.maxSizeText = maxSizeText(index);
        // A new largest size changes the water content and sand ratio but leaves the W/B as it
        // stands, including one typed by the user.
        waterRefresh();
    } else if (name == "slagGradeIndex") {
        p.slagGradeIndex = index;
        p.slagGradeText = slagGradeText(index);
        ratioRefresh();
    } else if (name == "slagDosageIndex") {
        p.slagDosageIndex = index;
        p.betaK = 5 * index;
        ratioRefresh();
    } else if (name == "statisticsIndex") {
        p.statisticsIndex = index;
        box("sigma").enabled = index == 1;
        ratioRefresh();
    } else if (name == "binderIndex") {
        p.binderIndex = index;
        box("fb").enabled = index == 1;
        ratioRefresh();
    } else if (name == "sandTypeIndex") {
        p.sandTypeIndex = index;
        p.sandTypeText = sandTypeText(index);
        waterRefresh();
    }
    writeForm();
}

void DesignForm::changeCementGrade(int index) {
    readFormPartly();
    params_.cementGradeIndex = index;
    params_.fceg = cementGradeValue(index);
    ratioRefresh();
    writeForm();
}

// `first` means the cement is given by grade. Either way just one of the grade list and the fce
// box stays enabled, matching the strength that checkStrengthInputs tests and the report prints.
void DesignForm::onRadioClicked(std::string_view, bool first) {
    readFormPartly();
    params_.cementByGrade = first;
    if (first) {
        // Choosing the cement by grade runs the cement list's own change with its refresh.
        changeCementGrade(list("cementGradeIndex").index);
        list("cementGradeIndex").enabled = true;
        box("gammaC").enabled = true;
        box("fce").enabled = false;
    } else {
        // A measured strength is used as it is, so the surplus factor becomes 1.0. It must be set
        // before ratioRefresh; onLeave does the same when the fce box is left.
        params_.gammaC = 1.0;
        list("cementGradeIndex").enabled = false;
        box("gammaC").enabled = false;
        box("fce").enabled = true;
        ratioRefresh();
    }
    writeForm();
}

void DesignForm::onLeave(std::string_view name) {
    if (name == "slump") {
        readFormPartly();
        if (params_.slump < 10 || params_.slump > 260) {
            // A slump outside 10 to 260 mm ends the event here: the water content and sand ratio
            // are not recomputed and the form is not written.
            inform(kSlumpRangeMessage);
            return;
        }
        waterRefresh();
    } else if (name == "sigma" || name == "fb" || name == "gammaC") {
        readFormPartly();
        ratioRefresh();
    } else if (name == "fce") {
        readFormPartly();
        params_.gammaC = 1.0;
        ratioRefresh();
    } else {
        return;
    }
    writeForm();
}

void DesignForm::waterRefresh() {
    ComputeWaterContent(params_);
    ComputeSandRatio(params_);
}

// Replaces the W/B in use with the computed one, so a W/B typed by the user lasts only until the
// next event that comes through here. The order matters: wbComputed is settled first, then copied,
// and the sand ratio is computed last from the updated parameters.
void DesignForm::ratioRefresh() {
    settleWaterBinderRatio();
    params_.wb = params_.wbComputed;
    ComputeSandRatio(params_);
}

// The out-of-range message only informs; the ratio is still settled and returned. appendRatioSteps
// also calls this, so composing a report can show the message again.
WaterBinderRatio DesignForm::settleWaterBinderRatio() {
    const WaterBinderRatio ratio = ComputeWaterBinderRatio(params_);
    SettleWaterBinderRatio(params_, ratio);
    if (ratio.outsideRange)
        inform(kWaterBinderRangeMessage);
    return ratio;
}

// Both ends pass: 10 and 260 are accepted, the same range as onLeave applies.
bool DesignForm::checkSlump() {
    if (params_.slump < 10 || params_.slump > 260) {
        inform(kSlumpRangeMessage);
        return false;
    }
    return true;
}

bool DesignForm::checkNotNegative(double value) {
    if (value < 0) {
        inform(kDesignInputMessage);
        return false;
    }
    return true;
}

// Only the cement strength in use is checked, so a negative fce does not matter while the cement
// is given by grade. Checking stops at the first negative value, so one message appears at most;
// zero passes.
bool DesignForm::checkStrengthInputs() {
    const double cementStrength = params_.cementByGrade ? params_.fceg : params_.fce;
    return checkNotNegative(params_.sigma) && checkNotNegative(params_.fb) &&
           checkNotNegative(cementStrength);
}

// Guards the division in appendBinderSteps. The water is tested after the same rounding as used
// there, so 0.04 kg counts as 0 and is refused. An empty result means there is no objection.
std::optional<std::string> DesignForm::binderRefusal() const {
    if (params_.wb == 0)
        return "水胶比不能为0，请改正。";
    if (RoundTo(params_.waterContent, 1) == 0)
        return "用水量不能为0，请改正。";
    return std::nullopt;
}

void DesignForm::appendDesignRequirements(ReportText& r) const {
    const DesignParams& p = params_;
    r.line("一、设计要求：");
    r.valueLine("　　混凝土设计强度 fcu,k＝", p.fcuk, 1, "（MPa）");
    appendSharedRequirements(r);
    appendChosenMaterials(r);
    r.line("二、计算配合比：");
}

// Without dosages only the two percentage lines drop out; the grades of fly ash and slag powder
// are still printed.
void DesignForm::appendSharedRequirements(ReportText& r, bool withDosages) const {
    const DesignParams& p = params_;
    if (p.cementByGrade)
        r.valueLine("　　水泥强度等级 fce,g＝", p.fceg, 1, "（MPa）");
    else
        r.valueLine("　　实测水泥强度 fce,g＝", p.fce, 1, "（MPa）");
    r.line("　　粗骨料类型：", p.aggregateText);
    r.line("　　粗骨料最大粒径：", p.maxSizeText);
    r.line("　　细骨料类型：", p.sandTypeText);
    r.valueLine("　　坍落度：", p.slump, 0, "（mm）");
    r.line("　　粉煤灰级别：", p.flyAshGradeText);
    if (withDosages)
        r.valueLine("　　粉煤灰掺量 βf＝", p.betaF, 1, "（%）");
    r.line("　　粒化高炉矿渣粉级别：", p.slagGradeText);
    if (withDosages)
        r.valueLine("　　粒化高炉矿渣粉掺量 βk＝", p.betaK, 1, "（%）");
}

// Settles the ratio afresh for the printed steps but, unlike ratioRefresh, does not copy
// wbComputed into wb. The binder steps then start from the chosen W/B.
void DesignForm::appendRatioSteps(ReportText& r) {
    appendWaterBinderSteps(r, settleWaterBinderRatio(), method_);
}

// Fills the water, fly ash, slag and cement of mix_, but not sand or stone. Needs a nonzero wb.
// With 185 kg of water and W/B 0.50 the binder is 370 kg; at dosages of 20% and 10% the printed
// formulas give 74 kg fly ash, 37 kg slag and 259 kg cement.
void DesignForm::appendBinderSteps(ReportText& r, const char* waterStep, const char* binderStep,
                                   bool warnMinimum) {
    const DesignParams& p = params_;
    r.valueLine("　　　选取水胶比 W/B＝", p.wb, 2);
    r.line(waterStep);
    // The rounded water is stored and divided, so the binder follows from the figure the report
    // prints.
    mix_.water = RoundTo(p.waterContent, 1);
    r.valueLine("　　　选取用水量 Mwo＝", mix_.water, 1, "（kg）");
    r.line(binderStep);
    binder_ = mix_.water / p.wb;
    // Compares the unrounded binder and only warns; the steps go on with the same amount.
    if (warnMinimum && binder_ < 250)
        inform("请注意，胶凝材料用量少于最小用量 250 kg/m3。");
    r.valueLine("　　　胶凝材料用量 Mbo＝Mwo／(W/B)＝", binder_, 1, "（kg）");
    splitBinder(binder_, p.betaF, p.betaK).into(mix_);
    r.valueLine("　　　粉煤灰用量 Mf＝Mbo×粉煤灰掺量βf＝", mix_.flyAsh, 1, "（kg）");
    r.valueLine("　　　粒化高炉矿渣粉用量 Mk＝Mbo×粒化高炉矿渣粉掺量βk＝", mix_.slag, 1, "（kg）");
    r.valueLine("　　　水泥用量 Mco＝Mbo－Mfo－Mko＝", mix_.cement, 1, "（kg）");
}

// Needs a complete mix_, sand and stone included, since the ratios, the cost and the density all
// come from it. The density is the sum of the masses, not a measured value. ratios_ is what the
// "ratios." result boxes show.
void DesignForm::appendMixAndDensity(ReportText& r) {
    ratios_ = mix_.ratiosToCement(Admixture::Without);
    r.line("三、配合比（每立方米混凝土材料质量比）：");
    r.massesAndRatiosLine("　　", mix_);
    appendCost(r);
    r.valueLine("四、混凝土表观密度计算值＝水泥＋粉煤灰＋粒化高炉矿渣粉＋砂＋石子＋水＝", mix_.total(), 1,
                "（kg/m3）");
}

} // namespace quarrion
