// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/CalculatorDialogs.h"

#include "gui/adjust/CBatchDlg.h"
#include "gui/adjust/CLabCorrectDlg.h"
#include "gui/adjust/CReducerMassDlg.h"
#include "gui/adjust/CReducerVolumeDlg.h"
#include "gui/adjust/CSiteMixDlg.h"
#include "gui/checks/CComplianceCheckDlg.h"
#include "gui/design/CMassMethodDlg.h"
#include "gui/design/CSeriesDesignDlg.h"
#include "gui/design/CVolumeMethodDlg.h"
#include "gui/stats/CStdDevDlg.h"
#include "gui/stats/CStrengthEvaluationDlg.h"
#include "gui/stats/CWbInterpDlg.h"
#include "gui/trial/CTrialMixDlg.h"

#include <memory>

namespace quarrion::gui {

// Maps a calculator kind to a newly built dialog and, in the second function, shows that dialog
// modally until the user closes it. The caller owns the result through the unique_ptr, so nothing
// is kept here between two runs and each run starts from a fresh object. The report document is
// passed by reference to the dialogs that take one.
std::unique_ptr<CCalculatorDlg> makeCalculatorDialog(CalculatorKind kind, QWidget* parent,
                                                     ReportDocument& document) {
    // There is no default label, so a compiler that checks enum switches can point out a new kind
    // that has no case yet.
    switch (kind) {
    case CalculatorKind::MassMethod:
        return std::make_unique<CMassMethodDlg>(parent, document);
    case CalculatorKind::VolumeMethod:
        return std::make_unique<CVolumeMethodDlg>(parent, document);
    case CalculatorKind::SeriesDesign:
        return std::make_unique<CSeriesDesignDlg>(parent, document);
    case CalculatorKind::ReducerMass:
        return std::make_unique<CReducerMassDlg>(parent, document);
    case CalculatorKind::ReducerVolume:
        return std::make_unique<CReducerVolumeDlg>(parent, document);
    case CalculatorKind::SiteMix:
        return std::make_unique<CSiteMixDlg>(parent, document);
    case CalculatorKind::Batch:
        return std::make_unique<CBatchDlg>(parent, document);
    case CalculatorKind::LabCorrect:
        return std::make_unique<CLabCorrectDlg>(parent, document);
    case CalculatorKind::StdDev:
        // This dialog and the next take only the parent, so they are given no report document to
        // append to.
        return std::make_unique<CStdDevDlg>(parent);
    case CalculatorKind::WbInterp:
        return std::make_unique<CWbInterpDlg>(parent);
    case CalculatorKind::TrialMix:
        return std::make_unique<CTrialMixDlg>(parent, document);
    case CalculatorKind::Compliance:
        return std::make_unique<CComplianceCheckDlg>(parent, document);
    case CalculatorKind::StrengthEvaluation:
        return std::make_unique<CStrengthEvaluationDlg>(parent, document);
    }
    // Reached only by a value outside the listed kinds; runCalculatorDialog tests for this null.
    return nullptr;
}

// The pointer lives for the whole if statement, so the dialog outlasts exec() and is destroyed
// right after it returns.
void runCalculatorDialog(CalculatorKind kind, QWidget* parent, ReportDocument& document) {
    if (const auto dialog = makeCalculatorDialog(kind, parent, document))
        dialog->exec();
}

} // namespace quarrion::gui
