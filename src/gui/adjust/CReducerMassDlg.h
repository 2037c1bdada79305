// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/adjust/ReducerMassCalculator.h"
#include "gui/binding/CCalculatorDlg.h"

#include <memory>

namespace Ui {
class CReducerMassDlg;
}

namespace quarrion::gui {

// "掺减水剂配合比计算(质量法)": a base mix with a water reducer, by the mass method.
class CReducerMassDlg : public CCalculatorDlg {
    Q_OBJECT
public:
    CReducerMassDlg(QWidget* parent, ReportDocument& document);
    ~CReducerMassDlg() override;

private:
    std::unique_ptr<Ui::CReducerMassDlg> m_ui;
    ReducerMassCalculator m_form;
};

} // namespace quarrion::gui
