#include "gui/binding/DialogPrompter.h"

#include "gui/binding/FormBinder.h"

#include <QLineEdit>
#include <QMessageBox>

namespace quarrion::gui {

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
    box.exec();
}

void DialogPrompter::focusBox(const std::string& name) {
    if (auto* edit = dialog_.findChild<QLineEdit*>(widgetName(name))) {
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
    }
}

} // namespace quarrion::gui
