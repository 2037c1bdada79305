// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

class QWidget;

namespace quarrion {
class ReportDocument;
}

namespace quarrion::gui {

// The calculators of the menu "混凝土配合比设计(&C)".
enum class CalculatorKind {
    MassMethod,         // CMassMethodDlg
    VolumeMethod,       // CVolumeMethodDlg
    SeriesDesign,       // CSeriesDesignDlg
    ReducerMass,        // CReducerMassDlg
    ReducerVolume,      // CReducerVolumeDlg
    SiteMix,            // CSiteMixDlg
    Batch,              // CBatchDlg
    LabCorrect,         // CLabCorrectDlg
    StdDev,             // CStdDevDlg
    WbInterp,           // CWbInterpDlg
    TrialMix,           // CTrialMixDlg
    Compliance,         // CComplianceCheckDlg
    StrengthEvaluation, // CStrengthEvaluationDlg
};

// Builds the calculator's dialog afresh (its defaults), runs it modally, centred over
// `parent`, and destroys it when it closes. Reports are appended to `document`.
void runCalculatorDialog(CalculatorKind kind, QWidget* parent, ReportDocument& document);

class CCalculatorDlg;
// The calculator's dialog, built afresh and not yet shown.
std::unique_ptr<CCalculatorDlg> makeCalculatorDialog(CalculatorKind kind, QWidget* parent,
                                                     ReportDocument& document);

} // namespace quarrion::gui
