// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/adjust/CReducerMassDlg.h"

#include "gui/binding/FormBinder.h"
#include "gui/library/CMaterialChooserDlg.h"
#include "ui_CReducerMassDlg.h"

namespace quarrion::gui {

// Builds the widgets, then ties them to a calculator held by value, so the form's state lives
// exactly as long as the dialog.
CReducerMassDlg::CReducerMassDlg(QWidget* parent, ReportDocument& document)
    : CCalculatorDlg(parent), m_ui(std::make_unique<Ui::CReducerMassDlg>()), m_form(prompter(), document) {
    m_ui->setupUi(this);
    bindForm(m_form);
    bindMaterialsButton(binder(), this, m_form);
    setDialogUnits(330, 160);
    // The lambda reaches m_form through this, so it must not run after the dialog is destroyed.
    binder().bindButton(QStringLiteral("lastMixButton"), [this] { m_form.lastMix(); });
    lineUpColumns({m_ui->baseGrid, m_ui->resultGrid}, 1); // six columns over seven: the first boxes
}

CReducerMassDlg::~CReducerMassDlg() = default;

} // namespace quarrion::gui
