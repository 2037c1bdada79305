// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/design/CVolumeMethodDlg.h"

#include "gui/library/CMaterialChooserDlg.h"
#include "ui_CVolumeMethodDlg.h"

namespace quarrion::gui {

// Sets up the absolute-volume design dialog: the generated layout comes first, since the form
// model, the materials button and the column alignment are then tied to the widgets it creates.
CVolumeMethodDlg::CVolumeMethodDlg(QWidget* parent, ReportDocument& document)
    : CCalculatorDlg(parent), m_ui(std::make_unique<Ui::CVolumeMethodDlg>()), m_form(prompter(), document) {
    m_ui->setupUi(this);
    bindForm(m_form);
    bindMaterialsButton(binder(), this, m_form);
    setDialogUnits(316, 267);
    lineUpColumns({m_ui->requirementsGrid, m_ui->parametersGrid});
}

CVolumeMethodDlg::~CVolumeMethodDlg() = default;

} // namespace quarrion::gui
