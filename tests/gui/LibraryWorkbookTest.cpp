// SPDX-License-Identifier: GPL-3.0-or-later
// "导出 Excel(&X)..." in the library window, offscreen, on a library file of the test's
// own: the current tab's rows as its table shows them (the filter's, in the order of the
// clicked title) on one sheet named as the kind, read back by openpyxl; a workbook that
// cannot be written says so and leaves nothing, and none is written over the library.

#include "support/DialogHarness.h"
#include "support/FileBytes.h"
#include "support/LabCements.h"
#include "support/WorkbookReader.h"

#include "core/library/SqliteMaterialStore.h"
#include "gui/app/Settings.h"
#include "gui/library/CLibraryWindow.h"
#include "gui/library/LibraryAccess.h"
#include "gui/library/MaterialKindPage.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>

using namespace quarrion;
using namespace quarrion::gui;
using namespace harness;

namespace {

Material cement(const char* name, const char* grade, double fce, double price, const char* maker) {
    Material m = labCement(name, fce, price, maker);
    m.grade = grade;
    return m;
}

} // namespace

class LibraryWorkbookTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    QString libraryPath;
    ModalWatchdog watchdog;
    QStringList messages;
    QString workbookName, proposedName;
    std::unique_ptr<CLibraryWindow> window;

    void openWindow() {
        window = std::make_unique<CLibraryWindow>();
        CLibraryWindow::Questions questions;
        questions.message = [this](QWidget*, const QString& text) { messages << text; };
        questions.confirm = [](QWidget*, const QString&) { return true; };
        questions.importFile = [](QWidget*) { return QString(); };
        questions.exportFile = [](QWidget*) { return QString(); };
        questions.libraryFile = [](QWidget*) { return QString(); };
        questions.workbookFile = [this](QWidget*, const QString& proposed) {
            proposedName = proposed;
            return workbookName;
        };
        window->setQuestions(questions);
        showActive(*window);
    }
    QPushButton* exportButton() { return child<QPushButton>(*window, "exportWorkbookButton"); }

private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        libraryPath = dir->filePath(QStringLiteral("lab.sqlite3"));
        settings::setLibraryFile(libraryPath);
        closeProgramLibrary();
        messages.clear();
        watchdog.unexpected.clear();
        LibraryOpenResult opened = SqliteMaterialStore::open(QFile::encodeName(libraryPath).toStdString());
        QVERIFY2(opened.opened(), opened.message.c_str());
        for (const Material& m : {cement("P·O 42.5 海螺", "42.5", 48.2, 420, "海螺水泥"),
                                  cement("P·O 42.5 冀东", "42.5", 46.95, 395, "冀东水泥"),
                                  cement("P·S·A 32.5 华新", "32.5", 37.1, 1000, "华新水泥")})
            QVERIFY(opened.store->add(m).ok());
        Material sand;
        sand.kind = MaterialKind::Sand;
        sand.name = "赣江中砂";
        sand.type = "中砂";
        QVERIFY(opened.store->add(sand).ok());
    }
    void cleanup() {
        window.reset();
        closeProgramLibrary();
        settings::setLibraryFile(QString());
        QVERIFY2(watchdog.unexpected.isEmpty(), qPrintable(watchdog.unexpected.join("; ")));
    }

    // The cements the filter keeps, by price as the clicked title sorts them: on the
    // sheet 水泥, under the title row and the frozen column titles with their units.
    void theShownRowsGoToASheetOfTheirKind() {
        openWindow();
        MaterialKindPage& cements = *window->page(MaterialKind::Cement);
        QTest::keyClicks(cements.filterBox(), "42.5");
        QCOMPARE(cements.shownCount(), 2);
        clickTitle(*cements.table(), QStringLiteral("单价（元/t）"));
        QVERIFY(exportButton()->isEnabled());
        QCOMPARE(exportButton()->text(), QStringLiteral("导出 Excel(&X)..."));

        workbookName = dir->filePath(QStringLiteral("水泥.xlsx"));
        QTest::mouseClick(exportButton(), Qt::LeftButton);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join("; ")));
        QCOMPARE(QFileInfo(proposedName).fileName(), QStringLiteral("原材料库（水泥）.xlsx"));
        QCOMPARE(child<QLabel>(*window, "status")->text(),
                 QStringLiteral("已将2种水泥导出到“%1”。").arg(QDir::toNativeSeparators(workbookName)));
        const std::string today = QDate::currentDate().toString(Qt::ISODate).toStdString();
        QCOMPARE(QString::fromStdString(readWorkbook(QFile::encodeName(workbookName).toStdString())),
                 QString::fromStdString(R"(sheets 水泥
sheet 水泥
frozen A3
widths A=6 B=16 C=10 D=6 E=23 F=14 G=10 H=6 I=12 J=6 K=6 L=8
A1 s 原材料库　日期：)" + today + R"(
A2 s 编号
B2 s 名称
C2 s 强度等级
D2 s 品种
E2 s 实测28 d抗压强度(MPa)
F2 s 密度(kg/m³)
G2 s 生产厂家
H2 s 批号
I2 s 单价(元/t)
J2 s 日期
K2 s 备注
L2 s 已归档
A3 n 2 0
B3 s P·O 42.5 冀东
C3 s 42.5
D3 s P·O
E3 n 46.95 0.00
F3 n 3100 0
G3 s 冀东水泥
I3 n 395 0
A4 n 1 0
B4 s P·O 42.5 海螺
C4 s 42.5
D4 s P·O
E4 n 48.2 0.00
F4 n 3100 0
G4 s 海螺水泥
I4 n 420 0
)"));
    }

    // Into a folder that is not there: said, with the file and the reason, and no file.
    void aWorkbookThatCannotBeWrittenIsSaid() {
        openWindow();
        workbookName = dir->filePath(QStringLiteral("没有的文件夹/水泥.xlsx"));
        QTest::mouseClick(exportButton(), Qt::LeftButton);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.front().startsWith(QStringLiteral("导出 Excel 工作簿失败。\n") +
                                             QDir::toNativeSeparators(workbookName) + u'\n'),
                 qPrintable(messages.front()));
        QVERIFY(!QFileInfo::exists(workbookName));
        QVERIFY(child<QLabel>(*window, "status")->text().isEmpty());
    }

    // The library's own file chosen by mistake: refused, the library as it was.
    void noWorkbookIsWrittenOverTheLibrary() {
        openWindow();
        const QByteArray library = readAll(libraryPath);
        workbookName = libraryPath;
        QTest::mouseClick(exportButton(), Qt::LeftButton);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.front().contains(QStringLiteral("原材料库本身")), qPrintable(messages.front()));
        QCOMPARE(readAll(libraryPath), library);
        QCOMPARE(window->page(MaterialKind::Cement)->materialCount(), 3);
    }
};

QTEST_MAIN(LibraryWorkbookTest)
#include "LibraryWorkbookTest.moc"
