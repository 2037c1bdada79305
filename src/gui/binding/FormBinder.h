// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QWidget;

namespace quarrion {
class Form;
}

namespace quarrion::gui {

// A box's name as a widget's object name: "mix.cement" is "mix_cement".
QString widgetName(std::string_view boxName);

// Connects a calculator's form to the widgets of its dialog, found by object name:
//   a box        the QLineEdit named after it; a box of free text that has none, the
//                QPlainTextEdit named after it (many lines: a pasted column of values);
//                a result that has none, the QLabel named after it (a name, such as
//                the method a calculation took, rather than a number);
//   a list       the QComboBox named after it (the binder fills in its items);
//   a radio pair the QRadioButton named after it (the first button) and the one whose
//                property "secondOf" holds that name (the second button);
//   calculate    the QPushButton "calculateButton";
//   a button     of the dialog's own, beyond calculate: the QPushButton that the
//                dialog names in bindButton() with what it does on the form;
//   list rows    the QTableWidget named after a form result that is a list of rows
//                (the dialog keeps its selection on the right row).
// Each thing the user does becomes the form's event: a list's `activated` (choosing
// the item already shown counts), a radio button's `clicked`, the focus leaving a box
// the form watches, a button's click. Before the event every editable box's text goes
// to the form; after it every widget shows the form again: texts, enabled states,
// chosen items and buttons. While an event runs (its message boxes included) no
// further event is taken, so moving the focus to a message box or back into a box
// never runs a second one. A read-only box shows the beginning of a value too long
// for it, and the whole value as its tooltip.
class FormBinder : public QObject {
    Q_OBJECT
public:
    FormBinder(Form& form, QWidget& root);

    // Shows the form in the widgets.
    void refresh();

    // The form's controls that have no widget in the dialog (empty when all are bound).
    QStringList unboundControls() const { return unbound_; }

    // One of the dialog's own buttons beyond calculate ("addButton"): a click runs
    // `press` on the form as every event runs (the editable boxes' texts go to the form
    // first, every widget shows the form again after), then `then`, what the dialog
    // itself does next (the focus, a selection). A name that no button of the dialog
    // has is one of unboundControls().
    void bindButton(const QString& buttonName, std::function<void()> press, std::function<void()> then = {});

    // The table of list rows named `tableName`, which the dialog keeps in step itself
    // (a list that grows long, changed a row at a time): instead of comparing and copying
    // every row after each event, the binder runs `refresh`.
    void keepRows(const QString& tableName, std::function<void()> refresh);

signals:
    void calculated(bool produced);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct BoundBox {
        std::size_t index;
        QLineEdit* edit;
    };
    struct BoundArea {
        std::size_t index;
        QPlainTextEdit* edit;
    };
    struct BoundLabel {
        std::size_t index;
        QLabel* label;
    };
    struct BoundList {
        std::size_t index;
        QComboBox* combo;
    };
    struct BoundRadio {
        std::size_t index;
        QRadioButton* first;
        QRadioButton* second;
    };
    struct BoundRows {
        std::string name;
        QTableWidget* table;
        std::function<void()> keptByTheDialog; // empty: the binder copies the rows
    };

    void bindBoxes();
    void bindLists();
    void bindRadios();
    void bindButtons();
    void bindRows();
    // Runs one user event on the form: texts in, the event, widgets refreshed. False
    // when it did not run, another event running.
    bool run(const std::function<void()>& event);
    void takeTexts();
    void refreshRows();
    void runPendingLeave();

    Form& form_;
    QWidget& root_;
    std::vector<BoundBox> boxes_;
    std::vector<BoundArea> areas_;
    std::vector<BoundLabel> labels_;
    std::vector<BoundList> lists_;
    std::vector<BoundRadio> radios_;
    std::vector<BoundRows> rows_;
    std::map<QObject*, std::size_t> watched_; // a box's widget -> the box, for the boxes with a leave event
    QSet<QLineEdit*> tipped_;                 // the read-only boxes, whose tooltip shows a value cut short
    QStringList unbound_;
    std::optional<std::size_t> pendingLeave_; // a box left whose leave event has not run yet
    bool running_ = false;
};

} // namespace quarrion::gui
