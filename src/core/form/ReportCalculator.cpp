#include "core/form/ReportCalculator.h"

#include "core/report/ReportText.h"

#include <cmath>

namespace quarrion {

bool ReportCalculator::calculate() {
    if (!readForm())
        return false;
    if (!checkInputs())
        return false;
    if (auto why = refusal()) {
        inform(std::move(*why));
        return false;
    }
    const auto before = fieldValues();
    ReportText report(&document_);
    composeReport(report);
    bool finite = !report.sawNonFinite();
    for (double v : fieldValues())
        finite = finite && std::isfinite(v);
    if (!finite) {
        // A last guard behind refusal(): never print or show "inf" or "nan".
        restoreFieldValues(before);
        inform(kNoResultMessage);
        return false;
    }
    writeForm();
    report.commitToView();
    return true;
}

} // namespace quarrion
