#include "core/report/ReportText.h"

#include "core/form/Document.h"
#include "core/report/NumberText.h"

#include <cmath>

namespace quarrion {

namespace {
constexpr std::string_view kDash = "—";
constexpr std::string_view kRatioSign = "∶";
} // namespace

void ReportText::appendTitle(std::string_view title) {
    endLine();
    for (int i = 0; i < 10; ++i)
        text_ += kDash;
    text_ += title;
    for (int i = 0; i < 10; ++i)
        text_ += kDash;
    endLine();
}

void ReportText::appendNumber(double value, int decimals) {
    if (!std::isfinite(value))
        sawNonFinite_ = true;
    text_ += formatFixed(value, decimals);
}

void ReportText::appendMasses(const MixProportion& mix, Admixture admixture) {
    for (std::size_t i = 0; i < materialCount(admixture); ++i) {
        if (i > 0)
            text_ += kRatioSign;
        appendNumber(mix[i], 1);
    }
}

void ReportText::appendRatios(const MixProportion& mix, Admixture admixture) {
    text_ += "1";
    for (std::size_t i = 1; i < materialCount(admixture); ++i) {
        text_ += kRatioSign;
        appendNumber(mix[i] / mix.cement, i == 6 ? 3 : 2);
    }
}

void ReportText::commitToView() {
    if (document_ != nullptr)
        document_->appendReport(text_);
}

} // namespace quarrion
