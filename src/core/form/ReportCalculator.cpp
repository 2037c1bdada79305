// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/form/ReportCalculator.h"

#include "core/form/Document.h"
#include "core/library/MaterialFill.h"
#include "core/report/NumberText.h"
#include "core/report/ReportText.h"

#include <cmath>

namespace quarrion {

bool ReportCalculator::calculate() {
    return runStep([this] { return checkInputs(); }, [this] { return refusal(); },
                   [this](ReportText& report) { composeReport(report); });
}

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
    const auto before = fieldValues();
    ReportText report(&document_);
    compose(report);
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
    report.commitToView();
    return true;
}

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
        mix[i] = printed->masses[i];
        b.text = formatBox(mix[i], b.significantDigits);
    }
    return true;
}

void ReportCalculator::appendChosenMaterials(ReportText& r) const {
    if (!chosenMaterials().empty())
        r.line(materialsReportLine(chosenMaterials()));
}

} // namespace quarrion
