// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// core/trial: trial mixes and the strength–binder/water line. From a computed mix, the
// three trial mixes around its water–binder ratio; from their 28-day strengths, the
// least-squares line of strength on the binder–water ratio, the ratio that just
// reaches the preparation strength, and the mix adjusted to it and to its measured
// fresh density.

#include "core/form/ReportCalculator.h"
#include "core/report/MixProportion.h"

#include <array>
#include <optional>
#include <string>

namespace quarrion {

// One mix proportioned from a water–binder ratio and a sand ratio, full precision.
struct TrialProportion {
    double wb = 0;
    double sandRatio = 0; // percent
    double binder = 0;    // Mb
    double aggregate = 0; // S, sand and stone together
    MixProportion mix;    // with the admixture
};

// The strength line through the three trial mixes and the mix it settles on.
struct TrialAdjustment {
    std::array<double, 3> binderWater{}; // xi = 1 / W/Bi
    double slope = 0;                    // A
    double intercept = 0;                // C
    double r = 0;
    double requiredBinderWater = 0; // X
    TrialProportion proportion;     // at the chosen W/B and the interpolated sand ratio
};

// What an adjustment drew its line through and settled on, as a chart shows it.
struct StrengthLine {
    std::array<double, 3> binderWater{}; // the three points: B/W
    std::array<double, 3> strength{};    // and 28-day strength, MPa
    double slope = 0;
    double intercept = 0;
    double fcuo = 0;
    double chosenBinderWater = 0; // 1 / the chosen W/B
    // What the chart prints beside the line and its points, as the report prints it.
    double r = 0;
    std::array<double, 3> wb{}; // the trial mixes' W/B
    double chosenWb = 0;
};

// Trial mixes and their adjustment (JGJ 55-2011 chapter 6). "计算试配配合比(&B)"
// (trial) proportions the trial mix and the two beside it; "确定配合比(&D)" (adjust,
// the calculate step) fits the strengths of the three and adjusts the mix. Each
// appends its own report.
class TrialMixCalculator : public ReportCalculator {
public:
    TrialMixCalculator(Prompter& prompter, ReportDocument& document);

    std::string_view name() const override { return "trial"; }
    std::string_view title() const override { return "试配与调整"; }

    // "计算试配配合比(&B)": the three trial mixes into mix1–mix3. True when it produced them.
    bool trial();
    // "确定配合比(&D)": the line and the adjusted mix; the calculate step.
    bool adjust() { return calculate(); }
    // "取上次配合比(&I)": the trial mix from the document's last mix line as printed: its
    // W/B (two decimals), water, fly ash and slag shares and sand ratio (one decimal),
    // the masses' sum to the nearest kilogram as the assumed mass (a design's 2400 comes
    // back as 2400, not as the 2400.1 its printed decimals add up to) and the admixture's
    // share of the binder. False,
    // with a message, when there is no such line or it has no binder, water or aggregate.
    bool lastMix();

    std::vector<ExtraResult> extraResults() const override;

    double slope() const { return slope_; }
    double intercept() const { return intercept_; }
    double r() const { return r_; }
    double bw() const { return bw_; }
    double chosenWb() const { return chosenWb_; }
    double chosenSandRatio() const { return chosenSandRatio_; }
    double calculatedDensity() const { return calculatedDensity_; }
    double delta() const { return delta_; }
    bool corrected() const { return corrected_; }
    const MixProportion& mix() const { return mix_; }
    // The line of the last adjustment that produced its result; none before one.
    const std::optional<StrengthLine>& line() const { return line_; }

protected:
    bool checkInputs() override;
    void composeReport(ReportText& report) override;

private:
    // W/B and sand ratio of trial mix i, from the boxes.
    double trialWb(std::size_t i) const;
    double trialSandRatio(std::size_t i) const;
    TrialProportion proportion(double wb, double sandRatio) const;
    // The checks of the trial mixes that both buttons make, in order.
    bool checkTrialMixes();
    // The checks of the strengths, fcu,o and the measured density, for the adjustment.
    bool checkTestResults();
    // fcu,o above the highest or below the lowest trial strength: the W/B is extrapolated.
    bool fcuoOutsideStrengths() const;
    void composeTrialReport(ReportText& report);
    // The adjustment report's parts, in order; each sets the results it prints.
    void appendTrialResults(ReportText& report, const TrialAdjustment& a) const;
    void appendStrengthLine(ReportText& report, const TrialAdjustment& a);
    void appendChosenWb(ReportText& report, const TrialAdjustment& a);
    void appendAdjustedMix(ReportText& report, const TrialProportion& p);
    // The density correction of the adjusted mix into the mix; true when it corrected it.
    bool appendDensityCorrection(ReportText& report, const TrialProportion& p);
    // The cost of the settled mix, after its admixture's line.
    void appendSettledCost(ReportText& report);
    // The binder to the admixture; `ratio` ends the binder's formula ("(W/B1)＝").
    static void appendBinderSteps(ReportText& report, const TrialProportion& p, std::string_view indent,
                                  std::string_view ratio);
    // Sand and stone together, then each; `sandRatio` ends the sand's formula ("βs1＝").
    static void appendAggregateSteps(ReportText& report, const TrialProportion& p, std::string_view indent,
                                     std::string_view sandRatio);

    // The trial mix, as the design gave it.
    double wb_ = 0.6;
    double waterContent_ = 195;
    double betaF_ = 0;
    double betaK_ = 0;
    double sandRatio_ = 38;
    double assumedMass_ = 2400;
    double admixtureDosage_ = 0; // percent of the binder
    double wbStep_ = 0.05;
    double sandStep_ = 1;
    // The test results.
    std::array<double, 3> strengths_{};
    double fcuo_ = 38.2;
    double measuredDensity_ = 0; // 0: not measured

    std::array<TrialProportion, 3> mixes_{};

    double slope_ = 0;
    double intercept_ = 0;
    double r_ = 0;
    double bw_ = 0;
    double chosenWb_ = 0;
    double chosenSandRatio_ = 0;
    double calculatedDensity_ = 0;
    double delta_ = 0; // 0 when the density was not measured
    bool corrected_ = false;
    MixProportion mix_;
    std::optional<StrengthLine> line_;

    // What the checks of the adjustment found, for the report to print.
    std::optional<TrialAdjustment> pending_;
};

// The messages of the trial mixes and their adjustment.
inline constexpr const char* kTrialLastMixUnusableMessage =
    "文档中最后的配合比没有胶凝材料、用水或砂石，不能作为试拌配合比。";
inline constexpr const char* kTrialInputMessage = kInputCorrectionMessage;
inline constexpr const char* kTrialRangeMessage = "试配配合比的水胶比或砂率超出范围，请改正。";
inline constexpr const char* kTrialAssumedMassMessage = "假定质量过小，无法计算砂石用量，请改正。";
// Fly ash and slag make up the whole binder: a mix without cement has no ratios to it.
inline constexpr const char* kTrialNoCementMessage = "水泥用量为零，无法计算配合比，请改正。";
inline constexpr const char* kTrialSlopeMessage = "试配强度未随胶水比增大而提高，请检查试验结果。";
inline constexpr const char* kTrialNoMixMessage = "由试验结果无法确定配合比，请检查。";
inline constexpr const char* kTrialExtrapolatedMessage =
    "配制强度超出试配强度范围，所定水胶比由外推得到，请注意。";

} // namespace quarrion
