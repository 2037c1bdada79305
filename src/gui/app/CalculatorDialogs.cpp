// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/CalculatorDialogs.h"

#include "gui/adjust/CBatchDlg.h"
#include "gui/adjust/CLabCorrectDlg.h"
#include "gui/adjust/CReducerMassDlg.h"
#include "gui/adjust/CReducerVolumeDlg.h"
#include "gui/adjust/CSiteMixDlg.h"
#include "gui/app/CalculatorTable.h"
#include "gui/checks/CComplianceCheckDlg.h"
#include "gui/design/CLeastCostDlg.h"
#include "gui/design/CMassMethodDlg.h"
#include "gui/design/CSeriesDesignDlg.h"
#include "gui/design/CVolumeMethodDlg.h"
#include "gui/library/ReportMaterials.h"
#include "gui/stats/CStdDevDlg.h"
#include "gui/stats/CStrengthEvaluationDlg.h"
#include "gui/stats/CWbInterpDlg.h"
#include "gui/trial/CTrialMixDlg.h"

namespace quarrion::gui {

// Finds a calculator's row by its command name and has that row's factory build the dialog, on a
// wrapper around the caller's document rather than on the document itself. The caller owns the
// dialog and gets null for an unknown name. runCalculatorDialog shows nothing for that null, and
// otherwise runs the dialog modally and destroys it on return.
std::unique_ptr<CCalculatorDlg> makeCalculatorDialog(std::string_view calculator, QWidget* parent,
                                                     ReportDocument& document) {
    for (const CalculatorInfo& c : kCalculatorTable<true>) {
        if (c.command.name != calculator)
            continue;
        // Each report is remembered with the materials its form had chosen, for the register.
        auto remembering = std::make_unique<RememberingDocument>(document);
        auto dialog = c.makeDialog(parent, *remembering);
        // The dialog was built on the wrapper, so release() keeps the wrapper alive past this
        // function; without a dialog it is destroyed here.
        if (dialog)
            remembering.release()->watch(*dialog);
        return dialog;
    }
    return nullptr;
}

void runCalculatorDialog(std::string_view calculator, QWidget* parent, ReportDocument& document) {
    if (const auto dialog = makeCalculatorDialog(calculator, parent, document))
        dialog->exec();
}

} // namespace quarrion::gui
