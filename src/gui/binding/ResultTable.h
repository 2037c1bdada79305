// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The read-only tables of result rows in the calculator dialogs (the compliance check's,
// the series design's): rows as high as a box, so many whole rows in sight, cells that can
// be selected and copied but not edited, and one tint for a row that fails or is refused.

#include <QColor>
#include <QString>

#include <string>
#include <vector>

class QTableView;
class QTableWidget;
class QTableWidgetItem;

namespace quarrion::gui {

class DialogUnits;

// A cell showing `text`, aligned as given and centred in height.
QTableWidgetItem* resultCell(const std::string& text, Qt::Alignment alignment);

// As many columns as `titles`, titled with them.
void setColumnTitles(QTableWidget& table, const std::vector<std::string>& titles);

// Rows of a fixed height, as high as a box, and the table as high as its header and
// `visibleRows` of them, none cut at the bottom; the rest scroll.
void showWholeRows(QTableWidget& table, int visibleRows, const DialogUnits& units);

// The tint of a row that fails its check or whose calculation was refused.
QColor flaggedRowColour();

// The selected rows as a spreadsheet takes them: the column titles, then each selected
// row in the table's order; a tab between the cells, a line end after each line.
// Nothing when no row is selected.
QString selectedRowsText(const QTableView& table);

// What a result table offers beyond showing its rows: Ctrl+C, and "复制(&C)" in its
// context menu, put the selected rows on the clipboard (selectedRowsText); "全选(&A)"
// there selects every row. A right click on a row outside the selection selects that
// row first. When the focus comes to the table by the keyboard and no row is selected,
// its current row is, so that one sees where the focus is.
void offerRowCopying(QTableView& table);

// Row `row` of `table` as a failing one: tinted, and its `resultColumn` bold, so that it
// reads in black and white too.
void flagRow(QTableWidget& table, int row, int resultColumn);

} // namespace quarrion::gui
