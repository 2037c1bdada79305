// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/trial/TrialMixCalculator.h"

#include "core/mix/MixFormulas.h"
#include "core/report/NumberText.h"
#include "core/report/ReportText.h"
#include "core/report/RoundTo.h"
#include "core/trial/LineFit.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace quarrion {

namespace {

// Works out three trial concrete mixes around a base mix, and later settles one mix from their
// measured strengths. trial() checks the mix boxes and writes the trial report; checkInputs() also
// checks the test results, fits strength against binder–water ratio and leaves the outcome in
// pending_, which composeReport() needs. Both routes get their masses from proportion(), and their
// ratios from trialWb() and trialSandRatio(), so the two reports agree on the same inputs. The
// report steps also store the result fields as they print, so their order matters. lastMix() fills
// the input boxes from a mix printed earlier.
constexpr std::size_t kMixes = 3;
// Each trial mix's number in the report and the boxes, and how it lies beside the trial mix.
constexpr const char* kMixNumbers[kMixes] = {"1", "2", "3"};
// Index 0 is the mix with the lower ratios, 1 the base mix, 2 the one with the higher. W/B and
// sand ratio share this sign, so they move together.
constexpr int kMixSide[kMixes] = {-1, 0, 1};

// A sum of masses as a report prints them (a few decimals), to the nearest kilogram,
// halves up: first back onto the printed decimals' grid, so that the double sum
// 2590.4999999999995 of 313.4 + … + 175.5 counts as the 2590.5 it stands for.
double nearestKilogram(double printedSum) {
    const double tenThousandths = std::round(printedSum * 10000);
    // For 2590.4999999999995 the rounding gives 25905000; adding 5000 and dividing gives 2591, so
    // the half goes up. A sum of 2590.49 gives 2590.99 and is cut to 2590.
    return std::floor((tenThousandths + 5000) / 10000);
}

std::string concat(std::string_view a, std::string_view b, std::string_view c = {}) {
    std::string s(a);
    s += b;
    s += c;
    return s;
}

} // namespace

TrialMixCalculator::TrialMixCalculator(Prompter& prompter, ReportDocument& document)
    : ReportCalculator(prompter, document) {
    costsMix(Admixture::With);
    // checkInputRanges and lastMix look boxes up by these names, so a name changed here must be
    // changed there as well.
    addBox("wb", wb_, BoxRole::Input, "试拌水胶比");
    addBox("waterContent", waterContent_, BoxRole::Input, "用水量kg");
    addBox("betaF", betaF_, BoxRole::Input, "粉煤灰掺量%");
    addBox("betaK", betaK_, BoxRole::Input, "矿渣粉掺量%");
    addBox("sandRatio", sandRatio_, BoxRole::Input, "砂率%");
    addBox("assumedMass", assumedMass_, BoxRole::Input, "假定质量kg/m3");
    addBox("admixtureDosage", admixtureDosage_, BoxRole::Input, "外加剂掺量%");
    addBox("wbStep", wbStep_, BoxRole::Input, "水胶比增减值");
    addBox("sandStep", sandStep_, BoxRole::Input, "砂率增减值%");
    for (std::size_t i = 0; i < kMixes; ++i)
        addBox(concat("strength", kMixNumbers[i]), strengths_[i], BoxRole::Input,
               concat("配合比", kMixNumbers[i], " 28d抗压强度MPa"));
    addBox("fcuo", fcuo_, BoxRole::Input, "配制强度MPa");
    addBox("measuredDensity", measuredDensity_, BoxRole::Input, "实测表观密度kg/m3");

    for (std::size_t i = 0; i < kMixes; ++i) {
        // The number keeps names such as "mix1.wb" apart from the settled mix's, which start with
        // "mix." alone.
        const std::string prefix = concat("mix", kMixNumbers[i], ".");
        const std::string label = concat("配合比", kMixNumbers[i], " ");
        addBox(prefix + "wb", mixes_[i].wb, BoxRole::Result, label + "水胶比");
        addBox(prefix + "sandRatio", mixes_[i].sandRatio, BoxRole::Result, label + "砂率%");
        addMixBoxes(mixes_[i].mix, Admixture::With, BoxRole::Result, prefix, label);
    }
    addBox("slope", slope_, BoxRole::Result, "斜率A");
    addBox("intercept", intercept_, BoxRole::Result, "截距C");
    addBox("r", r_, BoxRole::Result, "相关系数r");
    addBox("bw", bw_, BoxRole::Result, "所需胶水比");
    addBox("chosenWb", chosenWb_, BoxRole::Result, "选取水胶比");
    addBox("chosenSandRatio", chosenSandRatio_, BoxRole::Result, "确定的砂率%");
    addBox("calculatedDensity", calculatedDensity_, BoxRole::Result, "表观密度计算值kg/m3");
    addBox("delta", delta_, BoxRole::Result, "校正系数δ");
    addMixBoxes(mix_, Admixture::With, BoxRole::Result, "mix.", "确定的配合比 ");
}

std::vector<ExtraResult> TrialMixCalculator::extraResults() const {
    // corrected_ is not a box, so it is handed out here, ahead of the costs.
    ExtraResult corrected{"corrected", {}};
    corrected.value.emplace<bool>(corrected_);
    std::vector<ExtraResult> results = {corrected};
    for (auto& cost : costResults())
        results.push_back(std::move(cost));
    return results;
}

// The settled mix's line prints the six masses and the admixture's line below it its
// mass: the cost is over both as printed.
void TrialMixCalculator::appendSettledCost(ReportText& r) {
    // Searches the text written so far for its last mix line, so the call must come after the
    // settled mix is printed and before another mix is. Without such a line no cost is added.
    auto printed = findLastMixLine(r.text());
    if (!printed)
        return;
    // One decimal, as the admixture line in composeReport prints it.
    printed->masses.admixture = printedValue(mix_.admixture, 1);
    printed->materials = Admixture::With;
    appendCost(r, *printed);
}

bool TrialMixCalculator::trial() {
    // The strengths are not checked here, because they are measured on specimens made from the
    // mixes this report gives.
    return runStep([this] { return checkTrialMixes(); }, [] { return std::optional<std::string>(); },
                   [this](ReportText& report) { composeTrialReport(report); });
}

// A base of 0.50 with a step of 0.05 gives 0.45, 0.50 and 0.55 for i = 0, 1, 2.
double TrialMixCalculator::trialWb(std::size_t i) const {
    if (kMixSide[i] < 0)
        return wb_ - wbStep_;
    if (kMixSide[i] > 0)
        return wb_ + wbStep_;
    return wb_;
}

double TrialMixCalculator::trialSandRatio(std::size_t i) const {
    if (kMixSide[i] < 0)
        return sandRatio_ - sandStep_;
    if (kMixSide[i] > 0)
        return sandRatio_ + sandStep_;
    return sandRatio_;
}

// Each formula left to right as written: Mb × βf / 100 is (Mb × βf) / 100. The
// admixture is not in the mass balance.
TrialProportion TrialMixCalculator::proportion(double wb, double sandRatio) const {
    // With 180 kg of water and W/B 0.45 the binder is 400 kg; an assumed mass of 2400 kg leaves
    // 1820 kg of aggregate, and a sand ratio of 36 % makes 655.2 kg of that sand. Nothing is
    // checked here: wb must not be 0, and the callers test that the aggregate is above 0.
    TrialProportion p;
    p.wb = wb;
    p.sandRatio = sandRatio;
    p.binder = waterContent_ / wb;
    MixProportion& m = p.mix;
    // The binder parts and the water must be in `m` before aggregateByMass, which takes them off
    // the assumed mass.
    splitBinder(p.binder, betaF_, betaK_).into(m);
    m.admixture = partOfBinder(p.binder, admixtureDosage_);
    m.water = waterContent_;
    p.aggregate = aggregateByMass(assumedMass_, m);
    splitAggregate(p.aggregate, sandRatio).into(m);
    return p;
}

bool TrialMixCalculator::checkTrialMixes() {
    // Comes first because proportion() divides by the W/B. The mineral shares and the dosage may
    // be 0; a sand ratio of 0 passes this test but fails below, once the step is taken off.
    const bool positive = wb_ > 0 && waterContent_ > 0 && assumedMass_ > 0 && wbStep_ > 0 && sandStep_ > 0;
    if (!positive || betaF_ < 0 || betaK_ < 0 || sandRatio_ < 0 || admixtureDosage_ < 0) {
        inform(kTrialInputMessage);
        return false;
    }
    if (!checkInputRanges({{"wb", 0, kMaxPlausibleWb},
                           {"waterContent", 0, kMaxPlausibleMass},
                           {"betaF", 0, kMaxPlausibleShare},
                           {"betaK", 0, kMaxPlausibleShare},
                           {"sandRatio", 0, kMaxPlausibleShare},
                           {"assumedMass", 0, kMaxPlausibleMass},
                           {"admixtureDosage", 0, kMaxPlausibleShare},
                           {"wbStep", 0, kMaxPlausibleWb},
                           {"sandStep", 0, kMaxPlausibleShare}},
                          kTrialInputMessage))
        return false;
    // Covers the outer mixes: the lowest W/B must stay above 0 and the sand ratios strictly
    // between 0 and 100 %. A base W/B of 0.40 with a step of 0.40 is refused. Shares adding up to
    // exactly 100 % pass here and get their own message further down.
    if (!(wb_ - wbStep_ > 0) || !(sandRatio_ - sandStep_ > 0) || !(sandRatio_ + sandStep_ < 100) ||
        betaF_ + betaK_ > 100) {
        inform(kTrialRangeMessage);
        return false;
    }
    // All three are tried, since the binder grows as W/B falls: 180 kg of water needs 400 kg at
    // 0.45 but about 327 kg at 0.55. The base mix may fit the assumed mass when the first does
    // not.
    for (std::size_t i = 0; i < kMixes; ++i) {
        if (!(proportion(trialWb(i), trialSandRatio(i)).aggregate > 0)) {
            inform(kTrialAssumedMassMessage);
            return false;
        }
    }
    // All binder mineral admixture: no cement to give the mix as ratios to.
    if (betaF_ + betaK_ == 100) {
        inform(kTrialNoCementMessage);
        return false;
    }
    return true;
}

bool TrialMixCalculator::checkTestResults() {
    // A measured density of 0 is allowed and means that none was measured; appendDensityCorrection
    // then leaves the mix as it is.
    bool positive = fcuo_ > 0 && measuredDensity_ >= 0;
    for (double s : strengths_)
        positive = positive && s > 0;
    if (!positive) {
        inform(kTrialInputMessage);
        return false;
    }
    return checkInputRanges({{"strength1", 0, kMaxPlausibleStrength},
                             {"strength2", 0, kMaxPlausibleStrength},
                             {"strength3", 0, kMaxPlausibleStrength},
                             {"fcuo", 0, kMaxPlausibleStrength},
                             {"measuredDensity", 0, kMaxPlausibleMass}},
                            kTrialInputMessage);
}

// A required strength equal to the lowest or highest result is still inside. The notice in
// checkInputs and the report's line both ask here, so they cannot disagree.
bool TrialMixCalculator::fcuoOutsideStrengths() const {
    const auto [lowest, highest] = std::minmax_element(strengths_.begin(), strengths_.end());
    return fcuo_ > *highest || fcuo_ < *lowest;
}

bool TrialMixCalculator::checkInputs() {
    // Dropped first, so that a refused input leaves no earlier adjustment behind for
    // composeReport.
    pending_.reset();
    if (!checkTrialMixes() || !checkTestResults())
        return false;

    // The least-squares line of strength y on the binder–water ratio x.
    TrialAdjustment a;
    // checkTrialMixes has made sure that the three ratios are above 0, so the reciprocals are
    // finite.
    for (std::size_t i = 0; i < kMixes; ++i)
        a.binderWater[i] = 1 / trialWb(i);
    const LineFit fit = fitLine(a.binderWater, strengths_);
    a.slope = fit.slope;
    a.intercept = fit.intercept;
    a.r = fit.r;
    // The strength must rise with B/W for the line to be solved for a required ratio. The negated
    // test also refuses a NaN slope.
    if (!(a.slope > 0)) {
        inform(kTrialSlopeMessage);
        return false;
    }

    // The W/B cut to two decimals lies at or beyond the required B/W, so its strength
    // is just above fcu,o; its sand ratio lies on the trial mixes' line.
    a.requiredBinderWater = (fcuo_ - a.intercept) / a.slope;
    // For a required B/W of 2.15, 100 / 2.15 is 46.51, cut to 46, so W/B is 0.46 and its B/W
    // 2.174. The 1e-9 keeps a quotient that falls a rounding error short of a whole number from
    // losing a full hundredth.
    const double chosenWb = std::trunc(100 / a.requiredBinderWater + 1e-9) * 0.01;
    // With a base of 0.50 and 36 %, and steps of 0.05 and 1 %, a W/B of 0.46 gives 36 − 0.8 = 35.2
    // %.
    const double chosenSand = sandRatio_ + (chosenWb - wb_) / wbStep_ * sandStep_;
    a.proportion = proportion(chosenWb, chosenSand);
    // A sand ratio of 0 % or 100 % and beyond (far out on the line) would give a
    // negative sand or stone mass.
    if (!(chosenWb > 0) || !std::isfinite(chosenWb) || !(a.proportion.aggregate > 0) ||
        !(chosenSand > 0 && chosenSand < 100)) {
        // Also reached when the required B/W is negative, or so large that the cut W/B is 0; the
        // proportion computed from such a ratio is discarded with `a`.
        inform(kTrialNoMixMessage);
        return false;
    }

    // A notice and no refusal: the mix is still settled, from the line extended past the tested
    // strengths.
    if (fcuoOutsideStrengths())
        inform(kTrialExtrapolatedMessage);
    // Stored last, so pending_ holds a value only when all checks have passed.
    pending_ = a;
    return true;
}

void TrialMixCalculator::appendBinderSteps(ReportText& r, const TrialProportion& p, std::string_view indent,
                                           std::string_view ratio) {
    // The values are the unrounded ones of `p`, rounded for print alone. Printed masses may
    // therefore differ by a last digit from a sum done on the printed figures.
    r.valueLine(concat(indent, "胶凝材料用量 Mb＝Mw／", ratio), p.binder, 1, "（kg）");
    r.valueLine(concat(indent, "粉煤灰用量 Mf＝Mb×βf＝"), p.mix.flyAsh, 1, "（kg）");
    r.valueLine(concat(indent, "粒化高炉矿渣粉用量 Mk＝Mb×βk＝"), p.mix.slag, 1, "（kg）");
    r.valueLine(concat(indent, "水泥用量 Mc＝Mb－Mf－Mk＝"), p.mix.cement, 1, "（kg）");
    r.valueLine(concat(indent, "外加剂用量 Ma＝Mb×βa＝"), p.mix.admixture, 1, "（kg）");
}

void TrialMixCalculator::appendAggregateSteps(ReportText& r, const TrialProportion& p,
                                              std::string_view indent, std::string_view sandRatio) {
    r.valueLine(concat(indent, "（Ms＋Mg）＝Mcp－Mc－Mf－Mk－Mw＝"), p.aggregate, 1, "（kg）");
    r.valueLine(concat(indent, "砂用量 Ms＝（Ms＋Mg）×", sandRatio), p.mix.sand, 1, "（kg）");
    r.valueLine(concat(indent, "石子用量 Mg＝（Ms＋Mg）－Ms＝"), p.mix.stone, 1, "（kg）");
}

void TrialMixCalculator::composeTrialReport(ReportText& r) {
    r.appendTitle("混凝土试配配合比");
    r.line("一、试拌配合比（配合比2）：");
    r.valueLine("　　水胶比 W/B2＝", wb_, 2);
    r.valueLine("　　用水量 Mw＝", waterContent_, 1, "（kg）");
    r.valueLine("　　粉煤灰掺量 βf＝", betaF_, 1, "（%）");
    r.valueLine("　　粒化高炉矿渣粉掺量 βk＝", betaK_, 1, "（%）");
    r.valueLine("　　砂率 βs2＝", sandRatio_, 1, "（%）");
    r.valueLine("　　每立方米混凝土的假定质量 Mcp＝", assumedMass_, 1, "（kg）");
    r.valueLine("　　外加剂掺量 βa＝", admixtureDosage_, 2, "（%）");
    r.valueLine("　　水胶比增减值 ΔW/B＝", wbStep_, 2);
    r.valueLine("　　砂率增减值 Δβs＝", sandStep_, 1, "（%）");

    r.line("二、试配配合比（每立方米混凝土材料用量）：");
    constexpr const char* kHeadings[kMixes] = {"　　1.配合比1（水胶比减小，砂率减小）：",
                                               "　　2.配合比2（试拌配合比）：",
                                               "　　3.配合比3（水胶比增大，砂率增大）："};
    constexpr const char* kWbLines[kMixes] = {"　　　水胶比 W/B1＝W/B2－ΔW/B＝", "　　　水胶比 W/B2＝",
                                              "　　　水胶比 W/B3＝W/B2＋ΔW/B＝"};
    constexpr const char* kSandLines[kMixes] = {"　　　砂率 βs1＝βs2－Δβs＝", "　　　砂率 βs2＝",
                                                "　　　砂率 βs3＝βs2＋Δβs＝"};
    for (std::size_t i = 0; i < kMixes; ++i) {
        // A reference, so the assignment below fills the result fields of this mix that the
        // constructor bound to boxes.
        TrialProportion& p = mixes_[i];
        p = proportion(trialWb(i), trialSandRatio(i));
        const std::string n = kMixNumbers[i];
        r.line(kHeadings[i]);
        r.valueLine(kWbLines[i], p.wb, 2);
        r.valueLine(kSandLines[i], p.sandRatio, 1, "（%）");
        // The joined string is a temporary that lives until the call returns, so the callee may
        // use its view but not keep it.
        appendBinderSteps(r, p, "　　　", concat("(W/B", n, ")＝"));
        appendAggregateSteps(r, p, "　　　", concat("βs", n, "＝"));
        r.massesAndRatiosLine("　　　", p.mix);
    }
    r.line("三、以上三个配合比各至少制作一组试件，标准养护至28d，测定其抗压强度，据以确定配合比。");
}

void TrialMixCalculator::composeReport(ReportText& r) {
    // Valid only after checkInputs has returned true; pending_ is empty otherwise.
    const TrialAdjustment& a = *pending_;
    const TrialProportion& p = a.proportion;
    r.appendTitle("混凝土配合比的调整与确定");
    appendTrialResults(r, a);
    appendChosenMaterials(r);
    appendStrengthLine(r, a);
    appendChosenWb(r, a);
    appendAdjustedMix(r, p);
    // Must run before section six, since it sets mix_, which the lines below print and cost.
    const bool corrected = appendDensityCorrection(r, p);
    r.line("六、确定的配合比（每立方米混凝土材料质量比）：");
    r.massesAndRatiosLine("　　", mix_);
    r.valueLine("　　外加剂用量 Ma＝", mix_.admixture, 1, "（kg）");
    appendSettledCost(r);

    // A report that cannot be shown leaves the results as they were (the boxes are put
    // back by the calculate step; these are not boxes).
    if (r.sawNonFinite())
        return;
    corrected_ = corrected;
    StrengthLine line;
    line.binderWater = a.binderWater;
    line.strength = strengths_;
    line.slope = slope_;
    line.intercept = intercept_;
    line.fcuo = fcuo_;
    // Taken from the cut W/B, so it differs from bw_: 1 / 0.46 is 2.174 where 2.15 was required.
    line.chosenBinderWater = 1 / chosenWb_;
    line.r = r_;
    for (std::size_t i = 0; i < kMixes; ++i)
        line.wb[i] = trialWb(i);
    line.chosenWb = chosenWb_;
    line_ = line;
}

void TrialMixCalculator::appendTrialResults(ReportText& r, const TrialAdjustment& a) const {
    r.line("一、试配结果：");
    for (std::size_t i = 0; i < kMixes; ++i) {
        const std::string n = kMixNumbers[i];
        r.append(concat("　　配合比", n, "："));
        r.append(concat("W/B", n, "＝"));
        // Computed afresh from the input boxes and not read from mixes_, so this report does not
        // depend on trial() having run.
        r.appendNumber(trialWb(i), 2);
        r.append(concat("，B/W", n, "＝"));
        r.appendNumber(a.binderWater[i], 3);
        r.append(concat("，28d抗压强度 fcu,", n, "＝"));
        r.appendNumber(strengths_[i], 1);
        r.append("（MPa）");
        r.endLine();
    }
}

void TrialMixCalculator::appendStrengthLine(ReportText& r, const TrialAdjustment& a) {
    r.line("二、强度与胶水比的线性关系：");
    // The intercept is C: B stands for the binder in B/W.
    r.line("　　按最小二乘法求 fcu＝A×(B/W)＋C 的系数：");
    slope_ = a.slope;
    intercept_ = a.intercept;
    r_ = a.r;
    r.append("　　　斜率 A＝");
    r.appendNumber(slope_, 2);
    // The sign is part of the wording and the number goes in without it: −12.34 prints as
    // "C＝－12.34" here and "×(B/W)－12.34" below, avoiding a plus followed by a minus.
    r.append(intercept_ < 0 ? "，截距 C＝－" : "，截距 C＝");
    r.appendNumber(std::fabs(intercept_), 2);
    r.endLine();
    r.valueLine("　　　相关系数 r＝", r_, 3);
    r.append("　　　fcu＝");
    r.appendNumber(slope_, 2);
    r.append(intercept_ < 0 ? "×(B/W)－" : "×(B/W)＋");
    r.appendNumber(std::fabs(intercept_), 2);
    r.endLine();
}

void TrialMixCalculator::appendChosenWb(ReportText& r, const TrialAdjustment& a) {
    r.line("三、确定水胶比：");
    r.valueLine("　　配制强度 fcu,o＝", fcuo_, 1, "（MPa）");
    // The exact requirement is kept beside the cut ratio, so a reader can follow how one leads to
    // the other.
    bw_ = a.requiredBinderWater;
    r.valueLine("　　所需胶水比 B/W＝（fcu,o－C）／A＝", bw_, 3);
    chosenWb_ = a.proportion.wb;
    r.valueLine("　　选取水胶比 W/B＝", chosenWb_, 2);
    r.line("　　（1／(B/W)舍去两位以后的小数，使强度略大于配制强度）");
    if (fcuoOutsideStrengths())
        r.line("　　（配制强度超出试配强度范围，水胶比由直线外推得到）");
}

void TrialMixCalculator::appendAdjustedMix(ReportText& r, const TrialProportion& p) {
    r.line("四、调整后的配合比：");
    r.valueLine("　　用水量 Mw＝", waterContent_, 1, "（kg）");
    appendBinderSteps(r, p, "　　", "(W/B)＝");
    chosenSandRatio_ = p.sandRatio;
    r.valueLine("　　砂率 βs＝βs2＋（W/B－W/B2）／ΔW/B×Δβs＝", chosenSandRatio_, 1, "（%）");
    appendAggregateSteps(r, p, "　　", "βs＝");
    r.massesAndRatiosLine("　　", p.mix);
}

bool TrialMixCalculator::appendDensityCorrection(ReportText& r, const TrialProportion& p) {
    r.line("五、表观密度校正：");
    calculatedDensity_ = p.mix.total();
    r.valueLine("　　混凝土表观密度计算值 ρc,c＝Mc＋Mf＋Mk＋Ms＋Mg＋Mw＝", calculatedDensity_, 1,
                "（kg/m3）");
    // Set before the early returns, so that an uncorrected mix is settled too.
    mix_ = p.mix;
    if (!(measuredDensity_ > 0)) {
        delta_ = 0;
        r.line("　　未实测混凝土表观密度，配合比不作校正。");
        return false;
    }
    r.valueLine("　　混凝土表观密度实测值 ρc,t＝", measuredDensity_, 1, "（kg/m3）");
    delta_ = measuredDensity_ / calculatedDensity_;
    r.valueLine("　　校正系数 δ＝ρc,t／ρc,c＝", delta_, 3);
    // At a calculated 2400 the limit is 48: a measured 2460 is 60 away and corrects by δ = 1.025,
    // while 2440 is 40 away and does not. In the second case delta_ still keeps its 1.017 though
    // the masses are not scaled.
    const bool corrected = std::fabs(measuredDensity_ - calculatedDensity_) > 0.02 * calculatedDensity_;
    if (!corrected) {
        r.line("　　因为｜ρc,t－ρc,c｜不大于2%×ρc,c，所以配合比不作校正。");
        return false;
    }
    r.line("　　因为｜ρc,t－ρc,c｜＞2%×ρc,c，所以各材料用量均乘以校正系数δ。");
    // The admixture is scaled with the rest, although the calculated density leaves it out.
    for (std::size_t i = 0; i < materialCount(Admixture::With); ++i)
        mix_[i] = p.mix[i] * delta_;
    return true;
}

bool TrialMixCalculator::lastMix() {
    const auto printed = lastPrintedMix();
    if (!printed)
        return false;
    const MixProportion& m = printed->masses;
    // Binder and aggregate are divisors in the shares below, and a mix without water would give a
    // W/B of 0, which checkTrialMixes refuses.
    if (binderOf(m) == 0 || m.water == 0 || m.sand + m.stone == 0) {
        inform(kTrialLastMixUnusableMessage);
        return false;
    }
    const MixShares shares = mixShares(m);
    // Ratios and shares are rounded to the decimals composeTrialReport prints them with, so the
    // boxes and that report show the same figures. A printed mix without admixture gives a dosage
    // of 0.
    const std::pair<const char*, double> filled[] = {
        {"wb", RoundTo(shares.waterBinderRatio, 2)},
        {"waterContent", m.water},
        {"betaF", RoundTo(shares.flyAshShare, 1)},
        {"betaK", RoundTo(shares.slagShare, 1)},
        {"sandRatio", RoundTo(shares.sandRatio, 1)},
        {"assumedMass", nearestKilogram(m.total())},
        {"admixtureDosage",
         printed->materials == Admixture::With ? RoundTo(shareOfBinder(m.admixture, shares.binder), 2) : 0},
    };
    // Only these boxes change, as typing into them would: the others keep what they show.
    for (const auto& [name, value] : filled) {
        // Field and text are set together; a changed field with its old text would show one number
        // and calculate with another.
        Box& b = box(name);
        *b.field = value;
        b.text = formatBox(value, b.significantDigits);
    }
    return true;
}

} // namespace quarrion
