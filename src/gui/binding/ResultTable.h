// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The read-only tables of result rows in the calculator dialogs (the compliance check's,
// the series design's): rows as high as a box, so many whole rows in sight, cells that can
// be selected and copied but not edited, and one tint for a row that fails or is refused.

#include <QColor>

#include <string>

class QTableWidget;
class QTableWidgetItem;

namespace quarrion::gui {

class DialogUnits;

// A cell showing `text`, aligned as given and centred in height.
QTableWidgetItem* resultCell(const std::string& text, Qt::Alignment alignment);

// Rows of a fixed height, as high as a box, and the table as high as its header and
// `visibleRows` of them, none cut at the bottom; the rest scroll.
void showWholeRows(QTableWidget& table, int visibleRows, const DialogUnits& units);

// The tint of a row that fails its check or whose calculation was refused.
QColor flaggedRowColour();

// Row `row` of `table` as a failing one: tinted, and its `resultColumn` bold, so that it
// reads in black and white too.
void flagRow(QTableWidget& table, int row, int resultColumn);

} // namespace quarrion::gui
