// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/form/Form.h"
#include "core/mix/MixCost.h"
#include "core/report/MixProportion.h"
#include "core/report/ReportText.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace quarrion {

class ReportDocument;
class ReportText;

// A calculator that appends a report to the document. Its calculate step runs in
// this order: read the form, check the inputs (a failed check stops it with nothing
// changed), refuse a calculation that has no result (a division by zero), compose
// the report while computing the results, refuse it where the document would grow
// past what can be opened again, write the form, append the report.
class ReportCalculator : public Form {
public:
    ReportCalculator(Prompter& prompter, ReportDocument& document) : Form(prompter), document_(document) {}

    // runStep with checkInputs, refusal and composeReport.
    bool calculate() final;

    // The cost per m³ of the mix the last calculation printed, at the prices of the
    // materials chosen from the library; none before one, or for a form that costs no mix.
    const std::optional<MixCost>& cost() const { return cost_; }
    std::vector<MaterialKind> costedKinds() const override;
    // cost(), costShares and costMissing, for a form that costs its mix.
    std::vector<ExtraResult> extraResults() const override { return costResults(); }

protected:
    // One button's step that appends a report, in the order above: `check` shows its
    // own messages and returns false at a stop; `refuse` gives the text of a refusal or
    // nothing; `compose` writes the report and the results. A calculator with a second
    // button that appends a report runs that button through here with its own three.
    // True when the step produced its result.
    bool runStep(const std::function<bool()>& check,
                 const std::function<std::optional<std::string>()>& refuse,
                 const std::function<void(ReportText&)>& compose);

    // The input checks in their order; shows the message and returns false at a stop.
    // Warnings that let the step go on are shown here too.
    virtual bool checkInputs() = 0;
    // Why this input has no result (a divisor that would be zero), or nothing.
    virtual std::optional<std::string> refusal() { return std::nullopt; }
    // The report's title and its sections, computing each result where it is printed.
    virtual void composeReport(ReportText& report) = 0;

    // A row of boxes for the mix's materials, in their order: named `namePrefix` and the
    // field name ("mix.cement"), labelled `labelPrefix` and the material ("配合比 水泥").
    void addMixBoxes(MixProportion& mix, Admixture materials, BoxRole role, std::string_view namePrefix = {},
                     std::string_view labelPrefix = {});
    // The check of the calculators whose every input must not be negative: shows
    // kInputErrorMessage, or `message`, and returns false when one is.
    bool checkInputsNotNegative();
    bool checkInputsNotNegative(std::string_view message);
    // The plausible range of an input box, its ends included.
    struct InputRange {
        std::string_view box;
        double min;
        double max;
    };
    // Shows `message` and returns false at the first enabled box of `ranges` whose value
    // lies outside its range; a disabled box is not used and not checked.
    bool checkInputRanges(std::initializer_list<InputRange> ranges, std::string_view message);
    // "取上次配合比(&I)": the boxes of `mix` that addMixBoxes made with `materials` and
    // `namePrefix` take the masses of the document's last mix line as printed (the
    // admixture 0 where that line carries none). Without a mix line in the document
    // kNoMixInDocumentMessage is shown, nothing changes and false is returned.
    bool fillFromLastMix(MixProportion& mix, Admixture materials, std::string_view namePrefix = {});
    // The document's last mix line as printed; without one, kNoMixInDocumentMessage is
    // shown and nothing is returned.
    std::optional<PrintedMix> lastPrintedMix();
    // The line of the materials chosen from the library ("　　原材料：…"), where any are.
    void appendChosenMaterials(ReportText& report) const;

    // The form produces a mix per m³ (carrying the water reducer or not) and costs it.
    void costsMix(Admixture carried) { costedMix_ = carried; }
    // After the mix line that ends a report's mix: the cost of the masses as `printed`
    // at the chosen materials' prices, kept for the results, and its line ("　　材料成本：…")
    // where materials came from the library and every one with a mass has a price.
    void appendCost(ReportText& report, const PrintedMix& printed);
    // The same for the last mix line the report holds so far.
    void appendCost(ReportText& report);
    // The cost's results: "cost" (元/m³ with one decimal as printed; none where not
    // known), "costShares" ({kind, cost} of each material counted) and "costMissing"
    // (the kinds with a mass and no price); nothing for a form that costs no mix.
    std::vector<ExtraResult> costResults() const;

private:
    ReportDocument& document_;
    std::optional<Admixture> costedMix_;
    std::optional<MixCost> cost_;
    std::optional<MixCost> pendingCost_; // of the report being composed
};

// The plausible ranges, from 0, of the inputs the series, the trial mixes, the compliance
// check and the strength evaluation hold: a mass (or a density) per cubic metre, a share
// in percent, a strength, a water–binder ratio.
inline constexpr double kMaxPlausibleMass = 10000;   // kg/m3
inline constexpr double kMaxPlausibleShare = 100;    // %
inline constexpr double kMaxPlausibleStrength = 500; // MPa
inline constexpr double kMaxPlausibleWb = 2;

// Shown when an input of the adjustment calculators is negative.
inline constexpr const char* kInputErrorMessage = "数据输入有误，请注意。";
// Shown when an input of the design, the series, the trial mixes, the compliance check
// or the strength evaluation is negative or outside its plausible range.
inline constexpr const char* kInputCorrectionMessage = "数据输入有误，请改正。";

// Shown when the document holds no mix line to take the mix from.
inline constexpr const char* kNoMixInDocumentMessage = "文档中没有配合比。";

// Shown when a calculation would print a number that is not finite.
inline constexpr const char* kNoResultMessage = "输入的数据无法得出计算结果，请检查后重新输入。";

} // namespace quarrion
