// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/stats/CStdDevDlg.h"

#include "gui/binding/DialogUnits.h"
#include "gui/binding/FormBinder.h"
#include "ui_CStdDevDlg.h"

namespace quarrion::gui {

namespace {
constexpr int kNoteWidth = 229; // dialog units: the dialog's width inside margins of 7
} // namespace

CStdDevDlg::CStdDevDlg(QWidget* parent)
    : CCalculatorDlg(parent), m_ui(std::make_unique<Ui::CStdDevDlg>()), m_form(prompter()) {
    m_ui->setupUi(this);
    bindForm(m_form);
    m_rows = std::make_unique<StrengthListBinding>(*m_ui->rows, m_form.strengths(), binder());
    setDialogUnits(243, 193);
    lineUpColumns({m_ui->entryGrid, m_ui->resultGrid});
    // The note's first line ends at its two full-width spaces, just before "凝土".
    m_ui->conditionsNote->setFixedWidth(DialogUnits(font()).x(kNoteWidth));
    m_ui->strength->setFocus(Qt::OtherFocusReason); // the dialog opens ready for the first strength
    m_rows->bindAddAndDelete(m_form, *m_ui->strength);
}

CStdDevDlg::~CStdDevDlg() = default;

} // namespace quarrion::gui
