// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/binding/ResultTable.h"

#include "gui/binding/DialogUnits.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QTableWidget>
#include <QTableWidgetItem>

#include <set>

namespace quarrion::gui {

namespace {

// Fills, sizes and flags the read-only result tables, and gives a table view copying by whole
// rows. An event filter owned by the table takes the copy key and the arrival of the focus; a
// context menu offers the same copying. Both ways end in copy(), which has selectedRowsText()
// build the text and puts it on the clipboard. Nothing is cached: selection, model and titles are
// read from the table at each use, so the table needs its model before the first event comes.
constexpr qreal kRowHeight = 11; // dialog units: a row as high as a box

// The keyboard, the focus and the context menu of one result table.
class RowCopying : public QObject {
public:
    explicit RowCopying(QTableView& table) : QObject(&table), table_(table) {
        table.installEventFilter(this);
        table.setContextMenuPolicy(Qt::CustomContextMenu);
        connect(&table, &QWidget::customContextMenuRequested, this, &RowCopying::showMenu);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &table_)
            return false;
        // matches() asks for the platform's copy keys, which can be more than one combination.
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
            copy();
            return true; // not the view's own copy of the one current cell
        }
        // The event is only watched here: returning false lets the view do its own focus handling
        // as well.
        if (event->type() == QEvent::FocusIn)
            showWhereTheFocusIs(static_cast<QFocusEvent*>(event)->reason());
        return false;
    }

private:
    void copy() {
        const QString text = selectedRowsText(table_);
        // With no row selected the clipboard keeps what it held.
        if (!text.isEmpty())
            QApplication::clipboard()->setText(text);
    }

    void showWhereTheFocusIs(Qt::FocusReason reason) {
        // A mouse click picks its own row, and a focus that returns with the window or from a
        // closed menu must not select anything the user did not ask for.
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason &&
            reason != Qt::ShortcutFocusReason)
            return;
        if (table_.model()->rowCount() == 0 || table_.selectionModel()->hasSelection())
            return;
        // The row count was checked above, so row 0 exists when the view has no current cell yet.
        selectOnly(table_.currentIndex().isValid() ? table_.currentIndex().row() : 0);
    }

    // The row alone, whatever keys are held (selectRow() would read Shift or Ctrl).
    void selectOnly(int row) {
        const QModelIndex index = table_.model()->index(row, 0);
        // The index is one cell in column 0; the Rows flag widens it to the whole row, and
        // ClearAndSelect drops every other row. The current cell moves too, so the arrow keys go
        // on from here.
        table_.selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                            QItemSelectionModel::Rows);
        table_.scrollTo(index);
    }

    void showMenu(const QPoint& position) {
        const QModelIndex under = table_.indexAt(position);
        // A right click inside a selection of several rows leaves it whole, so that copying takes
        // them all. Below the last row the index is invalid and the selection stays.
        if (under.isValid() && !table_.selectionModel()->isRowSelected(under.row(), {}))
            selectOnly(under.row());
        QMenu menu(&table_);
        menu.setFont(table_.font()); // a menu is a window of its own: it takes no font from the dialog
        QAction* copyAction = menu.addAction(QStringLiteral("复制(&C)"), this, &RowCopying::copy);
        copyAction->setShortcut(QKeySequence::Copy);
        copyAction->setEnabled(table_.selectionModel()->hasSelection());
        QAction* selectAll = menu.addAction(QStringLiteral("全选(&A)"), &table_, &QTableView::selectAll);
        selectAll->setShortcut(QKeySequence::SelectAll);
        selectAll->setEnabled(table_.model()->rowCount() > 0);
        // A scroll area reports the position in its viewport's coordinates; mapping it through the
        // table would shift the menu by the headers. exec() returns once the menu is closed, so
        // the menu can live on the stack.
        menu.exec(table_.viewport()->mapToGlobal(position));
    }

    QTableView& table_;
};

// A column's title: a table widget's header item (none: no title), else the model's.
QString columnTitle(const QTableView& table, int column) {
    if (const auto* widget = qobject_cast<const QTableWidget*>(&table)) {
        // Without a header item the model would answer with the column's number, "3" for the
        // third, which is no title to copy.
        const QTableWidgetItem* item = widget->horizontalHeaderItem(column);
        return item ? item->text() : QString();
    }
    return table.model()->headerData(column, Qt::Horizontal).toString();
}

} // namespace

QTableWidgetItem* resultCell(const std::string& text, Qt::Alignment alignment) {
    auto* item = new QTableWidgetItem(QString::fromStdString(text));
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    // Leaving out ItemIsEditable is what keeps an editor from opening in the cell. The caller owns
    // the item until it is put in a table.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

void setColumnTitles(QTableWidget& table, const std::vector<std::string>& titles) {
    // The count comes first, since labels are given only to columns that exist.
    table.setColumnCount(static_cast<int>(titles.size()));
    QStringList headers;
    for (const auto& title : titles)
        headers << QString::fromStdString(title);
    table.setHorizontalHeaderLabels(headers);
}

void showWholeRows(QTableWidget& table, int visibleRows, const DialogUnits& units) {
    table.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table.verticalHeader()->setDefaultSectionSize(units.y(kRowHeight));
    // The same rounded row height serves here and in the header above, so the rows add up exactly:
    // a header of 24, five rows of 18 and a frame of 1 make 24 + 90 + 2 = 116 pixels.
    table.setFixedHeight(table.horizontalHeader()->sizeHint().height() + visibleRows * units.y(kRowHeight) +
                         2 * table.frameWidth());
}

QColor flaggedRowColour() {
    return {255, 214, 214};
}

QString selectedRowsText(const QTableView& table) {
    // The selection lists cells, not rows. The set merges and sorts them: cells in rows 7, 2 and 2
    // give 2, 7, whatever order they were selected in.
    std::set<int> rows;
    for (const QModelIndex& index : table.selectionModel()->selectedIndexes())
        rows.insert(index.row());
    if (rows.empty())
        return {};
    const QAbstractItemModel& model = *table.model();
    QStringList lines;
    QStringList titles;
    for (int c = 0; c < model.columnCount(); ++c)
        titles << columnTitle(table, c);
    lines << titles.join(u'\t');
    for (const int r : rows) {
        QStringList cells;
        // Every column is taken, so one selected cell brings its whole row along, under the
        // matching titles.
        for (int c = 0; c < model.columnCount(); ++c)
            cells << model.index(r, c).data().toString();
        lines << cells.join(u'\t');
    }
    return lines.join(u'\n') + u'\n';
}

void offerRowCopying(QTableView& table) {
    // The table is the parent and deletes the object with itself. Call this once per table: a
    // second object would open a second menu.
    new RowCopying(table);
}

void flagRow(QTableWidget& table, int row, int resultColumn) {
    // Only cells that already have an item are tinted, so the row must be filled before it is
    // flagged.
    for (int column = 0; column < table.columnCount(); ++column)
        if (QTableWidgetItem* item = table.item(row, column))
            item->setBackground(flaggedRowColour());
    if (QTableWidgetItem* result = table.item(row, resultColumn)) {
        // Starting from the table's font changes the weight alone and keeps the dialog's face and
        // size.
        QFont bold = table.font();
        bold.setBold(true);
        result->setFont(bold);
    }
}

} // namespace quarrion::gui
