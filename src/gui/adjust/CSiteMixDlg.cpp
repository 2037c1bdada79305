// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/adjust/CSiteMixDlg.h"

#include "gui/binding/FormBinder.h"
#include "gui/library/CMaterialChooserDlg.h"
#include "ui_CSiteMixDlg.h"

namespace quarrion::gui {

// Puts the generated layout in place, then binds the calculator and its buttons to it and aligns
// the grids.
CSiteMixDlg::CSiteMixDlg(QWidget* parent, ReportDocument& document)
    : CCalculatorDlg(parent), m_ui(std::make_unique<Ui::CSiteMixDlg>()), m_form(prompter(), document) {
    m_ui->setupUi(this);
    // Without the second argument, Enter would follow bindForm's default instead.
    bindForm(m_form, EnterKeyRule::Elsewhere::ClosesDialog);
    bindMaterialsButton(binder(), this, m_form);
    setDialogUnits(319, 174);
    binder().bindButton(QStringLiteral("lastMixButton"), [this] { m_form.lastMix(); });
    lineUpColumns({m_ui->baseGrid, m_ui->resultGrid});
    // parametersGrid takes part only in this call, with index 1.
    lineUpColumns({m_ui->baseGrid, m_ui->parametersGrid, m_ui->resultGrid}, 1); // the first boxes too
}

CSiteMixDlg::~CSiteMixDlg() = default;

} // namespace quarrion::gui
