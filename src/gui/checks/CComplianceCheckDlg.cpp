// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/checks/CComplianceCheckDlg.h"

#include "core/export/CalculatorWorkbooks.h"
#include "gui/binding/DialogUnits.h"
#include "gui/binding/FormBinder.h"
#include "gui/binding/ResultTable.h"
#include "gui/binding/WorkbookExport.h"
#include "ui_CComplianceCheckDlg.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPalette>
#include <QTableWidgetItem>

namespace quarrion::gui {

namespace {

constexpr int kVisibleRows = 7; // the rest scroll

// The table's columns from left to right. showRows() loops from Item to Result, so these must stay
// the first and the last, with no gaps between.
enum Column { Item, Requirement, Actual, Result };

} // namespace

CComplianceCheckDlg::CComplianceCheckDlg(QWidget* parent, ReportDocument& document)
    : CCalculatorDlg(parent), m_ui(std::make_unique<Ui::CComplianceCheckDlg>()),
      m_form(prompter(), document) {
    // Creates the widgets, so it comes before everything that reaches them through m_ui.
    m_ui->setupUi(this);
    bindForm(m_form);
    setDialogUnits(362, 332);
    lineUpColumns({m_ui->mixGrid, m_ui->resultGrid}, 6); // the results' grid keeps a sixth column open

    QTableWidget& table = *m_ui->checkTable;
    QHeaderView& header = *table.horizontalHeader();
    // The item column takes the width that the other three, sized to their contents, leave over.
    header.setSectionResizeMode(Item, QHeaderView::Stretch);
    for (const int column : {Requirement, Actual, Result})
        header.setSectionResizeMode(column, QHeaderView::ResizeToContents);
    showWholeRows(table, kVisibleRows, DialogUnits(font()));
    offerRowCopying(table);
    // Gives the box its look before any calculation; without rows it has no text.
    showVerdict();

    // A calculation that produced nothing leaves the table and the verdict as they were.
    connect(&binder(), &FormBinder::calculated, this, [this](bool produced) {
        if (produced)
            showRows();
    });
    binder().bindButton(QStringLiteral("lastMixButton"), [this] { m_form.lastMix(); });
    // Both lambdas read m_form when they are called, so they see its state at that time and not
    // the one at construction.
    m_export = new WorkbookExportButton(
        *m_ui->exportButton, prompter(), QString::fromUtf8(m_form.title()) + QStringLiteral(".xlsx"),
        [this] { return hasWorkbook(m_form); },
        [this](const std::string& date) { return complianceWorkbook(m_form, date); });
    // Refreshed after every calculation, including one that produced nothing, unlike the table.
    connect(&binder(), &FormBinder::calculated, m_export, &WorkbookExportButton::refresh);
}

// Defined here because destroying m_ui needs the complete Ui class, which the included ui header
// supplies.
CComplianceCheckDlg::~CComplianceCheckDlg() = default;

QColor CComplianceCheckDlg::failingRowColour() {
    return flaggedRowColour();
}

// Rebuilds the table from the form's rows, then the verdict, so that both show the same
// calculation.
void CComplianceCheckDlg::showRows() {
    QTableWidget& table = *m_ui->checkTable;
    const auto& rows = m_form.rows();
    table.clearContents();
    table.setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < table.rowCount(); ++r) {
        const ComplianceRow& row = rows[static_cast<std::size_t>(r)];
        table.setItem(r, Item, resultCell(row.item, Qt::AlignLeading));
        table.setItem(r, Requirement, resultCell(row.requirement, Qt::AlignCenter));
        table.setItem(r, Actual, resultCell(row.actualText, Qt::AlignCenter));
        table.setItem(r, Result, resultCell(row.pass ? "满足" : "不满足", Qt::AlignCenter));
        const QString source = QString::fromStdString(row.source);
        // Every cell of the row must have been set above, since item() returns null for an empty
        // one.
        for (int c = Item; c <= Result; ++c) {
            QTableWidgetItem* item = table.item(r, c);
            item->setToolTip(source);
            if (!row.pass)
                item->setBackground(failingRowColour());
        }
        // Only the result cell is bold, while the tint covers the whole row.
        if (!row.pass) {
            QFont bold = table.font();
            bold.setBold(true);
            table.item(r, Result)->setFont(bold);
        }
    }
    if (table.rowCount() > 0)
        table.scrollToTop();
    showVerdict();
}

void CComplianceCheckDlg::showVerdict() {
    QLineEdit& verdict = *m_ui->verdict;
    // No failures can also mean no rows, so the text depends on whether there are rows at all.
    const bool checked = !m_form.rows().empty();
    const int failures = m_form.failures();
    verdict.setText(checked ? QString::fromStdString(complianceVerdict(failures)) : QString());
    // A box to read, not to type into, as the results are; tinted and bold as a failing row.
    QPalette palette = verdict.palette();
    // Both cases set the colour, because the palette is the box's own from the last call and a
    // tint would otherwise outlast the failure that caused it. The weight below is set both ways
    // for the same reason.
    palette.setColor(QPalette::Base, failures > 0 ? failingRowColour() : palette.color(QPalette::Window));
    verdict.setPalette(palette);
    QFont face = verdict.font();
    face.setBold(failures > 0);
    verdict.setFont(face);
}

} // namespace quarrion::gui
