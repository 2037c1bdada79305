// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/stats/CStrengthColumnDlg.h"

#include "core/report/NumberText.h"
#include "core/stats/StrengthTable.h"
#include "gui/binding/DialogUnits.h"
#include "ui_CStrengthColumnDlg.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>

namespace quarrion::gui {

namespace {

// Shows the first rows of a table beside a combo box of its columns and returns the column picked.
// The constructor fills both, connects them so that each follows the other, then starts on the
// column likelyColumn() guesses from those same rows. The combo box holds the choice: clicks in
// the preview only move its index, chooseColumn() mirrors that index as a selection, and
// chosenColumn() reads it back after exec().
constexpr int kPreviewWidth = 300; // dialog units: four or five columns of a lab's file
constexpr int kPreviewHeight = 110;

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

bool isNumber(const std::string& field) {
    double value = 0;
    return parseBox(field, value);
}

// The column the choice starts at: the first whose rows shown are all numbers and not
// serial numbers (1, 2, 3, …), else the first.
int likelyColumn(const std::vector<StrengthTable::Row>& rows, int columns) {
    // With rows "1, 34.5" and "2, 36.1", column 0 equals r + 1 in both and is passed over as
    // serial; column 1 is numeric, and 34.5 is not 1, so 1 is returned.
    for (int c = 0; c < columns; ++c) {
        bool numbers = !rows.empty();
        // A single row holding 1 is no evidence of numbering, so it takes two rows to call a
        // column serial.
        bool serial = rows.size() >= 2;
        for (std::size_t r = 0; numbers && r < rows.size(); ++r) {
            const auto& fields = rows[r].fields;
            // A row too short to reach this column rules it out.
            numbers = c < static_cast<int>(fields.size()) && isNumber(fields[c]);
            double value = 0;
            // Testing numbers first keeps fields[c] from being read past the end of a short row.
            serial = serial && numbers && parseBox(fields[c], value) && value == static_cast<double>(r + 1);
        }
        if (numbers && !serial)
            return c;
    }
    return 0;
}

} // namespace

CStrengthColumnDlg::CStrengthColumnDlg(QWidget* parent, const StrengthTable& table, const QString& fileName)
    : QDialog(parent), m_ui(std::make_unique<Ui::CStrengthColumnDlg>()), m_columns(table.columnCount()) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // Set before setupUi() so that the widgets inherit it; the dialog units below are measured
    // from it too.
    setFont(dialogFont());
    m_ui->setupUi(this);
    m_ui->prompt->setText(QStringLiteral("文件“%1”的前几行如下。请选择强度值所在的列：").arg(fileName));
    m_ui->buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    m_ui->buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    connect(m_ui->buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_ui->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    for (int c = 0; c < m_columns; ++c)
        m_ui->column->addItem(qs(table.columnName(c)));
    // This item's index is m_columns, one past the last column, which chosenColumn() turns into
    // kEveryColumn.
    m_ui->column->addItem(QStringLiteral("全部数值（逐行依次）"));
    showRows(table);

    connect(m_ui->column, &QComboBox::currentIndexChanged, this, &CStrengthColumnDlg::chooseColumn);
    // The column is -1 when no cell is current. Setting the index the box already has emits
    // nothing, so box and preview do not call each other endlessly.
    connect(m_ui->preview, &QTableWidget::currentCellChanged, this,
            [this](int, int column) { m_ui->column->setCurrentIndex(std::max(column, 0)); });
    connect(m_ui->preview->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { m_ui->column->setCurrentIndex(column); });
    const std::vector<StrengthTable::Row> rows = table.firstRows(kPreviewRows);
    const int start = likelyColumn(rows, m_columns);
    m_ui->column->setCurrentIndex(start);
    // Called directly because a start of 0 is already the box's index, and setCurrentIndex() then
    // sends no signal.
    chooseColumn(start);

    const DialogUnits units(font());
    m_ui->preview->setMinimumSize(units.size(kPreviewWidth, kPreviewHeight));
    m_ui->column->setFocus(Qt::OtherFocusReason);
}

CStrengthColumnDlg::~CStrengthColumnDlg() = default;

void CStrengthColumnDlg::showRows(const StrengthTable& table) {
    const std::vector<StrengthTable::Row> rows = table.firstRows(kPreviewRows);
    QTableWidget& preview = *m_ui->preview;
    preview.setColumnCount(m_columns);
    preview.setRowCount(static_cast<int>(rows.size()));
    QStringList titles;
    for (int c = 0; c < m_columns; ++c) {
        // The header may be shorter than the rows or have blanks: an unnamed column at c = 2 is
        // titled "第3列".
        const bool titled = c < static_cast<int>(table.header().size()) && !table.header()[c].empty();
        titles << (titled ? qs(table.header()[c]) : QStringLiteral("第%1列").arg(c + 1));
    }
    preview.setHorizontalHeaderLabels(titles);
    QStringList lines;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        lines << QStringLiteral("第%1行").arg(rows[r].line);
        const auto& fields = rows[r].fields;
        // Cells beyond a short row's end get no item at all.
        for (int c = 0; c < static_cast<int>(fields.size()) && c < m_columns; ++c)
            preview.setItem(r, c, new QTableWidgetItem(qs(fields[c])));
    }
    preview.setVerticalHeaderLabels(lines);
    preview.resizeColumnsToContents();
}

void CStrengthColumnDlg::chooseColumn(int item) {
    QTableWidget& preview = *m_ui->preview;
    if (item < 0 || item >= m_columns) {
        preview.clearSelection(); // every value: no one column
        return;
    }
    preview.selectColumn(item);
    // Null when there are no rows or the first one is too short.
    if (QTableWidgetItem* top = preview.item(0, item))
        preview.scrollToItem(top);
}

int CStrengthColumnDlg::chosenColumn() const {
    const int item = m_ui->column->currentIndex();
    return item >= 0 && item < m_columns ? item : kEveryColumn;
}

std::optional<int> CStrengthColumnDlg::ask(QWidget* parent, const StrengthTable& table,
                                           const QString& fileName) {
    CStrengthColumnDlg dialog(parent, table, fileName);
    // Cancelling needs its own result, since kEveryColumn is a valid choice.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosenColumn();
}

} // namespace quarrion::gui
