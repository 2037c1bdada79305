// SPDX-License-Identifier: GPL-3.0-or-later
// The program's side of the tools module (see ToolsModule.h): the functions of
// CalculatorDialogs.h, ReportPrinting.h, library/LibraryWindow.h and library/RegisterWindow.h, each loading
// the module the first time and calling its own. Where it cannot be loaded, they say so as their failures are
// told otherwise.
#include "gui/app/ToolsModule.h"

#include "gui/binding/DialogPrompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QMessageBox>

namespace quarrion::gui {

namespace {

struct LoadedTools {
    const ToolsEntryPoints* entryPoints = nullptr;
    QString failure; // "无法加载程序的组件。", the module's file and the reason
};

LoadedTools load() {
    const QString path =
        QDir::cleanPath(QCoreApplication::applicationDirPath() +
                        QStringLiteral("/" QUARRION_TOOLS_RELATIVE_DIR "/libquarrion_tools.so"));
    QLibrary library(path);
    LoadedTools tools;
    using Function = const ToolsEntryPoints* (*)();
    if (!library.load()) {
        tools.failure = library.errorString();
    } else if (const auto function = reinterpret_cast<Function>(library.resolve(kToolsEntryPointsFunction));
               !function || !function() || function()->version != kToolsVersion) {
        tools.failure = QStringLiteral("组件的版本与程序不符。");
    } else {
        tools.entryPoints = function(); // loaded for the rest of the run
        return tools;
    }
    tools.failure =
        QStringLiteral("无法加载程序的组件。\n%1\n%2").arg(QDir::toNativeSeparators(path), tools.failure);
    return tools;
}

const LoadedTools& tools() {
    static const LoadedTools loaded = load();
    return loaded;
}

// The module's entry points; null, after a message box over `parent`, when it cannot be loaded.
const ToolsEntryPoints* toolsOrMessage(QWidget* parent) {
    if (!tools().entryPoints) {
        QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), tools().failure,
                        QMessageBox::Ok, parent);
        fitMessageBox(box);
        box.exec();
    }
    return tools().entryPoints;
}

// The same, the reason given in `error`.
const ToolsEntryPoints* toolsOrError(QString* error) {
    if (!tools().entryPoints && error)
        *error = tools().failure;
    return tools().entryPoints;
}

} // namespace

void runCalculatorDialog(std::string_view calculator, QWidget* parent, ReportDocument& document) {
    if (const ToolsEntryPoints* t = toolsOrMessage(parent))
        t->runCalculatorDialog(calculator, parent, document);
}

void showLibraryWindow(QWidget* parent) {
    if (const ToolsEntryPoints* t = toolsOrMessage(parent))
        t->showLibraryWindow(parent);
}

void showRegisterWindow(QWidget* parent, ReportDocument& document) {
    if (const ToolsEntryPoints* t = toolsOrMessage(parent))
        t->showRegisterWindow(parent, document);
}

void printWithDialog(const PrintSource& source, QWidget* parent) {
    if (const ToolsEntryPoints* t = toolsOrMessage(parent))
        t->printWithDialog(source, parent);
}

void printPreview(const PrintSource& source, QWidget* parent) {
    if (const ToolsEntryPoints* t = toolsOrMessage(parent))
        t->printPreview(source, parent);
}

void printSetup(QWidget* parent) {
    if (const ToolsEntryPoints* t = toolsOrMessage(parent))
        t->printSetup(parent);
}

bool printWithoutDialog(const PrintSource& source, const QString& printerName, QWidget* parent) {
    const ToolsEntryPoints* t = toolsOrMessage(parent);
    return t && t->printWithoutDialog(source, printerName, parent);
}

bool printWithoutWindow(const PrintSource& source, const QString& printerName, QString* error) {
    const ToolsEntryPoints* t = toolsOrError(error);
    return t && t->printWithoutWindow(source, printerName, error);
}

bool printToPdf(const PrintSource& source, const QString& pdfPath, QString* error) {
    return printToPdf(source, pdfPath, 0, 0, error);
}

bool printToPdf(const PrintSource& source, const QString& pdfPath, int fromPage, int toPage, QString* error) {
    const ToolsEntryPoints* t = toolsOrError(error);
    return t && t->printToPdf(source, pdfPath, fromPage, toPage, error);
}

} // namespace quarrion::gui
