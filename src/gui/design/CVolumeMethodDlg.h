// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/design/VolumeMethodCalculator.h"
#include "gui/binding/CCalculatorDlg.h"

#include <memory>

namespace Ui {
class CVolumeMethodDlg;
}

namespace quarrion::gui {

// "计算普通混凝土配合比(体积法)": the design input form and the absolute-volume method.
class CVolumeMethodDlg : public CCalculatorDlg {
    Q_OBJECT
public:
    CVolumeMethodDlg(QWidget* parent, ReportDocument& document);
    ~CVolumeMethodDlg() override;

private:
    std::unique_ptr<Ui::CVolumeMethodDlg> m_ui;
    VolumeMethodCalculator m_form;
};

} // namespace quarrion::gui
