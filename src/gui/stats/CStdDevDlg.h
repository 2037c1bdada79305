// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/stats/StdDevCalculator.h"
#include "gui/binding/CCalculatorDlg.h"
#include "gui/stats/StrengthListBinding.h"

#include <memory>

namespace Ui {
class CStdDevDlg;
}

namespace quarrion::gui {

// "计算混凝土强度标准差": strengths entered one at a time into a list, newest on top,
// and their standard deviation. No report.
class CStdDevDlg : public CCalculatorDlg {
    Q_OBJECT
public:
    explicit CStdDevDlg(QWidget* parent);
    ~CStdDevDlg() override;

private:
    std::unique_ptr<Ui::CStdDevDlg> m_ui;
    StdDevCalculator m_form;
    std::unique_ptr<StrengthListBinding> m_rows; // after the form: it goes first
};

} // namespace quarrion::gui
