// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/design/CSeriesDesignDlg.h"

#include "core/export/CalculatorWorkbooks.h"
#include "gui/binding/DialogUnits.h"
#include "gui/binding/FormBinder.h"
#include "gui/binding/ResultTable.h"
#include "gui/binding/WorkbookExport.h"
#include "gui/library/CMaterialChooserDlg.h"
#include "ui_CSeriesDesignDlg.h"

#include <QHeaderView>
#include <QTableWidgetItem>

namespace quarrion::gui {

namespace {

// Shows a series of designs as a table with one row per grade. A calculation that produces a
// result leads to showRows, which first lets showColumns fit the columns to whether the series is
// costed, then fills the cells and refreshes the note below. The last column is the note's in both
// sets of columns, and showNote reads its text back from there rather than from the form.
constexpr int kVisibleRows = 10; // C15 to C60; the rest scroll
constexpr int kNoteLines = 2;    // the longest note, the W/B range and the binder together

} // namespace

CSeriesDesignDlg::CSeriesDesignDlg(QWidget* parent, ReportDocument& document)
    : CCalculatorDlg(parent), m_ui(std::make_unique<Ui::CSeriesDesignDlg>()), m_form(prompter(), document) {
    m_ui->setupUi(this);
    bindForm(m_form);
    bindMaterialsButton(binder(), this, m_form);
    setDialogUnits(560, 282);

    QTableWidget& table = *m_ui->seriesTable;
    // The table needs its columns before the first calculation; it starts with the set that has no
    // costs.
    showColumns(false);
    showWholeRows(table, kVisibleRows, DialogUnits(font()));
    offerRowCopying(table);
    // The note is often longer than its column: the current row's stands whole below.
    m_ui->rowNote->setFixedHeight(kNoteLines * m_ui->rowNote->fontMetrics().lineSpacing());
    connect(&table, &QTableWidget::currentCellChanged, this, [this](int row) { showNote(row); });

    // A calculation that produces nothing leaves the previous table standing.
    connect(&binder(), &FormBinder::calculated, this, [this](bool produced) {
        if (produced)
            showRows();
    });
    m_export = new WorkbookExportButton(
        *m_ui->exportButton, prompter(), QString::fromUtf8(m_form.title()) + QStringLiteral(".xlsx"),
        [this] { return hasWorkbook(m_form); },
        [this](const std::string& date) { return seriesWorkbook(m_form, date); });
    connect(&binder(), &FormBinder::calculated, m_export, &WorkbookExportButton::refresh);
}

CSeriesDesignDlg::~CSeriesDesignDlg() = default;

QColor CSeriesDesignDlg::refusedRowColour() {
    return flaggedRowColour();
}

// The columns of a series, with the cost's where its materials came from the library.
void CSeriesDesignDlg::showColumns(bool costed) {
    QTableWidget& table = *m_ui->seriesTable;
    const auto& titles = seriesColumnTitles(costed);
    // The column count alone tells the two sets of titles apart, so they must differ in length. A
    // match skips the set-up and leaves the header as it is.
    if (table.columnCount() == static_cast<int>(titles.size()))
        return;
    setColumnTitles(table, titles);
    QHeaderView& header = *table.horizontalHeader();
    for (int c = 0; c + 1 < table.columnCount(); ++c)
        header.setSectionResizeMode(c, QHeaderView::ResizeToContents);
    header.setSectionResizeMode(table.columnCount() - 1, QHeaderView::Stretch);
}

void CSeriesDesignDlg::showRows() {
    QTableWidget& table = *m_ui->seriesTable;
    const auto& rows = m_form.rows();
    table.clearContents();
    // The columns must be settled before noteColumn is taken from their count and before the cells
    // are filled. seriesRowTexts gets the same costed flag, so that it has a text for each column.
    showColumns(m_form.costed());
    table.setRowCount(static_cast<int>(rows.size()));
    const int noteColumn = table.columnCount() - 1;
    for (int r = 0; r < table.rowCount(); ++r) {
        const SeriesRow& row = rows[static_cast<std::size_t>(r)];
        const auto texts = seriesRowTexts(row, m_form.costed());
        for (int c = 0; c < table.columnCount(); ++c) {
            auto* item = resultCell(texts[static_cast<std::size_t>(c)],
                                    c == noteColumn ? Qt::AlignLeading : Qt::AlignCenter);
            // The note is often longer than its column.
            item->setToolTip(QString::fromStdString(row.noteText()));
            if (row.refused)
                item->setBackground(refusedRowColour());
            table.setItem(r, c, item);
        }
    }
    if (table.rowCount() > 0)
        table.scrollToTop();
    // The current row may keep its number while its note changes, and then no signal comes, so the
    // note is refreshed here.
    showNote(table.currentRow());
}

void CSeriesDesignDlg::showNote(int row) {
    const QTableWidget& table = *m_ui->seriesTable;
    // There is no item when no row is current or while the cells are cleared for refilling; the
    // note is then left empty.
    const QTableWidgetItem* note = row >= 0 ? table.item(row, table.columnCount() - 1) : nullptr;
    m_ui->rowNote->setText(note ? note->text() : QString());
}

} // namespace quarrion::gui
