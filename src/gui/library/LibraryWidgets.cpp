// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/library/LibraryWidgets.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>

namespace quarrion::gui {

// Makes the labels and sets up the tables that the library's windows share, so that they look and
// behave alike. The labels belong to the parent passed in, and their text is left to the caller.
QLabel* libraryFileLabel(QWidget* parent) {
    auto* file = new QLabel(parent);
    file->setObjectName(QStringLiteral("libraryFile"));
    file->setTextInteractionFlags(Qt::TextSelectableByMouse);
    file->setWordWrap(true);
    return file;
}

QLabel* libraryNoticeLabel(QWidget* parent) {
    auto* notice = new QLabel(parent);
    notice->setObjectName(QStringLiteral("notice"));
    notice->setWordWrap(true);
    notice->setStyleSheet(QStringLiteral("QLabel { color: #a00000; }"));
    return notice;
}

void setUpRecordTable(QTableView& table, QAbstractItemView::SelectionMode selection) {
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.setSelectionMode(selection);
    table.setEditTriggers(QAbstractItemView::NoEditTriggers);
    table.setAlternatingRowColors(true);
    table.setWordWrap(false);
    table.verticalHeader()->hide();
    table.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The row height follows the table's font at the time of the call: a text height of 16 gives
    // rows of 24 pixels, so a font set later does not change it.
    table.verticalHeader()->setDefaultSectionSize(table.fontMetrics().height() + 8);
    QHeaderView* header = table.horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    // The last column fills the width left over, whatever width it is given.
    header->setStretchLastSection(true);
}

} // namespace quarrion::gui
