// SPDX-License-Identifier: GPL-3.0-or-later
// The library window as a lab engineer uses it: materials added, changed, copied,
// archived and deleted through its buttons and forms, the filter box and the sorted
// columns, CSV files imported (a bad row refusing the whole file) and exported, and
// another program (quarrion-calc) changing the same library while the window is open.

#include "support/DialogHarness.h"
#include "support/LabCements.h"
#include "support/RecordingServices.h"

#include "core/document/TextCodec.h"
#include "core/library/MaterialCsv.h"
#include "core/library/SqliteDatabase.h"
#include "core/library/SqliteMaterialStore.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/Settings.h"
#include "gui/library/CLibraryWindow.h"
#include "gui/library/CMaterialEditDlg.h"
#include "gui/library/LibraryAccess.h"
#include "gui/library/MaterialChoiceModel.h"
#include "gui/library/MaterialKindPage.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>

using namespace quarrion;
using namespace quarrion::gui;
using namespace harness;

namespace {

QString fromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

// The rows the table shows, top to bottom: the columns named, joined by "|".
QStringList shownRows(MaterialKindPage& page, const QStringList& columns = {"name"}) {
    // The rows are read from the model the view itself uses, so they come filtered and sorted just
    // as the table shows them.
    QAbstractItemModel* model = page.table()->model();
    QStringList titles;
    for (int c = 0; c < model->columnCount(); ++c)
        titles << model->headerData(c, Qt::Horizontal).toString();
    QStringList rows;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (const QString& column : columns) {
            // "name" and the other field names stand for their titles.
            static const QMap<QString, QString> kTitles{{"name", "名称"},
                                                        {"id", "编号"},
                                                        {"price", "单价（元/t）"},
                                                        {"fce", "实测28 d抗压强度（MPa）"},
                                                        {"archived", "已归档"}};
            // Columns are found by title, not by position. A name missing from the map is taken as
            // a title itself, and a title the table lacks gives index -1 and so an empty cell.
            cells << model->index(r, int(titles.indexOf(kTitles.value(column, column)))).data().toString();
        }
        rows << cells.join(u'|');
    }
    return rows;
}

// Clicks the row of the material named so, as a person picks it.
void clickRow(MaterialKindPage& page, const QString& name) {
    QTableView& table = *page.table();
    for (int r = 0; r < table.model()->rowCount(); ++r)
        if (table.model()->index(r, 1).data().toString() == name) {
            // The rectangle of a row scrolled out of sight lies outside the viewport, and a click
            // there would miss, so the row is brought into view first. Column 1 holds the name.
            table.scrollTo(table.model()->index(r, 1));
            QTest::mouseClick(table.viewport(), Qt::LeftButton, {},
                              table.visualRect(table.model()->index(r, 1)).center());
            // Proves that the page took the click. A failed check in this helper marks the case as
            // failed but returns from the helper alone; the calling case runs on.
            QCOMPARE(fromUtf8(page.currentMaterial()->name), name);
            return;
        }
    QFAIL(qPrintable("no row " + name));
}

// Types into a box of the form as a person does: all of it selected, then the keys.
void type(CMaterialEditDlg& form, const char* field, const QString& text) {
    // The box is looked up by the material's field name, and its widget class decides how it is
    // filled: keys for a line or the notes, a choice for a list.
    QWidget* box = form.box(field);
    QVERIFY2(box, field);
    box->setFocus(Qt::OtherFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        line->selectAll();
        // Typing an empty text sends no key and would leave the selected text in place, so Delete
        // clears it.
        if (text.isEmpty())
            QTest::keyClick(line, Qt::Key_Delete);
        else
            typeText(line, text);
    } else if (auto* list = qobject_cast<QComboBox*>(box)) {
        const int index = list->findText(text);
        // A text that is not in the list fails here, instead of silently choosing nothing with
        // index -1.
        QVERIFY2(index >= 0, qPrintable(text));
        list->setCurrentIndex(index);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
        // user, so the signal is sent by hand for code that listens to it.
        emit list->activated(index);
    } else if (auto* notes = qobject_cast<QPlainTextEdit*>(box)) {
        notes->selectAll();
        typeText(notes, text);
    }
}

// The button is found by its standard role, so its label does not matter. The click is handled
// before this returns: by then the form has either closed or refused.
void pressOk(CMaterialEditDlg& form) {
    auto* buttons = form.findChild<QDialogButtonBox*>(QStringLiteral("buttons"));
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

void pressCancel(CMaterialEditDlg& form) {
    auto* buttons = form.findChild<QDialogButtonBox*>(QStringLiteral("buttons"));
    QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
}

// A missing or unreadable file gives an empty array here, so the cases compare it with bytes that
// are not empty.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

Material cement(const char* name, double fce, double price, const char* maker) {
    return labCement(name, fce, price, maker);
}

} // namespace

// Each case starts with a fresh library of three cements, works the window with clicks and keys,
// and then checks the table as well as the file, the latter through a connection of its own.
// Questions the window would put in dialogs go to callbacks that read and fill the members below.
class LibraryWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;
    QString libraryPath;
    ModalWatchdog watchdog;
    // Gathers the window's own messages and, with the prefix "library: ", those of the library
    // sink. Most cases end by checking how many came.
    QStringList messages;
    QStringList confirmations;
    // The answer given to the next confirmation; a case sets it to false to stand for a refusal.
    bool confirmAnswer = true;
    // The answers of the file dialogs. The callbacks read them when asked, so a case may set them
    // after the window is open, as long as it does so before the click.
    QString importName, exportName, libraryName;
    std::unique_ptr<CLibraryWindow> window;

    // The library the window shows, as another connection reads it.
    std::unique_ptr<SqliteMaterialStore> otherProgram() {
        // A new connection for each call, so what it reads has really reached the file and is not
        // merely held by the window.
        LibraryOpenResult opened = SqliteMaterialStore::open(QFile::encodeName(libraryPath).toStdString());
        if (!opened.opened())
            qFatal("cannot open the library: %s", opened.message.c_str());
        // The store is a member of a local variable, which is not moved implicitly on return; a
        // unique_ptr cannot be copied, so the move is spelled out.
        return std::move(opened.store);
    }
    // Reads one kind, or all kinds with std::nullopt. Archived materials are included, so
    // archiving does not shift positions: with the cements of init(), [0], [1] and [2] are the
    // materials with ids 1, 2 and 3.
    std::vector<Material> stored(std::optional<MaterialKind> kind = MaterialKind::Cement) {
        MaterialQuery query;
        query.kind = kind;
        query.withArchived = true;
        // The temporary store lives until the end of this statement, long enough for its list to
        // be taken out as the result.
        return otherProgram()->list(query).value;
    }
    // Bypasses the window. A window already open does not learn of the new material by this call,
    // so the cases add before they open it.
    MaterialId addStored(const Material& m) {
        const auto added = otherProgram()->add(m);
        if (!added.ok())
            qFatal("cannot add: %s", added.status.message.c_str());
        return added.value.id;
    }
    // quarrion-calc on the window's library, as a colleague runs it meanwhile.
    void runCalc(const QStringList& words) {
        QProcess calc;
        calc.start(QStringLiteral(QUARRION_CALC_PATH),
                   QStringList{"--library", libraryPath, "materials"} + words);
        // Blocks until the tool ends, so its change is in the library before the next step. That
        // order is what the case with the stale form rests on.
        QVERIFY(calc.waitForFinished(30000));
        // The tool's own error output becomes the failure text.
        QVERIFY2(calc.exitCode() == 0, calc.readAllStandardError().constData());
    }

    void openWindow() {
        window = std::make_unique<CLibraryWindow>();
        CLibraryWindow::Questions questions;
        questions.message = [this](QWidget*, const QString& text) { messages << text; };
        questions.confirm = [this](QWidget*, const QString& text) {
            confirmations << text;
            return confirmAnswer;
        };
        questions.importFile = [this](QWidget*) { return importName; };
        questions.exportFile = [this](QWidget*) { return exportName; };
        questions.libraryFile = [this](QWidget*) { return libraryName; };
        // The callbacks are in place before the window is shown and used, so that no real message
        // box or file dialog has to be answered.
        window->setQuestions(questions);
        showActive(*window);
    }
    MaterialKindPage& cements() { return *window->page(MaterialKind::Cement); }
    QPushButton* button(const char* name) { return child<QPushButton>(*window, name); }

    // Clicks the button; once the form opens, `act` fills it in as a person would.
    void withForm(const char* buttonName, const std::function<void(CMaterialEditDlg&)>& act) {
        // Passes the click on to the overload below, which takes whatever action opens the form.
        withForm([this, buttonName] { QTest::mouseClick(button(buttonName), Qt::LeftButton); }, act);
    }
    void withForm(const std::function<void()>& open, const std::function<void(CMaterialEditDlg&)>& act) {
        // open() does not return while the modal form runs its own event loop, so the form has to
        // be worked from inside that loop. A timer started beforehand looks for it every 10 ms,
        // runs `act` on it, and open() returns once the form has closed.
        bool opened = false;
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, [&opened, poll, act] {
            auto* form = qobject_cast<CMaterialEditDlg*>(QApplication::activeModalWidget());
            if (!form)
                return;
            // Stopped before `act` runs: waiting and typing process events, and another tick would
            // find the same form and fill it a second time.
            poll->stop();
            poll->deleteLater();
            opened = true;
            // An offscreen screen under load may activate the modal form late.
            form->activateWindow();
            (void)QTest::qWaitForWindowActive(form, 1000); // the focus asserts say the rest
            // The form's event loop cannot end while this handler runs, so `act` and the line
            // after it may still ask whether the form is visible, even once Ok has closed it.
            act(*form);
            // A form the case left open is closed, so that a failure cannot hang.
            if (form->isVisible())
                form->reject();
        });
        poll->start(10);
        open();
        // Without a form the timer is still ticking, and its handler refers to the local `opened`,
        // so it must go before this function returns.
        if (!opened)
            delete poll;
        QVERIFY2(opened, "the form did not open");
    }

private slots:
    void initTestCase() {
        // The edit form is the one modal window the cases expect. cleanup() fails a case whose
        // watchdog noted another.
        watchdog.allow([](QWidget* w) { return qobject_cast<CMaterialEditDlg*>(w) != nullptr; });
    }
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        libraryPath = dir->filePath(QStringLiteral("lab.sqlite3"));
        // The setting comes before the close, so the next use of the program's library opens this
        // case's file and not the one of the case before.
        settings::setLibraryFile(libraryPath);
        closeProgramLibrary();
        // The prefix tells messages of the library itself apart from those the window gives
        // through its questions.
        setLibraryMessageSink([this](QWidget*, const QString& text) { messages << "library: " + text; });
        messages.clear();
        confirmations.clear();
        confirmAnswer = true;
        watchdog.unexpected.clear();
        // The order of adding fixes the ids 1, 2 and 3 that later cases use. The prices 420, 95
        // and 1000 would sort as text to 1000, 420, 95 but by value to 95, 420, 1000, so the
        // sorting case can tell the two apart.
        addStored(cement("P·O 42.5 海螺", 48.2, 420, "海螺水泥"));
        addStored(cement("P·O 42.5 冀东", 46.9, 95, "冀东水泥"));
        Material slagCement = cement("P·S·A 32.5 华新", 37.1, 1000, "华新水泥");
        // Grade and type are set over those of labCement(), so that this cement differs from the
        // other two in more than its name.
        slagCement.grade = "32.5";
        slagCement.type = "P·S·A";
        addStored(slagCement);
    }
    void cleanup() {
        // The window goes first, because it works on the program's library, which is closed next.
        window.reset();
        closeProgramLibrary();
        setLibraryMessageSink({});
        settings::setLibraryFile(QString());
        // Checked last: a failure returns at once, and the window, the sink and the setting have
        // been put back by then.
        QVERIFY2(watchdog.unexpected.isEmpty(), qPrintable(watchdog.unexpected.join("; ")));
    }

    void theMenuItemOpensTheWindowOverTheMainWindow() {
        // The frame owns the services through the unique_ptr. The plain pointer is kept to look at
        // what was recorded; it must not be deleted here or used after the frame is gone.
        auto* services = new RecordingServices;
        CMainFrame frame{std::unique_ptr<FrameServices>(services)};
        auto* tools = frame.findChild<QMenu*>(QStringLiteral("toolsMenu"));
        QVERIFY(tools);
        QAction* item = frame.findChild<QAction*>(QStringLiteral("materialLibrary"));
        QVERIFY(item && tools->actions().contains(item));
        item->trigger();
        // One entry, the frame itself: the item asked for the window exactly once and gave the
        // main window as its parent.
        QCOMPARE(services->libraryParents, QList<QWidget*>{&frame});
    }

    void eachKindHasItsTabAndColumns() {
        openWindow();
        auto* tabs = child<QTabWidget>(*window, "kinds");
        QStringList titles;
        for (int i = 0; i < tabs->count(); ++i)
            titles << tabs->tabText(i);
        QCOMPARE(titles, (QStringList{"水泥", "粉煤灰", "矿渣粉", "砂", "石子", "减水剂"}));
        // Rows stand in the order of their ids before a title is clicked.
        QCOMPARE(shownRows(cements(), {"id", "name", "price"}),
                 (QStringList{"1|P·O 42.5 海螺|420", "2|P·O 42.5 冀东|95", "3|P·S·A 32.5 华新|1000"}));
        QVERIFY(child<QLabel>(*window, "libraryFile")->text().contains(libraryPath));
        // isVisibleTo() tells whether the label itself was hidden, apart from whether the window
        // is on the screen.
        QVERIFY(!child<QLabel>(*window, "notice")->isVisibleTo(window.get()));
        // The first row is current, so that the commands work at once.
        QCOMPARE(fromUtf8(cements().currentMaterial()->name), QStringLiteral("P·O 42.5 海螺"));
        for (const char* name : {"addButton", "editButton", "copyButton", "archiveButton", "deleteButton",
                                 "importButton", "exportButton"})
            QVERIFY2(button(name)->isEnabled(), name);
        // An empty kind: nothing to change.
        window->showKind(MaterialKind::Reducer);
        // Adding needs no current material, whereas changing and deleting do, so these two are off
        // for a kind without rows.
        QVERIFY(button("addButton")->isEnabled());
        QVERIFY(!button("editButton")->isEnabled());
        QVERIFY(!button("deleteButton")->isEnabled());
    }

    void aMaterialIsAddedThroughItsForm() {
        openWindow();
        window->showKind(MaterialKind::Sand);
        withForm("addButton", [](CMaterialEditDlg& form) {
            QCOMPARE(form.windowTitle(), QStringLiteral("添加砂"));
            type(form, "name", "中砂 赣江");
            type(form, "type", "中砂");
            type(form, "fineness", "2.6");
            type(form, "density", "2650");
            type(form, "moisture", "3.5");
            type(form, "price", "95");
            type(form, "source", "赣江");
            type(form, "notes", "河砂，含泥量1.2%");
            pressOk(form);
            // The form closes on a successful Ok before the click returns, so this can be checked
            // inside the callback.
            QVERIFY(!form.isVisible());
        });
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join("; ")));
        const auto sands = stored(MaterialKind::Sand);
        QCOMPARE(sands.size(), 1u);
        QCOMPARE(sands[0].name, "中砂 赣江");
        QCOMPARE(sands[0].type, "中砂");
        QCOMPARE(sands[0].fineness, 2.6);
        QCOMPARE(sands[0].density, 2650.0);
        QCOMPARE(sands[0].moisture, 3.5);
        QCOMPARE(sands[0].price, 95.0);
        QCOMPARE(sands[0].notes, "河砂，含泥量1.2%");
        MaterialKindPage& page = *window->page(MaterialKind::Sand);
        QCOMPARE(shownRows(page), QStringList{"中砂 赣江"});
        // The new material becomes the current row, so the next command would work on it.
        QCOMPARE(page.currentMaterial()->id, sands[0].id);
        QCOMPARE(child<QLabel>(*window, "status")->text(), QStringLiteral("已添加“中砂 赣江”。"));
    }

    // A refused box keeps the form open with the focus on it; nothing is stored.
    void aRefusedFormStaysOpenOnTheBoxItNames_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        // Holds a part of the expected message, not the whole of it.
        QTest::addColumn<QString>("message");
        QTest::newRow("density out of range") << "density"
                                              << "100"
                                              << "500～5000 kg/m³";
        QTest::newRow("not a number") << "fce"
                                      << "四十八"
                                      << "不是数字";
        // The name belongs to a cement that init() stored, so the refusal depends on what the
        // library holds and not on the text alone.
        QTest::newRow("name taken") << "name"
                                    << "P·O 42.5 冀东"
                                    << "已有名为“P·O 42.5 冀东”的材料";
        // The empty text goes through the Delete key in type(), which clears the name entered just
        // before.
        QTest::newRow("no name") << "name"
                                 << ""
                                 << "名称不能为空";
        QTest::newRow("no such day") << "date"
                                     << "2026-02-30"
                                     << "日期";
        QTest::newRow("negative price") << "price"
                                        << "-1"
                                        << "单价";
    }
    void aRefusedFormStaysOpenOnTheBoxItNames() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        openWindow();
        withForm("addButton", [&](CMaterialEditDlg& form) {
            // A good name and grade go in first, then one box is spoiled, so the refusal can
            // concern that box alone. In the rows about the name the second typing replaces the
            // first.
            type(form, "name", "P·O 42.5 新品");
            type(form, "grade", "42.5");
            type(form, field.toLatin1().constData(), typed);
            pressOk(form);
            QVERIFY(form.isVisible());
            // The focus must move back to the box at fault: Ok was clicked with the mouse in
            // between.
            QCOMPARE(form.focusWidget(), form.box(field.toLatin1().constData()));
            pressCancel(form);
        });
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.front().contains(message), qPrintable(messages.front()));
        // Still the three cements of init(): neither the refused Ok nor the Cancel stored
        // anything.
        QCOMPARE(stored().size(), 3u);
    }

    void aMaterialIsChangedAndTheTableShowsIt() {
        openWindow();
        clickRow(cements(), "P·O 42.5 冀东");
        withForm("editButton", [](CMaterialEditDlg& form) {
            QCOMPARE(form.windowTitle(), QStringLiteral("修改水泥"));
            // The form starts with the stored values in its boxes, the figure written as 46.9
            // without padding zeros.
            QCOMPARE(qobject_cast<QLineEdit*>(form.box("fce"))->text(), QStringLiteral("46.9"));
            QCOMPARE(qobject_cast<QComboBox*>(form.box("type"))->currentText(), QStringLiteral("P·O"));
            type(form, "fce", "47.3");
            type(form, "lot", "2026-12");
            pressOk(form);
        });
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join("; ")));
        // Kept beyond this block: the revision of the first cement is compared again after the
        // cancelled double click.
        const auto all = stored();
        QCOMPARE(all[1].fce, 47.3);
        QCOMPARE(all[1].lot, "2026-12");
        QCOMPARE(all[1].price, 95.0); // untouched boxes keep their values exactly
        QCOMPARE(all[1].density, 3100.0);
        QCOMPARE(shownRows(cements(), {"name", "fce"}),
                 (QStringList{"P·O 42.5 海螺|48.2", "P·O 42.5 冀东|47.3", "P·S·A 32.5 华新|37.1"}));
        QCOMPARE(fromUtf8(cements().currentMaterial()->name), QStringLiteral("P·O 42.5 冀东"));
        // A double click opens the same form; Cancel changes nothing.
        QTableView& table = *cements().table();
        const QPoint row = table.visualRect(table.model()->index(0, 1)).center();
        withForm(
            [&] {
                // A double click starts with a plain one. An item view takes the second event as a
                // double click when the same cell was pressed before, so both are sent to the same
                // point.
                QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, row);
                QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, row);
            },
            [](CMaterialEditDlg& form) { pressCancel(form); });
        // The revision is the one read earlier, which shows that Cancel did not even write the
        // same values back.
        QCOMPARE(stored()[0].revision, all[0].revision);
    }

    void aCopyStartsFromTheMaterialUnderANameOfItsOwn() {
        openWindow();
        clickRow(cements(), "P·O 42.5 海螺");
        withForm("copyButton", [](CMaterialEditDlg& form) {
            QCOMPARE(form.windowTitle(), QStringLiteral("复制水泥"));
            // The form proposes a free name, since names in use are refused.
            QCOMPARE(qobject_cast<QLineEdit*>(form.box("name"))->text(),
                     QStringLiteral("P·O 42.5 海螺 - 副本"));
            type(form, "lot", "2027-01");
            pressOk(form);
        });
        const auto all = stored();
        QCOMPARE(all.size(), 4u);
        // The copy is a fourth cement. Boxes that were not touched carry over from the original,
        // such as the strength 48.2 and the maker; the lot typed in the form belongs to the copy
        // alone.
        QCOMPARE(all[3].name, "P·O 42.5 海螺 - 副本");
        QCOMPARE(all[3].fce, 48.2);
        QCOMPARE(all[3].maker, "海螺水泥");
        QCOMPARE(all[3].lot, "2027-01");
        QCOMPARE(all[0].lot, ""); // the original as it was
        // A second copy is numbered.
        clickRow(cements(), "P·O 42.5 海螺");
        // The first copy holds the plain ending, so the next free one is 2; there is no 1. This
        // callback presses no button, and withForm() rejects the form it leaves open.
        withForm("copyButton", [](CMaterialEditDlg& form) {
            QCOMPARE(qobject_cast<QLineEdit*>(form.box("name"))->text(),
                     QStringLiteral("P·O 42.5 海螺 - 副本2"));
        });
    }

    void archivingHidesAMaterialFromTheChoosersAndBack() {
        openWindow();
        clickRow(cements(), "P·O 42.5 冀东");
        QCOMPARE(button("archiveButton")->text(), QStringLiteral("归档(&R)"));
        QTest::mouseClick(button("archiveButton"), Qt::LeftButton);
        QVERIFY(stored()[1].archived);
        // The query without archived materials, the one the choosers use, gives 3 - 1 = 2, while
        // stored() still finds three.
        QCOMPARE(otherProgram()->list({MaterialKind::Cement, false}).value.size(), 2u);
        QCOMPARE(shownRows(cements(), {"name", "archived"}),
                 (QStringList{"P·O 42.5 海螺|", "P·O 42.5 冀东|是", "P·S·A 32.5 华新|"}));
        // The button follows the state of the current material: on an archived one it offers to
        // take the archiving back.
        QCOMPARE(button("archiveButton")->text(), QStringLiteral("取消归档(&R)"));
        // Hidden with the box unticked, and back.
        child<QCheckBox>(cements(), "showArchived")->click();
        QCOMPARE(shownRows(cements()), (QStringList{"P·O 42.5 海螺", "P·S·A 32.5 华新"}));
        // The count names the total as well as the rows shown, so a hidden material does not seem
        // lost.
        QCOMPARE(child<QLabel>(cements(), "count")->text(), QStringLiteral("共3种，显示2种"));
        child<QCheckBox>(cements(), "showArchived")->click();
        // Picked anew, because its row had gone from the table in the meantime.
        clickRow(cements(), "P·O 42.5 冀东");
        QTest::mouseClick(button("archiveButton"), Qt::LeftButton);
        QVERIFY(!stored()[1].archived);
        QCOMPARE(button("archiveButton")->text(), QStringLiteral("归档(&R)"));
    }

    void deletingAsksFirstAndIsRefusedWhileASavedMixUsesIt() {
        openWindow();
        clickRow(cements(), "P·O 42.5 冀东");
        // First the answer is no: the question is asked, and the material must stay.
        confirmAnswer = false;
        QTest::mouseClick(button("deleteButton"), Qt::LeftButton);
        QCOMPARE(confirmations, QStringList{"确实要从原材料库中删除“P·O 42.5 冀东”吗？删除后不能恢复。"});
        QCOMPARE(stored().size(), 3u);

        // A saved mix that refers to the cement, as the mix register keeps one.
        {
            // The new table refers to material 1 by a foreign key, so the refusal must hold for a
            // table the window knows nothing about. The braces close this connection before the
            // window tries to delete.
            SqliteDatabase db;
            QCOMPARE(db.open(QFile::encodeName(libraryPath).toStdString(), false), 0);
            QCOMPARE(db.execute("CREATE TABLE saved_mix_of_test (id INTEGER PRIMARY KEY, "
                                "cement INTEGER REFERENCES material (id));"
                                "INSERT INTO saved_mix_of_test (cement) VALUES (1);"),
                     0);
        }
        confirmAnswer = true;
        clickRow(cements(), "P·O 42.5 海螺");
        QTest::keyClick(cements().table(), Qt::Key_Delete); // the key does what the button does
        // The key led to the same question as the button, the second one so far.
        QCOMPARE(confirmations.size(), 2);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.front().contains("已被保存的配合比使用，不能删除"), qPrintable(messages.front()));
        QCOMPARE(stored().size(), 3u);
        // After the refusal the row is still there and still current.
        QCOMPARE(fromUtf8(cements().currentMaterial()->name), QStringLiteral("P·O 42.5 海螺"));

        // Material 2 is not referred to by the saved mix, so this deletion goes through and the
        // count of messages stays at the one refusal.
        clickRow(cements(), "P·O 42.5 冀东");
        QTest::mouseClick(button("deleteButton"), Qt::LeftButton);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(shownRows(cements()), (QStringList{"P·O 42.5 海螺", "P·S·A 32.5 华新"}));
        QCOMPARE(stored().size(), 2u);
        QCOMPARE(child<QLabel>(*window, "status")->text(), QStringLiteral("已删除“P·O 42.5 冀东”。"));
    }

    void theFilterBoxKeepsTheRowsHoldingEveryWord_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("a word of the name") << "海螺" << QStringList{"P·O 42.5 海螺"};
        // Letter case is ignored, and the match is on the text: "p·o" is found in the two P·O
        // cements but not in P·S·A.
        QTest::newRow("any case") << "p·o" << QStringList{"P·O 42.5 海螺", "P·O 42.5 冀东"};
        QTest::newRow("a list's value") << "P·S·A" << QStringList{"P·S·A 32.5 华新"};
        // Both words occur in the first two names taken together, but one row alone holds them
        // both: a row must contain each word.
        QTest::newRow("two words") << "42.5 冀东" << QStringList{"P·O 42.5 冀东"};
        // The blank is the wide one a Chinese input method types; it separates words like an
        // ordinary one.
        QTest::newRow("a full-width blank") << "42.5　冀东" << QStringList{"P·O 42.5 冀东"};
        QTest::newRow("another column") << "华新水泥" << QStringList{"P·S·A 32.5 华新"};
        QTest::newRow("a figure") << "37.1" << QStringList{"P·S·A 32.5 华新"};
        QTest::newRow("nothing") << "卵石" << QStringList{};
        // Blanks alone make no word, so there is nothing a row could lack and the three rows stay.
        QTest::newRow("blanks only") << "  "
                                     << QStringList{"P·O 42.5 海螺", "P·O 42.5 冀东", "P·S·A 32.5 华新"};
    }
    void theFilterBoxKeepsTheRowsHoldingEveryWord() {
        QFETCH(QString, typed);
        QFETCH(QStringList, rows);
        openWindow();
        typeText(cements().filterBox(), typed);
        QCOMPARE(cements().filterBox()->text(), typed);
        QCOMPARE(shownRows(cements()), rows);
        // With no row left there is no current material, and the edit button must be off;
        // otherwise it is on.
        QCOMPARE(button("editButton")->isEnabled(), cements().currentMaterial() != nullptr);
        cements().filterBox()->clear();
        QCOMPARE(shownRows(cements()).size(), 3);
    }

    void aClickedTitleSortsByValue() {
        openWindow();
        // The first click on a title sorts upwards, the next one on the same title downwards.
        // Sorted as text, 1000 would come before 95.
        clickTitle(*cements().table(), "单价（元/t）");
        QCOMPARE(shownRows(cements(), {"price"}), (QStringList{"95", "420", "1000"}));
        clickTitle(*cements().table(), "单价（元/t）");
        QCOMPARE(shownRows(cements(), {"price"}), (QStringList{"1000", "420", "95"}));
        clickTitle(*cements().table(), "编号");
        QCOMPARE(shownRows(cements(), {"id"}), (QStringList{"1", "2", "3"}));
        // A material added keeps its place in the order.
        withForm("addButton", [](CMaterialEditDlg& form) {
            type(form, "name", "P·O 42.5 亚泰");
            type(form, "price", "400");
            pressOk(form);
        });
        clickTitle(*cements().table(), "单价（元/t）");
        // The new price 400 falls between 95 and 420, though the material itself has the highest
        // id.
        QCOMPARE(shownRows(cements(), {"price"}), (QStringList{"95", "400", "420", "1000"}));
    }

    void anImportWithABadRowNamesItsLineAndTakesNothing() {
        openWindow();
        importName = dir->filePath(QStringLiteral("进货.csv"));
        // The three bytes are the UTF-8 byte order mark; the reader must not take them as part of
        // the first column's name "kind". The last row's density of 100 lies below the 500 kg/m³
        // the form also demands.
        writeFile(importName, QByteArray("\xEF\xBB\xBF"
                                         "kind,name,grade,density,price\r\n"
                                         "cement,P·O 42.5 金隅,42.5,3100,430\r\n"
                                         "flyAsh,Ⅰ级粉煤灰 大唐,Ⅰ,2300,210\r\n"
                                         "cement,P·O 52.5 金隅,52.5,100,520\r\n"));
        QTest::mouseClick(button("importButton"), Qt::LeftButton);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.front().contains("第4行"), qPrintable(messages.front()));
        // Counted over all kinds: the good rows before the bad one were not kept either.
        QCOMPARE(stored(std::nullopt).size(), 3u);
        QCOMPARE(shownRows(cements()).size(), 3);
        QVERIFY(shownRows(*window->page(MaterialKind::FlyAsh)).isEmpty());

        // The same rows from a Chinese spreadsheet's GB18030 file, all good this time.
        messages.clear();
        // No byte order mark this time, and the kinds are written in Chinese, so both the encoding
        // and the names of the kinds have to be recognised.
        writeFile(importName,
                  QByteArray::fromStdString(encodeGb18030("kind,name,grade,density,price\r\n"
                                                          "水泥,P·O 42.5 金隅,42.5,3100,430\r\n"
                                                          "粉煤灰,Ⅰ级粉煤灰 大唐,Ⅰ,2300,210\r\n")));
        QTest::mouseClick(button("importButton"), Qt::LeftButton);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join("; ")));
        // Three cements from init() and one from the file; the second row of the file went to the
        // fly ash page.
        QCOMPARE(shownRows(cements()).size(), 4);
        QCOMPARE(shownRows(*window->page(MaterialKind::FlyAsh)), QStringList{"Ⅰ级粉煤灰 大唐"});
        QCOMPARE(child<QLabel>(*window, "status")->text(),
                 QStringLiteral("已从“%1”导入2种材料。").arg(QDir::toNativeSeparators(importName)));
    }

    void anExportReadsBackAsTheLibrary() {
        Material sand;
        sand.kind = MaterialKind::Sand;
        // The comma, the quotation marks and the line break in the notes are the characters a CSV
        // field must quote, so a slip in writing or reading them shows up in the comparison below.
        sand.name = "中砂, \"赣江\"";
        sand.type = "中砂";
        sand.notes = "两行\n备注";
        addStored(sand);
        openWindow();
        QCOMPARE(button("archiveButton")->isEnabled(), true);
        // The first row is current when the window opens, so this archives the first cement
        // without a row being clicked.
        QTest::mouseClick(button("archiveButton"), Qt::LeftButton); // an archived one goes too
        exportName = dir->filePath(QStringLiteral("导出.csv"));
        QTest::mouseClick(button("exportButton"), Qt::LeftButton);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join("; ")));
        const QByteArray bytes = bytesOf(exportName);
        // The mark at the start lets a spreadsheet recognise the file as UTF-8.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const MaterialsCsvRead read = readMaterialsCsv(bytes.toStdString());
        QVERIFY2(read.ok(), read.error.c_str());
        auto all = stored(std::nullopt);
        QCOMPARE(read.materials.size(), all.size());
        for (std::size_t i = 0; i < all.size(); ++i) {
            Material expected = all[i];
            // Id and revision belong to the library and not to the material's data, so they are
            // taken from the row read. The remaining fields must agree as the material's own
            // comparison sees them.
            expected.id = read.materials[i].id;
            expected.revision = read.materials[i].revision;
            QCOMPARE(read.materials[i], expected);
        }
        QCOMPARE(child<QLabel>(*window, "status")->text(),
                 QStringLiteral("已将4种材料导出到“%1”。").arg(QDir::toNativeSeparators(exportName)));
        // Never over the library itself.
        const QByteArray library = bytesOf(libraryPath);
        // The export is aimed at the open library file. It must be refused with a message, and the
        // four materials must still be readable afterwards.
        exportName = libraryPath;
        QTest::mouseClick(button("exportButton"), Qt::LeftButton);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.front().contains("原材料库本身"), qPrintable(messages.front()));
        QCOMPARE(stored(std::nullopt).size(), 4u);
    }

    // Another program adds to the library and changes a material the form is open on.
    void anotherProgramsChangesShowAndAStaleFormIsRefused() {
        openWindow();
        runCalc({"add", "kind=stone", "name=碎石 5-20 石灰岩", "type=碎石", "maxSize=20", "density=2700"});
        MaterialKindPage& stones = *window->page(MaterialKind::Stone);
        // The window does not follow other programs by itself; the new stone appears after the
        // refresh button.
        QVERIFY(shownRows(stones).isEmpty());
        QTest::mouseClick(button("refreshButton"), Qt::LeftButton);
        QCOMPARE(shownRows(stones), QStringList{"碎石 5-20 石灰岩"});

        clickRow(cements(), "P·O 42.5 冀东");
        withForm("editButton", [this](CMaterialEditDlg& form) {
            type(form, "fce", "47.0");
            // Material 2 is the cement the form is open on. The tool stores a newer revision
            // between the opening of the form and its Ok, so the form's figure of 47.0 rests on an
            // outdated one.
            runCalc({"edit", "2", "fce=45.5"});
            pressOk(form);
            // Unlike a refused box, a stale material closes the form: further typing there could
            // not help.
            QVERIFY(!form.isVisible());
        });
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.front().contains("已被其他程序修改"), qPrintable(messages.front()));
        // The other program's 45.5 stands; the form's 47.0 was not written over it.
        QCOMPARE(stored()[1].fce, 45.5);
        // Read afresh: the window shows the other program's figure.
        QCOMPARE(shownRows(cements(), {"name", "fce"})[1], QStringLiteral("P·O 42.5 冀东|45.5"));
        // A material another program removed meanwhile.
        clickRow(cements(), "P·S·A 32.5 华新");
        messages.clear();
        withForm("editButton", [this](CMaterialEditDlg& form) {
            // Removed while its form is open, so Ok has no material left to change.
            runCalc({"remove", "3"});
            type(form, "fce", "38");
            pressOk(form);
            QVERIFY(!form.isVisible());
        });
        QCOMPARE(messages.size(), 1);
        // The row of the removed material has gone without a press of the refresh button.
        QCOMPARE(shownRows(cements()), (QStringList{"P·O 42.5 海螺", "P·O 42.5 冀东"}));
    }

    void anotherLibraryFileIsChosenAndRemembered() {
        openWindow();
        const QString other = dir->filePath(QStringLiteral("shared.sqlite3"));
        libraryName = other;
        QTest::mouseClick(button("chooseLibraryButton"), Qt::LeftButton);
        QCOMPARE(settings::libraryFile(), other);
        QVERIFY(child<QLabel>(*window, "libraryFile")->text().contains(other));
        QVERIFY(shownRows(cements()).isEmpty()); // a new, empty library
        QVERIFY(QFileInfo::exists(other));
        withForm("addButton", [](CMaterialEditDlg& form) {
            type(form, "name", "共享库的水泥");
            pressOk(form);
        });
        // stored() still reads `libraryPath`, the first file, so the cement just added must have
        // gone to the other one.
        QCOMPARE(stored().size(), 3u); // the first library as it was
        // Back to the first one.
        libraryName = libraryPath;
        QTest::mouseClick(button("chooseLibraryButton"), Qt::LeftButton);
        QCOMPARE(shownRows(cements()).size(), 3);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join("; ")));
    }

    void aLibraryThatCannotBeOpenedLeavesOnlyTheChoiceOfAnother() {
        const QString bad = dir->filePath(QStringLiteral("notes.txt"));
        writeFile(bad, "不是原材料库\r\n");
        // Takes the place of the good path from init(). The close after it makes the window open
        // this file.
        settings::setLibraryFile(bad);
        closeProgramLibrary();
        openWindow();
        QCOMPARE(messages.size(), 1);
        // The prefix shows that the complaint came from the library's sink and not from the
        // window's own message callback.
        QVERIFY(messages.front().startsWith("library: "));
        auto* notice = child<QLabel>(*window, "notice");
        QVERIFY(notice->isVisible());
        QVERIFY2(notice->text().contains(bad), qPrintable(notice->text()));
        // With no library there is nothing to read either, so exporting is off too, unlike with a
        // library that is merely read-only.
        for (const char* name : {"addButton", "editButton", "copyButton", "archiveButton", "deleteButton",
                                 "importButton", "exportButton"})
            QVERIFY2(!button(name)->isEnabled(), name);
        QVERIFY(button("chooseLibraryButton")->isEnabled());
        QTest::mouseClick(button("refreshButton"), Qt::LeftButton);
        QCOMPARE(messages.size(), 1); // said once
        QCOMPARE(bytesOf(bad), QByteArray("不是原材料库\r\n"));
        libraryName = libraryPath;
        QTest::mouseClick(button("chooseLibraryButton"), Qt::LeftButton);
        // Choosing a good file brings the window back to full use without reopening it.
        QVERIFY(!notice->isVisible());
        QCOMPARE(shownRows(cements()).size(), 3);
        QVERIFY(button("addButton")->isEnabled());
    }

    // A chooser's list: "（不使用）" first, then each material by its name and figures.
    void theChoiceListOffersNoneFirstThenEachMaterialWithItsFigures() {
        MaterialChoiceModel choices;
        choices.setMaterials(otherProgram()->list({MaterialKind::Cement, false}).value);
        // Three cements and the entry for none make 4 rows, so the materials start at row 1.
        QCOMPARE(choices.rowCount(), 4);
        QCOMPARE(choices.index(0).data().toString(), QStringLiteral("（不使用）"));
        // Row 0 stands for no material, so a caller must be ready for a null pointer.
        QCOMPARE(choices.material(0), nullptr);
        QCOMPARE(choices.index(1).data().toString(),
                 QStringLiteral("P·O 42.5 海螺　P·O 42.5，实测强度48.2 MPa，密度3100 kg/m³，单价420 元/t"));
        QCOMPARE(choices.index(3).data(MaterialChoiceModel::kIdRole).toLongLong(), 3);
        QCOMPARE(choices.rowOf(2), 2);
        // An id not in the list leads to row 0, so a chooser whose material has gone falls back to
        // none instead of to an invalid row.
        QCOMPARE(choices.rowOf(99), 0);
        QCOMPARE(fromUtf8(choices.material(3)->name), QStringLiteral("P·S·A 32.5 华新"));
        QComboBox list;
        list.setModel(&choices);
        list.setCurrentIndex(choices.rowOf(3));
        // The closed list shows the same text as its row, figures included.
        QCOMPARE(list.currentText(), choices.index(3).data().toString());
    }

    void aNewerVersionsLibraryIsShownButNotChanged() {
        {
            SqliteDatabase db;
            db.open(QFile::encodeName(libraryPath).toStdString(), false);
            // Changes the version number alone. The tables stay as they were, so the three cements
            // can still be read.
            db.execute("PRAGMA user_version = 99");
        }
        closeProgramLibrary();
        openWindow();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(shownRows(cements()).size(), 3);
        QVERIFY(child<QLabel>(*window, "notice")->isVisible());
        for (const char* name :
             {"addButton", "editButton", "copyButton", "archiveButton", "deleteButton", "importButton"})
            QVERIFY2(!button(name)->isEnabled(), name);
        // Exporting reads the library without changing it, so it stays on offer.
        QVERIFY(button("exportButton")->isEnabled());
        // Keys do not pass through the buttons, so their being disabled is not enough: Delete must
        // not even ask for confirmation.
        QTest::keyClick(cements().table(), Qt::Key_Delete);
        QTest::keyClick(cements().table(), Qt::Key_Return);
        QVERIFY(confirmations.isEmpty());
        QCOMPARE(stored().size(), 3u);
    }
};

QTEST_MAIN(LibraryWindowTest)
#include "LibraryWindowTest.moc"
