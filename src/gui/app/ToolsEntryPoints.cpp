// SPDX-License-Identifier: GPL-3.0-or-later
// The tools module's one exported function (see ToolsModule.h).
#include "gui/app/ToolsModule.h"

#include <QtGlobal>

namespace {

using namespace quarrion::gui;

// Gives the page-range overload of printToPdf a name of its own, with the exact signature the
// table's printToPdf member takes.
bool printPages(const PrintSource& source, const QString& pdfPath, int fromPage, int toPage, QString* error) {
    return printToPdf(source, pdfPath, fromPage, toPage, error);
}

// Filled by position, so the order must follow the members of ToolsEntryPoints: printWithDialog
// and printPreview share a signature, and swapping them would still compile.
constexpr ToolsEntryPoints kEntryPoints{
    kToolsVersion,      runCalculatorDialog, printWithDialog, printPreview,      printSetup,
    printWithoutDialog, printWithoutWindow,  printPages,      showLibraryWindow, showRegisterWindow,
};

} // namespace

extern "C" Q_DECL_EXPORT const ToolsEntryPoints* quarrionToolsEntryPoints() {
    return &kEntryPoints;
}
