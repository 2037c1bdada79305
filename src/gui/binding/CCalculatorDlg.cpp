// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/binding/CCalculatorDlg.h"

#include "gui/binding/DialogUnits.h"
#include "gui/binding/FormBinder.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>

#include <algorithm>
#include <climits>
#include <vector>

namespace quarrion::gui {

namespace {

// The dialogs' spacing in dialog units.
constexpr qreal kDialogMarginX = 4; // between the dialog's edges and its groups
constexpr qreal kDialogMarginY = 3;
constexpr qreal kItemSpacing = 2;    // between the groups, and the groups and the buttons
constexpr qreal kGroupMarginX = 4;   // between a group's frame and what it holds
constexpr qreal kGroupMarginTop = 1; // below the group's caption
constexpr qreal kGroupMarginBottom = 2;
constexpr qreal kSpacingX = 3;   // between a label and its box, and neighbouring columns
constexpr qreal kSpacingY = 1.5; // between rows
constexpr qreal kBoxHeight = 11; // a box's or a list's height

// A column of group boxes and the buttons below them: each group as tall as what it
// holds, and the height the dialog has beyond that spread evenly between them.
void spreadOutGroups(QBoxLayout& column) {
    bool groups = false;
    for (int i = 0; i < column.count(); ++i)
        groups = groups || qobject_cast<QGroupBox*>(column.itemAt(i)->widget());
    if (!groups || column.direction() != QBoxLayout::TopToBottom)
        return;
    for (int i = column.count() - 1; i > 0; --i)
        column.insertStretch(i);
}

// Holds a grid's column open where only a caption spanning several columns stands: an
// item of no size that counts as something in the column, so that the grid keeps its
// spacing after the column as the grids it is lined up with do.
class ColumnKeeper : public QSpacerItem {
public:
    ColumnKeeper() : QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum) {}
    bool isEmpty() const override { return false; }
};

} // namespace

CCalculatorDlg::CCalculatorDlg(QWidget* parent) : QDialog(parent), prompter_(*this) {
    // A calculator's title bar offers only closing, as dialogs do.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFont(dialogFont());
}

// The binder goes first: it refers to the form of the calculator's dialog, which is gone by now.
CCalculatorDlg::~CCalculatorDlg() {
    binder_.reset();
}

void CCalculatorDlg::bindForm(Form& form, EnterKeyRule::Elsewhere enter) {
    form_ = &form;
    binder_ = std::make_unique<FormBinder>(form, *this);
    new EnterKeyRule(*this, enter);
    if (auto* close = findChild<QPushButton*>(QStringLiteral("returnButton")))
        connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void CCalculatorDlg::setDialogUnits(int width, int height) {
    const DialogUnits units(font());
    for (auto* grid : findChildren<QGridLayout*>()) {
        grid->setHorizontalSpacing(units.x(kSpacingX));
        grid->setVerticalSpacing(units.y(kSpacingY));
    }
    for (auto* row : findChildren<QBoxLayout*>()) {
        const bool across =
            row->direction() == QBoxLayout::LeftToRight || row->direction() == QBoxLayout::RightToLeft;
        row->setSpacing(across ? units.x(kSpacingX) : units.y(kItemSpacing));
    }
    for (auto* group : findChildren<QGroupBox*>()) {
        if (QLayout* inside = group->layout())
            inside->setContentsMargins(units.x(kGroupMarginX), units.y(kGroupMarginTop),
                                       units.x(kGroupMarginX), units.y(kGroupMarginBottom));
    }
    if (auto* top = qobject_cast<QBoxLayout*>(layout())) {
        top->setContentsMargins(units.x(kDialogMarginX), units.y(kDialogMarginY), units.x(kDialogMarginX),
                                units.y(kDialogMarginY));
        top->setSpacing(units.y(kItemSpacing));
        spreadOutGroups(*top);
    }
    // A box is as wide as its column, which the layout's stretch and the columns'
    // minimum widths decide; its own wish for seventeen characters does not count.
    for (auto* box : findChildren<QLineEdit*>()) {
        box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        box->setFixedHeight(units.y(kBoxHeight));
    }
    for (auto* list : findChildren<QComboBox*>())
        list->setFixedHeight(units.y(kBoxHeight));
    setFixedSize(units.size(width, height));
}

void CCalculatorDlg::lineUpColumns(std::initializer_list<QGridLayout*> grids, int columns) {
    if (columns < 0) {
        columns = INT_MAX;
        for (const QGridLayout* grid : grids)
            columns = std::min(columns, grid->columnCount());
    }
    // Each column as wide as the widest thing in it in any of the grids...
    std::vector<int> widths(static_cast<std::size_t>(std::max(columns, 0)), 0);
    const auto each = [&](auto&& visit) {
        for (QGridLayout* grid : grids) {
            for (int i = 0; i < grid->count(); ++i) {
                int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
                grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
                if (column + columnSpan <= columns)
                    visit(*grid, column, columnSpan, grid->itemAt(i)->sizeHint().width());
            }
        }
    };
    each([&](QGridLayout&, int column, int span, int width) {
        if (span == 1)
            widths[static_cast<std::size_t>(column)] =
                std::max(widths[static_cast<std::size_t>(column)], width);
    });
    // ...and the columns under a caption that spans several as wide as it together, so
    // that no grid widens one column of its own for it.
    each([&](QGridLayout& grid, int column, int span, int width) {
        if (span == 1)
            return;
        int together = grid.horizontalSpacing() * (span - 1);
        for (int c = column; c < column + span; ++c)
            together += widths[static_cast<std::size_t>(c)];
        for (int c = column; c < column + span && together < width; ++c) {
            const int share = (width - together + (column + span - c) - 1) / (column + span - c);
            widths[static_cast<std::size_t>(c)] += share;
            together += share;
        }
    });
    for (QGridLayout* grid : grids) {
        std::vector<bool> held(widths.size(), false);
        for (int i = 0; i < grid->count(); ++i) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            if (columnSpan == 1 && column < columns)
                held[static_cast<std::size_t>(column)] = true;
        }
        for (int column = 0; column < columns; ++column) {
            grid->setColumnMinimumWidth(column, widths[static_cast<std::size_t>(column)]);
            if (!held[static_cast<std::size_t>(column)])
                grid->addItem(new ColumnKeeper, 0, column);
        }
    }
}

// The box that has the focus shows it from the start, its focus frame included, as
// it does once a key has moved the focus.
void CCalculatorDlg::showEvent(QShowEvent* event) {
    setAttribute(Qt::WA_KeyboardFocusChange);
    QDialog::showEvent(event);
}

} // namespace quarrion::gui
