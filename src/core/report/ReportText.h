#pragma once

#include "core/report/MixProportion.h"

#include <string>
#include <string_view>

namespace quarrion {

class ReportDocument;

// The buffer in which one calculate step composes its report. It stands for the
// document followed by the new report, but holds only the new part: committing
// appends that part at the document's end, so the earlier text is never copied.
class ReportText {
public:
    explicit ReportText(ReportDocument* document = nullptr) : document_(document) {}

    // "\r\n", ten "—", the title, ten "—", "\r\n".
    void appendTitle(std::string_view title);
    void append(std::string_view literal) { text_ += literal; }
    void appendNumber(double value, int decimals);
    void endLine() { text_ += "\r\n"; }
    // Masses with one decimal, "∶" between them.
    void appendMasses(const MixProportion& mix, Admixture admixture = Admixture::Without);
    // "1∶" and each further material over cement with two decimals (the admixture with three).
    void appendRatios(const MixProportion& mix, Admixture admixture = Admixture::Without);

    // Appends the composed part to the document (the view's whole text is not re-set).
    void commitToView();

    // The part composed so far.
    const std::string& text() const { return text_; }
    // True once a number that is not finite has been appended; such a report is never committed.
    bool sawNonFinite() const { return sawNonFinite_; }

private:
    ReportDocument* document_;
    std::string text_;
    bool sawNonFinite_ = false;
};

} // namespace quarrion
