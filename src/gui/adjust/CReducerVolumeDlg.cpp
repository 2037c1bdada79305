// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/adjust/CReducerVolumeDlg.h"

#include "gui/binding/FormBinder.h"
#include "gui/library/CMaterialChooserDlg.h"
#include "ui_CReducerVolumeDlg.h"

namespace quarrion::gui {

// Joins the generated layout to the volume-method calculator; the base class is constructed before
// the members, so prompter() can already be called in the initialiser list.
CReducerVolumeDlg::CReducerVolumeDlg(QWidget* parent, ReportDocument& document)
    : CCalculatorDlg(parent), m_ui(std::make_unique<Ui::CReducerVolumeDlg>()), m_form(prompter(), document) {
    m_ui->setupUi(this);
    bindForm(m_form);
    bindMaterialsButton(binder(), this, m_form);
    setDialogUnits(330, 198);
    binder().bindButton(QStringLiteral("lastMixButton"), [this] { m_form.lastMix(); });
    lineUpColumns({m_ui->baseGrid, m_ui->resultGrid}, 1); // six columns over seven: the first boxes
}

// Members go in reverse order of declaration: m_form before m_ui, and both before the base class.
CReducerVolumeDlg::~CReducerVolumeDlg() = default;

} // namespace quarrion::gui
