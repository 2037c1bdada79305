// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/binding/DialogPrompter.h"

#include "gui/binding/FormBinder.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpacerItem>

#include <algorithm>

namespace quarrion::gui {

// Hands a message to the substitute target if one is set, or else shows it in a modal box over the
// dialog, and then moves the focus to the input the message names. The focus move comes last
// because exec() returns only once the box is closed; set earlier, the focus would go to a window
// still blocked by the box.
void DialogPrompter::show(const Message& message) {
    if (target_)
        target_->show(message);
    else
        showMessageBox(message);
    if (!message.focusBox.empty())
        focusBox(message.focusBox);
}

void DialogPrompter::showMessageBox(const Message& message) {
    const auto icon =
        message.kind == Message::Kind::Information ? QMessageBox::Information : QMessageBox::Warning;
    QMessageBox box(icon, QString::fromStdString(message.caption()), QString::fromStdString(message.text),
                    QMessageBox::Ok, &dialog_);
    fitMessageBox(box);
    box.exec();
}

void fitMessageBox(QMessageBox& box) {
    // The window manager draws the caption beside its own buttons and the icon; what
    // it needs past the caption's text is taken generously.
    constexpr int kTitleBarExtra = 160;
    // The icon and the margins beside the text.
    constexpr int kTextExtra = 90;
    constexpr int kLongestLine = 640;
    const QFontMetrics metrics(box.font());
    int width = metrics.horizontalAdvance(box.windowTitle()) + kTitleBarExtra;
    const int text = metrics.horizontalAdvance(box.text());
    // A 300 px text under a 60 px caption gives max(60 + 160, 300 + 90) = 390. A text with line
    // breaks or over 640 px leaves the caption's width to decide.
    if (!box.text().contains(u'\n') && text <= kLongestLine)
        width = std::max(width, text + kTextExtra);
    // The zero-height spacer spans all columns of a new last row, so the layout itself keeps the
    // minimum width; the grid owns it.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(),
                      0, 1, grid->columnCount());
}

void DialogPrompter::focusBox(const std::string& name) {
    if (auto* edit = dialog_.findChild<QLineEdit*>(widgetName(name))) {
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
    }
}

} // namespace quarrion::gui
