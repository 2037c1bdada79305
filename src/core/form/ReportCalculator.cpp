// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/form/ReportCalculator.h"

#include "core/form/Document.h"
#include "core/library/MaterialFill.h"
#include "core/library/MaterialPrices.h"
#include "core/report/NumberText.h"
#include "core/report/ReportText.h"

#include <cmath>
#include <limits>

namespace quarrion {

// The lambdas capture `this` and are run before calculate returns, so they cannot outlive the
// calculator.
bool ReportCalculator::calculate() {
    return runStep([this] { return checkInputs(); }, [this] { return refusal(); },
                   [this](ReportText& report) { composeReport(report); });
}

// Every stop returns before a box is written or the report committed. Once readForm succeeds, the
// input fields hold what was typed, and a stop in `check` or `refuse` does not put the earlier
// values back.
bool ReportCalculator::runStep(const std::function<bool()>& check,
                               const std::function<std::optional<std::string>()>& refuse,
                               const std::function<void(ReportText&)>& compose) {
    if (!readForm())
        return false;
    if (!check())
        return false;
    if (auto why = refuse()) {
        inform(std::move(*why));
        return false;
    }
    // Taken after the form is read, so a restore brings back the typed inputs with the previous
    // results, undoing only what `compose` changed in the fields.
    const auto before = fieldValues();
    ReportText report(&document_);
    // A refused report can leave its cost here, and moving from an optional does not empty it.
    // Without the reset, a report that costs nothing could take over a stale cost.
    pendingCost_.reset();
    compose(report);
    // Both places are checked, as a result may be stored in a field without being printed, or
    // printed without being stored.
    bool finite = !report.sawNonFinite();
    for (double v : fieldValues())
        finite = finite && std::isfinite(v);
    if (!finite) {
        // A last guard behind refusal(): never print or show "inf" or "nan".
        restoreFieldValues(before);
        inform(kNoResultMessage);
        return false;
    }
    // A document that would grow past what can be opened again keeps what it holds.
    if (auto full = document_.refusalOf(report.text())) {
        restoreFieldValues(before);
        inform(std::move(*full));
        return false;
    }
    // A form over a document that keeps no reports is one nobody sees: its results are
    // read from their fields, and their texts would be read by no one.
    if (document_.keepsReports())
        writeForm();
    else
        writeAllButResults();
    // Replaced only when no refusal can follow, so cost() keeps matching the last report that went
    // through.
    if (pendingCost_)
        cost_ = std::move(pendingCost_);
    report.commitToView();
    return true;
}

// Each box is bound to an element of `mix`, which must outlive the form's use of the boxes.
// fillFromLastMix builds the same names to find them again, so it needs the same prefix and
// materials.
void ReportCalculator::addMixBoxes(MixProportion& mix, Admixture materials, BoxRole role,
                                   std::string_view namePrefix, std::string_view labelPrefix) {
    for (std::size_t i = 0; i < materialCount(materials); ++i) {
        std::string name(namePrefix);
        name += MixProportion::kNames[i];
        std::string label(labelPrefix);
        label += MixProportion::kLabels[i];
        addBox(std::move(name), mix[i], role, std::move(label));
    }
}

bool ReportCalculator::checkInputsNotNegative() {
    return checkInputsNotNegative(kInputErrorMessage);
}

bool ReportCalculator::checkInputsNotNegative(std::string_view message) {
    for (const Box& b : boxes()) {
        // holdsText comes before the dereference, because a box of free text has a null field.
        // Zero passes the check.
        if (b.role == BoxRole::Input && !b.holdsText() && *b.field < 0) {
            inform(std::string(message));
            return false;
        }
    }
    return true;
}

bool ReportCalculator::checkInputRanges(std::initializer_list<InputRange> ranges, std::string_view message) {
    for (const InputRange& range : ranges) {
        const Box& b = box(range.box);
        // Written as a negated "inside" test so that a NaN, for which both comparisons are false,
        // is stopped as well. With a range of 0 to 100, 100 passes and 100.5 does not.
        if (b.enabled && !(*b.field >= range.min && *b.field <= range.max)) {
            inform(std::string(message));
            return false;
        }
    }
    return true;
}

std::optional<PrintedMix> ReportCalculator::lastPrintedMix() {
    // From the end: the last lines first, more of them only while no mix line reads. A mix
    // line holds no line end, so the last one in the last lines is the last in the text.
    std::optional<PrintedMix> printed;
    // The sizes run 64 KiB, 512 KiB, 4 MiB and so on. The loop ends without a mix line only once
    // the document says it gave its whole text, which the default lastLines does at once.
    for (std::size_t size = 64 * 1024;; size *= 8) {
        const auto end = document_.lastLines(size);
        printed = findLastMixLine(end.text);
        if (printed || end.whole)
            break;
    }
    if (!printed)
        inform(kNoMixInDocumentMessage);
    return printed;
}

bool ReportCalculator::fillFromLastMix(MixProportion& mix, Admixture materials, std::string_view namePrefix) {
    const auto printed = lastPrintedMix();
    if (!printed)
        return false;
    for (std::size_t i = 0; i < materialCount(materials); ++i) {
        std::string name(namePrefix);
        name += MixProportion::kNames[i];
        Box& b = box(name);
        // Field and text are set together, for these boxes only, so numbers typed elsewhere and
        // not yet read stay in place.
        mix[i] = printed->masses[i];
        b.text = formatBox(mix[i], b.significantDigits);
    }
    return true;
}

void ReportCalculator::appendChosenMaterials(ReportText& r) const {
    if (!chosenMaterials().empty())
        r.line(materialsReportLine(chosenMaterials()));
}

std::vector<MaterialKind> ReportCalculator::costedKinds() const {
    if (!costedMix_)
        return {};
    std::vector<MaterialKind> kinds = {MaterialKind::Cement, MaterialKind::FlyAsh, MaterialKind::Slag,
                                       MaterialKind::Sand, MaterialKind::Stone};
    if (*costedMix_ == Admixture::With)
        kinds.push_back(MaterialKind::Reducer);
    return kinds;
}

// Costs the masses as printed, so that the figure agrees with the mix line above it. The cost is
// kept even when no line is written, which lets costResults name the materials that lack a price.
void ReportCalculator::appendCost(ReportText& r, const PrintedMix& printed) {
    MixCost cost = mixCost(printed.masses, printed.materials, pricesOf(chosenMaterials()));
    if (!chosenMaterials().empty() && cost.known())
        r.line(costLine(cost));
    pendingCost_ = std::move(cost);
}

// Has to be called after the mix line is in the report. Without one it does nothing and shows no
// message, unlike lastPrintedMix.
void ReportCalculator::appendCost(ReportText& r) {
    if (const auto printed = findLastMixLine(r.text()))
        appendCost(r, *printed);
}

std::vector<ExtraResult> ReportCalculator::costResults() const {
    if (!costedMix_)
        return {};
    // A figure as the cost line prints it, one decimal.
    const auto printed = [](double yuan) { return printedValue(yuan, 1); };
    // Stays NaN before the first costed calculation and while a price is missing, which stands for
    // no known total.
    double total = std::numeric_limits<double>::quiet_NaN();
    std::vector<ResultObject> shares;
    std::vector<std::string> missing;
    if (cost_) {
        if (cost_->known())
            total = printed(cost_->total);
        // Shares are listed even when the total is not known. Each is rounded on its own, so
        // together they may differ slightly from the rounded total.
        for (const CostShare& share : cost_->shares)
            shares.push_back(
                {{"kind", std::string(kCostKindIds[share.field])}, {"cost", printed(share.yuan)}});
        for (const std::size_t field : cost_->missing)
            missing.emplace_back(kCostKindIds[field]);
    }
    // A form that costs its mix gets all three entries even before a calculation, the lists then
    // being empty. The `false` marks costMissing as a plain list and not table rows.
    return {{"cost", total}, {"costShares", std::move(shares)}, {"costMissing", std::move(missing), false}};
}

} // namespace quarrion
