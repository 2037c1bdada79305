// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QTableWidget;

namespace quarrion {
class StrengthList;
}

namespace quarrion::gui {

// The list widget of a list of strengths (the standard deviation's, the strength
// evaluation's): one column of whole rows chosen one at a time, the choice as plain
// while another control has the focus, and kept in step with the list's selection.
// The form binder fills in the rows; after a button has changed them, the dialog
// calls showSelection().
class StrengthListBinding : public QObject {
    Q_OBJECT
public:
    StrengthListBinding(QTableWidget& table, StrengthList& list, QObject* parent = nullptr);

    // The widget's selected row, -1 for none.
    int selectedRow() const;
    // The list's selection in the widget: after an addition the selected strength has
    // moved down a row; after a deletion none is selected.
    void showSelection();

private:
    void setUpTable();

    QTableWidget& table_;
    StrengthList& list_;
};

} // namespace quarrion::gui
