// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// gui/app: the application, the main window with its commands, menus, toolbar and
// status bar, the command table and the calculator table it takes the calculators'
// commands from, the dialog factory, settings, recent files, the command line and help
// lookup.

#include "gui/app/CommandTable.h"
#include "gui/app/FrameServices.h"
#include "gui/app/RecentFiles.h"
#include "gui/report/ReportPrinting.h"

#include <QMainWindow>

#include <map>
#include <memory>
#include <string_view>

class QAction;
class QMenu;
class QToolBar;

namespace quarrion::gui {

class CKivoDoc;
class CKivoView;
class DocumentRecovery;
class LockIndicators;

// The main window: menu, toolbar, status bar and the edit view around the one
// document, and the handlers of the document, calculator, view and help commands.
class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    // `services` answers the window's questions; the program's own when null.
    explicit CMainFrame(std::unique_ptr<FrameServices> services = nullptr, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // One of the window's own commands; a calculator's by its name.
    QAction* action(Command command) const;
    QAction* action(std::string_view name) const;
    CKivoView* view() const { return m_view; }
    CKivoDoc* document() const { return m_doc; }
    QToolBar* toolBar() const { return m_toolBar; }
    LockIndicators* lockIndicators() const { return m_locks; }
    const RecentFiles& recentFiles() const { return m_recent; }
    QMenu* fileMenu() const { return m_fileMenu; }

    // Opens the file as the Open command does after its dialog (no save question):
    // reports a failure in a message and returns false.
    bool openDocument(const QString& path);
    // The save question when the document is modified; false when the user cancels
    // or saving fails.
    bool maybeSave();
    // Save and Save As. Before writing over the document's own file that another
    // program has changed since, they ask "<file name>已被其他程序修改。是否覆盖？";
    // No leaves the document unsaved.
    bool save();
    bool saveAs();
    PrintSource printSource() const;
    DocumentRecovery* recovery() const { return m_recovery; }
    // Offers the unsaved documents that programs which ended without closing left
    // behind, the latest first, "发现上次未保存的文档，是否恢复？": Yes takes one in (the
    // others wait for the next start), No removes it and offers the next. Before them,
    // the old bytes of each document that a program killed while saving it left cut
    // off, “文档“…”上次保存时没有写完。是否恢复为保存前的内容？”: Yes puts them back, No
    // leaves the document as it is; either way their copy goes.
    void offerRecovery();
    // Rebuilds the recent-file entries of the file menu.
    void updateRecentFileMenu();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void createActions();
    void createMenus();
    void createToolBar();
    // The recent-file entries, before `before`.
    void insertRecentFiles(QAction* before);
    void createStatusBar();
    void connectEditCommands();
    void updatePasteCommand();
    void run(Command command);
    void runCalculator(std::string_view calculator);
    void openHelpPage(const QString& page);
    void chooseFont();
    void newFile();
    void openFile();
    void openRecentFile(int index);
    // Saves the document to `path`, asking first where another program changed it.
    bool saveTo(const QString& path);
    void offerUnfinishedSaves();
    void updateTitle();
    void showStatus(const QString& text);
    bool isMenuItemWithoutTipHighlighted() const;

    std::unique_ptr<FrameServices> m_services;
    CKivoView* m_view;
    CKivoDoc* m_doc;
    DocumentRecovery* m_recovery;
    QToolBar* m_toolBar = nullptr;
    LockIndicators* m_locks = nullptr;
    QMenu* m_fileMenu = nullptr;
    QAction* m_recentPlaceholder = nullptr;
    QList<QAction*> m_recentActions;
    std::map<std::string_view, QAction*> m_actions; // by object name
    RecentFiles m_recent;
    QString m_notice; // a command's note for the status bar, shown instead of "就绪"
};

} // namespace quarrion::gui
