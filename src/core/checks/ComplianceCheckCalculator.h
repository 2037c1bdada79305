// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// core/checks: the code's limits a designed mix must meet (durability by environment
// class, minimum binder, mineral admixture shares, chloride, and the rules for
// impermeable, frost-resistant, high-strength, pumped and mass concrete), all in
// ComplianceTables, and ComplianceCheckCalculator, which checks a mix against them.

#include "core/checks/ComplianceTables.h"
#include "core/form/ReportCalculator.h"
#include "core/report/MixProportion.h"

#include <optional>
#include <string>
#include <vector>

namespace quarrion {

namespace checks {
struct CheckedMix;
}

// One row of a compliance check: what was compared, the figure as the report prints
// it, its limit (an upper or a lower one, or a range; neither where no value passes)
// and whether it passes; and the row as a table shows it: what is checked, the
// requirement ("≤ 0.60", "35～45（%）"), where it comes from, and the actual figure.
struct ComplianceRow {
    std::string id; // "maxWb", "frost.air"
    bool pass = false;
    double actual = 0;
    std::optional<double> limit;
    std::optional<checks::Range> range;
    std::string item;        // "最大水胶比"
    std::string requirement; // "≤ 0.60"
    std::string source;      // "GB 50010 表3.5.3，环境类别一"
    std::string actualText;  // "0.60"
};

// Checks a mix (kg per m3) against the code's limits for its grade, structure,
// environment class and special requirements (GB 50010 3.5.3, JGJ 55 chapters 3 and 7).
// Every actual value is compared as the report prints it.
class ComplianceCheckCalculator : public ReportCalculator {
public:
    ComplianceCheckCalculator(Prompter& prompter, ReportDocument& document);

    std::string_view name() const override { return "check"; }
    std::string_view title() const override { return "配合比规范核查"; }

    // "取上次配合比(&I)": the mix from the document's last mix line.
    bool lastMix() { return fillFromLastMix(mix_, Admixture::Without); }

    const MixProportion& mix() const { return mix_; }
    double waterBinderRatio() const { return wb_; }
    double binder() const { return binder_; }
    double flyAshShare() const { return flyAshShare_; }
    double slagShare() const { return slagShare_; }
    double sandRatio() const { return sandRatio_; }
    // The rows of the last check, in report order, and how many of them fail.
    const std::vector<ComplianceRow>& rows() const { return rows_; }
    int failures() const;

    std::vector<ExtraResult> extraResults() const override;

    // The report's lines of the choices a check applies after the grade (the structure
    // to mass concrete), as its conditions print them.
    void appendChoiceLines(ReportText& report) const;

protected:
    bool checkInputs() override;
    std::optional<std::string> refusal() override;
    void composeReport(ReportText& report) override;

private:
    // The choices and the mix's figures as printed, which every row of a check reads.
    checks::CheckedMix checkedMix() const;

    MixProportion mix_;
    double chloride_ = 0;          // % of the cement mass; 0: not measured
    double airContent_ = 0;        // %; 0: not measured
    std::optional<double> alkali_; // kg/m3, read from its box at a check; its box empty: not measured
    double wb_ = 0;
    double binder_ = 0;
    double flyAshShare_ = 0;
    double slagShare_ = 0;
    double sandRatio_ = 0;
    std::vector<ComplianceRow> rows_;
};

// The verdict of a check with `failures` failing rows: "全部满足" or "有2项不满足".
std::string complianceVerdict(int failures);

// Shown when a box is negative or the mix has no binder or no aggregate.
inline constexpr const char* kComplianceInputErrorMessage = kInputCorrectionMessage;

} // namespace quarrion
