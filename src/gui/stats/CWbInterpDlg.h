// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// gui/stats: the dialogs of the strength standard deviation and the W/B interpolation,
// each a .ui layout bound to its form model.

#include "core/stats/WbInterpCalculator.h"
#include "gui/binding/CCalculatorDlg.h"

#include <memory>

namespace Ui {
class CWbInterpDlg;
}

namespace quarrion::gui {

// "计算混凝土配制强度对应的水胶比(插值法)": the W/B ratio between two test mixes. No report.
class CWbInterpDlg : public CCalculatorDlg {
    Q_OBJECT
public:
    explicit CWbInterpDlg(QWidget* parent);
    ~CWbInterpDlg() override;

private:
    std::unique_ptr<Ui::CWbInterpDlg> m_ui;
    WbInterpCalculator m_form;
};

} // namespace quarrion::gui
