// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/design/DesignSettingsForm.h"
#include "core/mix/MixCost.h"

#include <optional>
#include <string>
#include <vector>

namespace quarrion {

class ComplianceCheckCalculator;

// One candidate of a least-cost design: a fly ash and a slag dosage, the mass-method mix
// they give, its cost and its compliance check. A refused design has its dosages and its
// notes (the refusal among them) only, no cost, and is not feasible.
struct LeastCostRow {
    double flyAsh = 0; // βf, %
    double slag = 0;   // βk, %
    double wb = 0;     // W/B as the design chose it
    double binder = 0; // Mbo, kg
    // The masses the design gave, kg per m³ (unrounded, as its result boxes hold them).
    double cement = 0;
    double flyAshMass = 0;
    double slagMass = 0;
    double sand = 0;
    double stone = 0;
    double water = 0;
    // Σ printed mass × price / 1000, unrounded, 元/m³.
    double cost = 0;
    bool refused = false;
    bool feasible = false;
    // The ids of the check rows the mix fails ("maxWb") and what those rows check ("最大水胶比").
    std::vector<std::string> failures;
    std::vector<std::string> failureItems;
    // The messages the design form showed, each text once, in order.
    std::vector<std::string> notes;

    // The masses as a mix.
    MixProportion mix() const;
};

// The least-cost design: for each fly ash dosage of the design form's list and each slag
// dosage (fly ash outer), the mass-method design of one grade with the same materials and
// choices, the compliance check of the mix it prints, and its cost at the prices given.
// The candidates are sorted by cost; the cheapest that the design did not refuse and no
// check row fails is the chosen mix.
class LeastCostCalculator : public DesignSettingsForm {
public:
    LeastCostCalculator(Prompter& prompter, ReportDocument& document);

    std::string_view name() const override { return "optimise"; }
    std::string_view title() const override { return "经济配合比设计"; }

    // "计算(&B)": the same as calculate.
    bool optimise() { return calculate(); }

    // Every candidate of the last run, cheapest first (the refused ones last); equal
    // costs (within 1e-9 元) the smaller βf + βk first, then the smaller βf.
    const std::vector<LeastCostRow>& rows() const { return rows_; }
    // The index in rows() of the cheapest feasible candidate, none where no candidate is.
    std::optional<std::size_t> best() const { return best_; }
    // The cost of the candidate without mineral admixtures, none where its design was refused.
    std::optional<double> plainCost() const { return plainCost_; }

    std::vector<ExtraResult> extraResults() const override;

protected:
    bool checkInputs() override;
    std::optional<std::string> refusal() override;
    void composeReport(ReportText& report) override;

private:
    MixPrices prices() const;
    // The report's parts, in its order: the design requirements, the check's conditions,
    // the prices, the cheapest feasible candidates, and the chosen mix with its cost.
    void appendRequirements(ReportText& r);
    void appendCheckConditions(ReportText& r) const;
    void appendPrices(ReportText& r) const;
    void appendCheapest(ReportText& r) const;
    void appendChosenMix(ReportText& r, const LeastCostRow& chosen) const;
    // The check's lists chosen as this form's compliance settings and grade say.
    void setUpCheck(ComplianceCheckCalculator& check) const;
    // The candidate of the design form's dosage items: its design, cost and check, the
    // check made on `check`, a check form with the compliance settings chosen.
    LeastCostRow candidate(int flyAshIndex, int slagIndex, ComplianceCheckCalculator& check,
                           RecordingPrompter& checkPrompter) const;

    // How many of the cheapest feasible candidates the report lists.
    static constexpr int kCheapestShown = 5;

    // Prices in 元/t.
    double priceCement_ = 420;
    double priceFlyAsh_ = 200;
    double priceSlag_ = 250;
    double priceSand_ = 90;
    double priceStone_ = 80;
    double priceWater_ = 0;

    std::vector<LeastCostRow> rows_;
    std::optional<std::size_t> best_;
    std::optional<double> plainCost_;
    bool plainFeasible_ = false;
};

// Shown, and the calculation refused, when no candidate is feasible.
inline constexpr const char* kNoFeasibleMixMessage = "在给定条件下没有满足规范要求的配合比。";

} // namespace quarrion
