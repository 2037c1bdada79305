// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/binding/EnterKeyRule.h"

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace quarrion::gui {

EnterKeyRule::EnterKeyRule(QDialog& dialog, Elsewhere elsewhere)
    : QObject(&dialog), dialog_(dialog), elsewhere_(elsewhere) {
    dialog.installEventFilter(this);
    for (auto* child : dialog.findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool EnterKeyRule::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // A drop-down list's open popup is a window of its own: Enter chooses the item there.
    if (!widget || widget->window() != &dialog_)
        return false;

    // A box of many lines takes Enter as the end of a line.
    if (auto* area = qobject_cast<QPlainTextEdit*>(widget); area && !area->isReadOnly())
        return false;
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        if (button->isEnabled())
            button->click();
        return true;
    }
    if (elsewhere_ == Elsewhere::ClosesDialog) {
        dialog_.accept();
        return true;
    }
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &tab);
    return true;
}

} // namespace quarrion::gui
