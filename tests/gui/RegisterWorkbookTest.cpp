// SPDX-License-Identifier: GPL-3.0-or-later
// "导出 Excel(&X)..." in the register window, offscreen, on a library file of the test's
// own: the rows the table shows (the filter's, in the order of the clicked title) with
// both costs on the sheet 配合比台账, read back by openpyxl; a workbook that cannot be
// written says so and leaves nothing, and none is written over the library.

#include "support/DialogHarness.h"
#include "support/FileBytes.h"
#include "support/WorkbookReader.h"

#include "core/form/Document.h"
#include "core/library/SqliteMaterialStore.h"
#include "gui/app/Settings.h"
#include "gui/library/CMixRegisterWindow.h"
#include "gui/library/LibraryAccess.h"
#include "gui/library/MixTableModel.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>

using namespace quarrion;
using namespace quarrion::gui;
using namespace harness;

class RegisterWorkbookTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    QString libraryPath;
    ModalWatchdog watchdog;
    QStringList messages;
    QString workbookName, proposedName;
    StringDocument document;
    std::unique_ptr<CMixRegisterWindow> window;

    // The library as another program opens it, on `day` (the day its prices are entered).
    std::unique_ptr<SqliteMaterialStore> library(const char* day = "2026-01-10") {
        SqliteMaterialStore::Options options;
        options.today = [day] { return std::string(day); };
        LibraryOpenResult opened =
            SqliteMaterialStore::open(QFile::encodeName(libraryPath).toStdString(), options);
        if (!opened.opened())
            qFatal("cannot open the library: %s", opened.message.c_str());
        return std::move(opened.store);
    }
    MaterialId add(MaterialKind kind, const char* name, double price) {
        Material m;
        m.kind = kind;
        m.name = name;
        m.price = price;
        return library()->add(m).value.id;
    }
    static SavedMix mix(const char* number, const char* project, const char* part, double grade,
                        const char* date, MixStatus status) {
        SavedMix m;
        m.number = number;
        m.project = project;
        m.part = part;
        m.grade = grade;
        m.slump = 180;
        m.method = "质量法";
        m.designer = "王工";
        m.date = date;
        m.status = status;
        m.masses = {325, 0, 0, 714.4, 1165.6, 195, 0};
        m.report = "\r\n——————————水泥混凝土配合比设计（质量法）——————————\r\n";
        return m;
    }
    void save(const SavedMix& m) {
        const auto saved = library()->saveMix(m);
        if (!saved.ok())
            qFatal("cannot save: %s", saved.status.message.c_str());
    }

    void openWindow() {
        window = std::make_unique<CMixRegisterWindow>(document);
        CMixRegisterWindow::Questions questions;
        questions.message = [this](QWidget*, const QString& text) { messages << text; };
        questions.preview = [](const FormLayout&, QWidget*) {};
        questions.workbookFile = [this](QWidget*, const QString& proposed) {
            proposedName = proposed;
            return workbookName;
        };
        window->setQuestions(questions);
        showActive(*window);
    }
    QPushButton* exportButton() { return child<QPushButton>(*window, "exportWorkbookButton"); }
    QString status() { return child<QLabel>(*window, "status")->text(); }

private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        libraryPath = dir->filePath(QStringLiteral("lab.sqlite3"));
        settings::setLibraryFile(libraryPath);
        closeProgramLibrary();
        setLibraryMessageSink([this](QWidget*, const QString& text) { messages << "library: " + text; });
        messages.clear();
        proposedName.clear();
        watchdog.unexpected.clear();
        // The prices entered on 2026-01-10, the cement's raised on 2026-06-01.
        const MaterialId cement = add(MaterialKind::Cement, "海螺P·O42.5", 400);
        const MaterialId sand = add(MaterialKind::Sand, "赣江中砂", 80);
        const MaterialId stone = add(MaterialKind::Stone, "5-25碎石", 90);
        Material raised = library()->find(cement).value;
        raised.price = 450;
        QVERIFY(library("2026-06-01")->update(raised).ok());

        SavedMix priced =
            mix("PB-2026-001", "滨江花园1号楼", "基础筏板", 30, "2026-05-18", MixStatus::Confirmed);
        priced.materials = {cement, sand, stone};
        save(priced);
        // A water reducer, fly ash and slag without a material, no stone: no cost known.
        SavedMix reducer =
            mix("PB-2026-002", "滨江花园2号楼", "二层梁板", 35, "2026-05-20", MixStatus::Trial);
        reducer.method = "掺减水剂（质量法）";
        reducer.masses = {313.4, 90, 99, 669.4, 1243.2, 175.5, 7.5};
        reducer.carried = Admixture::With;
        reducer.materials = {cement, sand};
        save(reducer);
        save(mix("PB-2026-003", "城南学校", "一层柱", 30, "2026-05-19", MixStatus::Confirmed));
        // Dated before any price was entered: today's cost only; no slump, no designer.
        SavedMix early =
            mix("PB-2026-004", "滨江花园3号楼", "地下室外墙", 30, "2026-01-05", MixStatus::Retired);
        early.slump.reset();
        early.designer.clear();
        early.notes = "已停用";
        early.materials = {cement, sand, stone};
        save(early);
    }
    void cleanup() {
        window.reset();
        closeProgramLibrary();
        setLibraryMessageSink({});
        settings::setLibraryFile(QString());
        QVERIFY2(watchdog.unexpected.isEmpty(), qPrintable(watchdog.unexpected.join("; ")));
    }

    // 滨江 typed into the filter and the date's title clicked: those three rows, oldest
    // first, with the costs after the method as the table shows them; the masses with
    // one decimal, W/B two, the sand ratio one, an empty cell where a mix has no figure.
    void theShownRowsAreExportedWithTheirCosts() {
        openWindow();
        QCOMPARE(exportButton()->text(), QStringLiteral("导出 Excel(&X)..."));
        QVERIFY(exportButton()->isEnabled());
        typeText(window->filterBox(), QStringLiteral("滨江"));
        clickTitle(*window->table(), QStringLiteral("日期"));
        QCOMPARE(window->model()->rowCount(), 3);
        QCOMPARE(window->table()->model()->index(0, MixTableModel::Number).data().toString(),
                 QStringLiteral("PB-2026-004"));

        workbookName = dir->filePath(QStringLiteral("台账.xlsx"));
        QTest::mouseClick(exportButton(), Qt::LeftButton);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join("; ")));
        QCOMPARE(QFileInfo(proposedName).fileName(), QStringLiteral("配合比台账.xlsx"));
        QCOMPARE(QFileInfo(proposedName).absolutePath(), QDir::homePath());
        QCOMPARE(status(),
                 QStringLiteral("已将3个配合比导出到“%1”。").arg(QDir::toNativeSeparators(workbookName)));
        const std::string today = QDate::currentDate().toString(Qt::ISODate).toStdString();
        QCOMPARE(QString::fromStdString(readWorkbook(QFile::encodeName(workbookName).toStdString())),
                 QString::fromStdString(R"(sheets 配合比台账
sheet 配合比台账
frozen A3
widths A=13 B=15 C=12 D=10 E=12 F=20 G=18 H=18 I=12 J=14 K=16 L=16 M=12 N=14 O=16 P=8 Q=9 R=12 S=8 T=6
A1 s 配合比台账　日期：)" + today + R"(
A2 s 编号
B2 s 工程名称
C2 s 使用部位
D2 s 强度等级
E2 s 坍落度(mm)
F2 s 设计方法
G2 s 现价成本(元/m³)
H2 s 原价成本(元/m³)
I2 s 水(kg/m³)
J2 s 水泥(kg/m³)
K2 s 粉煤灰(kg/m³)
L2 s 矿渣粉(kg/m³)
M2 s 砂(kg/m³)
N2 s 石子(kg/m³)
O2 s 减水剂(kg/m³)
P2 s 水胶比
Q2 s 砂率(%)
R2 s 日期
S2 s 设计人
T2 s 状态
A3 s PB-2026-004
B3 s 滨江花园3号楼
C3 s 地下室外墙
D3 s C30
F3 s 质量法
G3 n 308.3 0.0
I3 n 195 0.0
J3 n 325 0.0
K3 n 0 0.0
L3 n 0 0.0
M3 n 714.4 0.0
N3 n 1165.6 0.0
P3 n 0.6 0.00
Q3 n 38 0.0
R3 s 2026-01-05
T3 s 停用
A4 s PB-2026-001
B4 s 滨江花园1号楼
C4 s 基础筏板
D4 s C30
E4 n 180 0
F4 s 质量法
G4 n 308.3 0.0
H4 n 292.1 0.0
I4 n 195 0.0
J4 n 325 0.0
K4 n 0 0.0
L4 n 0 0.0
M4 n 714.4 0.0
N4 n 1165.6 0.0
P4 n 0.6 0.00
Q4 n 38 0.0
R4 s 2026-05-18
S4 s 王工
T4 s 确认
A5 s PB-2026-002
B5 s 滨江花园2号楼
C5 s 二层梁板
D5 s C35
E5 n 180 0
F5 s 掺减水剂（质量法）
I5 n 175.5 0.0
J5 n 313.4 0.0
K5 n 90 0.0
L5 n 99 0.0
M5 n 669.4 0.0
N5 n 1243.2 0.0
O5 n 7.5 0.0
P5 n 0.35 0.00
Q5 n 35 0.0
R5 s 2026-05-20
S5 s 王工
T5 s 试配
)"));

        // A filter that keeps no row leaves nothing to export.
        typeText(window->filterBox(), QStringLiteral("没有的工程"));
        QCOMPARE(window->model()->rowCount(), 0);
        QVERIFY(!exportButton()->isEnabled());
    }

    // Into a folder that is not there: said, with the file and the reason, and no file.
    void aWorkbookThatCannotBeWrittenIsSaid() {
        openWindow();
        workbookName = dir->filePath(QStringLiteral("没有的文件夹/台账.xlsx"));
        QTest::mouseClick(exportButton(), Qt::LeftButton);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.front().startsWith(QStringLiteral("导出 Excel 工作簿失败。\n") +
                                             QDir::toNativeSeparators(workbookName) + u'\n'),
                 qPrintable(messages.front()));
        QVERIFY(messages.front().size() > QStringLiteral("导出 Excel 工作簿失败。\n").size() +
                                              QDir::toNativeSeparators(workbookName).size() + 1);
        QVERIFY(!QFileInfo::exists(workbookName));
        QVERIFY(status().isEmpty());
    }

    // The library's own file chosen by mistake: refused, the register as it was.
    void noWorkbookIsWrittenOverTheLibrary() {
        openWindow();
        const QByteArray before = readAll(libraryPath);
        workbookName = libraryPath;
        QTest::mouseClick(exportButton(), Qt::LeftButton);
        QCOMPARE(messages, QStringList{QStringLiteral("导出的文件不能是原材料库本身的文件（“%1”）。")
                                           .arg(QDir::toNativeSeparators(libraryPath))});
        QCOMPARE(readAll(libraryPath), before);
        QVERIFY(status().isEmpty());
        window->refresh();
        QCOMPARE(window->model()->rowCount(), 4);
    }

    // Cancelled in the file dialog: nothing written, nothing said.
    void aCancelledExportWritesNothing() {
        openWindow();
        workbookName.clear();
        QTest::mouseClick(exportButton(), Qt::LeftButton);
        QVERIFY(messages.isEmpty());
        QVERIFY(status().isEmpty());
        QCOMPARE(QDir(dir->path()).entryList({QStringLiteral("*.xlsx")}, QDir::Files), QStringList());
    }
};

QTEST_MAIN(RegisterWorkbookTest)
#include "RegisterWorkbookTest.moc"
