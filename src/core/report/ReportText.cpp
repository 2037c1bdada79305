#include "core/report/ReportText.h"

#include "core/form/Document.h"
#include "core/report/NumberText.h"

#include <cmath>

namespace quarrion {

namespace {
constexpr std::string_view kDash = "—";
constexpr std::string_view kRatioSign = "∶";
// The materials as a report's mix line names them.
constexpr std::string_view kMaterialNames = "水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水";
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

void ReportText::line(std::string_view text, std::string_view more) {
    text_ += text;
    text_ += more;
    endLine();
}

void ReportText::valueLine(std::string_view label, double value, int decimals, std::string_view unit) {
    text_ += label;
    appendNumber(value, decimals);
    text_ += unit;
    endLine();
}

void ReportText::appendMaterialNames(Admixture admixture) {
    text_ += kMaterialNames;
    if (admixture == Admixture::With) {
        text_ += kRatioSign;
        text_ += MixProportion::kLabels[6];
    }
    text_ += " ＝";
}

void ReportText::massesLine(std::string_view lead, const MixProportion& mix, Admixture admixture,
                            std::string_view symbols) {
    text_ += lead;
    appendMaterialNames(admixture);
    text_ += symbols;
    appendMasses(mix, admixture);
    endLine();
}

void ReportText::massesAndRatiosLine(std::string_view lead, const MixProportion& mix, Admixture admixture) {
    text_ += lead;
    appendMaterialNames(admixture);
    appendMasses(mix, admixture);
    text_ += "＝";
    appendRatios(mix, admixture);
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
    const MixProportion ratios = mix.ratiosToCement(admixture);
    text_ += "1";
    for (std::size_t i = 1; i < materialCount(admixture); ++i) {
        text_ += kRatioSign;
        appendNumber(ratios[i], i == 6 ? 3 : 2);
    }
}

void ReportText::commitToView() {
    if (document_ != nullptr)
        document_->appendReport(text_);
}

} // namespace quarrion
