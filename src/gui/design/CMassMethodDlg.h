// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// gui/design: the dialogs of the mass- and volume-method designs, each a .ui layout
// bound to its form model.

#include "core/design/MassMethodCalculator.h"
#include "gui/binding/CCalculatorDlg.h"

#include <memory>

namespace Ui {
class CMassMethodDlg;
}

namespace quarrion::gui {

// "计算普通混凝土配合比(质量法)": the design input form and the mass method.
class CMassMethodDlg : public CCalculatorDlg {
    Q_OBJECT
public:
    CMassMethodDlg(QWidget* parent, ReportDocument& document);
    ~CMassMethodDlg() override;

private:
    std::unique_ptr<Ui::CMassMethodDlg> m_ui;
    MassMethodCalculator m_form;
};

} // namespace quarrion::gui
