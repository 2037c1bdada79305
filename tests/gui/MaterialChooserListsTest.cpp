// SPDX-License-Identifier: GPL-3.0-or-later
// The chooser's lists as a person uses them, offscreen, on real library files of the
// test's own: a list clicked opens with "（不使用）" first and every material of
// the kind, a row clicked is chosen, the keys move through it; and the chooser opened
// after the library window took another library file lists that library's materials.

#include "support/DialogHarness.h"

#include "core/library/SqliteMaterialStore.h"
#include "gui/app/CalculatorDialogs.h"
#include "gui/app/Settings.h"
#include "gui/library/CLibraryWindow.h"
#include "gui/library/CMaterialChooserDlg.h"
#include "gui/library/LibraryAccess.h"

#include <QAbstractItemView>
#include <QFile>
#include <QTemporaryDir>

using namespace quarrion;
using namespace quarrion::gui;
using namespace harness;

namespace {

Material cement(const std::string& name, const char* grade, double fce) {
    Material m;
    m.kind = MaterialKind::Cement;
    m.name = name;
    m.grade = grade;
    m.fce = fce;
    return m;
}

void fill(const QString& path, const std::vector<Material>& materials) {
    LibraryOpenResult opened = SqliteMaterialStore::open(QFile::encodeName(path).toStdString());
    QVERIFY2(opened.opened(), opened.message.c_str());
    for (const Material& m : materials)
        QVERIFY(opened.store->add(m).ok());
}

// The texts of the rows a list's popup shows.
QStringList shownRows(QComboBox& list) {
    QStringList rows;
    QAbstractItemView* view = list.view();
    for (int r = 0; r < view->model()->rowCount(); ++r)
        rows << view->model()->index(r, 0).data().toString();
    return rows;
}

// Presses "选用材料(&M)..." and, once the chooser is open, runs `drive` on it; the chooser
// is closed with OK unless `drive` closed it.
void withChooser(QWidget& dialog, std::function<void(CMaterialChooserDlg&)> drive) {
    bool opened = false;
    QTimer::singleShot(0, [&opened, drive = std::move(drive)] {
        QTRY_VERIFY(qobject_cast<CMaterialChooserDlg*>(QApplication::activeModalWidget()));
        auto* chooser = qobject_cast<CMaterialChooserDlg*>(QApplication::activeModalWidget());
        opened = true;
        drive(*chooser);
        if (chooser->isVisible())
            chooser->accept();
    });
    QTest::mouseClick(child<QPushButton>(dialog, "materialsButton"), Qt::LeftButton);
    QVERIFY2(opened, "the chooser did not open");
}

} // namespace

class MaterialChooserListsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    ModalWatchdog watchdog;
    QString first, second;

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        first = dir.filePath(QStringLiteral("lab.sqlite3"));
        second = dir.filePath(QStringLiteral("shared.sqlite3"));
        std::vector<Material> many;
        for (int i = 1; i <= 300; ++i)
            many.push_back(cement("水泥" + std::to_string(i), "42.5", 40 + i % 10));
        many[2].name = "水泥3 海螺水泥股份有限公司芜湖分公司散装普通硅酸盐水泥"; // longer than its box
        fill(first, many);
        fill(second, {cement("共享库的水泥", "52.5", 55.5)});
        watchdog.allow([](QWidget* w) { return qobject_cast<CMaterialChooserDlg*>(w) != nullptr; });
    }
    void init() {
        settings::setLibraryFile(first);
        closeProgramLibrary();
        watchdog.unexpected.clear();
    }
    void cleanup() {
        closeProgramLibrary();
        settings::setLibraryFile(QString());
        QVERIFY2(watchdog.unexpected.isEmpty(), qPrintable(watchdog.unexpected.join("; ")));
    }

    // Clicked, the list opens on the row chosen, wide enough for its items; a row clicked is chosen and
    // closes it; Down and End move through the list closed, as in any drop-down list.
    void aClickedListOpensAndAClickedRowIsChosen() {
        StringDocument document;
        const auto dialog = makeCalculatorDialog("massMethod", nullptr, document);
        showActive(*dialog);
        withChooser(*dialog, [](CMaterialChooserDlg& chooser) {
            QComboBox& list = *chooser.listOf(MaterialKind::Cement);
            QTest::mouseClick(&list, Qt::LeftButton);
            QAbstractItemView* popup = list.view();
            QTRY_VERIFY(popup->isVisible());
            const QStringList rows = shownRows(list);
            QCOMPARE(rows.size(), 301);
            QCOMPARE(rows.front(), QStringLiteral("（不使用）"));
            QCOMPARE(rows[3],
                     QStringLiteral(
                         "水泥3 海螺水泥股份有限公司芜湖分公司散装普通硅酸盐水泥　42.5，实测强度43 MPa"));
            QCOMPARE(rows.back(), QStringLiteral("水泥300　42.5，实测强度40 MPa"));
            // Wide enough for its items' whole texts, whatever the box's width.
            QVERIFY(popup->fontMetrics().horizontalAdvance(rows[3]) > list.width());
            QVERIFY(popup->viewport()->width() >= popup->fontMetrics().horizontalAdvance(rows[3]));
            const QRect third = popup->visualRect(popup->model()->index(3, 0));
            QVERIFY(popup->viewport()->rect().contains(third));
            // A release as quick as a double click is taken as the end of the click that opened it.
            QTest::qWait(QApplication::doubleClickInterval() + 50);
            QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, third.center());
            QTRY_VERIFY(!popup->isVisible());
            QCOMPARE(list.currentIndex(), 3);

            QTest::keyClick(&list, Qt::Key_Down);
            QCOMPARE(list.currentIndex(), 4);
            QTest::keyClick(&list, Qt::Key_End);
            QCOMPARE(list.currentText(), QStringLiteral("水泥300　42.5，实测强度40 MPa"));
            QTest::keyClick(&list, Qt::Key_Home);
            QCOMPARE(list.currentText(), QStringLiteral("（不使用）"));
            QTest::keyClick(&list, Qt::Key_Down);
            QTest::keyClick(&list, Qt::Key_Down);
        });
        QCOMPARE(child<QLineEdit>(*dialog, "fce")->text(), QStringLiteral("42"));
        QVERIFY(child<QRadioButton>(*dialog, "cementByMeasure")->isChecked());
    }

    // The library window takes another file: the chooser opened after it lists that
    // library's materials (the one chosen before from the first stays, as chosen).
    void afterTheLibraryWindowTookAnotherFileTheChooserListsItsMaterials() {
        StringDocument document;
        const auto dialog = makeCalculatorDialog("massMethod", nullptr, document);
        showActive(*dialog);
        withChooser(*dialog, [](CMaterialChooserDlg& chooser) {
            QComboBox& list = *chooser.listOf(MaterialKind::Cement);
            list.setCurrentIndex(list.count() - 1);
            QCOMPARE(list.currentText(), QStringLiteral("水泥300　42.5，实测强度40 MPa"));
        });
        QCOMPARE(child<QLineEdit>(*dialog, "fce")->text(), QStringLiteral("40"));

        CLibraryWindow window;
        CLibraryWindow::Questions questions;
        questions.message = [](QWidget*, const QString& text) { QFAIL(qPrintable(text)); };
        questions.libraryFile = [this](QWidget*) { return second; };
        window.setQuestions(questions);
        showActive(window);
        QTest::mouseClick(child<QPushButton>(window, "chooseLibraryButton"), Qt::LeftButton);
        QCOMPARE(programLibraryPath(), second);
        window.close();

        QApplication::setActiveWindow(dialog.get());
        withChooser(*dialog, [](CMaterialChooserDlg& chooser) {
            QComboBox& list = *chooser.listOf(MaterialKind::Cement);
            QCOMPARE(shownRows(list), QStringList({"（不使用）", "共享库的水泥　52.5，实测强度55.5 MPa",
                                                   "水泥300　42.5，实测强度40 MPa"}));
            QCOMPARE(list.currentIndex(), 2);
            list.setCurrentIndex(1);
        });
        QCOMPARE(child<QLineEdit>(*dialog, "fce")->text(), QStringLiteral("55.5"));
    }
};

QTEST_MAIN(MaterialChooserListsTest)
#include "MaterialChooserListsTest.moc"
