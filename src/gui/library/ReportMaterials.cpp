// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/library/ReportMaterials.h"

#include "core/form/Form.h"
#include "core/report/ReportText.h"
#include "gui/binding/CCalculatorDlg.h"

#include <deque>
#include <string>

namespace quarrion::gui {

namespace {

// A few reports back: the mix saved is nearly always the one just printed, and now and
// then one printed before a report without a mix (an evaluation) or one deleted since.
constexpr std::size_t kReportsKept = 8;

struct RememberedReport {
    std::string text; // from its title line, without the blank line before it
    std::vector<Material> materials;
};

std::deque<RememberedReport>& remembered() {
    static std::deque<RememberedReport> reports;
    return reports;
}

// The report from its title line: the blank line a report starts with stands before the
// title only where the text before it ended with a line end.
std::string_view fromTitle(std::string_view report) {
    while (report.starts_with("\r\n"))
        report.remove_prefix(2);
    return report;
}

} // namespace

void rememberReportMaterials(std::string_view report, std::vector<Material> materials) {
    if (!findLastMixLine(report))
        return;
    auto& reports = remembered();
    reports.push_back({std::string(fromTitle(report)), std::move(materials)});
    if (reports.size() > kReportsKept)
        reports.pop_front();
}

std::vector<Material> rememberedMaterials(const DocumentMix& found) {
    const std::string_view report = fromTitle(found.report);
    const auto& reports = remembered();
    for (auto it = reports.rbegin(); it != reports.rend(); ++it) {
        if (!report.starts_with(it->text))
            continue;
        // The mix found is the report's own, not one typed after it.
        const auto own = findLastMixLine(it->text);
        if (own && own->masses == found.printed.masses && own->materials == found.printed.materials)
            return it->materials;
        return {};
    }
    return {};
}

void forgetReportMaterials() {
    remembered().clear();
}

void RememberingDocument::watch(CCalculatorDlg& dialog) {
    m_dialog = &dialog;
    setParent(&dialog);
}

void RememberingDocument::appendReport(std::string_view text) {
    m_document.appendReport(text);
    const Form* form = m_dialog ? m_dialog->form() : nullptr;
    rememberReportMaterials(text, form ? form->chosenMaterials() : std::vector<Material>{});
}

void RememberingDocument::attachFigure(std::shared_ptr<const ReportFigure> figure) {
    if (auto* figures = dynamic_cast<FigureDocument*>(&m_document))
        figures->attachFigure(std::move(figure));
}

} // namespace quarrion::gui
