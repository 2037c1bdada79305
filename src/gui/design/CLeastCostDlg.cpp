// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/design/CLeastCostDlg.h"

#include "core/design/LeastCostTable.h"
#include "core/export/CalculatorWorkbooks.h"
#include "core/report/NumberText.h"
#include "gui/binding/DialogUnits.h"
#include "gui/binding/FormBinder.h"
#include "gui/binding/ResultTable.h"
#include "gui/binding/WorkbookExport.h"
#include "gui/charts/CCostGridChart.h"
#include "gui/library/CMaterialChooserDlg.h"
#include "ui_CLeastCostDlg.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidgetItem>

namespace quarrion::gui {

namespace {

// Fills a dialog that compares candidate mixes by cost. The constructor builds the layout, the
// chart and the connections; after that the binder's calculated signal drives the display. It
// leads to showRows, which rebuilds the table from the form's rows and then refreshes the note,
// the chart and the summary. A table row, a form row and the index from best() share one
// numbering, so sorting the view alone would pair rows with the wrong notes.
constexpr int kVisibleRows = 9; // the rest scroll
constexpr int kNoteLines = 2;   // the failures and the W/B range warning together

QString figure(double value, int decimals) {
    return QString::fromStdString(formatFigure(value, decimals));
}

} // namespace

// The cells keep the order of the form's rows, because the index from best() is handed on
// unchanged and must point at the same candidate in both lists.
CostGrid leastCostGrid(const LeastCostCalculator& form) {
    std::vector<CostCell> cells;
    for (const LeastCostRow& row : form.rows()) {
        CostCell cell;
        cell.flyAsh = row.flyAsh;
        cell.slag = row.slag;
        // A refused row's cost is not copied, so the cell's cost stays as it was constructed.
        if (!row.refused)
            cell.cost = row.cost;
        cell.feasible = row.feasible;
        cell.failures = QString::fromStdString(row.refused ? leastCostNotes(row) : leastCostFailures(row));
        cells.push_back(std::move(cell));
    }
    return {std::move(cells), form.best()};
}

CLeastCostDlg::CLeastCostDlg(QWidget* parent, ReportDocument& document)
    : CCalculatorDlg(parent), m_ui(std::make_unique<Ui::CLeastCostDlg>()), m_form(prompter(), document),
      m_chart(new CCostGridChart(this)) {
    m_ui->setupUi(this);
    m_chart->setObjectName(QStringLiteral("costChart"));
    m_ui->chartLayout->addWidget(m_chart);
    bindForm(m_form);
    bindMaterialsButton(binder(), this, m_form);
    setDialogUnits(640, 318);
    lineUpColumns({m_ui->requirementsGrid, m_ui->conditionsGrid}, 2);

    const DialogUnits units(font());
    // A price is a few digits: the check conditions beside them take the width.
    for (auto* price : m_ui->pricesGroup->findChildren<QLineEdit*>())
        price->setFixedWidth(units.x(40));
    m_ui->pricesGroup->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    QTableWidget& table = *m_ui->candidateTable;
    const auto& titles = leastCostColumnTitles();
    setColumnTitles(table, titles);
    QHeaderView& header = *table.horizontalHeader();
    for (int c = 0; c < kLeastCostNote; ++c)
        header.setSectionResizeMode(c, QHeaderView::ResizeToContents);
    // What a candidate fails and its note can be long: they show whole below the table.
    header.setSectionResizeMode(kLeastCostResult, QHeaderView::Interactive);
    // This width holds because the section is Interactive; under ResizeToContents Qt would size it
    // from its texts instead.
    header.resizeSection(kLeastCostResult, units.x(70));
    header.setSectionResizeMode(kLeastCostNote, QHeaderView::Stretch);
    showWholeRows(table, kVisibleRows, units);
    // The columns are wider than the table: the scroll bar across takes no whole row's room.
    table.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Reads the minimum height as showWholeRows left it, so it must come after that call; the
    // height of the scroll bar is added on top.
    table.setFixedHeight(table.minimumHeight() + table.horizontalScrollBar()->sizeHint().height());
    offerRowCopying(table);
    // A fixed height keeps the layout from moving when the note changes length or is empty.
    m_ui->rowNote->setFixedHeight(kNoteLines * m_ui->rowNote->fontMetrics().lineSpacing());
    connect(&table, &QTableWidget::currentCellChanged, this, [this](int row) { showNote(row); });
    // Room for the cells, the axes and the scale; the table takes the rest of the width.
    m_chart->setFixedWidth(units.x(220));
    m_chart->setMinimumHeight(units.y(120));

    // Rows are shown even when nothing was produced, as long as the form has some: if best() is
    // then empty, showSummary gives the message that no mix is feasible.
    connect(&binder(), &FormBinder::calculated, this, [this](bool produced) {
        if (produced || !m_form.rows().empty())
            showRows();
    });
    m_export = new WorkbookExportButton(
        *m_ui->exportButton, prompter(), QString::fromUtf8(m_form.title()) + QStringLiteral(".xlsx"),
        [this] { return hasWorkbook(m_form); },
        [this](const std::string& date) { return leastCostWorkbook(m_form, date); });
    connect(&binder(), &FormBinder::calculated, m_export, &WorkbookExportButton::refresh);
    showSummary();
}

// Defaulted here, where the generated Ui class is complete, as the unique_ptr needs in order to
// delete it.
CLeastCostDlg::~CLeastCostDlg() = default;

QColor CLeastCostDlg::infeasibleRowColour() {
    return flaggedRowColour();
}

void CLeastCostDlg::showRows() {
    QTableWidget& table = *m_ui->candidateTable;
    const auto& rows = m_form.rows();
    const auto best = m_form.best();
    table.clearContents();
    table.setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < table.rowCount(); ++r) {
        const LeastCostRow& row = rows[static_cast<std::size_t>(r)];
        const bool isBest = best && *best == static_cast<std::size_t>(r);
        const auto texts = leastCostRowTexts(row, isBest);
        const QString tip = QString::fromStdString(leastCostWholeNote(row));
        for (int c = 0; c < table.columnCount(); ++c) {
            auto* item =
                resultCell(texts[static_cast<std::size_t>(c)],
                           c == kLeastCostResult || c == kLeastCostNote ? Qt::AlignLeading : Qt::AlignCenter);
            if (!tip.isEmpty())
                item->setToolTip(tip);
            table.setItem(r, c, item);
        }
        if (!row.feasible)
            flagRow(table, r, kLeastCostResult);
        // The row's items have all been set by now, so item() returns no null pointer in the loop
        // below.
        if (isBest) {
            QFont bold = table.font();
            bold.setBold(true);
            for (int c = 0; c < table.columnCount(); ++c)
                table.item(r, c)->setFont(bold);
        }
    }
    if (table.rowCount() > 0)
        table.scrollToTop();
    // Called directly because the current row can keep its number while its contents change: with
    // row 2 current before and after a calculation, currentCellChanged is not emitted and the old
    // note would stay.
    showNote(table.currentRow());
    m_chart->showGrid(leastCostGrid(m_form));
    showSummary();
}

// Qt passes -1 when no cell is current, and the table can briefly differ in length from the form's
// rows, so a row outside them clears the note.
void CLeastCostDlg::showNote(int row) {
    const auto& rows = m_form.rows();
    m_ui->rowNote->setText(
        row >= 0 && static_cast<std::size_t>(row) < rows.size()
            ? QString::fromStdString(leastCostWholeNote(rows[static_cast<std::size_t>(row)]))
            : QString());
}

void CLeastCostDlg::showSummary() {
    const auto& rows = m_form.rows();
    QString text;
    if (rows.empty()) {
        text.clear();
    } else if (const auto best = m_form.best()) {
        const LeastCostRow& row = rows[*best];
        // As the report's lines of the candidates and of the saving read.
        text = QStringLiteral("βf＝%1%，βk＝%2%，W/B＝%3，胶凝材料＝%4（kg），材料成本＝%5元/m³")
                   .arg(figure(row.flyAsh, 1), figure(row.slag, 1), figure(row.wb, 2), figure(row.binder, 1),
                        figure(row.cost, 1));
        // The text has three endings: the saving per cubic metre where there is one; otherwise, if
        // a plain mix is feasible, the remark that no mineral admixture is used; otherwise nothing
        // more.
        if (const auto saving = leastCostSaving(m_form))
            text += QStringLiteral("；与不掺矿物掺合料的配合比相比，每立方米混凝土节约 %1元")
                        .arg(figure(*saving, 1));
        else if (feasiblePlainRow(m_form))
            text += QStringLiteral("；不掺矿物掺合料");
    } else {
        text = QString::fromUtf8(kNoFeasibleMixMessage);
    }
    m_ui->summary->setText(text);
}

} // namespace quarrion::gui
