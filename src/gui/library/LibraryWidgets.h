// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the library's windows are made of alike: the column of command buttons, the label
// of the library's file with its notice, and the table of records.

#include <QAbstractItemView>
#include <QObject>
#include <QPushButton>
#include <QString>

class QLabel;
class QTableView;

namespace quarrion::gui {

// A command button of `window`, named `name`, that runs `command` when pressed; Enter in
// the window's table or filter never presses it.
template <class Window>
QPushButton* addCommandButton(Window* window, const QString& text, const char* name,
                              void (Window::*command)()) {
    auto* button = new QPushButton(text, window);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, window, command);
    return button;
}

// The label naming the library's file (selectable, to be copied), "libraryFile".
QLabel* libraryFileLabel(QWidget* parent);
// The label, in red, saying why the library can only be read or could not be opened,
// "notice".
QLabel* libraryNoticeLabel(QWidget* parent);

// A table of records: whole rows selected as `selection` allows, nothing edited in place,
// alternate rows shaded, rows of one height and columns as wide as they are set (nothing
// is measured row by row, however many records there are), the last one stretched.
void setUpRecordTable(QTableView& table, QAbstractItemView::SelectionMode selection);

} // namespace quarrion::gui
