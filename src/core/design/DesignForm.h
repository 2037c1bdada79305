// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// core/design: the design form the mass and the volume methods share, with its events,
// the two methods' calculators, the series design, and the report steps of the
// water–binder rule (WaterBinderSteps.h).

#include "core/form/ReportCalculator.h"
#include "core/report/MixProportion.h"
#include "core/rules/DesignParams.h"

namespace quarrion {

class ReportText;
struct WaterBinderRatio;

// The design input form that the mass and the volume methods share: its lists, boxes
// and radio pair, their initial values and enabled states, and the events that keep
// the suggested water–binder ratio, water content and sand ratio current. Each method
// adds its own boxes and lays the controls out in its dialog's tab order.
class DesignForm : public ReportCalculator {
public:
    DesignForm(Prompter& prompter, ReportDocument& document, DesignMethod method);

    const DesignParams& params() const { return params_; }
    DesignMethod method() const { return method_; }
    // The result group: the six masses and their ratios to cement (cement's is 1).
    const MixProportion& mix() const { return mix_; }
    const MixProportion& ratios() const { return ratios_; }
    double binder() const { return binder_; }

    // The design requirements every grade of these settings shares: the report's
    // "一、设计要求：" lines after the strength (the cement to the slag dosage); without
    // the two dosages' lines where `withDosages` is false.
    void appendSharedRequirements(ReportText& report, bool withDosages = true) const;

protected:
    // The controls in groups, for the methods' constructors to add in tab order.
    void addRequirementControls(const char* strengthLabel); // strength to slag dosage
    void addStrengthControls();                             // statistics to the fce box
    void addGammaCBox();
    void addSandTypeList();
    void addSandRatioBox();
    void addWaterBinderBox();
    void addWaterContentBox();
    void addResultBoxes();

    void onLeave(std::string_view box) override;
    void onItemChosen(std::string_view list, int index) override;
    void onRadioClicked(std::string_view radio, bool first) override;

    // The checks both methods make: slump in range (a stop).
    bool checkSlump();
    // A negative value among σ, fb and the cement strength (a stop); the cement
    // strength is the grade value, or the measured strength when the cement is given by it.
    bool checkStrengthInputs();
    // Stops with the design dialogs' input message when the value is negative.
    bool checkNotNegative(double value);
    // Why W/B and the water content give no binder, or nothing.
    std::optional<std::string> binderRefusal() const;

    // "一、设计要求：" to "二、计算配合比：", after the title.
    void appendDesignRequirements(ReportText& report) const;
    // The strength and water–binder steps of the method.
    void appendRatioSteps(ReportText& report);
    // The binder, fly ash, slag and cement from the form's W/B and water content:
    // "选取水胶比" to the cement line; `waterStep` and `binderStep` are their headings.
    void appendBinderSteps(ReportText& report, const char* waterStep, const char* binderStep,
                           bool warnMinimum);
    // "三、" mix line and "四、" density line, after filling the result boxes.
    void appendMixAndDensity(ReportText& report);

    DesignParams params_;
    MixProportion mix_;
    MixProportion ratios_;
    double binder_ = 0; // Mbo

private:
    void changeCementGrade(int index);
    void waterRefresh();
    void ratioRefresh();
    // The rule's figures put into params_, with the range warning where it applies.
    WaterBinderRatio settleWaterBinderRatio();

    DesignMethod method_;
};

// The design dialogs' message for a negative input.
inline constexpr const char* kDesignInputMessage = kInputCorrectionMessage;
inline constexpr const char* kSlumpRangeMessage = "坍落度数值范围：10～260mm，请改正。";

} // namespace quarrion
