// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/adjust/CBatchDlg.h"

#include "gui/binding/FormBinder.h"
#include "ui_CBatchDlg.h"

namespace quarrion::gui {

// Builds the widgets first, then ties the form, the button and the column layout to them.
CBatchDlg::CBatchDlg(QWidget* parent, ReportDocument& document)
    : CCalculatorDlg(parent), m_ui(std::make_unique<Ui::CBatchDlg>()), m_form(prompter(), document) {
    m_ui->setupUi(this);
    bindForm(m_form);
    setDialogUnits(313, 134);
    binder().bindButton(QStringLiteral("lastMixButton"), [this] { m_form.lastMix(); });
    lineUpColumns({m_ui->mixGrid, m_ui->batchGrid});
}

// Defined here, where ui_CBatchDlg.h makes the Ui type complete for unique_ptr to delete.
CBatchDlg::~CBatchDlg() = default;

} // namespace quarrion::gui
