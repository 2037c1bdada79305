// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class QLineEdit;
class QTableWidget;

namespace quarrion {
class StrengthList;
}

namespace quarrion::gui {

class FormBinder;

// The list widget of a list of strengths (the standard deviation's, the strength
// evaluation's): one column of whole rows chosen one at a time, the choice as plain
// while another control has the focus, and kept in step with the list's selection.
// After every event of the form the rows that came are put in and the rows that went
// are taken out, the others left as they are, so that a change costs the same in a
// list of 100,000 rows as in one of ten. After a button of the dialog's own has changed
// the rows, the dialog calls showSelection().
class StrengthListBinding : public QObject {
    Q_OBJECT
public:
    StrengthListBinding(QTableWidget& table, StrengthList& list, FormBinder& binder,
                        QObject* parent = nullptr);

    // Binds the dialog's "<< 添加(&A)" and "删除(&D)" ("addButton", "deleteButton") to
    // the form's add() and deleteSelected(). Adding readies `strengthBox` for the next
    // strength (the focus in it, its text selected, to be typed over); deleting takes out
    // the row selected in the widget. After either the list's selection is shown and
    // `changed` runs: what else of the dialog goes with the list.
    template <typename StrengthForm>
    void bindAddAndDelete(StrengthForm& form, QLineEdit& strengthBox, std::function<void()> changed = {}) {
        bindAddAndDelete([&form] { form.add(); }, [&form] { form.deleteSelected(); }, strengthBox,
                         std::move(changed));
    }

    // The widget's selected row, -1 for none.
    int selectedRow() const;
    // The list's selection in the widget: after an addition the selected strength has
    // moved down a row; after a deletion none is selected.
    void showSelection();

private:
    void bindAddAndDelete(std::function<void()> add, std::function<void()> deleteSelected,
                          QLineEdit& strengthBox, std::function<void()> changed);
    void setUpTable();
    // The widget's rows as the list's, from what changed since they were last shown.
    void showRows();
    // Takes out the rows shown that the list no longer has, among the first `kept`
    // (oldest) of the list; false when there are so many that showing every row again
    // is quicker.
    bool takeOutRowsThatWent(std::size_t kept);
    // Puts the list's rows from the `kept`th oldest on at the top of the widget.
    void putInRowsThatCame(std::size_t kept);
    // How many of the list's rows, oldest first, were there when the rows were last shown.
    std::size_t rowsShownBefore() const;

    QTableWidget& table_;
    StrengthList& list_;
    FormBinder& binder_;
    std::vector<std::uint64_t> shown_; // the serials of the widget's rows, bottom (oldest) first
    bool changingRows_ = false;
};

} // namespace quarrion::gui
