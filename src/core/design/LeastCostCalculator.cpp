// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/design/LeastCostCalculator.h"

#include "core/checks/ComplianceCheckCalculator.h"
#include "core/report/NumberText.h"
#include "core/report/ReportText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace quarrion {

namespace {

// The design settings the candidates share: no dosages (the grid's), no measured binder
// strength (fb follows the shares, so it is always computed), none of the boxes the
// design's rules fill for the grade.
constexpr std::array<std::string_view, 13> kDesignSettings = {
    "gradeIndex",      "slump", "flyAshGradeIndex", "aggregateType",    "maxSizeIndex", "slagGradeIndex",
    "statisticsIndex", "sigma", "cementByGrade",    "cementGradeIndex", "fce",          "assumedMass",
    "sandTypeIndex"};

// The compliance check's settings, under the check's names; its list of maximum sizes
// is named apart from the design's.
struct CheckSetting {
    std::string_view name;      // here
    std::string_view checkName; // on the check's form
};
constexpr std::array<CheckSetting, 9> kCheckSettings = {{{"structureIndex", "structureIndex"},
                                                         {"cementTypeIndex", "cementTypeIndex"},
                                                         {"environmentIndex", "environmentIndex"},
                                                         {"airEntrainedIndex", "airEntrainedIndex"},
                                                         {"impermeabilityIndex", "impermeabilityIndex"},
                                                         {"frostIndex", "frostIndex"},
                                                         {"checkMaxSizeIndex", "maxSizeIndex"},
                                                         {"pumpedIndex", "pumpedIndex"},
                                                         {"massConcreteIndex", "massConcreteIndex"}}};

} // namespace

MixProportion LeastCostRow::mix() const {
    MixProportion m;
    m.cement = cement;
    m.flyAsh = flyAshMass;
    m.slag = slagMass;
    m.sand = sand;
    m.stone = stone;
    m.water = water;
    return m;
}

LeastCostCalculator::LeastCostCalculator(Prompter& prompter, ReportDocument& document)
    : DesignSettingsForm(prompter, document) {
    addDesignSettings([](std::string_view name) {
        return std::find(kDesignSettings.begin(), kDesignSettings.end(), name) != kDesignSettings.end();
    });
    {
        // The check's lists with their items and initial choices, as its form has them.
        RecordingPrompter quiet;
        StringDocument scratch;
        const ComplianceCheckCalculator check(quiet, scratch);
        for (const CheckSetting& s : kCheckSettings) {
            const ListControl& l = *check.findList(s.checkName);
            addList(std::string(s.name), l.items, l.index, l.label);
        }
    }
    addBox("priceCement", priceCement_, BoxRole::Input, "水泥单价元/t");
    addBox("priceFlyAsh", priceFlyAsh_, BoxRole::Input, "粉煤灰单价元/t");
    addBox("priceSlag", priceSlag_, BoxRole::Input, "矿渣粉单价元/t");
    addBox("priceSand", priceSand_, BoxRole::Input, "砂单价元/t");
    addBox("priceStone", priceStone_, BoxRole::Input, "石子单价元/t");
    addBox("priceWater", priceWater_, BoxRole::Input, "水单价元/t");
}

std::vector<ExtraResult> LeastCostCalculator::extraResults() const {
    std::vector<ResultObject> rows;
    for (const auto& row : rows_) {
        auto figure = [&row](double value) { return row.refused ? ResultValue() : ResultValue(value); };
        rows.push_back({
            {"flyAsh", row.flyAsh},
            {"slag", row.slag},
            {"wb", figure(row.wb)},
            {"binder", figure(row.binder)},
            {"cement", figure(row.cement)},
            {"flyAshMass", figure(row.flyAshMass)},
            {"slagMass", figure(row.slagMass)},
            {"sand", figure(row.sand)},
            {"stone", figure(row.stone)},
            {"water", figure(row.water)},
            {"cost", figure(row.cost)},
            {"feasible", row.feasible},
            {"failures", row.failures},
            {"notes", row.notes},
        });
    }
    ExtraResult best{"best", std::monostate{}};
    if (best_)
        best.value = static_cast<double>(*best_);
    ExtraResult plain{"plainCost", std::monostate{}};
    if (plainCost_)
        plain.value = *plainCost_;
    return {{"rows", std::move(rows)}, std::move(best), std::move(plain)};
}

// ---- the calculation

namespace {

// The slump cone is 300 mm high.
constexpr double kMaxPlausibleSlump = 300;
// A price per tonne beyond any material's.
constexpr double kMaxPlausiblePrice = 1e6;
// Costs closer than this are equal.
constexpr double kEqualCost = 1e-9;

// The materials of a mix without admixture: cement to water.
constexpr std::size_t kMixMaterials = materialCount(Admixture::Without);

// The order of the candidates: the cheaper first, a refused one last; equal costs the
// smaller βf + βk first, then the smaller βf.
bool cheaper(const LeastCostRow& a, const LeastCostRow& b) {
    if (a.refused != b.refused)
        return b.refused;
    if (!a.refused && std::abs(a.cost - b.cost) > kEqualCost)
        return a.cost < b.cost;
    if (a.flyAsh + a.slag != b.flyAsh + b.slag)
        return a.flyAsh + a.slag < b.flyAsh + b.slag;
    return a.flyAsh < b.flyAsh;
}

} // namespace

bool LeastCostCalculator::checkInputs() {
    // Within these, each candidate's design form checks the settings as it would in its dialog.
    if (!checkInputRanges({{"slump", 0, kMaxPlausibleSlump},
                           {"sigma", 0, kMaxPlausibleStrength},
                           {"fce", 0, kMaxPlausibleStrength},
                           {"assumedMass", 0, kMaxPlausibleMass},
                           {"priceCement", 0, kMaxPlausiblePrice},
                           {"priceFlyAsh", 0, kMaxPlausiblePrice},
                           {"priceSlag", 0, kMaxPlausiblePrice},
                           {"priceSand", 0, kMaxPlausiblePrice},
                           {"priceStone", 0, kMaxPlausiblePrice},
                           {"priceWater", 0, kMaxPlausiblePrice}},
                          kDesignInputMessage))
        return false;
    // Every mix holds cement, sand and stone: without their prices no cost compares.
    if (priceCement_ == 0 || priceSand_ == 0 || priceStone_ == 0) {
        inform(kDesignInputMessage);
        return false;
    }
    return true;
}

MixPrices LeastCostCalculator::prices() const {
    return {priceCement_, priceFlyAsh_, priceSlag_, priceSand_, priceStone_, priceWater_, std::nullopt};
}

void LeastCostCalculator::setUpCheck(ComplianceCheckCalculator& check) const {
    check.chooseItem("gradeIndex", findList("gradeIndex")->index);
    for (const auto& [name, checkName] : kCheckSettings)
        check.chooseItem(checkName, findList(name)->index);
}

LeastCostRow LeastCostCalculator::candidate(int flyAshIndex, int slagIndex, ComplianceCheckCalculator& check,
                                            RecordingPrompter& checkPrompter) const {
    DesignedMix designed = design({{"flyAshDosageIndex", flyAshIndex}, {"slagDosageIndex", slagIndex}},
                                  findList("gradeIndex")->index);
    LeastCostRow row;
    row.flyAsh = designed.params.betaF;
    row.slag = designed.params.betaK;
    row.refused = designed.refused;
    row.notes = std::move(designed.notes);
    if (row.refused)
        return row;
    const MixProportion& mix = designed.mix;
    row.wb = designed.params.wb;
    row.binder = designed.binder;
    row.cement = mix.cement;
    row.flyAshMass = mix.flyAsh;
    row.slagMass = mix.slag;
    row.sand = mix.sand;
    row.stone = mix.stone;
    row.water = mix.water;

    // The masses as the report prints them: their texts, and what those read as.
    MixProportion printed;
    std::array<std::string, kMixMaterials> printedTexts;
    for (std::size_t i = 0; i < kMixMaterials; ++i) {
        printedTexts[i] = formatFigure(mix[i], 1);
        parseBox(printedTexts[i], printed[i]);
    }
    row.cost = mixCost(printed, Admixture::Without, prices()).total;

    // The check of the mix as its report printed it, typed into the check form as a
    // person would for each mix in turn: a check reads its whole form at each press, so
    // that the mixes before leave nothing behind.
    checkPrompter.messages.clear();
    for (std::size_t i = 0; i < kMixMaterials; ++i) {
        const std::string_view name = MixProportion::kNames[i];
        check.setText(name, std::move(printedTexts[i]));
        check.leaveBox(name);
    }
    const bool checked = check.calculate();
    for (auto& text : checkPrompter.texts())
        if (std::find(row.notes.begin(), row.notes.end(), text) == row.notes.end())
            row.notes.push_back(std::move(text));
    if (!checked)
        return row;
    for (const ComplianceRow& c : check.rows()) {
        if (c.pass)
            continue;
        row.failures.push_back(c.id);
        row.failureItems.push_back(c.item);
    }
    row.feasible = row.failures.empty();
    return row;
}

std::optional<std::string> LeastCostCalculator::refusal() {
    RecordingPrompter checkPrompter;
    FiguresOnlyDocument checkDocument;
    ComplianceCheckCalculator check(checkPrompter, checkDocument);
    setUpCheck(check);
    // Every item of the design form's dosage lists: fly ash 0 to 40 %, slag 0 to 50 %.
    const int flyAshItems = designItemCount("flyAshDosageIndex");
    const int slagItems = designItemCount("slagDosageIndex");
    std::vector<LeastCostRow> rows;
    rows.reserve(static_cast<std::size_t>(flyAshItems * slagItems));
    for (int i = 0; i < flyAshItems; ++i)
        for (int j = 0; j < slagItems; ++j)
            rows.push_back(candidate(i, j, check, checkPrompter));
    const LeastCostRow& plain = rows.front();
    plainCost_ = plain.refused ? std::nullopt : std::optional<double>(plain.cost);
    plainFeasible_ = plain.feasible;
    std::stable_sort(rows.begin(), rows.end(), cheaper);
    rows_ = std::move(rows);
    best_.reset();
    for (std::size_t k = 0; k < rows_.size(); ++k) {
        if (rows_[k].feasible) {
            best_ = k;
            break;
        }
    }
    if (!best_)
        return std::string(kNoFeasibleMixMessage);
    return std::nullopt;
}

namespace {

// A candidate's line among the cheapest, and its notes below it.
void appendCandidateLine(ReportText& r, int number, const LeastCostRow& row) {
    r.append("　　" + std::to_string(number) + ".βf＝");
    r.appendNumber(row.flyAsh, 1);
    r.append("%，βk＝");
    r.appendNumber(row.slag, 1);
    r.append("%，W/B＝");
    r.appendNumber(row.wb, 2);
    r.append("，胶凝材料＝");
    r.appendNumber(row.binder, 1);
    r.append("（kg），材料成本＝");
    r.appendNumber(row.cost, 1);
    r.append("元/m³");
    r.endLine();
    if (!row.notes.empty()) {
        std::string text;
        for (const auto& note : row.notes)
            text += note;
        r.line("　　　说明：", text);
    }
}

} // namespace

void LeastCostCalculator::composeReport(ReportText& r) {
    r.appendTitle("经济配合比设计（质量法）");
    appendRequirements(r);
    appendCheckConditions(r);
    appendPrices(r);
    appendCheapest(r);
    appendChosenMix(r, rows_[*best_]);
}

void LeastCostCalculator::appendRequirements(ReportText& r) {
    r.line("一、设计要求：");
    {
        // The candidates share these lines; a design form with the settings prints them.
        RecordingPrompter quiet;
        StringDocument scratch;
        MassMethodCalculator design(quiet, scratch);
        applySettings(design);
        design.chooseItem("gradeIndex", list("gradeIndex").index);
        r.valueLine("　　混凝土设计强度 fcu,k＝", design.params().fcuk, 1, "（MPa）");
        design.appendSharedRequirements(r, false);
    }
    r.line("　　粉煤灰掺量 βf：0～40（%），粒化高炉矿渣粉掺量 βk：0～50（%），每5%一档");
    r.valueLine("　　每立方米混凝土的假定质量 Mcp＝", *box("assumedMass").field, 1, "（kg）");
    appendChosenMaterials(r);
}

void LeastCostCalculator::appendCheckConditions(ReportText& r) const {
    r.line("二、核查条件：");
    RecordingPrompter quiet;
    StringDocument scratch;
    ComplianceCheckCalculator check(quiet, scratch);
    setUpCheck(check);
    check.appendChoiceLines(r);
}

void LeastCostCalculator::appendPrices(ReportText& r) const {
    r.line("三、材料单价：");
    std::string line = "　　";
    const MixPrices p = prices();
    for (std::size_t i = 0; i < kMixMaterials; ++i) {
        if (i == kWaterField && !(*p[i] > 0))
            continue;
        if (i > 0)
            line += "，";
        line += std::string(MixProportion::kLabels[i]) + " " + r.figure(*p[i], 1) + "元/t";
    }
    r.line(line);
}

void LeastCostCalculator::appendCheapest(ReportText& r) const {
    const auto feasible =
        std::count_if(rows_.begin(), rows_.end(), [](const auto& row) { return row.feasible; });
    const auto refused =
        std::count_if(rows_.begin(), rows_.end(), [](const auto& row) { return row.refused; });
    std::string count = "四、计算结果：共" + std::to_string(rows_.size()) + "个配合比，其中" +
                        std::to_string(feasible) + "个满足规范要求";
    if (refused > 0)
        count += "，" + std::to_string(refused) + "个未能计算";
    r.line(count + "。");
    r.line("　　材料成本最低的满足规范要求的配合比：");
    int number = 0;
    for (const auto& row : rows_) {
        if (!row.feasible)
            continue;
        appendCandidateLine(r, ++number, row);
        if (number == kCheapestShown)
            break;
    }
}

void LeastCostCalculator::appendChosenMix(ReportText& r, const LeastCostRow& chosen) const {
    r.line("五、选定配合比（每立方米混凝土材料质量比）：");
    r.valueLine("　　粉煤灰掺量 βf＝", chosen.flyAsh, 1, "（%）");
    r.valueLine("　　粒化高炉矿渣粉掺量 βk＝", chosen.slag, 1, "（%）");
    r.valueLine("　　水胶比 W/B＝", chosen.wb, 2);
    r.massesAndRatiosLine("　　", chosen.mix());
    r.line(costLine(mixCost(printedMasses(chosen.mix(), Admixture::Without), Admixture::Without, prices())));
    if (!plainCost_ || !plainFeasible_)
        return;
    if (chosen.flyAsh == 0 && chosen.slag == 0) {
        r.line("　　选定配合比不掺矿物掺合料。");
        return;
    }
    r.append("　　与不掺矿物掺合料的配合比（材料成本 ");
    r.appendNumber(*plainCost_, 1);
    // The saving of the two costs as printed, so that the line adds up as it reads.
    r.append("元/m³）相比，每立方米混凝土节约 ");
    r.appendNumber(printedValue(*plainCost_, 1) - printedValue(chosen.cost, 1), 1);
    r.append("元。");
    r.endLine();
}

} // namespace quarrion
