// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/form/Prompter.h"

class QMessageBox;
class QWidget;

namespace quarrion::gui {

// The message boxes of a calculator dialog. A program message gets the caption
// "提示" and the information icon, a framework message the program's name and the
// exclamation icon; both have one OK button. Once the box is closed the focus goes
// to the box the message names, with its text selected, so it can be typed over.
class DialogPrompter : public Prompter {
public:
    explicit DialogPrompter(QWidget& dialog) : dialog_(dialog) {}

    void show(const Message& message) override;

    // Sends the messages to `target` instead of a message box (the tests record them
    // there); nullptr restores the message box. The focus still moves.
    void setTarget(Prompter* target) { target_ = target; }

private:
    void showMessageBox(const Message& message);
    void focusBox(const std::string& name);

    QWidget& dialog_;
    Prompter* target_ = nullptr;
};

// Widens a message box so that its caption is not cut beside the title bar's buttons,
// and so that a message short enough for one line (up to 640 px) is not wrapped.
void fitMessageBox(QMessageBox& box);

} // namespace quarrion::gui
