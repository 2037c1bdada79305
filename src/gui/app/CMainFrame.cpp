// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/CMainFrame.h"

#include "core/about/ProgramInfo.h"
#include "gui/app/BundledIcons.h"
#include "gui/app/FrameServices.h"
#include "gui/app/HelpLookup.h"
#include "gui/app/LockIndicators.h"
#include "gui/app/Settings.h"
#include "gui/report/CKivoDoc.h"
#include "gui/report/CKivoView.h"
#include "gui/report/DocumentRecovery.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>

namespace quarrion::gui {

namespace {

// Builds a main window around one document and carries out its commands. The constructor turns the
// command table into actions, and the toolbar, menus and handlers then look these up by name, so
// the actions must come first. A triggered action lands in run() or runCalculator(), which work on
// the view and the document and leave questions, dialogs and messages to the FrameServices object.
// Whatever would replace the document or close the window goes through maybeSave() first, and a
// false answer stops it. Paths opened or saved successfully go into the recent-file list, which
// the File menu reads again each time it is shown.
const QString kWindowTitle = QStringLiteral("Quarrion");

// Gives two or three lines: what failed, the path with the platform's separators, and the reason.
// An empty reason adds no line, so the text never ends in a line break of its own making.
QString fileMessage(const char* what, const QString& path, const QString& reason) {
    QString text = QString::fromUtf8(what) + u'\n' + QDir::toNativeSeparators(path);
    if (!reason.isEmpty())
        text += u'\n' + reason;
    return text;
}

// The desktop's icon theme comes first. Where the theme is only the basic one,
// "hicolor", which by its rules holds application icons and no command icons, the
// lookup would only cost time (some milliseconds for a dozen names) and is left out.
QIcon commandIcon(const CommandInfo& info) {
    const QIcon bundled = bundledIcon(QString::fromUtf8(info.iconFile));
    const QString theme = QIcon::themeName();
    // An empty themeIcon means the command has no theme name. Where the theme lacks the icon,
    // fromTheme() falls back to the bundled one.
    if (*info.themeIcon && !theme.isEmpty() && theme != QLatin1String("hicolor"))
        return QIcon::fromTheme(QString::fromUtf8(info.themeIcon), bundled);
    return bundled;
}

// Splits the table's key text at semicolons: "Ctrl+Z;Alt+Backspace" gives two sequences, and an
// empty text gives an empty list, which means no shortcut. The portable format keeps the parsing
// independent of the user's language.
QList<QKeySequence> keysOf(const CommandInfo& info) {
    QList<QKeySequence> keys;
    for (const QString& k : QString::fromUtf8(info.keys).split(u';', Qt::SkipEmptyParts))
        keys << QKeySequence::fromString(k, QKeySequence::PortableText);
    return keys;
}

// Pairs a command with the help page it opens. run() searches these pairs before its switch, so a
// command listed here never reaches the switch.
struct HelpCommand {
    Command command;
    const char* page;
};
constexpr HelpCommand kHelpPages[] = {
    {Command::HelpImpermeable, "ks.htm"},   {Command::HelpFrostResistant, "kd.htm"},
    {Command::HelpHighStrength, "gq.htm"},  {Command::HelpPumped, "bs.htm"},
    {Command::HelpMassConcrete, "dtj.htm"}, {Command::Help, kProgramHelpPage},
};

// The About box: the version, what the program is for and the codes it follows, the
// licence. Its lines are broken where a phrase ends, short enough for the box never to
// wrap them again inside a word or a code's number.
QString aboutText() {
    return QStringLiteral("Quarrion %1\n\n"
                          "普通混凝土配合比设计计算程序，遵循：\n"
                          "JGJ 55-2011《普通混凝土配合比设计规程》\n"
                          "GB/T 50107-2010《混凝土强度检验评定标准》\n"
                          "GB 50010-2010《混凝土结构设计规范》的耐久性规定\n\n"
                          "本程序是自由软件，按 GNU 通用公共许可证第 3 版\n"
                          "或（由您选择）任何更新的版本（%2）\n"
                          "发布，不提供任何担保。")
        .arg(QString::fromUtf8(programVersion().data(), qsizetype(programVersion().size())),
             QString::fromUtf8(kLicenseId.data(), qsizetype(kLicenseId.size())));
}

// The paths of the dragged items that are files on this machine, in the order given. Other
// addresses are left out, and null data gives an empty list, so an empty result means there is
// nothing to open.
QStringList localFiles(const QMimeData* data) {
    QStringList files;
    if (data && data->hasUrls())
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                files << url.toLocalFile();
    return files;
}

} // namespace

// The initializers run in the order the members are declared in the class: the document needs the
// view and the recovery object needs the document, so those three declarations must keep their
// order. A null `services` is replaced here, so the rest of the class uses m_services without a
// check.
CMainFrame::CMainFrame(std::unique_ptr<FrameServices> services, QWidget* parent)
    : QMainWindow(parent), m_services(services ? std::move(services) : std::make_unique<FrameServices>()),
      m_view(new CKivoView(this)), m_doc(new CKivoDoc(m_view, this)),
      m_recovery(new DocumentRecovery(m_doc, this)) {
    setObjectName(QStringLiteral("mainFrame"));
    setCentralWidget(m_view);
    setAcceptDrops(true);
    m_recent.load();

    // Has to run before the bars and connectEditCommands(), which fetch their actions through
    // action() and would get null pointers.
    createActions();
    createToolBar(); // before the menus: the View menu shows its toggle
    createMenus();
    createStatusBar();
    connectEditCommands();

    connect(m_doc, &CKivoDoc::titleChanged, this, &CMainFrame::updateTitle);
    // Said once a run, from the recovery copy's writer: the reports are not kept safe.
    connect(m_recovery, &DocumentRecovery::copyRefused, this,
            [this](const QString& text) { m_services->showMessage(this, text); });
    // The connection above only reports later changes, so the first title is set by hand.
    updateTitle();
    m_view->setFocus();
}

CMainFrame::~CMainFrame() = default;

QAction* CMainFrame::action(Command command) const {
    return action(commandInfo(command).name);
}

// Null for a name that no action was registered under; several callers use the result unchecked
// and so depend on the command being in the table. The map's keys are views, not copies, so the
// names they point to must live as long as the window.
QAction* CMainFrame::action(std::string_view name) const {
    const auto it = m_actions.find(name);
    return it == m_actions.end() ? nullptr : it->second;
}

void CMainFrame::createActions() {
    QList<QKeySequence> accelerators;
    for (const CommandInfo& info : commandTable()) {
        QAction* a = nullptr;
        if (info.command == Command::ViewToolBar)
            continue; // the toolbar's own toggle, made with the toolbar
        a = new QAction(QString::fromUtf8(info.text), this);
        a->setObjectName(QString::fromUtf8(info.name));
        // The id travels with the action as its data; the handlers connected below don't read it,
        // they capture the command or the calculator's name instead.
        a->setData(info.id);
        a->setStatusTip(QString::fromUtf8(info.statusTip));
        if (*info.toolTip) {
            // The tool tip also serves as the icon text, the short form a toolbar shows when it
            // displays text. Without one, Qt derives both from the menu text.
            a->setToolTip(QString::fromUtf8(info.toolTip));
            a->setIconText(QString::fromUtf8(info.toolTip));
        }
        a->setIcon(commandIcon(info));
        const QList<QKeySequence> keys = keysOf(info);
        a->setShortcuts(keys);
        accelerators << keys;
        const Command command = info.command;
        if (command == Command::ViewStatusBar) {
            // The check mark is set before toggled is connected, so this first setting does not
            // run the handler.
            a->setCheckable(true);
            a->setChecked(true);
            connect(a, &QAction::toggled, this, [this](bool on) { statusBar()->setVisible(on); });
        } else if (command == Command::FilePrintCharts) {
            a->setCheckable(true);
            // Read from the settings before the connection is made; the other way round, loading
            // the value would at once write it back.
            a->setChecked(settings::printCharts());
            connect(a, &QAction::toggled, this, [](bool on) { settings::setPrintCharts(on); });
        } else if (command == Command::OpenCalculator) {
            // Calculators share a single Command value, so the handler captures the name, which is
            // what tells one from another.
            const std::string_view calculator = info.name;
            connect(a, &QAction::triggered, this, [this, calculator] { runCalculator(calculator); });
        } else {
            connect(a, &QAction::triggered, this, [this, command] { run(command); });
        }
        addAction(a); // the accelerators work whether or not the bars are shown
        m_actions[info.name] = a;
    }
    // The keys of every action made in this loop, handed over in one call once the list is
    // complete. The toolbar's toggle is skipped above and adds none.
    m_view->setWindowAccelerators(accelerators);
}

// Goes through the whole command table once for each menu and takes the commands that belong to
// it, so the table's order is the menu's order.
void CMainFrame::createMenus() {
    for (const MenuInfo& m : menuTable()) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(m.title));
        menu->setObjectName(QString::fromUtf8(m.name));
        const CommandInfo* previous = nullptr;
        for (const CommandInfo& info : commandTable()) {
            if (info.menu.menu != m.menu)
                continue;
            // A separator goes in wherever the group differs from that of the previous command in
            // the same menu: groups 1, 1, 2 give one separator, but 1, 2, 1 would give two.
            // Commands of one group should therefore stand together in the table.
            if (previous && previous->menu.group != info.menu.group)
                menu->addSeparator();
            menu->addAction(action(info.name));
            previous = &info;
        }
        if (m.menu == Menu::File)
            m_fileMenu = menu;
    }
    // Needs m_fileMenu, which the loop sets when it meets the File menu, and the exit action as
    // the place to insert before.
    insertRecentFiles(action(Command::AppExit));
    // Because the entries are refreshed whenever the menu is about to open, code that changes
    // m_recent has no need to update the menu itself.
    connect(m_fileMenu, &QMenu::aboutToShow, this, &CMainFrame::updateRecentFileMenu);
    updateRecentFileMenu();
}

// In a group of their own, before the exit command's.
void CMainFrame::insertRecentFiles(QAction* before) {
    m_recentPlaceholder = new QAction(QString::fromUtf8(kRecentFilePlaceholder), m_fileMenu);
    m_recentPlaceholder->setObjectName(QStringLiteral("recentFilePlaceholder"));
    m_recentPlaceholder->setEnabled(false);
    m_fileMenu->insertAction(before, m_recentPlaceholder);
    // All entries are made once, hidden, and later only renamed and shown or hidden. Each is
    // inserted directly before `before`, so they end up in ascending order: placeholder, first,
    // second and so on, then the separator and the exit command.
    for (int i = 0; i < settings::kRecentFileCount; ++i) {
        auto* a = new QAction(m_fileMenu);
        a->setObjectName(QStringLiteral("recentFile%1").arg(i + 1));
        a->setStatusTip(QString::fromUtf8(kRecentFileStatusTip));
        a->setVisible(false);
        // Captures the position, not a path; openRecentFile() looks up the path at the moment of
        // the click.
        connect(a, &QAction::triggered, this, [this, i] { openRecentFile(i); });
        m_fileMenu->insertAction(before, a);
        m_recentActions << a;
    }
    m_fileMenu->insertSeparator(before);
}

void CMainFrame::createToolBar() {
    m_toolBar = new QToolBar(QStringLiteral("工具栏"), this);
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setMovable(true);
    m_toolBar->setFloatable(true);
    m_toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    // A null pointer in the layout stands for a separator.
    for (const CommandInfo* button : toolBarLayout()) {
        if (button)
            m_toolBar->addAction(action(button->name));
        else
            m_toolBar->addSeparator();
    }
    addToolBar(Qt::TopToolBarArea, m_toolBar);

    const CommandInfo& info = commandInfo(Command::ViewToolBar);
    // Qt makes this action with the toolbar and keeps its check mark in step with the bar's
    // visibility. It is given the table's texts and entered in m_actions here, so that
    // createMenus() finds it like the other commands.
    QAction* toggle = m_toolBar->toggleViewAction();
    toggle->setText(QString::fromUtf8(info.text));
    toggle->setObjectName(QString::fromUtf8(info.name));
    toggle->setData(info.id);
    toggle->setStatusTip(QString::fromUtf8(info.statusTip));
    toggle->setToolTip(QString::fromUtf8(info.toolTip));
    m_actions[info.name] = toggle;
}

void CMainFrame::createStatusBar() {
    statusBar()->setObjectName(QStringLiteral("statusBar"));
    // The application's face for status bars, on the panes as well.
    statusBar()->setFont(QApplication::font(statusBar()));
    m_locks = new LockIndicators(statusBar());
    showStatus(QString::fromUtf8(kReadyText));
}

void CMainFrame::connectEditCommands() {
    QAction* undo = action(Command::EditUndo);
    QAction* cut = action(Command::EditCut);
    QAction* copy = action(Command::EditCopy);
    QAction* paste = action(Command::EditPaste);
    // The view's signals tell only of changes, so the starting state, nothing to undo and nothing
    // selected, is set here.
    undo->setEnabled(false);
    cut->setEnabled(false);
    copy->setEnabled(false);
    connect(m_view, &QPlainTextEdit::undoAvailable, undo, &QAction::setEnabled);
    connect(m_view, &QPlainTextEdit::copyAvailable, cut, &QAction::setEnabled);
    connect(m_view, &QPlainTextEdit::copyAvailable, copy, &QAction::setEnabled);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &CMainFrame::updatePasteCommand);
    // What the clipboard holds is asked once the view has been painted: under X, Qt
    // lists the clipboard's formats to answer, and loads every image format plugin for
    // it (Qt SVG among them). Until then Paste waits disabled.
    paste->setEnabled(false);
    m_view->viewport()->installEventFilter(this);
}

// Runs after the first paint and then at each clipboard change.
void CMainFrame::updatePasteCommand() {
    action(Command::EditPaste)->setEnabled(m_view->canPaste());
}

// Works once: the first paint of the viewport removes the filter and queues the Paste check. The
// zero timer puts the check off until control is back in the event loop, so the paint itself isn't
// held up. The event is still passed on, so the view paints as usual.
bool CMainFrame::eventFilter(QObject* watched, QEvent* e) {
    if (watched == m_view->viewport() && e->type() == QEvent::Paint) {
        m_view->viewport()->removeEventFilter(this);
        QTimer::singleShot(0, this, &CMainFrame::updatePasteCommand);
    }
    return QMainWindow::eventFilter(watched, e);
}

void CMainFrame::run(Command command) {
    // A notice belongs to the command that caused it. Without this, an old "help file not found"
    // text would come back whenever the status bar goes idle.
    m_notice.clear();
    for (const HelpCommand& h : kHelpPages)
        if (h.command == command)
            return openHelpPage(QString::fromUtf8(h.page));
    switch (command) {
    case Command::FileNew:
        return newFile();
    case Command::FileOpen:
        return openFile();
    case Command::FileSave:
        // The result is dropped here, since saveTo() has already reported a failure; maybeSave()
        // is the caller that needs it.
        save();
        return;
    case Command::FileSaveAs:
        saveAs();
        return;
    case Command::FilePrint:
        return m_services->print(printSource(), this);
    case Command::FilePrintPreview:
        return m_services->printPreview(printSource(), this);
    case Command::FilePrintSetup:
        return m_services->printSetup(this);
    case Command::AppExit:
        // Goes through closeEvent(), so the save question is asked and the user can still stay.
        close();
        return;
    case Command::EditUndo:
        return m_view->undo();
    case Command::EditCut:
        return m_view->cut();
    case Command::EditCopy:
        return m_view->copy();
    case Command::EditPaste:
        return m_view->paste();
    case Command::ViewFont:
        return chooseFont();
    case Command::AppAbout:
        return m_services->showAbout(this, aboutText());
    case Command::MaterialLibrary:
        return m_services->showLibrary(this);
    case Command::MixRegister:
        return m_services->showRegister(this, *m_view);
    // Toggles and calculators have handlers of their own and don't come through here.
    default:
        return;
    }
}

void CMainFrame::runCalculator(std::string_view calculator) {
    m_notice.clear();
    m_services->runCalculator(calculator, m_view, *m_view);
}

// Sets m_notice when the page is missing or can't be opened. The text is shown at once, and
// event() shows it again in place of the ready text until the next command clears it.
void CMainFrame::openHelpPage(const QString& page) {
    const QString path = HelpLookup::find(page);
    if (path.isEmpty())
        m_notice = QStringLiteral("找不到帮助文件 %1。").arg(page);
    else if (!m_services->openPage(path))
        m_notice = QStringLiteral("无法打开帮助文件 %1。").arg(QDir::toNativeSeparators(path));
    if (!m_notice.isEmpty())
        showStatus(m_notice);
}

// When no font is chosen the result is empty and the view keeps its font.
void CMainFrame::chooseFont() {
    if (const auto font = m_services->chooseFont(this, m_view->font()))
        m_view->setScreenFont(*font);
}

bool CMainFrame::maybeSave() {
    if (!m_doc->isModified())
        return true;
    switch (m_services->askSave(this, QStringLiteral("将改动保存到 %1？").arg(m_doc->title()))) {
    case FrameServices::Answer::Yes:
        // Only a save that succeeded lets the caller go on: Yes followed by a cancelled Save As
        // dialog or a write error gives false, so the text isn't lost.
        return save();
    case FrameServices::Answer::No:
        return true;
    case FrameServices::Answer::Cancel:
        break;
    }
    return false;
}

// The shared end of Save and Save As. True means the document was written; each false leaves the
// caller to stop whatever it was about to do.
bool CMainFrame::saveTo(const QString& path) {
    // Asked only when another program has changed the file since it was opened or saved.
    const auto mayOverwrite = [this, &path] {
        return m_services->askYesNo(
            this, QFileInfo(path).fileName() + QStringLiteral("已被其他程序修改。是否覆盖？"),
            FrameServices::Answer::No);
    };
    const CKivoDoc::Outcome outcome = m_doc->save(path, mayOverwrite);
    // The user has just answered No to overwriting, so no message follows.
    if (outcome.status == CKivoDoc::Outcome::Status::Declined)
        return false;
    if (!outcome.ok()) {
        m_services->showMessage(this, fileMessage("保存文档失败。", path, outcome.reason));
        return false;
    }
    m_recent.add(m_doc->pathName());
    return true;
}

// A document without a path has never been given a file, so Save turns into Save As.
bool CMainFrame::save() {
    if (m_doc->pathName().isEmpty())
        return saveAs();
    return saveTo(m_doc->pathName());
}

bool CMainFrame::saveAs() {
    // A document titled "Mix" that has no file yet is proposed as "Mix.txt"; one with a file is
    // proposed under its present path.
    const QString proposed =
        m_doc->pathName().isEmpty() ? m_doc->title() + QStringLiteral(".txt") : m_doc->pathName();
    const QString path = m_services->saveFileName(this, proposed);
    // An empty path means the dialog was cancelled, which counts as not saved.
    return !path.isEmpty() && saveTo(path);
}

void CMainFrame::newFile() {
    if (maybeSave())
        m_doc->newDocument();
}

void CMainFrame::openFile() {
    if (!maybeSave())
        return;
    // The dialog starts in the folder of the current document; without a path the folder is left
    // empty.
    const QString folder =
        m_doc->pathName().isEmpty() ? QString() : QFileInfo(m_doc->pathName()).absolutePath();
    const QString path = m_services->openFileName(this, folder);
    if (!path.isEmpty())
        openDocument(path);
}

void CMainFrame::openRecentFile(int index) {
    // The menu has a fixed number of entries while the list may be shorter, so the position is
    // checked first.
    if (index >= m_recent.files().size())
        return;
    // Copied before the save question, because a save there puts its own path into the recent list
    // and can shift the entries. With A at position 0 and B at 1, saving a new document C could
    // leave A at position 1, and the wrong file would open.
    const QString path = m_recent.files().at(index);
    if (maybeSave())
        openDocument(path);
}

bool CMainFrame::openDocument(const QString& path) {
    const CKivoDoc::Outcome outcome = m_doc->open(path);
    switch (outcome.status) {
    case CKivoDoc::Outcome::Status::Ok:
        m_recent.add(m_doc->pathName());
        return true;
    case CKivoDoc::Outcome::Status::TooLarge:
        m_services->showMessage(this, QString::fromUtf8(kFileTooLargeMessage));
        return false;
    case CKivoDoc::Outcome::Status::CannotOpen:
        // A file that can't be opened leaves the recent list; one that is too large or fails while
        // being read stays in it.
        m_recent.remove(path);
        m_services->showMessage(this, fileMessage("打开文档失败。", path, outcome.reason));
        return false;
    case CKivoDoc::Outcome::Status::ReadFailed:
    case CKivoDoc::Outcome::Status::WriteFailed:
    case CKivoDoc::Outcome::Status::Declined:
        m_services->showMessage(this, fileMessage("打开文档失败。", path, outcome.reason));
        return false;
    }
    return false;
}

void CMainFrame::updateRecentFileMenu() {
    const QStringList& files = m_recent.files();
    m_recentPlaceholder->setVisible(files.isEmpty());
    for (int i = 0; i < m_recentActions.size(); ++i) {
        QAction* a = m_recentActions.at(i);
        // With two files, entries 0 and 1 are shown as numbers 1 and 2, and the rest are hidden.
        // With none, only the disabled placeholder is visible.
        if (i < files.size()) {
            QString name = RecentFiles::displayName(files.at(i));
            // A single ampersand in a menu text marks the next letter as its access key, so those
            // in file names are doubled. "A&B.txt" in first place becomes "&1 A&&B.txt" and reads
            // "1 A&B.txt", with 1 as its key. The name is filled in last, so a "%1" inside it
            // isn't taken for a place marker.
            name.replace(u'&', QStringLiteral("&&"));
            a->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(name));
            a->setVisible(true);
        } else {
            a->setVisible(false);
        }
    }
}

PrintSource CMainFrame::printSource() const {
    PrintSource source;
    source.text = m_view->documentText();
    source.screenFont = m_view->font();
    source.systemFont = m_view->hasSystemFont();
    source.pathName = m_doc->pathName();
    // The check mark of the print-charts command decides; unchecked, the figures keep their
    // default value.
    if (action(Command::FilePrintCharts)->isChecked())
        source.figures = m_view->placedFigures();
    return source;
}

void CMainFrame::updateTitle() {
    setWindowTitle(m_doc->title() + QStringLiteral(" - ") + kWindowTitle);
}

void CMainFrame::showStatus(const QString& text) {
    statusBar()->showMessage(text);
}

// A highlighted menu item that has no status text leaves the pane empty; every
// other empty tip (a menu closing, the pointer leaving a button) means idle.
bool CMainFrame::isMenuItemWithoutTipHighlighted() const {
    const auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || !menu->isVisible())
        return false;
    const QAction* active = menu->activeAction();
    // Separators and entries that open a submenu don't count as items without a tip, so over them
    // the idle text appears.
    return active && !active->isSeparator() && !active->menu() && active->statusTip().isEmpty();
}

bool CMainFrame::event(QEvent* e) {
    if (e->type() == QEvent::StatusTip) {
        QString tip = static_cast<QStatusTipEvent*>(e)->tip();
        // An empty tip is replaced by the current notice, or by the ready text when there is none.
        // Returning true ends the handling here, so the base class doesn't put the empty tip on
        // the status bar.
        if (tip.isEmpty() && !isMenuItemWithoutTipHighlighted())
            tip = m_notice.isEmpty() ? QString::fromUtf8(kReadyText) : m_notice;
        showStatus(tip);
        return true;
    }
    return QMainWindow::event(e);
}

void CMainFrame::closeEvent(QCloseEvent* e) {
    if (maybeSave()) {
        // Runs only once closing is certain; after Cancel or a failed save the recovery copy
        // stays.
        m_recovery->discard(); // saved, or given up on purpose
        e->accept();
    } else {
        e->ignore();
    }
}

void CMainFrame::offerUnfinishedSaves() {
    for (const UnfinishedSave& save : clearFinishedSaves()) {
        // The path is kept as the raw bytes of a file name, so it is decoded as one before it is
        // shown or compared.
        const QString path = QFile::decodeName(QByteArray::fromStdString(save.document));
        const QString question = QStringLiteral("文档“%1”上次保存时没有写完。是否恢复为保存前的内容？")
                                     .arg(QDir::toNativeSeparators(path));
        if (!m_services->askYesNo(this, question, FrameServices::Answer::Yes)) {
            dropUnfinishedSave(save);
            continue;
        }
        const DocumentWriteResult put = restoreUnfinishedSave(save, systemFileSystem(), CKivoDoc::kLockWait);
        if (!put.ok) {
            m_services->showMessage(
                this, fileMessage("恢复文档失败。", path,
                                  QString::fromLocal8Bit(put.reason.data(), qsizetype(put.reason.size()))));
            // One failure doesn't hold up the others; the loop goes on to the next unfinished
            // save.
            continue;
        }
        // The window's document, unchanged since it was opened cut off, is read again.
        if (!m_doc->isModified() && m_doc->pathName() == QFileInfo(path).absoluteFilePath())
            openDocument(path);
    }
}

void CMainFrame::offerRecovery() {
    // Cut-off files are put right first, before any unsaved document is loaded into the window.
    // Otherwise the check for an unmodified document could meet the recovered text.
    offerUnfinishedSaves();
    for (const DocumentRecovery::LeftCopy& copy : DocumentRecovery::leftCopies()) {
        if (!m_services->askYesNo(this, QStringLiteral("发现上次未保存的文档，是否恢复？"),
                                  FrameServices::Answer::Yes)) {
            copy.drop();
            continue;
        }
        const CKivoDoc::Outcome outcome =
            m_doc->recover(copy.copyPath(), copy.formerPath, copy.stamp, copy.format);
        if (!outcome.ok()) {
            // Left where it is, for another try or for the user to rescue by hand.
            m_services->showMessage(this, fileMessage("恢复文档失败。", copy.copyPath(), outcome.reason));
            continue;
        }
        // This window's own copy is on disk before the old one goes.
        m_recovery->update();
        // Waits for the copy to be written, because dropping the old one earlier would leave a
        // moment with no copy on disk if the program ended then.
        m_recovery->waitForWrites();
        copy.drop();
        // The window holds one document, so the first successful recovery ends the offers; the
        // copies not yet offered stay for a later start.
        return;
    }
}

// Accepts the drag only when it carries at least one local file; otherwise the window refuses the
// drop.
void CMainFrame::dragEnterEvent(QDragEnterEvent* e) {
    if (!localFiles(e->mimeData()).isEmpty())
        e->acceptProposedAction();
}

// Each file is opened in turn, so the last one stays open.
void CMainFrame::dropEvent(QDropEvent* e) {
    const QStringList files = localFiles(e->mimeData());
    if (files.isEmpty())
        return;
    e->acceptProposedAction();
    activateWindow();
    for (const QString& file : files) {
        // Asked before each file, since opening replaces the document. Cancel, or a save that
        // fails, also gives up the files still to come, while a file that won't open only gets its
        // message and the next one is tried.
        if (!maybeSave())
            break;
        openDocument(file);
    }
}

} // namespace quarrion::gui
