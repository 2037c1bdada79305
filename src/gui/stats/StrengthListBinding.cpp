// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/stats/StrengthListBinding.h"

#include "core/stats/StrengthList.h"

#include <QHeaderView>
#include <QPalette>
#include <QStyle>
#include <QTableWidget>

namespace quarrion::gui {

namespace {
// Keeps a one-column table and a StrengthList agreed on the selected row. A change in the widget
// reaches the list at once through a signal; the other way, the owner has to call showSelection()
// after changing the list.
constexpr int kColumnWidth = 170;
} // namespace

StrengthListBinding::StrengthListBinding(QTableWidget& table, StrengthList& list, QObject* parent)
    : QObject(parent), table_(table), list_(list) {
    setUpTable();
    // The connection belongs to the table's present selection model; putting in another one later
    // would leave the list without updates.
    connect(table_.selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { list_.selectRow(selectedRow()); });
}

void StrengthListBinding::setUpTable() {
    table_.horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_.setColumnWidth(0, kColumnWidth);
    // As wide as its column and a scroll bar; rows as close as a list's.
    table_.setFixedWidth(kColumnWidth + 2 * table_.frameWidth() +
                         table_.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    table_.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_.verticalHeader()->setDefaultSectionSize(table_.fontMetrics().height() + 6);
    // The selection stays visible while another control has the focus.
    QPalette palette = table_.palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    table_.setPalette(palette);
}

int StrengthListBinding::selectedRow() const {
    const auto selected = table_.selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void StrengthListBinding::showSelection() {
    // Read before the widget is touched, since changing its selection can run the handler above,
    // which writes to the list. A row outside the table, such as -1 or 5 in a table of 5 rows,
    // clears the selection.
    const int row = list_.selectedRow();
    if (row >= 0 && row < table_.rowCount())
        table_.selectRow(row);
    else
        table_.clearSelection();
}

} // namespace quarrion::gui
