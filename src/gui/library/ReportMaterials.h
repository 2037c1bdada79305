// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/form/Document.h"
#include "core/library/DocumentMix.h"
#include "core/library/Material.h"
#include "gui/report/ReportFigure.h"

#include <QObject>

#include <string_view>
#include <vector>

namespace quarrion::gui {

class CCalculatorDlg;

// What the program knows of the materials behind the reports it appended in this run:
// for each of the last reports that printed a mix line, the materials its dialog had
// chosen from the library when it printed it. The register takes them with the mix, so
// that a saved mix names the cement and the rest it was designed with.
//
// `report` is the text appended, as the document then held it.
void rememberReportMaterials(std::string_view report, std::vector<Material> materials);
// The materials of the report the document's mix stands in, where that report is one
// remembered and its text is still as it was appended (text typed after it does not
// count); nothing otherwise, also for a report printed without materials.
std::vector<Material> rememberedMaterials(const DocumentMix& found);
// Forgets every report (for the tests).
void forgetReportMaterials();

// The document a calculator dialog appends to: the main window's, each report also
// remembered with the materials the dialog's form had chosen (rememberReportMaterials).
// A child of the dialog it watches; the figures of the reports go on to the document.
class RememberingDocument : public QObject, public ReportDocument, public FigureDocument {
    Q_OBJECT
public:
    explicit RememberingDocument(ReportDocument& document) : m_document(document) {}

    // The dialog whose form's materials are remembered; the document becomes its child.
    void watch(CCalculatorDlg& dialog);

    void appendReport(std::string_view text) override;
    std::string wholeText() const override { return m_document.wholeText(); }
    LastLines lastLines(std::size_t size) const override { return m_document.lastLines(size); }
    std::optional<std::string> refusalOf(std::string_view report) const override {
        return m_document.refusalOf(report);
    }
    void attachFigure(std::shared_ptr<const ReportFigure> figure) override;

private:
    ReportDocument& m_document;
    CCalculatorDlg* m_dialog = nullptr;
};

} // namespace quarrion::gui
