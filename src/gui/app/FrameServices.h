// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/app/CalculatorDialogs.h"
#include "gui/report/ReportPrinting.h"

#include <QFont>
#include <QString>

#include <optional>

class QUrl;
class QWidget;

namespace quarrion::gui {

// Everything the main window asks of the user or of the desktop: the message boxes,
// the file and font dialogs, the calculator dialogs and the library window, printing
// and the browser. The
// program uses this class as it stands; the tests put in one that answers by itself.
class FrameServices {
public:
    virtual ~FrameServices() = default;

    enum class Answer { Yes, No, Cancel };
    // The save question "将改动保存到 %1？" (Yes, No, Cancel).
    virtual Answer askSave(QWidget* parent, const QString& text);
    // A question with Yes and No, `preferred` (Yes or No) the default button: true
    // for Yes. The program's questions before overwriting a file that changed on disk
    // and before recovering an unsaved document.
    virtual bool askYesNo(QWidget* parent, const QString& text, Answer preferred);
    // A framework message: the program's name as caption, exclamation icon, OK.
    virtual void showMessage(QWidget* parent, const QString& text);
    // The About box: "关于 Quarrion" as caption, the program's icon, `text`, OK.
    virtual void showAbout(QWidget* parent, const QString& text);
    // The file dialogs; an empty name when cancelled. They start in `folder`, or the
    // folder of `proposed`, else in the folder last chosen in this run, which only
    // this object remembers: Qt's history and last folder are not stored.
    virtual QString openFileName(QWidget* parent, const QString& folder);
    virtual QString saveFileName(QWidget* parent, const QString& proposed);
    virtual std::optional<QFont> chooseFont(QWidget* parent, const QFont& current);
    virtual void runCalculator(std::string_view calculator, QWidget* parent, ReportDocument& document);
    virtual void print(const PrintSource& source, QWidget* parent);
    virtual void printPreview(const PrintSource& source, QWidget* parent);
    virtual void printSetup(QWidget* parent);
    // The library window "原材料库", left open beside the main window.
    virtual void showLibrary(QWidget* parent);
    // The register window "配合比台账" on the document, left open beside the main window.
    virtual void showRegister(QWidget* parent, ReportDocument& document);
    // Opens a help page with the desktop's handler; false when that failed.
    virtual bool openPage(const QString& path);

    // The folder the file dialogs chose last in this run; empty before the first.
    const QString& lastFolder() const { return m_lastFolder; }

private:
    QString m_lastFolder;
};

// The file types of the Open and Save As dialogs.
inline constexpr const char* kDocumentFilter = "配合比 文件 (*.txt)";
inline constexpr const char* kAllFilesFilter = "所有文件 (*.*)";
inline constexpr const char* kOpenTitle = "打开";
inline constexpr const char* kSaveAsTitle = "保存为";

} // namespace quarrion::gui
