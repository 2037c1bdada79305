// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/design/CMassMethodDlg.h"

#include "gui/library/CMaterialChooserDlg.h"
#include "ui_CMassMethodDlg.h"

namespace quarrion::gui {

// Sets up the mass-method design dialog: the generated layout comes first, since the form model,
// the materials button and the column alignment are then tied to the widgets it creates.
CMassMethodDlg::CMassMethodDlg(QWidget* parent, ReportDocument& document)
    : CCalculatorDlg(parent), m_ui(std::make_unique<Ui::CMassMethodDlg>()), m_form(prompter(), document) {
    m_ui->setupUi(this);
    bindForm(m_form);
    bindMaterialsButton(binder(), this, m_form);
    setDialogUnits(309, 237);
    lineUpColumns({m_ui->requirementsGrid, m_ui->parametersGrid});
}

CMassMethodDlg::~CMassMethodDlg() = default;

} // namespace quarrion::gui
