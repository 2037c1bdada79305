// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// gui/adjust: the dialogs of the water-reducer mixes, the construction mix, batch
// quantities and the laboratory correction, each a .ui layout bound to its form model.

#include "core/adjust/BatchCalculator.h"
#include "gui/binding/CCalculatorDlg.h"

#include <memory>

namespace Ui {
class CBatchDlg;
}

namespace quarrion::gui {

// "投料量计算": a mix per cubic metre times the batch volume.
class CBatchDlg : public CCalculatorDlg {
    Q_OBJECT
public:
    CBatchDlg(QWidget* parent, ReportDocument& document);
    ~CBatchDlg() override;

private:
    std::unique_ptr<Ui::CBatchDlg> m_ui;
    BatchCalculator m_form;
};

} // namespace quarrion::gui
