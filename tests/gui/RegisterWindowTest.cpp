// SPDX-License-Identifier: GPL-3.0-or-later
// The register window as a lab engineer uses it: the document's last mix saved with the
// materials its dialog had chosen (a refused record keeping the form open with what was
// typed), a saved mix inserted into the document and taken from there again, the filter
// box, the status list and the sorted columns, Ctrl+C, a mix looked at with its report,
// its record changed, and another program changing the same mix meanwhile.

#include "support/DialogHarness.h"
#include "support/NotesOfSize.h"
#include "support/RecordingServices.h"
#include "support/WorkedReports.h"

#include "core/document/DocumentFile.h"
#include "core/export/FormLayout.h"
#include "core/library/DocumentMix.h"
#include "core/library/MixNotice.h"
#include "core/library/SqliteDatabase.h"
#include "core/library/SqliteMaterialStore.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CalculatorDialogs.h"
#include "gui/app/Settings.h"
#include "gui/library/CMaterialChooserDlg.h"
#include "gui/library/CMixNoticeDlg.h"
#include "gui/library/CMixRegisterWindow.h"
#include "gui/library/CSavedMixDlg.h"
#include "gui/library/LibraryAccess.h"
#include "gui/library/MixTableModel.h"
#include "gui/library/ReportMaterials.h"
#include "gui/report/CKivoView.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTemporaryDir>

#include <type_traits>

using namespace quarrion;
using namespace quarrion::gui;
using namespace harness;

namespace {

// Drives the register window with real clicks and keys against a SQLite library in a temporary
// folder, then checks both what the window shows and what the file holds. init() gives each case a
// fresh library with one cement in it. A case usually seeds mixes with saveStored(), calls
// openWindow() on a document, acts through withForm(), clickRow() or clickTitle(), and reads the
// result back with shownRows() and stored(). The messages and print previews the window would show
// are collected in messages and previewed, so they cannot block a case. cleanup() destroys the
// window before closing the library under it.
SavedMix sampleMix(const char* number, const char* project, const char* part, double grade,
                   MixStatus status) {
    SavedMix m;
    m.number = number;
    m.project = project;
    m.part = part;
    m.grade = grade;
    m.slump = 180;
    m.method = "质量法";
    m.designer = "王工";
    m.date = "2026-05-18";
    m.status = status;
    m.masses = {325, 0, 0, 714.4, 1165.6, 195, 0};
    m.report =
        "\r\n——————————水泥混凝土配合比设计（质量法）——————————\r\n　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 "
        "＝325.0∶0.0∶0.0∶714.4∶1165.6∶195.0＝1∶0.00∶0.00∶2.20∶3.59∶0.60\r\n";
    return m;
}

// The rows the table shows, top to bottom: the columns named, joined by "|".
QStringList shownRows(QTableView& table, std::initializer_list<int> columns = {MixTableModel::Number}) {
    QStringList rows;
    for (int r = 0; r < table.model()->rowCount(); ++r) {
        QStringList cells;
        for (int c : columns)
            cells << table.model()->index(r, c).data().toString();
        // An empty cell leaves nothing between its bars: a mix with neither cost known reads
        // "PB-2026-004||" when the number and the two costs are asked for.
        rows << cells.join(u'|');
    }
    return rows;
}

// Clicks the middle of a column's title, away from the edges where a drag would resize it. The
// table is first scrolled sideways by way of row 0, because sectionViewportPosition() of a column
// out of view gives a point outside the header. A table without rows has no such cell to scroll
// to.
void clickTitle(QTableView& table, int column) {
    QHeaderView* header = table.horizontalHeader();
    table.scrollTo(table.model()->index(0, column));
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// Finds the row by the number shown, so a case need not know where sorting or filtering has put
// it. The scroll has to come before visualRect(), whose rectangle is relative to the visible part
// of the table. Passing Qt::ControlModifier adds the row to the selection instead of replacing it.
// QFAIL marks the case failed but returns from this helper alone.
void clickRow(QTableView& table, const QString& number, Qt::KeyboardModifiers keys = {}) {
    for (int r = 0; r < table.model()->rowCount(); ++r) {
        const QModelIndex cell = table.model()->index(r, MixTableModel::Number);
        if (cell.data().toString() == number) {
            table.scrollTo(cell);
            QTest::mouseClick(table.viewport(), Qt::LeftButton, keys, table.visualRect(cell).center());
            return;
        }
    }
    QFAIL(qPrintable("no row " + number));
}

// Types into a box of the form as a person does: all of it selected, then the keys.
void type(CSavedMixDlg& form, const char* field, const QString& text) {
    QWidget* box = form.box(field);
    // A failed check here leaves only this helper; the case goes on with the box untouched and is
    // reported as failed.
    QVERIFY2(box, field);
    box->setFocus(Qt::OtherFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->selectAll();
        // Typing an empty text would send no keys and leave the selected text standing, so an
        // empty value is entered with the Delete key.
        if (text.isEmpty())
            QTest::keyClick(line, Qt::Key_Delete);
        else
            typeText(line, text);
    } else if (auto* list = qobject_cast<QComboBox*>(box)) {
        // The entry is looked up by its visible text; one that is not in the list fails the check
        // instead of clearing the choice with index -1.
        const int index = list->findText(text);
        QVERIFY2(index >= 0, qPrintable(text));
        list->setCurrentIndex(index);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
        // user, so it is emitted by hand for whatever listens to it.
        emit list->activated(index);
    } else if (auto* notes = qobject_cast<QPlainTextEdit*>(box)) {
        notes->selectAll();
        typeText(notes, text);
    }
}

// Every cell's text of a form, table by table and row by row.
QStringList formTexts(const FormLayout& form) {
    // Page header tables come before the body, and a table's header rows before its other rows, so
    // two forms compare equal only with the same texts in the same order. The form's title is not
    // among them and has to be compared separately.
    QStringList texts;
    for (const auto* tables : {&form.pageHeader, &form.body})
        for (const FormTable& table : *tables)
            for (const auto* rows : {&table.header, &table.rows})
                for (const FormRow& row : *rows)
                    for (const FormCell& cell : row.cells)
                        texts << QString::fromStdString(cell.text);
    return texts;
}

// Reads back what a box shows, whichever of the three kinds it is. A field without a box gives
// "<no box>", since qobject_cast of a null pointer is null, and the comparison then fails with a
// readable text rather than a crash.
QString boxText(CSavedMixDlg& form, const char* field) {
    QWidget* box = form.box(field);
    if (auto* line = qobject_cast<QLineEdit*>(box))
        return line->text();
    if (auto* list = qobject_cast<QComboBox*>(box))
        return list->currentText();
    if (auto* notes = qobject_cast<QPlainTextEdit*>(box))
        return notes->toPlainText();
    return QStringLiteral("<no box>");
}

// Goes through the real button, so the form's own checks run and may refuse. Callers look at
// form.isVisible() afterwards to tell an accepted record from a refused one.
void pressOk(CSavedMixDlg& form) {
    auto* buttons = form.findChild<QDialogButtonBox*>(QStringLiteral("buttons"));
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

} // namespace

// Qt Test runs the private slots below as cases, with init() before and cleanup() after each of
// them. The window works on the program's shared library, while the helpers open the same file
// separately, so what they read has really been written to it.
class RegisterWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;
    // The library file inside dir; both the program's settings and otherProgram() use this path,
    // which is how the two meet on the same data.
    QString libraryPath;
    ModalWatchdog watchdog;
    // Collects the window's messages and, with "library: " in front, those of the library access.
    // Cases compare the whole list, so an unwanted message fails them too.
    QStringList messages;
    std::unique_ptr<CMixRegisterWindow> window;
    // The plain-text document most cases use; its text can be set directly. Cases about undo or
    // the modified flag open the window on a CKivoView instead.
    StringDocument document;
    // The id the store gave to the cement added in init(), needed because saved mixes refer to
    // materials by id.
    MaterialId cementId = 0;
    std::vector<FormLayout> previewed;

    // Opens a new store on the library file, apart from the one the window uses, and hands its
    // ownership to the caller. Used as a temporary, it is closed at the end of the statement.
    // Failure ends the run through qFatal, because QVERIFY returns without a value and cannot be
    // used in a function that must return one.
    std::unique_ptr<SqliteMaterialStore> otherProgram() {
        LibraryOpenResult opened = SqliteMaterialStore::open(QFile::encodeName(libraryPath).toStdString());
        if (!opened.opened())
            qFatal("cannot open the library: %s", opened.message.c_str());
        return std::move(opened.store);
    }
    // Reads the mix from the file rather than from the window's model, so a record shown but never
    // written is noticed. A number that is not there ends the run.
    SavedMix stored(const char* number) {
        const auto found = otherProgram()->findMix(number);
        if (!found.ok())
            qFatal("no mix %s: %s", number, found.status.message.c_str());
        return found.value;
    }
    // Seeds the register through a separate store. Called before openWindow(), so the window finds
    // the mix when it loads.
    void saveStored(const SavedMix& m) {
        const auto saved = otherProgram()->saveMix(m);
        if (!saved.ok())
            qFatal("cannot save: %s", saved.status.message.c_str());
    }

    // Replaces the window's two ways of asking the user: a message is appended to messages and a
    // form to be previewed is kept in previewed. Opening a second window in one case destroys the
    // first.
    void openWindow(ReportDocument& on) {
        window = std::make_unique<CMixRegisterWindow>(on);
        window->setQuestions({[this](QWidget*, const QString& text) { messages << text; },
                              [this](const FormLayout& form, QWidget*) { previewed.push_back(form); }});
        showActive(*window);
    }
    QTableView& table() { return *window->table(); }
    QPushButton* button(const char* name) { return child<QPushButton>(*window, name); }

    // Clicks the button; once the form opens, `act` fills it in as a person would.
    template <class Form = CSavedMixDlg>
    void withForm(const char* buttonName, const std::type_identity_t<std::function<void(Form&)>>& act) {
        // The button is looked up when the click happens, inside the opener handed to the overload
        // below. std::type_identity_t keeps Form from being deduced from the lambda: it is the
        // default CSavedMixDlg unless the call names another, as withForm<CMixNoticeDlg> does.
        withForm<Form>([this, buttonName] { QTest::mouseClick(button(buttonName), Qt::LeftButton); }, act);
    }
    template <class Form = CSavedMixDlg>
    void withForm(const std::function<void()>& open,
                  const std::type_identity_t<std::function<void(Form&)>>& act) {
        // A modal form holds open() until it is closed, so the form has to be handled from inside
        // its own event loop. The timer is started first and looks every 10 ms for a modal window
        // of the type Form; a window of another type is passed over and the polling goes on.
        bool opened = false;
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [&opened, poll, act] {
            auto* form = qobject_cast<Form*>(QApplication::activeModalWidget());
            if (!form)
                return;
            // Stopped before act runs, because act waits and clicks, which process events and
            // could fire the timer again inside itself. deleteLater() is used since the timer is
            // still in the middle of emitting its own signal.
            poll->stop();
            poll->deleteLater();
            opened = true;
            // The focus a form gives its boxes is its own (focusWidget()) until the window
            // is active, which an offscreen screen under load may make late.
            form->activateWindow();
            (void)QTest::qWaitForWindowActive(form, 1000); // the focus asserts say the rest
            act(*form);
            // A form the case left open is closed, so that a failure cannot hang.
            if (form->isVisible())
                form->reject();
        });
        // Must be running before open() is called, which does not return while the form is up.
        poll->start(10);
        open();
        // With no form seen the timer is still running and holds a reference to the local opened,
        // so it has to go before this function returns. When a form was seen, the handler has
        // already stopped it.
        if (!opened)
            delete poll;
        QVERIFY2(opened, "the form did not open");
    }

    // The mass-method design of the worked case with the cement chosen from the library.
    void designWithCement(ReportDocument& on) {
        // Fills document on by way of the real calculator, so that the report is printed by a
        // dialog that knows its materials. Text assigned to a document directly has no such dialog
        // behind it.
        const auto dialog = makeCalculatorDialog("massMethod", nullptr, on);
        showActive(*dialog);
        // Queued before the click on the materials button, since that click does not come back
        // until the chooser is closed. The queued code then runs in the chooser's event loop,
        // picks the cement and accepts.
        QTimer::singleShot(0, [] {
            QTRY_VERIFY(qobject_cast<CMaterialChooserDlg*>(QApplication::activeModalWidget()));
            auto* chooser = qobject_cast<CMaterialChooserDlg*>(QApplication::activeModalWidget());
            chooser->listOf(MaterialKind::Cement)->setCurrentIndex(1);
            chooser->accept();
        });
        child<QPushButton>(*dialog, "materialsButton")->click();
        // The calculation comes after the choice, so the printed report belongs to the cement just
        // chosen.
        child<QPushButton>(*dialog, "calculateButton")->click();
    }

private slots:
    void initTestCase() {
        // These three kinds of dialog are opened on purpose by the cases. Any other modal window
        // that ends up in watchdog.unexpected makes cleanup() fail the case.
        watchdog.allow([](QWidget* w) {
            return qobject_cast<CSavedMixDlg*>(w) != nullptr ||
                   qobject_cast<CMaterialChooserDlg*>(w) != nullptr ||
                   qobject_cast<CMixNoticeDlg*>(w) != nullptr;
        });
    }
    void init() {
        // A new folder per case, so numbers such as PB-2026-003 can be used again without
        // clashing. Assigning it removes the previous case's folder.
        dir = std::make_unique<QTemporaryDir>();
        libraryPath = dir->filePath(QStringLiteral("lab.sqlite3"));
        settings::setLibraryFile(libraryPath);
        // The new path is set first and any library still open is closed, so that the next access
        // opens this case's file.
        closeProgramLibrary();
        // Which materials a report was made from is remembered outside the document, so it would
        // otherwise carry over from one case to the next.
        forgetReportMaterials();
        setLibraryMessageSink([this](QWidget*, const QString& text) { messages << "library: " + text; });
        messages.clear();
        previewed.clear();
        // One case stores a lab name in the settings; it is emptied here so that the notice dialog
        // starts alike in each run.
        settings::setLabName(QString());
        document.text().clear();
        watchdog.unexpected.clear();
        Material cement;
        cement.kind = MaterialKind::Cement;
        cement.name = "海螺P·O42.5";
        cement.type = "P·O";
        cement.grade = "42.5";
        cement.fce = 48.2;
        // The cement is the library's sole material at the start of a case, which is what lets
        // designWithCement() pick it by its place in the list.
        cementId = otherProgram()->add(cement).value.id;
    }
    void cleanup() {
        // The order matters: the window goes first, as it works on the library closed next. The
        // message sink captures this object and is taken away, and the check comes last because a
        // failing QVERIFY returns at once and would skip the rest.
        window.reset();
        closeProgramLibrary();
        setLibraryMessageSink({});
        settings::setLibraryFile(QString());
        QVERIFY2(watchdog.unexpected.isEmpty(), qPrintable(watchdog.unexpected.join("; ")));
    }

    void theMenuItemOpensTheWindowOnTheDocument() {
        // The frame owns the services; the bare pointer is kept to read what was recorded and is
        // good only as long as frame lives.
        auto* services = new RecordingServices;
        CMainFrame frame{std::unique_ptr<FrameServices>(services)};
        auto* tools = frame.findChild<QMenu*>(QStringLiteral("toolsMenu"));
        QAction* item = frame.findChild<QAction*>(QStringLiteral("mixRegister"));
        QVERIFY(tools && item && tools->actions().contains(item));
        // The item stands directly below the material library's in the menu.
        QCOMPARE(tools->actions().indexOf(item),
                 tools->actions().indexOf(frame.findChild<QAction*>("materialLibrary")) + 1);
        item->trigger();
        QCOMPARE(services->registerParents, QList<QWidget*>{&frame});
        QCOMPARE(services->registerDocuments.size(), 1);
        // The view is converted to its ReportDocument base before comparing, because with several
        // bases the two addresses may differ.
        QCOMPARE(services->registerDocuments.front(),
                 static_cast<ReportDocument*>(frame.findChild<CKivoView*>()));
    }

    // The design's mix with its masses as printed, its method, grade and slump from the
    // report, the cement its dialog had chosen, and the record as typed.
    void theLastMixIsSavedWithTheMaterialsOfItsDialog() {
        // The design has to be printed before the form is opened, as the form takes its masses,
        // method and grade from the document's last mix.
        designWithCement(document);
        openWindow(document);
        QCOMPARE(window->model()->rowCount(), 0);
        withForm("saveButton", [this](CSavedMixDlg& form) {
            QCOMPARE(form.windowTitle(), QStringLiteral("存入配合比台账"));
            QCOMPARE(boxText(form, "method"), QStringLiteral("质量法"));
            QCOMPARE(boxText(form, "grade"), QStringLiteral("C30"));
            QCOMPARE(boxText(form, "status"), QStringLiteral("试配"));
            QCOMPARE(child<QLabel>(form, "materials")->text(),
                     QStringLiteral("水泥 编号%1“海螺P·O42.5”").arg(cementId));
            // The ratios are each mass over the cement's 330.5: sand 706.7 / 330.5 = 2.14, stone
            // 1167.8 / 330.5 = 3.53, water 195 / 330.5 = 0.59.
            QCOMPARE(child<QLabel>(form, "mixLine")->text(),
                     QStringLiteral("水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 "
                                    "＝330.5∶0.0∶0.0∶706.7∶1167.8∶195.0＝1∶0.00∶0.00∶2.14∶3.53∶0.59"));
            QVERIFY(form.reportView()->toPlainText().startsWith(
                QStringLiteral("\n——————————水泥混凝土配合比设计（质量法）——————————\n")));
            type(form, "number", "PB-2026-031");
            type(form, "project", "滨江花园3号楼");
            type(form, "part", "基础筏板");
            type(form, "slump", "180");
            type(form, "designer", "王工");
            type(form, "date", "2026-05-18");
            type(form, "notes", "首批");
            pressOk(form);
            QVERIFY(!form.isVisible());
        });
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join("; ")));
        const SavedMix saved = stored("PB-2026-031");
        // Only the cement was chosen in the dialog, so it is the one id kept, although the mix has
        // sand and stone as well.
        QCOMPARE(saved.materials, std::vector<MaterialId>{cementId});
        QCOMPARE(saved.masses, (MixProportion{330.5, 0, 0, 706.7, 1167.8, 195, 0}));
        // The figure as printed, not the quotient: 195 / 330.5 is 0.590015, which this comparison
        // would not accept as 0.59.
        QCOMPARE(saved.wb, 0.59);
        QCOMPARE(saved.project, "滨江花园3号楼");
        QCOMPARE(saved.slump, 180.0);
        QCOMPARE(saved.notes, "首批");
        // The report is stored exactly as it stands in the document, line ends included.
        QCOMPARE(saved.report, lastDocumentMix(document.text())->report);
        QCOMPARE(shownRows(table(), {MixTableModel::Number, MixTableModel::Grade, MixTableModel::Water,
                                     MixTableModel::Reducer, MixTableModel::Wb, MixTableModel::Status}),
                 QStringList{"PB-2026-031|C30|195.0||0.59|试配"});
        QCOMPARE(window->currentMix()->number, "PB-2026-031");

        // The report changed since it was printed: its materials are no longer known.
        document.text().insert(document.text().find("二、计算配合比"), "备注");
        // The note was put into the middle of the report, so its text no longer matches the one
        // the materials were remembered for. Nothing is accepted in this second form; withForm()
        // closes it.
        withForm("saveButton", [](CSavedMixDlg& form) {
            QCOMPARE(child<QLabel>(form, "materials")->text(), QStringLiteral("（未从原材料库选用）"));
        });
    }

    // A refusal leaves the form open with what was typed, the focus on the box it names.
    void aRefusedRecordKeepsTheFormOpen() {
        // Takes the number beforehand, so that the first attempt below is refused as a duplicate.
        saveStored(sampleMix("PB-2026-031", "城南学校", "一层柱", 30, MixStatus::Trial));
        document.text() = kMassWorkedReport;
        openWindow(document);
        withForm("saveButton", [this](CSavedMixDlg& form) {
            type(form, "number", "PB-2026-031");
            type(form, "project", "滨江花园3号楼");
            pressOk(form);
            QVERIFY(form.isVisible());
            QCOMPARE(messages, QStringList{"配合比台账中已有编号为“PB-2026-"
                                           "031”的配合比，不能重复保存；修改后的配合比请用新的编号保存。"});
            QCOMPARE(form.focusWidget(), form.box("number"));
            QCOMPARE(boxText(form, "project"), QStringLiteral("滨江花园3号楼"));
            // A free number takes away the first refusal; the slump of 500 then lies above the 300
            // mm limit and causes the second.
            type(form, "number", "PB-2026-032");
            type(form, "slump", "500");
            pressOk(form);
            QVERIFY(form.isVisible());
            QCOMPARE(messages.last(), QStringLiteral("坍落度应在0～300 mm之间。"));
            QCOMPARE(form.focusWidget(), form.box("slump"));
            // The slump may be left empty, the grade may not: with both cleared, the focus goes to
            // the grade.
            type(form, "slump", "");
            type(form, "grade", "");
            pressOk(form);
            QCOMPARE(form.focusWidget(), form.box("grade"));
            type(form, "grade", "C35");
            pressOk(form);
            QVERIFY(!form.isVisible());
        });
        // One message for each refusal, the duplicate number, the slump and the missing grade, and
        // none for the attempt that succeeds.
        QCOMPARE(messages.size(), 3);
        // Typed as "C35" and stored as the number 35.
        QCOMPARE(*stored("PB-2026-032").grade, 35.0);
        QCOMPARE(stored("PB-2026-032").materials,
                 std::vector<MaterialId>{}); // printed by no dialog of this run
    }

    void aDocumentWithoutAMixOrWithABatchIsRefused() {
        document.text() = "只有备注\r\n";
        openWindow(document);
        // Clicked directly rather than through withForm(), which would fail the case because no
        // form is to open.
        QTest::mouseClick(button("saveButton"), Qt::LeftButton);
        document.text() = kBatchWorkedReport;
        // The same window is used again: the document is read at each click, not once when the
        // window opens.
        QTest::mouseClick(button("saveButton"), Qt::LeftButton);
        QCOMPARE(messages,
                 (QStringList{"文档中没有配合比。", "文档中最后的配合比是投料量（一盘混凝土的材料用量），不是"
                                                    "每立方米混凝土的配合比，不能存入配合比台账。"}));
        QCOMPARE(window->model()->mixCount(), 0);
    }

    // Inserted as a calculation appends its report: at the end, undo cleared, the document
    // modified; every calculator's "取上次配合比" then takes the same figures.
    void aSavedMixIsInsertedIntoTheDocument() {
        // Number, grade and masses only. The inserted text below has no lines for the project,
        // part, slump, method or designer that were left empty.
        SavedMix bare;
        bare.number = "PB-2026-032";
        bare.grade = 30;
        bare.masses = {325, 0, 0, 714.4, 1165.6, 195, 0};
        saveStored(bare);
        CKivoView view;
        view.setDocumentText(QStringLiteral("笔记"));
        // Setting the text up may count as a change, so the flag is cleared to make sure that
        // isModified() below speaks of the insertion.
        view.document()->setModified(false);
        openWindow(view);
        clickRow(table(), "PB-2026-032");
        QTest::mouseClick(button("insertButton"), Qt::LeftButton);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join("; ")));
        // No date was given to the mix, so the one it has been stored with is read back instead of
        // being written into the expected text.
        const std::string date = stored("PB-2026-032").date;
        // The two derived figures come from the masses: water over cement is 195 / 325 = 0.60, and
        // sand over sand and stone is 714.4 / (714.4 + 1165.6) = 38.0 %.
        QCOMPARE(view.wholeText(), "笔记\r\n"
                                   "——————————配合比台账——————————\r\n"
                                   "一、配合比信息：\r\n"
                                   "　　配合比编号：PB-2026-032\r\n"
                                   "　　混凝土强度等级：C30\r\n"
                                   "　　日期：" +
                                       date +
                                       "\r\n"
                                       "　　状态：试配\r\n"
                                       "二、配合比（每立方米混凝土材料质量比）：\r\n"
                                       "　　水胶比 W/B＝0.60\r\n"
                                       "　　砂率 βs＝38.0（%）\r\n"
                                       "　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 ＝"
                                       "325.0∶0.0∶0.0∶714.4∶1165.6∶195.0＝1∶0.00∶0.00∶2.20∶3.59∶0.60\r\n");
        QVERIFY(view.document()->isModified());
        QVERIFY(!view.document()->isUndoAvailable());
        // The inserted text is read back by the same function that finds a calculation's mix, so
        // the printed form has to stay one it can parse.
        QCOMPARE(lastDocumentMix(view.wholeText())->printed.masses, bare.masses);
        QCOMPARE(child<QLabel>(*window, "status")->text(),
                 QStringLiteral("已将配合比“PB-2026-032”插入到文档末尾。"));

        // A document the report would take past the size that can be opened again: the
        // message, and the document as it was.
        CKivoView full;
        // The editor keeps bare line feeds, hence the carriage returns are removed. fileBytes()
        // then confirms a file ten bytes short of the limit, less than any inserted report needs.
        full.setDocumentText(
            QString::fromStdString(notesOfSize(kMaxDocumentBytes - 10, DocumentFormat{})).remove(u'\r'));
        full.document()->setModified(false);
        QCOMPARE(full.fileBytes(), kMaxDocumentBytes - 10);
        const QString before = full.documentText();
        // The window is moved to the other document with the same mix still selected, so the next
        // click attempts the same insertion there.
        window->setDocument(full);
        QTest::mouseClick(button("insertButton"), Qt::LeftButton);
        QCOMPARE(messages, QStringList{kDocumentFullMessage});
        QCOMPARE(full.documentText(), before);
        QVERIFY(!full.document()->isModified());
    }

    void theFilterTheStatusListAndTheTitlesNarrowAndSort() {
        // Saved in an order that is sorted neither by number nor by grade, so that each sort below
        // changes the rows and the return to the saved order can be told apart.
        saveStored(sampleMix("PB-2026-003", "滨江花园3号楼", "基础筏板", 30, MixStatus::Confirmed));
        saveStored(sampleMix("pb-2026-001", "城南学校", "一层柱", 40, MixStatus::Trial));
        saveStored(sampleMix("PB-2026-002", "城南学校", "滨江侧挡墙", 25, MixStatus::Retired));
        saveStored(sampleMix("QT-7", "滨江花园5号楼", "屋面", 35, MixStatus::Confirmed));
        openWindow(document);
        QCOMPARE(shownRows(table()), (QStringList{"PB-2026-003", "pb-2026-001", "PB-2026-002", "QT-7"}));
        QCOMPARE(child<QLabel>(*window, "count")->text(), QStringLiteral("共4个配合比"));
        // The number, the project or the part; Latin letters in either case.
        typeText(window->filterBox(), QStringLiteral("滨江"));
        // PB-2026-002 matches through its part, the other two through their project; pb-2026-001
        // has the word nowhere.
        QCOMPARE(shownRows(table()), (QStringList{"PB-2026-003", "PB-2026-002", "QT-7"}));
        window->filterBox()->clear();
        typeText(window->filterBox(), QStringLiteral(" PB-2026-00 "));
        // The blanks around the typed text are ignored, and pb-2026-001 matches in spite of its
        // small letters.
        QCOMPARE(shownRows(table()), (QStringList{"PB-2026-003", "pb-2026-001", "PB-2026-002"}));
        QCOMPARE(child<QLabel>(*window, "count")->text(), QStringLiteral("共4个配合比，显示3个"));
        choose(*window, "statusList", 2); // 确认
        // The list and the box narrow together: two mixes are confirmed, but QT-7 does not contain
        // the text still in the box.
        QCOMPARE(shownRows(table()), QStringList{"PB-2026-003"});
        window->filterBox()->clear();
        QCOMPARE(shownRows(table()), (QStringList{"PB-2026-003", "QT-7"}));
        // The first entry lets every status through again, so the sorting below works on all four
        // mixes.
        choose(*window, "statusList", 0);

        // By grade, rising and falling; a third click gives the order saved in.
        clickRow(table(), "QT-7");
        clickTitle(table(), MixTableModel::Grade);
        QCOMPARE(shownRows(table(), {MixTableModel::Grade}), (QStringList{"C25", "C30", "C35", "C40"}));
        QCOMPARE(window->currentMix()->number, "QT-7"); // the current mix stays current
        clickTitle(table(), MixTableModel::Grade);
        QCOMPARE(shownRows(table(), {MixTableModel::Grade}), (QStringList{"C40", "C35", "C30", "C25"}));
        clickTitle(table(), MixTableModel::Grade);
        QCOMPARE(shownRows(table()), (QStringList{"PB-2026-003", "pb-2026-001", "PB-2026-002", "QT-7"}));
        // The statuses in their order, not their names'; equal ones in the order saved.
        clickTitle(table(), MixTableModel::Status);
        // Trial comes before confirmed and confirmed before retired. PB-2026-003 and QT-7 are both
        // confirmed and keep the order they were saved in.
        QCOMPARE(shownRows(table()), (QStringList{"pb-2026-001", "PB-2026-003", "QT-7", "PB-2026-002"}));
        QCOMPARE(window->currentMix()->number, "QT-7");
        // A retired mix is greyed.
        const QModelIndex retired = table().model()->index(3, 0);
        // Row 3 is PB-2026-002, last after the sort by status. The colour is compared with the
        // palette's disabled text, not with a fixed value, so it holds under any style.
        QCOMPARE(retired.data(Qt::ForegroundRole).value<QBrush>().color(),
                 QApplication::palette().color(QPalette::Disabled, QPalette::Text));
    }

    void ctrlCCopiesTheSelectedRowsWithTheTitles() {
        SavedMix first = sampleMix("PB-2026-003", "滨江花园3号楼", "基础筏板", 30, MixStatus::Confirmed);
        // Notes of two lines, because a line break inside a cell would split the row when pasted.
        // The copied cell has the first line and "…".
        first.notes = "首批\r\n第二行";
        saveStored(first);
        saveStored(sampleMix("PB-2026-004", "城南学校", "一层柱", 40, MixStatus::Trial));
        SavedMix reduced = sampleMix("PB-2026-005", "城南学校", "二层梁", 35, MixStatus::Trial);
        // Gives this mix alone an admixture: its cell reads 4.5, while the first mix's cell stays
        // empty rather than showing 0.0.
        reduced.masses.admixture = 4.5;
        reduced.carried = Admixture::With;
        saveStored(reduced);
        openWindow(document);
        clickRow(table(), "PB-2026-003");
        // Ctrl adds the third row to the first, leaving PB-2026-004 between them unselected, so
        // the copy must skip it.
        clickRow(table(), "PB-2026-005", Qt::ControlModifier);
        // Emptied first, so that text left from before cannot pass for the copy.
        QApplication::clipboard()->clear();
        QTest::keyClick(&table(), Qt::Key_C, Qt::ControlModifier);
        // Cells are parted by tabs and each line, the last too, ends with a line feed. Both cost
        // cells are empty, as these mixes name no materials.
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("配合比编号\t工程名称\t使用部位\t强度等级\t坍落度（mm）\t设计方法\t"
                                "现价成本（元/m³）\t原价成本（元/m³）\t"
                                "水\t水泥\t粉煤灰\t矿渣粉\t砂\t石子\t减水剂\t水胶比\t砂率（%）\t"
                                "日期\t设计人\t状态\t备注\n"
                                "PB-2026-003\t滨江花园3号楼\t基础筏板\tC30\t180\t质量法\t\t\t"
                                "195.0\t325.0\t0.0\t0.0\t714.4\t1165.6\t\t0.60\t38.0\t"
                                "2026-05-18\t王工\t确认\t首批…\n"
                                "PB-2026-005\t城南学校\t二层梁\tC35\t180\t质量法\t\t\t"
                                "195.0\t325.0\t0.0\t0.0\t714.4\t1165.6\t4.5\t0.60\t38.0\t"
                                "2026-05-18\t王工\t试配\t\n"));
    }

    // Looked at: every box read-only, the report whole. Changed: the record's texts and
    // status, never the number or the masses.
    void aMixIsLookedAtAndItsRecordChanged() {
        saveStored(sampleMix("PB-2026-003", "滨江花园3号楼", "基础筏板", 30, MixStatus::Trial));
        openWindow(document);
        withForm(
            [this] {
                const QModelIndex cell = table().model()->index(0, MixTableModel::Project);
                const QPoint at = table().visualRect(cell).center();
                // The single click makes the mix current; the double click at the same point then
                // opens it for viewing.
                QTest::mouseClick(table().viewport(), Qt::LeftButton, {}, at);
                QTest::mouseDClick(table().viewport(), Qt::LeftButton, {}, at);
            },
            [](CSavedMixDlg& form) {
                QCOMPARE(form.windowTitle(), QStringLiteral("配合比“PB-2026-003”"));
                QVERIFY(qobject_cast<QLineEdit*>(form.box("project"))->isReadOnly());
                // A combo box has no read-only state, so it is disabled instead.
                QVERIFY(!form.box("status")->isEnabled());
                QVERIFY(qobject_cast<QPlainTextEdit*>(form.box("notes"))->isReadOnly());
                QVERIFY(form.reportView()->toPlainText().contains(
                    QStringLiteral("＝325.0∶0.0∶0.0∶714.4∶1165.6∶195.0")));
                // Without an OK button there is nothing to accept; withForm() closes the form
                // afterwards.
                QVERIFY(!form.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
            });
        withForm("editButton", [](CSavedMixDlg& form) {
            QVERIFY(qobject_cast<QLineEdit*>(form.box("number"))->isReadOnly());
            type(form, "project", "滨江花园3号楼（二期）");
            type(form, "status", "确认");
            pressOk(form);
            QVERIFY(!form.isVisible());
        });
        const SavedMix changed = stored("PB-2026-003");
        QCOMPARE(changed.project, "滨江花园3号楼（二期）");
        QCOMPARE(changed.status, MixStatus::Confirmed);
        // The masses are untouched by a change of the record.
        QCOMPARE(changed.masses.cement, 325.0);
        QCOMPARE(shownRows(table(), {MixTableModel::Project, MixTableModel::Status}),
                 QStringList{"滨江花园3号楼（二期）|确认"});
    }

    // Another program changed the mix while its form was open: nothing is written over,
    // the window says so and shows the register as it now is.
    void aChangeMadeElsewhereMeanwhileIsNotWrittenOver() {
        saveStored(sampleMix("PB-2026-003", "滨江花园3号楼", "基础筏板", 30, MixStatus::Trial));
        openWindow(document);
        withForm("editButton", [this](CSavedMixDlg& form) {
            type(form, "project", "改过的工程");
            // Done while the form is open, so the form still holds the mix as it was before the
            // status changed.
            QVERIFY(otherProgram()->setMixStatus("PB-2026-003", MixStatus::Retired).ok());
            pressOk(form);
            // Unlike a refused value, which keeps the form open for correction, this conflict
            // closes it, since everything shown in it rests on an outdated record.
            QVERIFY(!form.isVisible());
        });
        QCOMPARE(messages, QStringList{"配合比“PB-2026-003”已被其他程序修改，请重新打开后再改。"});
        QCOMPARE(stored("PB-2026-003").project, "滨江花园3号楼");
        // The row already has the other program's status, so the window has reloaded after the
        // refusal.
        QCOMPARE(shownRows(table(), {MixTableModel::Project, MixTableModel::Status}),
                 QStringList{"滨江花园3号楼|停用"});
    }
    // The cost per m³ at the library's prices of today and of the mix's date; one not
    // known stays empty and says which price is missing. The costs do not sort.
    void theCostsAreThoseOfTodaysPricesAndOfTheMixsDate() {
        // Opens the library with a fixed date as its today, so that the prices written through it
        // are dated by the case and not by the computer's clock.
        const auto onDay = [this](const char* day) {
            SqliteMaterialStore::Options options;
            options.today = [day] { return std::string(day); };
            LibraryOpenResult opened =
                SqliteMaterialStore::open(QFile::encodeName(libraryPath).toStdString(), options);
            if (!opened.opened())
                qFatal("cannot open the library: %s", opened.message.c_str());
            return std::move(opened.store);
        };
        Material cement = otherProgram()->find(cementId).value;
        cement.price = 400;
        // The stored result replaces the local copy, because the second price change below starts
        // from it.
        cement = onDay("2026-01-10")->update(cement).value;
        Material sand;
        sand.kind = MaterialKind::Sand;
        sand.name = "赣江中砂";
        sand.price = 80;
        Material stone;
        stone.kind = MaterialKind::Stone;
        stone.name = "5-25碎石";
        stone.price = 90;
        const MaterialId sandId = onDay("2026-01-10")->add(sand).value.id;
        const MaterialId stoneId = onDay("2026-01-10")->add(stone).value.id;
        cement.price = 450;
        // The second price dates from 1 June, after the mixes' 18 May, so the cost at the mix's
        // date must still use 400.
        QVERIFY(onDay("2026-06-01")->update(cement).ok());

        SavedMix priced = sampleMix("PB-2026-003", "滨江花园3号楼", "基础筏板", 30, MixStatus::Confirmed);
        priced.materials = {cementId, sandId, stoneId};
        saveStored(priced);
        // The same masses without a stone to price. Its cost must stay unknown, not come out as a
        // sum that leaves the stone out.
        SavedMix withoutStone = sampleMix("PB-2026-004", "城南学校", "一层柱", 30, MixStatus::Confirmed);
        withoutStone.materials = {cementId, sandId};
        saveStored(withoutStone);
        // The first mix's figures, with the masses in kg and the prices per tonne: 146.25 + 57.15
        // + 104.90 = 308.3 today, and 130.00 + 57.15 + 104.90 = 292.1 at its date. Water is not
        // priced and does not count as missing.
        openWindow(document);
        // 325 × 450 + 714.4 × 80 + 1165.6 × 90, per tonne; on 2026-05-18 the cement's 400.
        QCOMPARE(
            shownRows(table(), {MixTableModel::Number, MixTableModel::CostToday, MixTableModel::CostDated}),
            (QStringList{"PB-2026-003|308.3|292.1", "PB-2026-004||"}));
        QCOMPARE(table().model()->index(1, MixTableModel::CostToday).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("缺少石子的单价，成本未知"));
        clickTitle(table(), MixTableModel::CostToday);
        QCOMPARE(shownRows(table()), (QStringList{"PB-2026-003", "PB-2026-004"}));
        // Two rows in their saved order could also be the outcome of a sort; -1 shows that no
        // column was taken for sorting.
        QCOMPARE(table().horizontalHeader()->sortIndicatorSection(), -1);
    }
    // The notice of the selected mix, with what it asks beside the mix: a refused box keeps
    // the dialog open, the lab's name is kept for the next notice.
    void theMixNoticeOfASavedMixIsPreviewed() {
        SavedMix m = sampleMix("PB-2026-003", "滨江花园3号楼", "基础筏板", 30, MixStatus::Confirmed);
        m.materials = {cementId};
        saveStored(m);
        openWindow(document);
        withForm<CMixNoticeDlg>("printButton", [this](CMixNoticeDlg& asked) {
            QCOMPARE(asked.windowTitle(), QStringLiteral("配合比通知单“PB-2026-003”"));
            asked.box("lab")->setText(QStringLiteral("某某建设工程质量检测中心"));
            // Typed with a small letter on purpose; the finished notice has to read P8.
            asked.box("impermeability")->setText(QStringLiteral("p8"));
            asked.box("sand1")->setText(QStringLiteral("3.5"));
            auto* buttons = asked.findChild<QDialogButtonBox*>(QStringLiteral("buttons"));
            // The sand's moisture is filled in and the stone's is not. The two are checked as one
            // value, "3.5,", so the message quotes that, while the focus goes to the box still
            // empty.
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
            QVERIFY(asked.isVisible());
            QCOMPARE(messages, QStringList{"含水率“3.5,”应写作“砂,石”（%，0～100，如2.5,1.0）。"});
            QCOMPARE(asked.focusWidget(), asked.box("stone1"));
            asked.box("stone1")->setText(QStringLiteral("1.0"));
            asked.box("volume")->setText(QStringLiteral("0.5"));
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
            QVERIFY(!asked.isVisible());
        });
        // Exactly one preview: the refused attempt must not have produced any.
        QCOMPARE(previewed.size(), 1u);
        // The notice as the command line's makes it of the same mix and inputs.
        MixNoticeInputs inputs;
        for (const auto& [name, value] :
             std::vector<std::pair<const char*, const char*>>{{"lab", "某某建设工程质量检测中心"},
                                                              {"impermeability", "p8"},
                                                              {"moisture", "3.5,1.0"},
                                                              {"volume", "0.5"}})
            QVERIFY(setMixNoticeInput(inputs, name, value).ok());
        // Built from the mix and the cement as stored, with the moisture written as the pair the
        // dialog joins from its two boxes.
        const FormLayout expected =
            mixNotice(stored("PB-2026-003"), {otherProgram()->find(cementId).value}, inputs);
        QCOMPARE(previewed.front().title, expected.title);
        QCOMPARE(formTexts(previewed.front()), formTexts(expected));
        // Comparing two forms would not notice a grade missing from both, so the expected one is
        // checked for it as well.
        QVERIFY(formTexts(expected).contains(QStringLiteral("P8")));
        QCOMPARE(settings::labName(), QStringLiteral("某某建设工程质量检测中心"));
    }
    // A newer version's library: its mixes are listed, looked at and inserted, not changed.
    void aNewerVersionsRegisterIsShownButNotChanged() {
        saveStored(sampleMix("PB-2026-003", "滨江花园3号楼", "基础筏板", 30, MixStatus::Trial));
        {
            // The block closes this connection before the window opens the file. user_version is a
            // number SQLite keeps in the database for the application's own use; 99 makes the
            // library look newer than the program.
            SqliteDatabase db;
            db.open(QFile::encodeName(libraryPath).toStdString(), false);
            db.execute("PRAGMA user_version = 99");
        }
        // Makes the window open the file anew and so meet the changed version.
        closeProgramLibrary();
        openWindow(document);
        QCOMPARE(messages.size(), 1);
        QVERIFY(child<QLabel>(*window, "notice")->isVisible());
        QCOMPARE(shownRows(table()), QStringList{"PB-2026-003"});
        // The two buttons that write to the register are off; the three below only read from it
        // and stay usable.
        for (const char* name : {"saveButton", "editButton"})
            QVERIFY2(!button(name)->isEnabled(), name);
        for (const char* name : {"viewButton", "insertButton", "printButton"})
            QVERIFY2(button(name)->isEnabled(), name);
        // Inserting writes to the document and not to the library, so it works here, and the
        // masses can be read back from the text.
        QTest::mouseClick(button("insertButton"), Qt::LeftButton);
        QCOMPARE(lastDocumentMix(document.text())->printed.masses,
                 (MixProportion{325, 0, 0, 714.4, 1165.6, 195, 0}));
    }
};

// Supplies main() with a QApplication, which the widgets need. The include after it brings in the
// moc code for the Q_OBJECT class declared in this source file rather than in a header.
QTEST_MAIN(RegisterWindowTest)
#include "RegisterWindowTest.moc"
