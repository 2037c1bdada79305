// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// gui/checks: the dialog of the compliance check of a mix.

#include "core/checks/ComplianceCheckCalculator.h"
#include "gui/binding/CCalculatorDlg.h"

#include <QColor>

#include <memory>

namespace Ui {
class CComplianceCheckDlg;
}

namespace quarrion::gui {

class WorkbookExportButton;

// "配合比规范核查": a mix checked against the code's limits for its grade, structure,
// environment and special requirements. After a check its rows stand in a read-only
// table (item, requirement, actual value, result), a failing row tinted and its result
// reading "不满足", so that the table reads without the colour too; the verdict
// ("全部满足", "有N项不满足") stands beside the results. Ctrl+C or "复制(&C)" in the
// table's context menu copies the selected rows, with the column titles first.
class CComplianceCheckDlg : public CCalculatorDlg {
    Q_OBJECT
public:
    CComplianceCheckDlg(QWidget* parent, ReportDocument& document);
    ~CComplianceCheckDlg() override;

    // The tint of a failing row.
    static QColor failingRowColour();
    // "导出 Excel(&X)...": the rows, the mix's figures and the verdict as a workbook.
    WorkbookExportButton& workbookExport() const { return *m_export; }

private:
    void showRows();
    void showVerdict();

    std::unique_ptr<Ui::CComplianceCheckDlg> m_ui;
    ComplianceCheckCalculator m_form;
    WorkbookExportButton* m_export; // the button's
};

} // namespace quarrion::gui
