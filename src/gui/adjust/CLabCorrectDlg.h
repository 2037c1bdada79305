// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/adjust/LabCorrectCalculator.h"
#include "gui/binding/CCalculatorDlg.h"

#include <memory>

namespace Ui {
class CLabCorrectDlg;
}

namespace quarrion::gui {

// "校正试验室配合比": a mix corrected by its measured fresh density.
class CLabCorrectDlg : public CCalculatorDlg {
    Q_OBJECT
public:
    CLabCorrectDlg(QWidget* parent, ReportDocument& document);
    ~CLabCorrectDlg() override;

private:
    std::unique_ptr<Ui::CLabCorrectDlg> m_ui;
    LabCorrectCalculator m_form;
};

} // namespace quarrion::gui
