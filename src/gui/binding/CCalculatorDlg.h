// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// gui/binding: between a form model and its dialog: the dialog base, the binder that
// copies texts and states and forwards events, the message-box prompter, the Enter rule.

#include "gui/binding/DialogPrompter.h"
#include "gui/binding/EnterKeyRule.h"

#include <QDialog>

#include <initializer_list>
#include <memory>

class QGridLayout;

namespace quarrion {
class Form;
}

namespace quarrion::gui {

class FormBinder;

// What every calculator dialog shares: the face (dialogFont()), the message boxes,
// the Enter key, the binding of the layout's widgets to the calculator's form, and
// "返回(&C)" (and Escape) closing the dialog. A calculator's dialog sets up its
// layout, builds its form with prompter(), calls bindForm(), gives its size in dialog
// units and lines up the columns of its group boxes.
class CCalculatorDlg : public QDialog {
    Q_OBJECT
public:
    ~CCalculatorDlg() override;

    // Messages go to `target` instead of a message box (nullptr: message boxes again).
    void setPrompter(Prompter* target) { prompter_.setTarget(target); }
    FormBinder& binder() { return *binder_; }
    // The calculator's form the dialog is bound to; null before bindForm().
    const Form* form() const { return form_; }

protected:
    explicit CCalculatorDlg(QWidget* parent);

    Prompter& prompter() { return prompter_; }
    void bindForm(Form& form, EnterKeyRule::Elsewhere enter = EnterKeyRule::Elsewhere::MovesFocus);

    // Makes the dialog `width` × `height` dialog units of its font (DialogUnits), not
    // resizable, and measures its layouts in the same units: the margins, the spacing
    // and the height of the boxes and lists.
    void setDialogUnits(int width, int height);

    // Gives the first `columns` columns (all that every grid has, by default) of grids
    // in different group boxes of the same width the same widths, so that what stands
    // in one column starts at the same x in each. Called after bindForm() and
    // setDialogUnits(): the lists' items and the spacing decide the widths.
    static void lineUpColumns(std::initializer_list<QGridLayout*> grids, int columns = -1);

    // The focused box shows its focus frame from the start, not only after a key.
    void showEvent(QShowEvent* event) override;

private:
    DialogPrompter prompter_;
    std::unique_ptr<FormBinder> binder_;
    const Form* form_ = nullptr;
};

} // namespace quarrion::gui
