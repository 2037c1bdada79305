#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QLineEdit;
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
//   a box        the QLineEdit named after it;
//   a list       the QComboBox named after it (the binder fills in its items);
//   a radio pair the QRadioButton named after it (the first button) and the one whose
//                property "secondOf" holds that name (the second button);
//   calculate    the QPushButton "calculateButton";
//   an action    the QPushButton named after it with "Button" ("addButton");
//   list rows    the QTableWidget named after a form result that is a list of rows
//                (the dialog keeps its selection on the right row).
// Each thing the user does becomes the form's event: a list's `activated` (choosing
// the item already shown counts), a radio button's `clicked`, the focus leaving a box
// the form watches, a button's click. Before the event every editable box's text goes
// to the form; after it every widget shows the form again: texts, enabled states,
// chosen items and buttons. While an event runs (its message boxes included) no
// further event is taken, so moving the focus to a message box or back into a box
// never runs a second one.
class FormBinder : public QObject {
    Q_OBJECT
public:
    FormBinder(Form& form, QWidget& root);

    // Shows the form in the widgets.
    void refresh();

    // The form's controls that have no widget in the dialog (empty when all are bound).
    QStringList unboundControls() const { return unbound_; }

    // What an action's button passes to the form (the std-dev list's selected row);
    // without one the action runs with no argument.
    using ArgumentSource = std::function<std::optional<std::string>()>;
    void setActionArgument(const std::string& action, ArgumentSource source);

signals:
    void calculated(bool produced);
    void actionRan(const QString& action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct BoundBox {
        std::size_t index;
        QLineEdit* edit;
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
    };

    void bindBoxes();
    void bindLists();
    void bindRadios();
    void bindButtons();
    void bindRows();
    // Runs one user event on the form: texts in, the event, widgets refreshed.
    void run(const std::function<void()>& event);
    void takeTexts();
    void refreshRows();
    void runPendingLeave();

    Form& form_;
    QWidget& root_;
    std::vector<BoundBox> boxes_;
    std::vector<BoundList> lists_;
    std::vector<BoundRadio> radios_;
    std::vector<BoundRows> rows_;
    std::map<QObject*, std::size_t> watched_; // a box's widget -> the box, for the boxes with a leave event
    std::map<std::string, ArgumentSource> arguments_;
    QStringList unbound_;
    std::optional<std::size_t> pendingLeave_; // a box left whose leave event has not run yet
    bool running_ = false;
};

} // namespace quarrion::gui
