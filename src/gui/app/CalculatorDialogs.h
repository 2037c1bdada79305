// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string_view>

class QWidget;

namespace quarrion {
class ReportDocument;
}

namespace quarrion::gui {

// The dialogs of the calculators of CalculatorTable.h, each known by its action's object
// name ("massMethod").

// Builds the calculator's dialog afresh (its defaults), runs it modally, centred over
// `parent`, and destroys it when it closes. Reports are appended to `document`.
void runCalculatorDialog(std::string_view calculator, QWidget* parent, ReportDocument& document);

class CCalculatorDlg;
// The calculator's dialog, built afresh and not yet shown; null for a name that is none.
std::unique_ptr<CCalculatorDlg> makeCalculatorDialog(std::string_view calculator, QWidget* parent,
                                                     ReportDocument& document);

} // namespace quarrion::gui
