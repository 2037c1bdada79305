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

// "选用材料": one list per kind of material the calculator takes, "（不使用）" first and
// then the library's materials of the kind with the figures that matter, each list on
// the material chosen before.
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
        std::vector<Material> materials; // item i + 1
    };
    std::vector<KindList> lists_;
};

// "选用材料(&M)...": the chooser over the program's library for the form's kinds; OK
// fills the form from the chosen materials (fillFromMaterials). Without a library (it
// could not be opened, said once) nothing happens. True when the form was filled.
bool chooseMaterials(QWidget* parent, Form& form);

// Binds the dialog's button "materialsButton" to chooseMaterials on the form.
void bindMaterialsButton(FormBinder& binder, QWidget* dialog, Form& form);

} // namespace quarrion::gui
