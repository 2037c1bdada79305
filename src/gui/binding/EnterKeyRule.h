// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QDialog;

namespace quarrion::gui {

// What Enter does in a calculator dialog. On a push button it presses the button; in a
// box of many lines it ends the line.
// Elsewhere it moves the focus on as Tab does, or, in the construction-mix dialog,
// gives the dialog's standard OK action, which closes it.
class EnterKeyRule : public QObject {
    Q_OBJECT
public:
    enum class Elsewhere { MovesFocus, ClosesDialog };

    // Watches the dialog and every widget in it.
    EnterKeyRule(QDialog& dialog, Elsewhere elsewhere);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QDialog& dialog_;
    Elsewhere elsewhere_;
};

} // namespace quarrion::gui
