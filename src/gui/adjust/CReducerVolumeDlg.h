// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/adjust/ReducerVolumeCalculator.h"
#include "gui/binding/CCalculatorDlg.h"

#include <memory>

namespace Ui {
class CReducerVolumeDlg;
}

namespace quarrion::gui {

// "掺减水剂配合比计算(体积法)": a base mix with a water reducer, by the volume method.
class CReducerVolumeDlg : public CCalculatorDlg {
    Q_OBJECT
public:
    CReducerVolumeDlg(QWidget* parent, ReportDocument& document);
    ~CReducerVolumeDlg() override;

private:
    std::unique_ptr<Ui::CReducerVolumeDlg> m_ui;
    ReducerVolumeCalculator m_form;
};

} // namespace quarrion::gui
