// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/stats/CWbInterpDlg.h"

#include "ui_CWbInterpDlg.h"

namespace quarrion::gui {

// Builds the dialog in order: the widgets of the .ui layout, the form model bound to them, then
// the size and the two grids' columns.
CWbInterpDlg::CWbInterpDlg(QWidget* parent)
    : CCalculatorDlg(parent), m_ui(std::make_unique<Ui::CWbInterpDlg>()), m_form(prompter()) {
    m_ui->setupUi(this);
    bindForm(m_form);
    setDialogUnits(191, 112);
    lineUpColumns({m_ui->testMixGrid, m_ui->requiredGrid});
}

CWbInterpDlg::~CWbInterpDlg() = default;

} // namespace quarrion::gui
