// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <map>
#include <string>
#include <string_view>

class QWidget;

namespace quarrion {
struct StoreStatus;
}

namespace quarrion::gui {

// The boxes of a record's form, by the name of the field each holds.
class FieldBoxes {
public:
    void add(std::string_view field, QWidget* box);
    // The box of `field`, null where the form has none.
    QWidget* find(std::string_view field) const;
    // What the box of `field` holds as a person typed it: a line's text, a list's
    // current entry, the notes.
    QString text(std::string_view field) const;
    // The focus to the box a refusal names (the box of `key` for a duplicate), its text
    // selected to be typed over.
    void focusRefused(const StoreStatus& status, std::string_view key) const;

private:
    std::map<std::string, QWidget*, std::less<>> m_boxes;
};

} // namespace quarrion::gui
