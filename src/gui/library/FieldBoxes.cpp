// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/library/FieldBoxes.h"

#include "core/library/StoreStatus.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace quarrion::gui {

// Maps field names to the widgets of a form, so that the form can read a box or focus it by name
// whatever its widget type; the map does not own the widgets.
void FieldBoxes::add(std::string_view field, QWidget* box) {
    // A name added twice keeps its first box, as emplace() does not overwrite.
    m_boxes.emplace(std::string(field), box);
}

QWidget* FieldBoxes::find(std::string_view field) const {
    const auto it = m_boxes.find(field);
    return it == m_boxes.end() ? nullptr : it->second;
}

QString FieldBoxes::text(std::string_view field) const {
    const QWidget* box = find(field);
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    if (const auto* list = qobject_cast<const QComboBox*>(box))
        return list->currentText();
    if (const auto* notes = qobject_cast<const QPlainTextEdit*>(box))
        return notes->toPlainText();
    return {};
}

void FieldBoxes::focusRefused(const StoreStatus& status, std::string_view key) const {
    // A refusal naming a field without a box leaves the focus where it is.
    QWidget* box = find(status.kind == StoreStatus::Kind::Duplicate ? key : std::string_view(status.field));
    if (!box)
        return;
    box->setFocus(Qt::OtherFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->selectAll();
}

} // namespace quarrion::gui
