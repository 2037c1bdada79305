// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/design/LeastCostCalculator.h"
#include "gui/binding/CCalculatorDlg.h"

#include <QColor>
#include <memory>

namespace Ui {
class CLeastCostDlg;
}

namespace quarrion::gui {

class CCostGridChart;
class CostGrid;
class WorkbookExportButton;

// "经济配合比设计": the mass-method design of one grade for every fly-ash and slag
// dosage, each mix checked against the code and priced. The candidates stand in a
// read-only table, cheapest first, one that fails a check or whose design was refused
// tinted with what it fails in its result, the cheapest feasible one marked; the current
// row's whole note stands below the table, the chosen mix and its saving below that. The
// chart beside the table shows the cost of every candidate against the two dosages.
// Ctrl+C or "复制(&C)" in the table's context menu copies the selected rows, with the
// column titles first, as tab-separated text for a spreadsheet.
class CLeastCostDlg : public CCalculatorDlg {
    Q_OBJECT
public:
    CLeastCostDlg(QWidget* parent, ReportDocument& document);
    ~CLeastCostDlg() override;

    // The tint of a candidate that is not feasible.
    static QColor infeasibleRowColour();
    CCostGridChart& chart() const { return *m_chart; }
    // "导出 Excel(&X)...": the candidates as a workbook.
    WorkbookExportButton& workbookExport() const { return *m_export; }

private:
    void showRows();
    void showNote(int row);
    void showSummary();

    std::unique_ptr<Ui::CLeastCostDlg> m_ui;
    LeastCostCalculator m_form;
    CCostGridChart* m_chart;        // the layout's
    WorkbookExportButton* m_export; // the button's
};

// The candidates as the chart lays them out.
CostGrid leastCostGrid(const LeastCostCalculator& form);

} // namespace quarrion::gui
