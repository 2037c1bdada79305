// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/form/ReportCalculator.h"
#include "core/report/MixProportion.h"

namespace quarrion {

// Laboratory mix correction: the mix's calculated fresh density against the measured
// one; beyond 2 % every mass is scaled by their ratio.
class LabCorrectCalculator : public ReportCalculator {
public:
    LabCorrectCalculator(Prompter& prompter, ReportDocument& document);

    std::string_view name() const override { return "lab-correct"; }
    std::string_view title() const override { return "校正试验室配合比"; }

    // "取上次配合比(&I)": the mix from the document's last mix line.
    bool lastMix() { return fillFromLastMix(mix_, Admixture::Without); }

    const MixProportion& mix() const { return mix_; }
    double measuredDensity() const { return measuredDensity_; }
    double calculatedDensity() const { return calculatedDensity_; }
    double error() const { return error_; }
    double delta() const { return delta_; }
    const MixProportion& corrected() const { return corrected_; }

protected:
    bool checkInputs() override;
    std::optional<std::string> refusal() override;
    void composeReport(ReportText& report) override;

private:
    MixProportion mix_;
    double measuredDensity_ = 0;
    double calculatedDensity_ = 0;
    double error_ = 0; // percent, rounded to one decimal
    double delta_ = 0; // 1 when no correction is made
    MixProportion corrected_;
};

// Refused: the masses add up to nothing, so there is no density to compare with.
inline constexpr const char* kLabCorrectZeroDensityMessage =
    "混凝土表观密度计算值为零，无法计算误差及校正系数，请注意。";

} // namespace quarrion
