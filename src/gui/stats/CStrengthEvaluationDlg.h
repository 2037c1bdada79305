// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/stats/StrengthEvaluationCalculator.h"
#include "gui/binding/CCalculatorDlg.h"
#include "gui/charts/CChartPanel.h"
#include "gui/stats/StrengthListBinding.h"

#include <QString>

#include <functional>
#include <memory>

namespace Ui {
class CStrengthEvaluationDlg;
}

namespace quarrion::gui {

class CStrengthHistogramChart;
class DialogUnits;
class WorkbookExportButton;

// "混凝土强度检验评定": the strengths of a lot in a list like the standard deviation's
// (added one at a time, pasted many at once or imported from a text or CSV file), the
// grade and the method, and after "评定(&B)" the report, the verdict and a histogram of
// the strengths against the limits.
class CStrengthEvaluationDlg : public CCalculatorDlg {
    Q_OBJECT
public:
    CStrengthEvaluationDlg(QWidget* parent, ReportDocument& document);
    ~CStrengthEvaluationDlg() override;

    CStrengthHistogramChart* chart() const { return m_chart; }
    // Asks which file "导入(&M)..." reads (empty: cancelled); the file dialog unless replaced.
    void setImportFileChooser(std::function<QString()> choose) { m_chooseImportFile = std::move(choose); }
    // Asks where "保存图像(&S)..." saves (empty: cancelled); the file dialog unless replaced.
    void setImageFileChooser(std::function<ImageFile()> choose);
    // "导出 Excel(&X)...": the strengths, the statistics, the checks and the verdict as a workbook.
    WorkbookExportButton& workbookExport() const { return *m_export; }

protected:
    // Enter in the strength box adds the strength, as "<< 添加(&A)" does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The widths and heights the layout does not give by itself: of the lot's and the
    // entry's boxes, and of the results, the verdict and the table of checks.
    void sizeInputs(const DialogUnits& units);
    void sizeResults(const DialogUnits& units);
    void bindButtons();
    void importFile();
    // The form's evaluation in the widgets the form has no box for (the coefficients
    // and S the method used, the checks, the verdict, the histogram), or none of it once
    // the list has changed since.
    void showEvaluation();
    void showCoefficients();
    void showChecks();
    void showVerdict();
    void printForm();

    std::unique_ptr<Ui::CStrengthEvaluationDlg> m_ui;
    ReportDocument& m_document;
    StrengthEvaluationCalculator m_form;
    std::unique_ptr<StrengthListBinding> m_rows; // after the form: it goes first
    CStrengthHistogramChart* m_chart;
    bool m_evaluationShown = false;
    std::function<QString()> m_chooseImportFile;
    WorkbookExportButton* m_export = nullptr; // the button's
};

// The file types "导入(&M)..." offers, in order.
inline constexpr const char* kStrengthFileFilter = "文本或CSV文件 (*.txt *.csv)";
inline constexpr const char* kAnyFileFilter = "所有文件 (*)";
// The verdict beside "评定结论" after an evaluation, on a green or a red ground.
inline constexpr const char* kLotPassesText = "合格";
inline constexpr const char* kLotFailsText = "不合格";
// The result of a check in the table of checks.
inline constexpr const char* kCheckPassesText = "满足";
inline constexpr const char* kCheckFailsText = "不满足";

} // namespace quarrion::gui
