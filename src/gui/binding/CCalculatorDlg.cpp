#include "gui/binding/CCalculatorDlg.h"

#include "gui/binding/DialogUnits.h"
#include "gui/binding/FormBinder.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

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

} // namespace quarrion::gui
