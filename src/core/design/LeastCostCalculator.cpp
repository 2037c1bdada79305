// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/design/LeastCostCalculator.h"

#include "core/checks/ComplianceCheckCalculator.h"
#include "core/report/ReportText.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace quarrion {

namespace {

// The design settings the candidates share: no dosages (the grid's), no measured binder
// strength (fb follows the shares, so it is always computed), none of the boxes the
// design's rules fill for the grade.
constexpr std::array<std::string_view, 13> kDesignSettings = {
    "gradeIndex",      "slump",          "flyAshGradeIndex", "aggregateType", "maxSizeIndex",
    "slagGradeIndex",  "statisticsIndex", "sigma",           "cementByGrade", "cementGradeIndex",
    "fce",             "assumedMass",    "sandTypeIndex"};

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

bool LeastCostCalculator::checkInputs() {
    return true;
}

std::optional<std::string> LeastCostCalculator::refusal() {
    return std::nullopt;
}

void LeastCostCalculator::composeReport(ReportText& r) {
    r.appendTitle("经济配合比设计（质量法）");
}

} // namespace quarrion
