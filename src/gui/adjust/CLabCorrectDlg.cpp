// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/adjust/CLabCorrectDlg.h"

#include "gui/binding/FormBinder.h"
#include "gui/library/CMaterialChooserDlg.h"
#include "ui_CLabCorrectDlg.h"

namespace quarrion::gui {

// Lays out the dialog and connects its widgets to the calculator that does the work; setupUi comes
// first because the grids handed to lineUpColumns exist only after it.
CLabCorrectDlg::CLabCorrectDlg(QWidget* parent, ReportDocument& document)
    : CCalculatorDlg(parent), m_ui(std::make_unique<Ui::CLabCorrectDlg>()), m_form(prompter(), document) {
    m_ui->setupUi(this);
    bindForm(m_form);
    bindMaterialsButton(binder(), this, m_form);
    setDialogUnits(285, 171);
    binder().bindButton(QStringLiteral("lastMixButton"), [this] { m_form.lastMix(); });
    lineUpColumns({m_ui->designGrid, m_ui->measuredGrid, m_ui->correctedGrid});
}

// Defaulted here, where the generated header makes the Ui class complete, as unique_ptr needs to
// delete it.
CLabCorrectDlg::~CLabCorrectDlg() = default;

} // namespace quarrion::gui
