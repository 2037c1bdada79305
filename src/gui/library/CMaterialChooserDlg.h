// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/library/Material.h"

#include <QDialog>

#include <vector>

class QComboBox;

namespace quarrion {
class Form;
}

namespace quarrion::gui {

class FormBinder;
class MaterialChoiceModel;

// "选用材料": one list per kind of material the calculator takes, "（不使用）" first and
// then the library's materials of the kind with the figures that matter, each list on
// the material chosen before. Each list is a view of a MaterialChoiceModel, whose rows'
// texts are made only as they are shown, so that a library of thousands of materials
// fills and opens the lists at once.
class CMaterialChooserDlg : public QDialog {
    Q_OBJECT
public:
    // `offered`: the materials the lists offer (those not archived); a chosen one that
    // is not among them any more stays in its list.
    CMaterialChooserDlg(QWidget* parent, const std::vector<MaterialKind>& kinds,
                        const std::vector<Material>& offered, const std::vector<Material>& chosen);
    ~CMaterialChooserDlg() override;

    // The materials chosen in the lists, in the kinds' order.
    std::vector<Material> chosenMaterials() const;
    QComboBox* listOf(MaterialKind kind) const;

private:
    struct KindList {
        MaterialKind kind;
        QComboBox* combo;
        MaterialChoiceModel* materials; // the combo's
    };
    KindList makeList(MaterialKind kind, const std::vector<Material>& offered,
                      const std::vector<Material>& chosen);
    std::vector<KindList> lists_;
};

// A drop-down list of a kind's materials as the chooser shows it, over `choices`: as
// wide as sixty characters whatever its items, its items of one height, and opening as a
// list with a scroll bar below it rather than as a menu over it (which measures every
// item first: a third of a second for ten thousand), as wide as its first hundred items,
// so that neither filling nor opening it takes longer with the size of the library.
QComboBox* makeChoiceList(MaterialChoiceModel& choices, QWidget* parent);

// "选用材料(&M)...": the chooser over the program's library for the form's kinds; OK
// fills the form from the chosen materials (fillFromMaterials). Without a library (it
// could not be opened, said once) nothing happens. True when the form was filled.
bool chooseMaterials(QWidget* parent, Form& form);

// Binds the dialog's button "materialsButton" to chooseMaterials on the form.
void bindMaterialsButton(FormBinder& binder, QWidget* dialog, Form& form);

} // namespace quarrion::gui
