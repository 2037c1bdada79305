// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/library/CLibraryWindow.h"

#include "core/export/MaterialWorkbook.h"
#include "core/library/MaterialCsv.h"
#include "core/library/MaterialStore.h"
#include "gui/binding/DialogPrompter.h"
#include "gui/binding/DialogUnits.h"
#include "gui/binding/FileDialogs.h"
#include "gui/binding/WorkbookExport.h"
#include "gui/library/CMaterialEditDlg.h"
#include "gui/library/LibraryAccess.h"
#include "gui/library/LibraryWidgets.h"
#include "gui/library/LibraryWindow.h"
#include "gui/library/LibraryWorkbook.h"
#include "gui/library/MaterialKindPage.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace quarrion::gui {

namespace {

using Purpose = CMaterialEditDlg::Purpose;

// The length comes from the view, so the text needs no terminating zero.
QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString nameOf(const Material& m) {
    return fromUtf8(m.name);
}

// The CSV functions take the path as bytes; encodeName gives it in the encoding Qt uses for file
// names on this platform.
std::string fileArgument(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// Built once, on the first call, and shared from then on. The order matters: the export dialog
// offers only the first filter, the import dialog gets the whole list.
const QStringList& csvFilters() {
    static const QStringList filters{QStringLiteral("CSV 文件 (*.csv)"), QStringLiteral("文本文件 (*.txt)"),
                                     QStringLiteral("所有文件 (*)")};
    return filters;
}

void showMessageBox(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("提示"), text, QMessageBox::Ok, parent);
    fitMessageBox(box);
    box.exec();
}

// No is both the default and the escape answer, so a stray Enter or Esc never confirms. Any result
// other than Yes reads as false.
bool askYesNo(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("提示"), text, QMessageBox::Yes | QMessageBox::No,
                    parent);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    fitMessageBox(box);
    return box.exec() == QMessageBox::Yes;
}

// Starts in the folder remembered for material files, or in the home folder while none is
// remembered. The memory changes only once a file is accepted, so cancelling leaves it as it was.
// An empty string means cancelled.
QString chooseExportFile(QWidget* parent) {
    FileDialogMemory& memory = fileDialogMemory(FileKind::Materials);
    const QString folder = memory.folder.isEmpty() ? QDir::homePath() : memory.folder;
    QFileDialog dialog(parent, QStringLiteral("导出原材料"),
                       QDir(folder).filePath(QStringLiteral("原材料库.csv")));
    prepareFileDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(csvFilters().front());
    // A name typed without an extension gets ".csv".
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString file = dialog.selectedFiles().front();
    memory.folder = QFileInfo(file).absolutePath();
    return file;
}

// A library file to take: one there, or the name of a new one to be made.
QString chooseLibrary(QWidget* parent) {
    QFileDialog dialog(parent, QStringLiteral("选择原材料库文件"),
                       QFileInfo(programLibraryPath()).absolutePath());
    prepareFileDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // AnyFile accepts a name that does not exist yet; ExistingFile would refuse it.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(
        {QStringLiteral("原材料库 (*.sqlite3 *.sqlite *.db)"), QStringLiteral("所有文件 (*)")});
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("选择"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

// A copy's name: the original's with " - 副本", numbered where that is taken too.
std::string copyName(const std::string& name, MaterialStore& store, MaterialKind kind) {
    // With "A - 副本" and "A - 副本2" both taken, the loop tries these two and stops at "A - 副本3".
    // Names are looked up within the kind only. The loop ends at the first lookup that is not ok,
    // whatever the reason, so a store that fails cannot keep it running.
    std::string candidate = name + " - 副本";
    for (int n = 2; store.findByName(kind, candidate).ok(); ++n)
        candidate = name + " - 副本" + std::to_string(n);
    return candidate;
}

} // namespace

// The order of the steps counts: the font goes before buildWindow, which measures with it, and the
// questions and widgets go before refresh, which may show a message and writes to the labels,
// pages and buttons.
CLibraryWindow::CLibraryWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("libraryWindow"));
    setWindowTitle(QStringLiteral("原材料库"));
    // Window flags in place of a dialog's, so that the window can be minimised and maximised.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setFont(dialogFont());
    setSizeGripEnabled(true);
    // Filled by position, in the order in which Questions declares its members. Several of them
    // have the same signature, so two entries swapped here would still compile and open the wrong
    // dialog.
    m_questions = {showMessageBox,
                   askYesNo,
                   [](QWidget* p) {
                       return chooseFileToOpen(p, FileKind::Materials, QStringLiteral("导入原材料"),
                                               csvFilters());
                   },
                   chooseExportFile,
                   chooseLibrary,
                   chooseWorkbookFile};
    buildWindow();
    refresh();
}

CLibraryWindow::~CLibraryWindow() = default;

// Replaces the whole set, so each function must be filled in: calling an empty std::function
// throws. The constructor has already run refresh by then, with the standard dialogs.
void CLibraryWindow::setQuestions(Questions questions) {
    m_questions = std::move(questions);
}

QPushButton* CLibraryWindow::addButton(const QString& text, const char* name,
                                       void (CLibraryWindow::*command)()) {
    return addCommandButton(this, text, name, command);
}

// The library's file, a notice where it cannot be used, and the choice of another.
QLayout* CLibraryWindow::buildHead() {
    m_file = libraryFileLabel(this);
    // Only made here; buildWindow places it in a row of its own under the head, and refresh hides
    // it while there is nothing to tell.
    m_notice = libraryNoticeLabel(this);
    QPushButton* choose = addButton(QStringLiteral("选择原材料库文件(&L)..."), "chooseLibraryButton",
                                    &CLibraryWindow::chooseLibraryFile);
    auto* head = new QHBoxLayout;
    head->addWidget(m_file, 1);
    head->addWidget(choose);
    return head;
}

// A tab for each kind, its table's double click and Enter editing, Delete deleting.
void CLibraryWindow::buildTabs() {
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("kinds"));
    for (MaterialKind kind : kMaterialKinds) {
        auto* page = new MaterialKindPage(kind, m_tabs);
        m_tabs->addTab(page, fromUtf8(kindTitle(kind)));
        // Bare pointers in the order of the tabs; the pages belong to the tab widget, which
        // deletes them.
        m_pages.push_back(page);
        connect(page, &MaterialKindPage::currentChanged, this, &CLibraryWindow::updateCommands);
        connect(page, &MaterialKindPage::activated, this, &CLibraryWindow::editMaterial);
        // Delete in the table deletes the material, as the button does.
        auto* remove = new QAction(page->table());
        remove->setShortcut(QKeySequence::Delete);
        // The shortcut works only while the table itself has the focus, so Delete pressed in
        // another box of the window does not touch the material.
        remove->setShortcutContext(Qt::WidgetShortcut);
        connect(remove, &QAction::triggered, this, &CLibraryWindow::removeMaterial);
        page->table()->addAction(remove);
    }
    // Connected after the tabs are added, because adding the first one already emits
    // currentChanged. updateCommands would then run before buildCommands has made the buttons and
    // use null pointers.
    connect(m_tabs, &QTabWidget::currentChanged, this, &CLibraryWindow::updateCommands);
}

// The column of buttons beside the tabs: the commands on a material, then on files,
// then reading afresh and closing at the foot.
QLayout* CLibraryWindow::buildCommands() {
    // The buttons kept in members are those updateCommands switches on and off. Refresh and close
    // stay local, since they are available whatever the state of the library.
    m_add = addButton(QStringLiteral("添加(&A)..."), "addButton", &CLibraryWindow::addMaterial);
    m_edit = addButton(QStringLiteral("修改(&E)..."), "editButton", &CLibraryWindow::editMaterial);
    m_copy = addButton(QStringLiteral("复制(&C)..."), "copyButton", &CLibraryWindow::copyMaterial);
    m_archive = addButton(QStringLiteral("归档(&R)"), "archiveButton", &CLibraryWindow::archiveMaterial);
    m_remove = addButton(QStringLiteral("删除(&D)"), "deleteButton", &CLibraryWindow::removeMaterial);
    m_import = addButton(QStringLiteral("导入(&I)..."), "importButton", &CLibraryWindow::importMaterials);
    m_export = addButton(QStringLiteral("导出 CSV(&V)..."), "exportButton", &CLibraryWindow::exportMaterials);
    m_exportWorkbook = addButton(QStringLiteral("导出 Excel(&X)..."), "exportWorkbookButton",
                                 &CLibraryWindow::exportWorkbook);
    QPushButton* reread = addButton(QStringLiteral("刷新(&S)"), "refreshButton", &CLibraryWindow::refresh);
    reread->setShortcut(QKeySequence::Refresh);
    reread->setToolTip(QStringLiteral("重新读取原材料库，显示其他程序所做的修改（F5）"));
    // reject hides the window without deleting it, so showLibraryWindow can bring the same one
    // back.
    QPushButton* close = addButton(QStringLiteral("关闭"), "closeButton", &CLibraryWindow::reject);

    auto* commands = new QVBoxLayout;
    for (QPushButton* b : {m_add, m_edit, m_copy, m_archive, m_remove})
        commands->addWidget(b);
    commands->addSpacing(fontMetrics().height());
    commands->addWidget(m_import);
    commands->addWidget(m_export);
    commands->addWidget(m_exportWorkbook);
    commands->addStretch(1);
    commands->addWidget(reread);
    commands->addWidget(close);
    return commands;
}

void CLibraryWindow::buildWindow() {
    // The head, the tabs and the buttons are made in this order, which is also the order in which
    // the Tab key visits them, since Qt follows the order of creation unless told otherwise.
    QLayout* head = buildHead();
    buildTabs();
    auto* body = new QHBoxLayout;
    body->addWidget(m_tabs, 1);
    body->addLayout(buildCommands());

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(m_notice);
    layout->addLayout(body, 1);
    layout->addWidget(m_status);

    const DialogUnits units(font());
    QSize size = units.size(520, 300);
    // Takes at most nine tenths of the primary screen's free area each way: with 1000 by 700
    // pixels free, the window starts no larger than 900 by 630. Without a screen the wanted size
    // stands.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() * 0.9);
    resize(size);
}

// Null for a kind that has no tab.
MaterialKindPage* CLibraryWindow::page(MaterialKind kind) const {
    for (MaterialKindPage* p : m_pages)
        if (p->kind() == kind)
            return p;
    return nullptr;
}

// Null when no tab is current. updateCommands and exportWorkbook test for that; the commands on a
// material rely on there being at least one tab.
MaterialKindPage* CLibraryWindow::currentPage() const {
    return qobject_cast<MaterialKindPage*>(m_tabs->currentWidget());
}

void CLibraryWindow::showKind(MaterialKind kind) {
    m_tabs->setCurrentWidget(page(kind));
}

void CLibraryWindow::refresh() {
    // Called before the state is read, so that the path and the notice shown are those that hold
    // after this call.
    MaterialStore* store = programLibrary(this);
    const ProgramLibraryState state = programLibraryState();
    m_file->setText(QStringLiteral("原材料库：") + QDir::toNativeSeparators(programLibraryPath()));
    m_notice->setText(state.message);
    m_notice->setVisible(!state.message.isEmpty());
    // One list for each kind, indexed by the kind's numeric value, so the values must run from 0
    // without gaps up to the size of kMaterialKinds. Without a store the lists stay empty, and the
    // pages are emptied with them.
    std::vector<std::vector<Material>> byKind(kMaterialKinds.size());
    if (store) {
        MaterialQuery everything;
        // Archived materials are listed here so that they can be taken out of the archive again.
        everything.withArchived = true;
        StoreResult<std::vector<Material>> listed = store->list(everything);
        if (!listed.ok())
            say(fromUtf8(listed.status.message));
        for (Material& m : listed.value)
            byKind[std::size_t(m.kind)].push_back(std::move(m));
    }
    for (MaterialKindPage* p : m_pages)
        p->setMaterials(std::move(byKind[std::size_t(p->kind())]));
    // Called outright rather than left to the pages' signals, because the library may have become
    // read-only or unusable without any change of the current material.
    updateCommands();
}

void CLibraryWindow::updateCommands() {
    // programLibrary is called only while the library is open, so that merely moving through a
    // table cannot set off an attempt to open it and its message.
    MaterialStore* store = programLibraryState().opened ? programLibrary(this) : nullptr;
    const bool writable = store && !store->readOnly();
    const MaterialKindPage* p = currentPage();
    const Material* current = p ? p->currentMaterial() : nullptr;
    m_add->setEnabled(writable);
    m_edit->setEnabled(writable && current);
    m_copy->setEnabled(writable && current);
    m_archive->setEnabled(writable && current);
    m_remove->setEnabled(writable && current);
    m_import->setEnabled(writable);
    // Exporting only reads, so it stays available on a read-only library, where the commands that
    // change something are off.
    m_export->setEnabled(store != nullptr);
    m_exportWorkbook->setEnabled(store != nullptr && p != nullptr);
    // The caption follows the same flag that archiveMaterial reverses, so the button names what a
    // press will do. Both captions keep the mnemonic R.
    m_archive->setText(current && current->archived ? QStringLiteral("取消归档(&R)")
                                                    : QStringLiteral("归档(&R)"));
}

void CLibraryWindow::showStatus(const QString& text) {
    m_status->setText(text);
}

void CLibraryWindow::say(const QString& text) {
    m_questions.message(this, text);
}

// Null when no library is open and also when it is read-only. The changing commands ask here again
// although their buttons are disabled then, because a double click, Enter or Delete in a table
// reaches them without the buttons.
MaterialStore* CLibraryWindow::writableStore() {
    MaterialStore* store = programLibraryState().opened ? programLibrary(this) : nullptr;
    return store && !store->readOnly() ? store : nullptr;
}

void CLibraryWindow::runForm(const Material& material, int purpose) {
    MaterialStore* store = writableStore();
    if (!store)
        return;
    // The purpose travels as an int because the window's header does not declare CMaterialEditDlg.
    const auto how = Purpose(purpose);
    // The form calls this from its accept while exec is still running, and the status returned
    // decides whether it closes. A copy is added like a new material; only Edit updates an
    // existing one.
    CMaterialEditDlg::Save save = [store, how](const Material& m) {
        return how == Purpose::Edit ? store->update(m) : store->add(m);
    };
    CMaterialEditDlg form(material, how, std::move(save), m_questions.message, this);
    const bool stored = form.exec() == QDialog::Accepted;
    // Done after a cancelled form too: the form also closes as rejected when the material was
    // changed or removed elsewhere, and the table must then show what the library holds now.
    refresh();
    if (!stored)
        return;
    // Selected by the id of the material the save returned, not of the one passed in: a copy, for
    // instance, goes in with id 0.
    currentPage()->selectMaterial(form.saved().id);
    showStatus((how == Purpose::Edit ? QStringLiteral("已修改“%1”。") : QStringLiteral("已添加“%1”。"))
                   .arg(nameOf(form.saved())));
}

void CLibraryWindow::addMaterial() {
    Material m;
    m.kind = currentPage()->kind();
    runForm(m, int(Purpose::Add));
}

// Does nothing without a current material. runForm may be handed a reference to the page's own
// material because it does not use it after its refresh, which replaces the page's list.
void CLibraryWindow::editMaterial() {
    if (const Material* current = currentPage()->currentMaterial())
        runForm(*current, int(Purpose::Edit));
}

void CLibraryWindow::copyMaterial() {
    MaterialStore* store = writableStore();
    const Material* current = currentPage()->currentMaterial();
    if (!store || !current)
        return;
    Material copy = *current;
    // Id and revision 0 make this a new material rather than a later state of the original, and a
    // copy of an archived material starts out not archived. Nothing is stored until the form is
    // accepted.
    copy.id = 0;
    copy.revision = 0;
    copy.archived = false;
    copy.name = copyName(current->name, *store, current->kind);
    runForm(copy, int(Purpose::Copy));
}

void CLibraryWindow::archiveMaterial() {
    MaterialStore* store = writableStore();
    const Material* current = currentPage()->currentMaterial();
    if (!store || !current)
        return;
    // One command for both directions: an archived material is taken out of the archive, another
    // is put into it.
    const bool archive = !current->archived;
    // The id and the name are copied out now, because refresh gives the page new materials and
    // current must not be used after it.
    const MaterialId id = current->id;
    const QString name = nameOf(*current);
    const StoreResult<Material> changed = store->setArchived(id, archive);
    if (!changed.ok())
        say(fromUtf8(changed.status.message));
    // Runs after a failure as well, so that the table shows the library's present state, and
    // before the selection, which has to find the material in the new list.
    refresh();
    if (changed.ok()) {
        currentPage()->selectMaterial(id);
        showStatus((archive ? QStringLiteral("已将“%1”归档，选用材料时不再列出。")
                            : QStringLiteral("已取消“%1”的归档。"))
                       .arg(name));
    }
}

void CLibraryWindow::removeMaterial() {
    MaterialStore* store = writableStore();
    const Material* current = currentPage()->currentMaterial();
    if (!store || !current)
        return;
    // Copied out for the same reason as in archiveMaterial: both are needed after refresh.
    const MaterialId id = current->id;
    const QString name = nameOf(*current);
    if (!m_questions.confirm(this,
                             QStringLiteral("确实要从原材料库中删除“%1”吗？删除后不能恢复。").arg(name)))
        return;
    const StoreStatus removed = store->remove(id);
    if (!removed.ok())
        say(fromUtf8(removed.message));
    refresh();
    if (removed.ok())
        showStatus(QStringLiteral("已删除“%1”。").arg(name));
    else
        currentPage()->selectMaterial(id);
}

void CLibraryWindow::importMaterials() {
    MaterialStore* store = writableStore();
    if (!store)
        return;
    const QString path = m_questions.importFile(this);
    if (path.isEmpty())
        return;
    const MaterialsFileOutcome outcome = importMaterialsFile(*store, fileArgument(path));
    // Comes before the outcome is looked at, so the tables already match the library when a
    // failure is told.
    refresh();
    if (!outcome.ok()) {
        say(fromUtf8(outcome.message));
        return;
    }
    showStatus(
        QStringLiteral("已从“%1”导入%2种材料。").arg(QDir::toNativeSeparators(path)).arg(outcome.count));
}

void CLibraryWindow::exportMaterials() {
    // Any open library will do here, a read-only one too, so writableStore would be too strict. No
    // refresh follows, since the library is not changed.
    MaterialStore* store = programLibraryState().opened ? programLibrary(this) : nullptr;
    if (!store)
        return;
    const QString path = m_questions.exportFile(this);
    if (path.isEmpty())
        return;
    const MaterialsFileOutcome outcome = exportMaterialsFile(*store, fileArgument(path));
    if (!outcome.ok()) {
        say(fromUtf8(outcome.message));
        return;
    }
    showStatus(
        QStringLiteral("已将%1种材料导出到“%2”。").arg(outcome.count).arg(QDir::toNativeSeparators(path)));
}

void CLibraryWindow::exportWorkbook() {
    MaterialStore* store = programLibraryState().opened ? programLibrary(this) : nullptr;
    const MaterialKindPage* shown = currentPage();
    if (!store || !shown)
        return;
    // An array of one, because materialsWorkbook takes a list of kinds.
    const MaterialKind kind[] = {shown->kind()};
    // A copy taken before the file dialog opens, so the workbook holds the rows as they stood when
    // the command was given.
    const std::vector<Material> materials = shown->shownMaterials();
    const QString proposed = QStringLiteral("原材料库（%1）.xlsx").arg(fromUtf8(kindTitle(kind[0])));
    const QString path = m_questions.workbookFile(this, QDir::home().filePath(proposed));
    if (path.isEmpty())
        return;
    // The function captures the materials and the kind by reference, so it must be called before
    // this call returns. An empty string means success.
    const QString failure = exportLibraryWorkbook(*store, path, [&] {
        return StoreResult<Workbook>{materialsWorkbook(materials, todaysDate(), kind), {}};
    });
    if (!failure.isEmpty()) {
        say(failure);
        return;
    }
    // The kind and the path go in with a single arg call, so a "%1" inside a file name is not
    // taken for a place to fill.
    showStatus(QStringLiteral("已将%1种%2导出到“%3”。")
                   .arg(materials.size())
                   .arg(fromUtf8(kindTitle(kind[0])), QDir::toNativeSeparators(path)));
}

void CLibraryWindow::chooseLibraryFile() {
    const QString path = m_questions.libraryFile(this);
    if (path.isEmpty())
        return;
    // Without a successful switch the tables and the status line stay as they are. The path shown
    // is asked for again afterwards rather than taken from the dialog.
    if (useLibraryFile(path, this)) {
        refresh();
        showStatus(
            QStringLiteral("已改用原材料库“%1”。").arg(QDir::toNativeSeparators(programLibraryPath())));
    }
}

void showLibraryWindow(QWidget* parent) {
    // One window for the whole program. The QPointer turns null when the window is deleted, with
    // its parent for example, and the next call then makes a new one.
    static QPointer<CLibraryWindow> window;
    if (!window) {
        programLibrary(parent); // a library that cannot be opened is said over the main window
        window = new CLibraryWindow(parent);
    } else if (!window->isVisible()) {
        // A hidden window may be out of date, so it reads the library again. A new one has done so
        // in its constructor, and one already visible is only brought to the front.
        window->refresh();
    }
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace quarrion::gui
