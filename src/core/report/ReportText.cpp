// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/report/ReportText.h"

#include "core/form/Document.h"
#include "core/report/NumberText.h"

#include <cmath>

namespace quarrion {

namespace {
// The names, signs and "＝" in these constants are shared by the code that writes mix lines and the
// code that reads them back. A change to one alters both, and report text saved with the old form
// would no longer read.
constexpr std::string_view kDash = "—";
constexpr std::string_view kRatioSign = "∶";
// The materials as a report's mix line names them.
constexpr std::string_view kMaterialNames = "水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水";
constexpr std::string_view kNamesEnd = " ＝";
constexpr std::string_view kEquals = "＝";

// A leading minus counts as the start of a number. The empty test comes first so that s[0] is not
// read from an empty view.
bool startsDigits(std::string_view s) {
    return !s.empty() && ((s[0] >= '0' && s[0] <= '9') || s[0] == '-');
}

// The rest of a line after the materials' names: the masses it prints, if it is a mix line.
std::optional<PrintedMix> readMixLineAfterNames(std::string_view rest) {
    // Cutting at the line end keeps the searches below from finding a sign in a later line.
    // Without a line end the whole rest is kept, because find_first_of then gives npos.
    rest = rest.substr(0, rest.find_first_of("\r\n"));
    PrintedMix printed;
    const std::string_view admixtureName = MixProportion::kLabels[6];
    // The shared names stop at water, so a seventh name is looked for here. Finding it raises the
    // number of masses that must follow.
    if (rest.starts_with(kRatioSign) && rest.substr(kRatioSign.size()).starts_with(admixtureName)) {
        printed.materials = Admixture::With;
        rest.remove_prefix(kRatioSign.size() + admixtureName.size());
    }
    if (!rest.starts_with(kNamesEnd))
        return std::nullopt;
    rest.remove_prefix(kNamesEnd.size());
    // The first "＝" after the symbols ends them. A line that goes straight on to "300.0∶…" skips
    // this branch, as searching for "＝" there would jump past the masses to the ratios.
    if (!startsDigits(rest)) {
        // The symbols "Mco∶Mfo∶…＝" before the masses.
        const auto equals = rest.find(kEquals);
        if (equals == std::string_view::npos)
            return std::nullopt;
        rest.remove_prefix(equals + kEquals.size());
    }
    const std::size_t count = materialCount(printed.materials);
    for (std::size_t i = 0; i < count; ++i) {
        const bool last = i + 1 == count;
        // The last mass ends at the "＝" before the ratios, or at the line's end where no ratios
        // follow. In "…∶195.0＝1∶0.20" it is 195.0, and the ratios are left unread.
        std::size_t end = last ? rest.find(kEquals) : rest.find(kRatioSign);
        if (end == std::string_view::npos) {
            // A missing "∶" before the last material means the line has too few masses, so it is
            // not a mix line.
            if (!last)
                return std::nullopt;
            end = rest.size();
        }
        if (!startsDigits(rest) || !parseBox(rest.substr(0, end), printed.masses[i]))
            return std::nullopt;
        // The signs take several bytes in UTF-8, so their own sizes are skipped rather than one
        // character. At the end of the text there is no sign left to skip.
        rest.remove_prefix(end == rest.size() ? end : end + (last ? kEquals.size() : kRatioSign.size()));
    }
    return printed;
}
} // namespace

ReportText::ReportText(ReportDocument* document)
    : document_(document), composing_(document == nullptr || document->keepsReports()) {}

void ReportText::appendTitle(std::string_view title) {
    endLine();
    for (int i = 0; i < 10; ++i)
        put(kDash);
    put(title);
    for (int i = 0; i < 10; ++i)
        put(kDash);
    endLine();
}

void ReportText::line(std::string_view text, std::string_view more) {
    put(text);
    put(more);
    endLine();
}

void ReportText::valueLine(std::string_view label, double value, int decimals, std::string_view unit) {
    put(label);
    // Going through appendNumber keeps the check for non-finite figures working even when no text
    // is composed.
    appendNumber(value, decimals);
    put(unit);
    endLine();
}

void ReportText::appendMaterialNames(Admixture admixture) {
    put(kMaterialNames);
    if (admixture == Admixture::With) {
        put(kRatioSign);
        put(MixProportion::kLabels[6]);
    }
    // This must stay the same text as kNamesEnd, or readMixLineAfterNames would turn down the
    // lines written here.
    put(" ＝");
}

void ReportText::massesLine(std::string_view lead, const MixProportion& mix, Admixture admixture,
                            std::string_view symbols) {
    put(lead);
    appendMaterialNames(admixture);
    // Non-empty symbols need to end in "＝" for the line to be read back, since the reader takes
    // the masses to begin after that sign.
    put(symbols);
    appendMasses(mix, admixture);
    endLine();
}

void ReportText::massesAndRatiosLine(std::string_view lead, const MixProportion& mix, Admixture admixture) {
    put(lead);
    appendMaterialNames(admixture);
    appendMasses(mix, admixture);
    put("＝");
    appendRatios(mix, admixture);
    endLine();
}

std::string ReportText::figure(double value, int decimals) {
    // The flag is set whether or not text is composed, and nothing here clears it, so one bad
    // figure marks the whole report.
    if (!std::isfinite(value))
        sawNonFinite_ = true;
    return formatFigure(value, decimals);
}

void ReportText::appendNumber(double value, int decimals) {
    if (!composing_) {
        // Nobody reads the text: only whether the figure is finite counts.
        if (!std::isfinite(value))
            sawNonFinite_ = true;
        return;
    }
    put(figure(value, decimals));
}

void ReportText::appendMasses(const MixProportion& mix, Admixture admixture) {
    for (std::size_t i = 0; i < materialCount(admixture); ++i) {
        if (i > 0)
            put(kRatioSign);
        appendNumber(mix[i], 1);
    }
}

void ReportText::appendRatios(const MixProportion& mix, Admixture admixture) {
    const MixProportion ratios = mix.ratiosToCement(admixture);
    put("1");
    // Cement over itself is the literal "1" above, so the loop starts at the second material.
    for (std::size_t i = 1; i < materialCount(admixture); ++i) {
        put(kRatioSign);
        appendNumber(ratios[i], i == 6 ? 3 : 2);
    }
}

std::optional<MixLineAt> locateLastMixLine(std::string_view text) {
    std::size_t from = std::string_view::npos;
    while (true) {
        const auto at = text.rfind(kMaterialNames, from);
        if (at == std::string_view::npos)
            return std::nullopt;
        // A match on the names alone is not enough. When the rest does not parse, the search goes
        // on to an earlier occurrence.
        if (auto printed = readMixLineAfterNames(text.substr(at + kMaterialNames.size()))) {
            // The start is just past the previous '\n', or 0 on the first line. The end lies past
            // this line's own '\n', so the range from start to end covers the complete line with
            // its ending.
            const auto before = text.rfind('\n', at);
            const auto end = text.find('\n', at);
            return MixLineAt{*printed, before == std::string_view::npos ? 0 : before + 1,
                             end == std::string_view::npos ? text.size() : end + 1};
        }
        // Without this stop, at - 1 would wrap round to npos and the search would begin again from
        // the end of the text, without finishing.
        if (at == 0)
            return std::nullopt;
        from = at - 1;
    }
}

std::optional<PrintedMix> findLastMixLine(std::string_view text) {
    if (auto at = locateLastMixLine(text))
        return at->printed;
    return std::nullopt;
}

// The buffer is not emptied, so a second call would append the same part again.
void ReportText::commitToView() {
    if (document_ != nullptr)
        document_->appendReport(text_);
}

} // namespace quarrion
