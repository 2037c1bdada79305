// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/adjust/SiteMixCalculator.h"
#include "gui/binding/CCalculatorDlg.h"

#include <memory>

namespace Ui {
class CSiteMixDlg;
}

namespace quarrion::gui {

// "施工配合比计算": the base mix corrected for the moisture of its materials. Enter in a box
// closes this dialog, as its OK action.
class CSiteMixDlg : public CCalculatorDlg {
    Q_OBJECT
public:
    CSiteMixDlg(QWidget* parent, ReportDocument& document);
    ~CSiteMixDlg() override;

private:
    std::unique_ptr<Ui::CSiteMixDlg> m_ui;
    SiteMixCalculator m_form;
};

} // namespace quarrion::gui
