// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/design/SeriesDesignCalculator.h"
#include "gui/binding/CCalculatorDlg.h"

#include <QColor>

#include <memory>

namespace Ui {
class CSeriesDesignDlg;
}

namespace quarrion::gui {

class WorkbookExportButton;

// "系列配合比设计": the mass-method design of every grade of a range from the same
// settings. The grades stand in a read-only table, one row each, a refused row tinted
// with its figures empty and the reason in its note; the current row's whole note stands
// below the table. Ctrl+C or "复制(&C)" in the table's context menu copies the selected
// rows, with the column titles first, as tab-separated text for a spreadsheet.
class CSeriesDesignDlg : public CCalculatorDlg {
    Q_OBJECT
public:
    CSeriesDesignDlg(QWidget* parent, ReportDocument& document);
    ~CSeriesDesignDlg() override;

    // The tint of a refused row.
    static QColor refusedRowColour();
    // "导出 Excel(&X)...": the table as a workbook.
    WorkbookExportButton& workbookExport() const { return *m_export; }

private:
    void showColumns(bool costed);
    void showRows();
    void showNote(int row);

    std::unique_ptr<Ui::CSeriesDesignDlg> m_ui;
    SeriesDesignCalculator m_form;
    WorkbookExportButton* m_export; // the button's
};

} // namespace quarrion::gui
