// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/library/CMixRegisterWindow.h"

#include "core/export/FormLayout.h"
#include "core/export/MixWorkbook.h"
#include "core/form/Document.h"
#include "core/form/ReportCalculator.h"
#include "core/library/DocumentMix.h"
#include "core/library/MaterialStore.h"
#include "core/library/MixNotice.h"
#include "core/library/MixRegister.h"
#include "core/library/SavedMixText.h"
#include "core/report/ReportText.h"
#include "gui/binding/DialogPrompter.h"
#include "gui/binding/DialogUnits.h"
#include "gui/binding/ResultTable.h"
#include "gui/forms/FormPrinting.h"
#include "gui/library/CMixNoticeDlg.h"
#include "gui/library/CSavedMixDlg.h"
#include "gui/library/LibraryAccess.h"
#include "gui/library/LibraryWidgets.h"
#include "gui/library/LibraryWorkbook.h"
#include "gui/library/MixTableModel.h"
#include "gui/library/RegisterWindow.h"
#include "gui/library/ReportMaterials.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace quarrion::gui {

namespace {

// Shows the register of saved mixes as a filtered, sorted table and runs the commands on it.
// refresh() reads the register and library again into the model, while applyFilter() narrows what
// is shown; both then settle the selection, the count and which buttons are enabled. A command on
// one mix takes the current row and fetches its record again through storedCurrentMix(), so it
// works on what the register holds now and not on the table's copy. Forms store through callbacks
// into the register. Messages and previews go through m_questions, which a caller can replace.
QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

void showMessageBox(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("提示"), text, QMessageBox::Ok, parent);
    fitMessageBox(box);
    box.exec();
}

// Enter on a row opens it, as a double click does.
class EnterOpensRow : public QObject {
public:
    // The table is both the watched object and the parent, so the filter lives exactly as long as
    // the table and needs no other owner.
    EnterOpensRow(QTableView* table, CMixRegisterWindow* window) : QObject(table), window_(window) {
        table->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            // The key is swallowed only when there is a mix to open; otherwise it goes on to its
            // usual handling.
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && window_->currentMix()) {
                window_->viewMix();
                return true;
            }
        }
        return QObject::eventFilter(watched, e);
    }

private:
    CMixRegisterWindow* window_;
};

// The materials of the mix that the library still holds (one removed since is dropped).
std::vector<MaterialId> stillInLibrary(MaterialStore* library, const std::vector<Material>& materials) {
    std::vector<MaterialId> ids;
    for (const Material& m : materials)
        if (library && library->find(m.id).ok())
            ids.push_back(m.id);
    return ids;
}

} // namespace

CMixRegisterWindow::CMixRegisterWindow(ReportDocument& document, QWidget* parent)
    : QDialog(parent), m_document(&document) {
    setObjectName(QStringLiteral("registerWindow"));
    setWindowTitle(QStringLiteral("配合比台账"));
    // These flags replace those of a plain dialog, which gives the window minimize and maximize
    // buttons like a main window.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setFont(dialogFont());
    setSizeGripEnabled(true);
    // Set before refresh(), which may already have a failure to tell through say().
    m_questions = {showMessageBox,
                   [](const FormLayout& form, QWidget* parent) { previewForm(form, parent); }};
    buildWindow();
    refresh();
}

CMixRegisterWindow::~CMixRegisterWindow() = default;

// Takes effect from the next message or dialog on. The refresh() in the constructor has by then
// run with the default questions.
void CMixRegisterWindow::setQuestions(Questions questions) {
    m_questions = std::move(questions);
}

QPushButton* CMixRegisterWindow::addButton(const QString& text, const char* name,
                                           void (CMixRegisterWindow::*command)()) {
    return addCommandButton(this, text, name, command);
}

// The order matters: the layout takes widgets made by the earlier steps, and connectControls()
// needs the table's selection model, which exists only once buildTable() has set the model.
void CMixRegisterWindow::buildWindow() {
    buildLibraryLabels();
    QHBoxLayout* top = buildFilterRow();
    buildTable();
    QVBoxLayout* commands = buildCommands();
    layOutWindow(top, commands);
    connectControls();
    fitToScreen();
}

// Where the register is kept, and why it may only be read or could not be opened.
void CMixRegisterWindow::buildLibraryLabels() {
    m_file = libraryFileLabel(this);
    m_notice = libraryNoticeLabel(this);
}

// The filter box and the status list above the table.
QHBoxLayout* CMixRegisterWindow::buildFilterRow() {
    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("filter"));
    m_filter->setPlaceholderText(QStringLiteral("配合比编号、工程名称或使用部位"));
    m_filter->setClearButtonEnabled(true);
    auto* filterLabel = new QLabel(QStringLiteral("筛选(&N)："), this);
    filterLabel->setBuddy(m_filter);
    m_statusList = new QComboBox(this);
    m_statusList->setObjectName(QStringLiteral("statusList"));
    // Entry 0 stands for no status filter, so the status at i of kMixStatuses is entry i + 1.
    // applyFilter() subtracts that one again, and selectMix() resets the list to 0.
    m_statusList->addItem(QStringLiteral("全部"));
    for (MixStatus status : kMixStatuses)
        m_statusList->addItem(fromUtf8(statusTitle(status)));
    auto* statusLabel = new QLabel(QStringLiteral("状态(&T)："), this);
    statusLabel->setBuddy(m_statusList);
    auto* top = new QHBoxLayout;
    top->addWidget(filterLabel);
    top->addWidget(m_filter, 1);
    top->addWidget(statusLabel);
    top->addWidget(m_statusList);
    return top;
}

void CMixRegisterWindow::buildTable() {
    m_model = new MixTableModel(this);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("mixes"));
    m_table->setModel(m_model);
    setUpRecordTable(*m_table, QAbstractItemView::ExtendedSelection);
    QHeaderView* header = m_table->horizontalHeader();
    sizeColumns();
    // The costs do not sort: a click on their titles leaves the order as it was.
    connect(header, &QHeaderView::sortIndicatorChanged, this, [this, header](int column, Qt::SortOrder) {
        if (column >= 0 && !MixTableModel::sorts(column)) {
            // Putting the old indicator back would emit sortIndicatorChanged again; the blocker
            // keeps that change from starting another round of sorting.
            const QSignalBlocker quiet(header);
            header->setSortIndicator(m_model->sortColumn(), m_model->sortOrder());
        }
    });
    header->setSortIndicatorClearable(true);
    // Must come before setSortingEnabled(true), which sorts at once by whatever column the
    // indicator shows.
    header->setSortIndicator(-1, Qt::AscendingOrder); // in the order saved until a title is clicked
    m_table->setSortingEnabled(true);
    offerRowCopying(*m_table);
    // Not leaked: the filter makes itself a child of the table.
    new EnterOpensRow(m_table, this);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("count"));
}

// Each column as wide as its title, or as the figures it holds; the names wider.
void CMixRegisterWindow::sizeColumns() {
    QHeaderView* header = m_table->horizontalHeader();
    const QFontMetrics titles = header->fontMetrics();
    // Room for the sort indicator beside the title too.
    const int padding =
        titles.horizontalAdvance(u'M') + header->style()->pixelMetric(QStyle::PM_HeaderMarkSize) / 2;
    const int figure = m_table->fontMetrics().horizontalAdvance(QStringLiteral("10000.0"));
    for (int c = 0; c < MixTableModel::ColumnCount; ++c) {
        int width =
            std::max(titles.horizontalAdvance(m_model->headerData(c, Qt::Horizontal).toString()), figure);
        if (c == MixTableModel::Number)
            width = std::max(width, m_table->fontMetrics().horizontalAdvance(QStringLiteral("PB-2026-0000")));
        // These hold free text, so they get at least eight full-width characters however short
        // their titles are.
        if (c == MixTableModel::Project || c == MixTableModel::Part || c == MixTableModel::Notes)
            width = std::max(width, titles.horizontalAdvance(u'中') * 8);
        header->resizeSection(c, width + padding);
    }
}

// The buttons beside the table, in a column.
QVBoxLayout* CMixRegisterWindow::buildCommands() {
    m_save = addButton(QStringLiteral("存入文档中的最后配合比(&S)..."), "saveButton",
                       &CMixRegisterWindow::saveDocumentMix);
    m_view = addButton(QStringLiteral("查看(&V)..."), "viewButton", &CMixRegisterWindow::viewMix);
    m_edit = addButton(QStringLiteral("修改(&E)..."), "editButton", &CMixRegisterWindow::editMix);
    m_insert = addButton(QStringLiteral("插入到文档(&I)"), "insertButton", &CMixRegisterWindow::insertMix);
    m_print = addButton(QStringLiteral("打印表格(&F)..."), "printButton", &CMixRegisterWindow::printNotice);
    m_print->setToolTip(QStringLiteral("预览并打印选中配合比的配合比通知单"));
    m_exportWorkbook = addButton(QStringLiteral("导出 Excel(&X)..."), "exportWorkbookButton",
                                 &CMixRegisterWindow::exportWorkbook);
    m_exportWorkbook->setToolTip(QStringLiteral("将表中显示的配合比按显示的顺序导出为 Excel 工作簿"));
    QPushButton* reread =
        addButton(QStringLiteral("刷新(&R)"), "refreshButton", &CMixRegisterWindow::refresh);
    // The standard refresh key of the platform, so the command works without the mouse; the
    // tooltip names it as F5.
    reread->setShortcut(QKeySequence::Refresh);
    reread->setToolTip(QStringLiteral("重新读取配合比台账，显示其他程序所做的修改（F5）"));
    QPushButton* close = addButton(QStringLiteral("关闭"), "closeButton", &CMixRegisterWindow::reject);

    auto* commands = new QVBoxLayout;
    commands->addWidget(m_save);
    commands->addWidget(m_insert);
    commands->addSpacing(fontMetrics().height());
    commands->addWidget(m_view);
    commands->addWidget(m_edit);
    commands->addWidget(m_print);
    commands->addWidget(m_exportWorkbook);
    commands->addStretch(1);
    commands->addWidget(reread);
    commands->addWidget(close);
    return commands;
}

// Also makes m_status, so showStatus() may be called only after this has run.
void CMixRegisterWindow::layOutWindow(QHBoxLayout* top, QVBoxLayout* commands) {
    auto* list = new QVBoxLayout;
    list->addLayout(top);
    list->addWidget(m_table, 1);
    list->addWidget(m_count);
    auto* body = new QHBoxLayout;
    body->addLayout(list, 1);
    body->addLayout(commands);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_file);
    layout->addWidget(m_notice);
    layout->addLayout(body, 1);
    layout->addWidget(m_status);
}

void CMixRegisterWindow::connectControls() {
    connect(m_filter, &QLineEdit::textChanged, this, &CMixRegisterWindow::applyFilter);
    connect(m_statusList, &QComboBox::currentIndexChanged, this, &CMixRegisterWindow::applyFilter);
    // The selection model belongs to the model set in buildTable(). Setting another model on the
    // table would give it a new selection model, and this connection would have to be made again.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CMixRegisterWindow::updateCommands);
    connect(m_table, &QTableView::doubleClicked, this, &CMixRegisterWindow::viewMix);
}

void CMixRegisterWindow::fitToScreen() {
    const DialogUnits units(font());
    // As wide as the screen allows, up to what shows every column.
    QSize size = units.size(820, 300);
    // Each side is held to nine tenths of the free screen area: a width of 2000 on a screen 1920
    // wide becomes 1728. Without a primary screen the size stays as computed.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableSize() * 0.9);
    resize(size);
}

// Null means the command cannot go ahead: the library is not open or, when writing is asked for,
// the register may only be read. Commands call this anew each time they run instead of relying on
// the button state.
MixRegister* CMixRegisterWindow::mixes(bool writable) {
    MixRegister* mixes = programLibraryState().opened ? programRegister(this) : nullptr;
    return mixes && (!writable || !mixes->readOnly()) ? mixes : nullptr;
}

std::optional<SavedMix> CMixRegisterWindow::currentMix() const {
    const QModelIndex current = m_table->currentIndex();
    // The current index can outlast the selection, as when the row is deselected with Ctrl, so the
    // whole row must be selected too. With several rows selected, the mix is that of the current
    // one.
    if (!current.isValid() || !m_table->selectionModel()->isRowSelected(current.row(), {}))
        return std::nullopt;
    return m_model->mix(current.row());
}

// Looks the mix up by its number. Where that fails, the message is shown and the table is read
// again, so it no longer offers the outdated row; the caller has only to stop. A missing register
// or selection gives nothing, without a message.
std::optional<SavedMix> CMixRegisterWindow::storedCurrentMix(MixRegister* register_) {
    const auto current = currentMix();
    if (!register_ || !current)
        return std::nullopt;
    StoreResult<SavedMix> found = register_->findMix(current->number);
    if (!found.ok()) {
        say(fromUtf8(found.status.message));
        refresh();
        return std::nullopt;
    }
    return std::move(found.value);
}

// Selects by id because row numbers change with the sorting and the filter. False means that the
// mix is not in the table even with the filter lifted.
bool CMixRegisterWindow::selectMix(std::int64_t id) {
    int row = m_model->rowOf(id);
    if (row < 0 && (!m_filter->text().isEmpty() || m_statusList->currentIndex() != 0)) {
        // Both calls change the controls, whose signals run applyFilter() at once, so the model
        // already shows every status and text when rowOf() is asked again. Without those direct
        // connections the second lookup would still see the filtered rows.
        m_filter->clear();
        m_statusList->setCurrentIndex(0);
        row = m_model->rowOf(id);
    }
    if (row < 0)
        return false;
    const QModelIndex index = m_model->index(row, 0);
    // Selecting the full row is needed, since currentMix() accepts only a row that is selected as
    // a whole. It also replaces the top row that applyFilter() may have just selected.
    m_table->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
    m_table->scrollTo(index);
    return true;
}

void CMixRegisterWindow::refresh() {
    // Remembered before the model is loaded again, as the table's selection may not survive that.
    const auto current = currentMix();
    MixRegister* shown = programRegister(this);
    // Read after programRegister(), so the notice tells the state as that call left it.
    const ProgramLibraryState state = programLibraryState();
    m_file->setText(QStringLiteral("配合比台账保存在原材料库中：") +
                    QDir::toNativeSeparators(programLibraryPath()));
    m_notice->setText(state.message);
    m_notice->setVisible(!state.message.isEmpty());
    m_model->setLibrary(programLibrary(this));
    if (!m_model->setRegister(shown))
        say(fromUtf8(m_model->failure()));
    // The mix is found again by id, wherever it now stands. When the filter hides it, for example
    // after an edit moved it to another status, selectMix() clears the filter to show it. If it is
    // gone altogether, the top row is taken.
    if (!current || !selectMix(current->id))
        selectTopRow();
    updateCount();
    updateCommands();
}

void CMixRegisterWindow::selectTopRow() {
    const QModelIndex top = m_model->index(0, 0);
    // An empty table has no valid index here, and nothing is selected.
    if (top.isValid())
        m_table->selectionModel()->setCurrentIndex(top, QItemSelectionModel::ClearAndSelect |
                                                            QItemSelectionModel::Rows);
}

void CMixRegisterWindow::applyFilter() {
    const int chosen = m_statusList->currentIndex();
    // Entry 2 gives kMixStatuses[1]. Entry 0, or no entry at all, gives no status, which leaves
    // the text as the only filter.
    const std::optional<MixStatus> status =
        chosen > 0 ? std::optional<MixStatus>(kMixStatuses[std::size_t(chosen - 1)]) : std::nullopt;
    if (!m_model->setFilter(m_filter->text(), status))
        say(fromUtf8(m_model->failure()));
    // Runs after a failure too, so that the selection, the count and the buttons agree with
    // whatever the model then shows.
    selectTopRow();
    updateCount();
    updateCommands();
}

// Called on each change of selection and also by refresh() and applyFilter(), because the right to
// write and the number of rows can change while the selection does not. Viewing, inserting and
// printing need only a row, so they stay available in a register that is read-only.
void CMixRegisterWindow::updateCommands() {
    const bool writable = mixes(true) != nullptr;
    const bool current = currentMix().has_value();
    m_save->setEnabled(writable);
    m_view->setEnabled(current);
    m_edit->setEnabled(writable && current);
    m_insert->setEnabled(current);
    m_print->setEnabled(current);
    // Export takes the rows shown and not the selected ones, so it depends on the row count and
    // not on a current mix.
    m_exportWorkbook->setEnabled(mixes(false) != nullptr && m_model->rowCount() > 0);
}

void CMixRegisterWindow::updateCount() {
    const auto all = m_model->mixCount();
    const int shown = m_model->rowCount();
    // With 12 mixes saved and 5 passing the filter, the text gives both numbers; when they are
    // equal, one is enough.
    m_count->setText(shown == all ? QStringLiteral("共%1个配合比").arg(all)
                                  : QStringLiteral("共%1个配合比，显示%2个").arg(all).arg(shown));
}

void CMixRegisterWindow::showStatus(const QString& text) {
    m_status->setText(text);
}

void CMixRegisterWindow::say(const QString& text) {
    m_questions.message(this, text);
}

void CMixRegisterWindow::saveDocumentMix() {
    MixRegister* register_ = mixes(true);
    if (!register_)
        return;
    // The mix is read back out of the document's text, so it is the last one found there that is
    // saved, whichever calculation the user has in mind.
    const auto found = lastDocumentMix(m_document->wholeText());
    if (!found) {
        say(QString::fromUtf8(kNoMixInDocumentMessage));
        return;
    }
    SavedMix mix;
    if (const StoreStatus taken = takeDocumentMix(mix, *found); !taken.ok()) {
        say(fromUtf8(taken.message));
        return;
    }
    MaterialStore* library = programLibrary(this);
    // The materials remembered for that report may have left the library in the meantime, and only
    // ids it still finds are stored with the mix.
    mix.materials = stillInLibrary(library, rememberedMaterials(*found));
    mix.date = QDate::currentDate().toString(Qt::ISODate).toStdString();
    const std::string materials = library ? savedMixMaterials(*library, mix) : std::string();
    // The form is handed saveMix() as a callback and calls the register itself. What was stored,
    // with its id and number, is read from form.saved() after acceptance.
    CSavedMixDlg form(
        mix, materials, CSavedMixDlg::Purpose::Save,
        [register_](const SavedMix& m) { return register_->saveMix(m); }, m_questions.message, this);
    if (form.exec() != QDialog::Accepted)
        return;
    // The new row exists in the model only after this reload, so selecting it has to wait.
    // selectMix() then lifts a filter that would hide the new mix.
    refresh();
    selectMix(form.saved().id);
    showStatus(QStringLiteral("已将文档中的最后配合比存入配合比台账，编号“%1”。")
                   .arg(fromUtf8(form.saved().number)));
}

void CMixRegisterWindow::viewMix() {
    MixRegister* register_ = mixes(false);
    const auto found = storedCurrentMix(register_);
    if (!found)
        return;
    MaterialStore* library = programLibrary(this);
    // Viewing gets an empty save callback, and the table is not read again afterwards since
    // nothing is stored here.
    CSavedMixDlg form(*found, library ? savedMixMaterials(*library, *found) : std::string(),
                      CSavedMixDlg::Purpose::View, {}, m_questions.message, this);
    form.exec();
}

void CMixRegisterWindow::editMix() {
    MixRegister* register_ = mixes(true);
    // The record as the register holds it now, and its revision: a change another program
    // makes while the form is open is not written over.
    const auto found = storedCurrentMix(register_);
    if (!found)
        return;
    MaterialStore* library = programLibrary(this);
    CSavedMixDlg form(
        *found, library ? savedMixMaterials(*library, *found) : std::string(), CSavedMixDlg::Purpose::Edit,
        [register_](const SavedMix& m) { return register_->updateMix(m); }, m_questions.message, this);
    const bool stored = form.exec() == QDialog::Accepted;
    // Done after a cancel as well, so the table picks up changes made elsewhere while the form was
    // open. The stored mix stays selected through its id.
    refresh();
    if (stored)
        showStatus(QStringLiteral("已修改配合比“%1”。").arg(fromUtf8(form.saved().number)));
}

void CMixRegisterWindow::insertMix() {
    MixRegister* register_ = mixes(false);
    const auto found = storedCurrentMix(register_);
    if (!found)
        return;
    // As a calculation appends its report: refused where the document would grow past
    // what can be opened again.
    ReportText report(m_document);
    composeSavedMixReport(report, *found);
    if (const auto full = m_document->refusalOf(report.text())) {
        say(fromUtf8(*full));
        return;
    }
    report.commitToView();
    // Saved again from the document, the mix keeps its materials.
    MaterialStore* library = programLibrary(this);
    // Remembered under the text of this very report, which is how saveDocumentMix() can get the
    // list back through rememberedMaterials(). Without a library an empty list is remembered.
    rememberReportMaterials(report.text(),
                            library ? savedMixMaterialList(*library, *found).value : std::vector<Material>{});
    showStatus(QStringLiteral("已将配合比“%1”插入到文档末尾。").arg(fromUtf8(found->number)));
}

void CMixRegisterWindow::printNotice() {
    MixRegister* register_ = mixes(false);
    const auto found = storedCurrentMix(register_);
    if (!found)
        return;
    // The inputs are asked for before the materials are read, so a cancel ends the command without
    // touching the library.
    CMixNoticeDlg asked(fromUtf8(found->number), m_questions.message, this);
    if (asked.exec() != QDialog::Accepted)
        return;
    MaterialStore* library = programLibrary(this);
    // Without a library a default result stands in and goes through the same check as a real one.
    auto materials = library ? savedMixMaterialList(*library, *found) : StoreResult<std::vector<Material>>{};
    if (!materials.ok()) {
        say(fromUtf8(materials.status.message));
        return;
    }
    m_questions.preview(mixNotice(*found, materials.value, asked.inputs()), this);
}

void CMixRegisterWindow::exportWorkbook() {
    MixRegister* register_ = mixes(false);
    MaterialStore* library = programLibrary(this);
    // A workbook needs the library as well as the register, while the button looks only at the
    // register and the rows, so both are checked here.
    if (!register_ || !library || m_model->rowCount() == 0)
        return;
    const QString path = m_questions.workbookFile(
        this, QDir::home().filePath(QString::fromUtf8(kMixWorkbookTitle) + QStringLiteral(".xlsx")));
    // An empty path means that no file was chosen, and the command ends silently.
    if (path.isEmpty())
        return;
    std::size_t exported = 0;
    // The workbook is built inside the callback, and exportLibraryWorkbook() reports back with a
    // text that is empty on success. shownIds() passes on the filter and the sorting of the table.
    const QString failure = exportLibraryWorkbook(*library, path, [&] {
        auto book = mixesWorkbook(*register_, library, m_model->shownIds(), todaysDate());
        // Counted from the rows of the finished book, so the status line tells what went into the
        // file even if the register has changed since the table was loaded.
        if (book.ok())
            exported = book.value.sheets.front().tables.front().rows.size();
        return book;
    });
    if (!failure.isEmpty()) {
        say(failure);
        return;
    }
    showStatus(
        QStringLiteral("已将%1个配合比导出到“%2”。").arg(exported).arg(QDir::toNativeSeparators(path)));
}

void showRegisterWindow(QWidget* parent, ReportDocument& document) {
    // One window serves the whole program. QPointer turns null when the window is destroyed, for
    // instance along with its parent, and the next call then builds a new one.
    static QPointer<CMixRegisterWindow> window;
    if (!window) {
        programLibrary(parent); // a library that cannot be opened is said over the main window
        window = new CMixRegisterWindow(document, parent);
    } else {
        // A window that is reused may still point to the document of an earlier call, and saving
        // and inserting act on this pointer.
        window->setDocument(document);
        // A hidden window may have missed changes, so it is read again before it is shown. One
        // already on screen keeps its rows and selection, and a new one was filled by its
        // constructor.
        if (!window->isVisible())
            window->refresh();
    }
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace quarrion::gui
