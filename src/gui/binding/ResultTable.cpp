// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/binding/ResultTable.h"

#include "gui/binding/DialogUnits.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QTableWidgetItem>

namespace quarrion::gui {

namespace {

constexpr qreal kRowHeight = 11; // dialog units: a row as high as a box

} // namespace

QTableWidgetItem* resultCell(const std::string& text, Qt::Alignment alignment) {
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

void showWholeRows(QTableWidget& table, int visibleRows, const DialogUnits& units) {
    table.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table.verticalHeader()->setDefaultSectionSize(units.y(kRowHeight));
    table.setFixedHeight(table.horizontalHeader()->sizeHint().height() + visibleRows * units.y(kRowHeight) +
                         2 * table.frameWidth());
}

QColor flaggedRowColour() {
    return {255, 214, 214};
}

void flagRow(QTableWidget& table, int row, int resultColumn) {
    for (int column = 0; column < table.columnCount(); ++column)
        if (QTableWidgetItem* item = table.item(row, column))
            item->setBackground(flaggedRowColour());
    if (QTableWidgetItem* result = table.item(row, resultColumn)) {
        QFont bold = table.font();
        bold.setBold(true);
        result->setFont(bold);
    }
}

} // namespace quarrion::gui
