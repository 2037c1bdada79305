// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/trial/TrialMixCalculator.h"
#include "gui/binding/CCalculatorDlg.h"
#include "gui/charts/CChartPanel.h"

#include <QString>

#include <functional>
#include <memory>

namespace Ui {
class CTrialMixDlg;
}

namespace quarrion::gui {

class CStrengthLineChart;
class WorkbookExportButton;

// "试配与调整": the three trial mixes around a computed mix, then from their 28-day
// strengths the line of strength on B/W, drawn as a chart, and the adjusted mix.
class CTrialMixDlg : public CCalculatorDlg {
    Q_OBJECT
public:
    CTrialMixDlg(QWidget* parent, ReportDocument& document);
    ~CTrialMixDlg() override;

    CStrengthLineChart* chart() const { return m_chart; }
    // Asks where "保存图像(&S)..." saves (empty: cancelled); the file dialog unless replaced.
    void setImageFileChooser(std::function<ImageFile()> choose);
    // "导出 Excel(&X)...": the trial mixes and the strength line as a workbook.
    WorkbookExportButton& workbookExport() const { return *m_export; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showAdjustment(bool produced);

    std::unique_ptr<Ui::CTrialMixDlg> m_ui;
    ReportDocument& m_document;
    TrialMixCalculator m_form;
    CStrengthLineChart* m_chart;
    WorkbookExportButton* m_export; // the button's
};

// Under the density correction's boxes once the mix is settled.
inline constexpr const char* kCorrectedText = "配合比已按校正系数δ校正";
inline constexpr const char* kNotCorrectedText = "配合比未作表观密度校正";

} // namespace quarrion::gui
