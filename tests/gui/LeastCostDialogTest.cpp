// SPDX-License-Identifier: GPL-3.0-or-later
// The least-cost design's dialog through its window: the form as it opens, the candidates
// in its table as the calculator gives them (the infeasible ones tinted with what they
// fail, the cheapest feasible one marked), the chart's cells, Ctrl+C on the table, no
// feasible candidate, a refused price, and its command in the menu and on the toolbar.
// What it shares with the other calculator dialogs (the tab order, Enter, closing) is
// tested for all of them in CalculatorDialogTest; the candidates themselves are the
// calculator's and are tested with it.

#include "support/DialogHarness.h"

#include "core/design/LeastCostCalculator.h"
#include "core/design/LeastCostTable.h"
#include "core/library/LibraryLocation.h"
#include "core/report/NumberText.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CalculatorDialogs.h"
#include "gui/app/Settings.h"
#include "gui/binding/FormBinder.h"
#include "gui/binding/WorkbookExport.h"
#include "gui/charts/CCostGridChart.h"
#include "gui/design/CLeastCostDlg.h"
#include "gui/library/CMaterialChooserDlg.h"
#include "support/RecordingServices.h"

#include <QClipboard>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>

#include <utility>
#include <vector>

using namespace quarrion;
using namespace quarrion::gui;
using namespace harness;

namespace {

QTableWidget& tableOf(QWidget& dialog) {
    return *child<QTableWidget>(dialog, "candidateTable");
}

// Lists chosen ("gradeIndex", 6) and boxes typed ("slump", 180: a negative index).
using Choices = std::vector<std::pair<const char*, int>>;

// C40 in class 二b, pumped at a slump of 180 mm and impermeable P8: a third of the
// candidates fail a check.
const Choices kC40In2b = {{"slump", -180},
                          {"gradeIndex", 6},
                          {"environmentIndex", 3},
                          {"impermeabilityIndex", 2},
                          {"pumpedIndex", 1}};

// The dialog with `choices` made, calculated; and the calculator run alike, apart.
struct Calculated {
    StringDocument document;
    RecordingPrompter messages;
    CLeastCostDlg dialog{nullptr, document};
    StringDocument apartDocument;
    RecordingPrompter apartMessages;
    LeastCostCalculator apart{apartMessages, apartDocument};

    explicit Calculated(const Choices& choices) {
        dialog.setPrompter(&messages);
        dialog.show();
        for (const auto& [name, index] : choices) {
            if (index >= 0) {
                choose(dialog, name, index);
                apart.chooseItem(name, index);
            } else {
                child<QLineEdit>(dialog, name)->setText(QString::number(-index));
                apart.setText(name, std::to_string(-index));
                apart.leaveBox(name);
            }
        }
        child<QPushButton>(dialog, "calculateButton")->click();
        apart.optimise();
    }
};

bool tinted(const QTableWidget& table, int row) {
    for (int c = 0; c < table.columnCount(); ++c)
        if (table.item(row, c)->background().color() != CLeastCostDlg::infeasibleRowColour())
            return false;
    return true;
}

} // namespace

Q_DECLARE_METATYPE(Choices)

class LeastCostDialogTest : public QObject {
    Q_OBJECT
    ModalWatchdog watchdog;
    QTemporaryDir data;

private slots:
    void initTestCase() {
        settings::removeAll(nullptr);
        QVERIFY(data.isValid());
        // The program's library is the default one: here, in the test's own folder.
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
    }
    void init() { watchdog.clear(); }
    void cleanup() { QVERIFY2(watchdog.unexpected.isEmpty(), qPrintable(watchdog.unexpected.join("; "))); }

    // The design and check settings and the prices on their initial values, every control
    // of the form bound, the table empty under its titles, nothing to export or to chart.
    void opensWithTheFormsInitialValues() {
        StringDocument document;
        CLeastCostDlg dialog(nullptr, document);
        showActive(dialog);
        QVERIFY2(dialog.binder().unboundControls().isEmpty(),
                 qPrintable(dialog.binder().unboundControls().join(' ')));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("经济配合比设计"));
        QCOMPARE(child<QComboBox>(dialog, "gradeIndex")->currentText(), QStringLiteral("30"));
        QCOMPARE(child<QComboBox>(dialog, "environmentIndex")->currentText(), QStringLiteral("一"));
        QCOMPARE(child<QComboBox>(dialog, "checkMaxSizeIndex")->currentText(), QStringLiteral("20"));
        QCOMPARE(texts(dialog,
                       {"priceCement", "priceFlyAsh", "priceSlag", "priceSand", "priceStone", "priceWater"}),
                 (QStringList{"420", "200", "250", "90", "80", "0"}));
        QTableWidget& table = tableOf(dialog);
        QCOMPARE(table.rowCount(), 0);
        QStringList headings;
        for (int c = 0; c < table.columnCount(); ++c)
            headings << table.horizontalHeaderItem(c)->text();
        QCOMPARE(headings,
                 (QStringList{"βf(%)", "βk(%)", "成本(元/m³)", "结论", "W/B", "胶凝材料(kg)", "水泥(kg)",
                              "粉煤灰(kg)", "矿渣粉(kg)", "砂(kg)", "石子(kg)", "水(kg)", "说明"}));
        QCOMPARE(table.editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(dialog.chart().grid().empty());
        QVERIFY(!child<QPushButton>(dialog, "exportButton")->isEnabled());
        QCOMPARE(child<QLabel>(dialog, "summary")->text(), QString());
        // The design dialog's enabled states.
        QVERIFY(!child(dialog, "sigma")->isEnabled());
        choose(dialog, "statisticsIndex", 1);
        QVERIFY(child(dialog, "sigma")->isEnabled());
        QVERIFY(!child(dialog, "fce")->isEnabled());
        child<QRadioButton>(dialog, "cementByMeasure")->click();
        QVERIFY(child(dialog, "fce")->isEnabled());
    }

    // One row per candidate in the calculator's order with its figures as the report
    // prints them; a row that fails a check or was refused is tinted across, its result
    // bold and naming what it fails; the cheapest feasible one is bold and says so.
    void theTableHoldsTheCalculatorsCandidates_data() {
        QTest::addColumn<Choices>("choices");
        QTest::newRow("C30 in class 一") << Choices{};
        QTest::newRow("C40 in class 二b, pumped, P8") << kC40In2b;
    }
    void theTableHoldsTheCalculatorsCandidates() {
        QFETCH(Choices, choices);
        Calculated run(choices);
        QCOMPARE(run.messages.texts(), run.apartMessages.texts());
        QCOMPARE(run.document.text(), run.apartDocument.text());
        const auto& rows = run.apart.rows();
        QCOMPARE(rows.size(), std::size_t(99));
        QTableWidget& table = tableOf(run.dialog);
        QCOMPARE(table.rowCount(), 99);
        const auto best = run.apart.best();
        QVERIFY(best);
        int infeasible = 0;
        for (int r = 0; r < table.rowCount(); ++r) {
            const LeastCostRow& row = rows[static_cast<std::size_t>(r)];
            const QString at = QStringLiteral("row %1").arg(r);
            QCOMPARE(table.item(r, kLeastCostFlyAsh)->text().toDouble(), row.flyAsh);
            QCOMPARE(table.item(r, kLeastCostSlag)->text().toDouble(), row.slag);
            QCOMPARE(table.item(r, kLeastCostCost)->text(),
                     QString::fromStdString(formatFigure(row.cost, 1)));
            QCOMPARE(table.item(r, kLeastCostWb)->text(), QString::fromStdString(formatFigure(row.wb, 2)));
            QCOMPARE(table.item(r, kLeastCostCement)->text(),
                     QString::fromStdString(formatFigure(row.cement, 1)));
            QCOMPARE(table.item(r, kLeastCostWater)->text(),
                     QString::fromStdString(formatFigure(row.water, 1)));
            const QString result = table.item(r, kLeastCostResult)->text();
            if (std::size_t(r) == *best) {
                QCOMPARE(result, QStringLiteral("满足（最经济）"));
                QVERIFY(table.item(r, 0)->font().bold());
            } else if (row.feasible) {
                QCOMPARE(result, QStringLiteral("满足"));
                QVERIFY(!table.item(r, 0)->font().bold());
            } else {
                QVERIFY2(result.startsWith(QStringLiteral("不满足：")), qPrintable(at));
                for (const auto& item : row.failureItems)
                    QVERIFY2(result.contains(QString::fromStdString(item)), qPrintable(at));
            }
            QCOMPARE(tinted(table, r), !row.feasible);
            QCOMPARE(table.item(r, kLeastCostResult)->font().bold(),
                     !row.feasible || std::size_t(r) == *best);
            QVERIFY(table.item(r, 0)->background().style() ==
                    (row.feasible ? Qt::NoBrush : Qt::SolidPattern));
            infeasible += row.feasible ? 0 : 1;
        }
        if (!choices.empty())
            QVERIFY(infeasible > 0);
        QVERIFY(child<QPushButton>(run.dialog, "exportButton")->isEnabled());
    }

    // The chart holds every candidate at its shares with its cost, the infeasible ones
    // marked, and outlines the one the calculator chose.
    void theChartsCellsAreTheCandidates() {
        Calculated run(kC40In2b);
        const CostGrid& grid = run.dialog.chart().grid();
        QCOMPARE(grid.rowCount(), 9);
        QCOMPARE(grid.columnCount(), 11);
        QCOMPARE(grid.flyAshLevels().front(), 0.0);
        QCOMPARE(grid.flyAshLevels().back(), 40.0);
        QCOMPARE(grid.slagLevels().back(), 50.0);
        for (const LeastCostRow& row : run.apart.rows()) {
            const int r = static_cast<int>(row.flyAsh / 5);
            const int c = static_cast<int>(row.slag / 5);
            const CostCell* cell = grid.cell(r, c);
            QVERIFY(cell);
            QCOMPARE(cell->flyAsh, row.flyAsh);
            QCOMPARE(cell->slag, row.slag);
            QCOMPARE(cell->feasible, row.feasible);
            QCOMPARE(cell->cost.has_value(), !row.refused);
            if (cell->cost)
                QCOMPARE(*cell->cost, row.cost);
            if (!row.feasible && !row.refused)
                QCOMPARE(cell->failures, QString::fromStdString(leastCostFailures(row)));
        }
        const LeastCostRow& chosen = run.apart.rows()[*run.apart.best()];
        QCOMPARE(grid.best(), std::make_optional(std::pair(static_cast<int>(chosen.flyAsh / 5),
                                                           static_cast<int>(chosen.slag / 5))));
        QVERIFY(grid.hasInfeasible());
    }

    // Ctrl+C copies the selected rows under the column titles, a tab between the cells;
    // with no row selected it copies nothing.
    void ctrlCCopiesTheSelectedRowsAsTabSeparatedText() {
        Calculated run(kC40In2b);
        QTableWidget& table = tableOf(run.dialog);
        table.setFocus();
        QApplication::clipboard()->setText(QStringLiteral("之前"));
        QTest::keyClick(&table, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("之前"));

        auto* selection = table.selectionModel();
        selection->select(table.model()->index(18, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        selection->select(table.model()->index(0, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QTest::keyClick(&table, Qt::Key_C, Qt::ControlModifier);
        const QString expected = QStringLiteral(
            "βf(%)\tβk(%)\t成本(元/m³)\t结论\tW/B\t胶凝材料(kg)\t水泥(kg)\t粉煤灰(kg)\t"
            "矿渣粉(kg)\t砂(kg)\t石子(kg)\t水(kg)\t说明\n"
            "10.0\t25.0\t328.0\t满足（最经济）\t0.44\t539.8\t350.9\t54.0\t134.9\t628.0\t994.7\t237.5\t\n"
            "30.0\t30.0\t334.0\t不满足：复合掺合料最大掺量\t0.34\t698.5\t279.4\t209.6\t209.6\t516.8\t947."
            "2\t237."
            "5\t"
            "混凝土水胶比应控制在0.40～0.70 范围内，现计算出的水胶比超出此范围内。\n");
        QCOMPARE(QApplication::clipboard()->text(), expected);
    }

    // The current row's whole note stands below the table: what it fails, then the
    // design's messages; the result line names the chosen mix.
    void theCurrentRowsNoteAndTheChosenMixShow() {
        Calculated run(kC40In2b);
        QTableWidget& table = tableOf(run.dialog);
        const auto& rows = run.apart.rows();
        int failing = 0;
        while (rows[static_cast<std::size_t>(failing)].feasible ||
               rows[static_cast<std::size_t>(failing)].refused)
            ++failing;
        table.setCurrentCell(failing, 0);
        const LeastCostRow& row = rows[static_cast<std::size_t>(failing)];
        QCOMPARE(child<QLabel>(run.dialog, "rowNote")->text(),
                 QStringLiteral("不满足：") + QString::fromStdString(leastCostFailures(row)) +
                     QStringLiteral("。") + QString::fromStdString(leastCostNotes(row)));
        // As the report's line of the chosen mix and its saving read.
        QCOMPARE(
            child<QLabel>(run.dialog, "summary")->text(),
            QStringLiteral("βf＝10.0%，βk＝25.0%，W/B＝0.44，胶凝材料＝539.8（kg），材料成本＝328.0元/m³；"
                           "与不掺矿物掺合料的配合比相比，每立方米混凝土节约 16.6元"));
        QVERIFY(run.document.text().find("每立方米混凝土节约 16.6元。") != std::string::npos);
    }

    // A grade below the least the environment allows fails every candidate: the
    // message, every row tinted, no chosen mix in the chart or below the table.
    void noFeasibleCandidateSaysSoAndMarksEveryRow() {
        Calculated run({{"gradeIndex", 1}, {"environmentIndex", 5}});
        QCOMPARE(run.messages.texts(), std::vector<std::string>{kNoFeasibleMixMessage});
        QTableWidget& table = tableOf(run.dialog);
        QCOMPARE(table.rowCount(), 99);
        for (int r = 0; r < table.rowCount(); ++r)
            QVERIFY(tinted(table, r));
        QVERIFY(!run.dialog.chart().grid().best());
        QCOMPARE(child<QLabel>(run.dialog, "summary")->text(), QString::fromUtf8(kNoFeasibleMixMessage));
    }

    // A negative price is refused with the input message: no report, the table as it was.
    void aNegativePriceIsRefusedAndTheTableStays() {
        Calculated run({});
        const std::string report = run.document.text();
        const QStringList before = tableRows(tableOf(run.dialog));
        child<QLineEdit>(run.dialog, "priceSlag")->setText(QStringLiteral("-1"));
        child<QPushButton>(run.dialog, "calculateButton")->click();
        QCOMPARE(run.messages.texts().back(), std::string("数据输入有误，请改正。"));
        QCOMPARE(run.document.text(), report);
        QCOMPARE(tableRows(tableOf(run.dialog)), before);
    }

    // "选用材料(&M)..." fills the prices with the materials' figures, as it fills the design's.
    void theChosenMaterialsFillThePrices() {
        {
            LibraryOpenResult library = openLibrary();
            QVERIFY2(library.opened(), library.message.c_str());
            Material cement;
            cement.kind = MaterialKind::Cement;
            cement.name = "海螺P·O42.5";
            cement.type = "P·O";
            cement.grade = "42.5";
            cement.price = 455;
            Material sand;
            sand.kind = MaterialKind::Sand;
            sand.name = "赣江中砂";
            sand.type = "中砂";
            sand.price = 96.5;
            QVERIFY(library.store->add(cement).ok());
            QVERIFY(library.store->add(sand).ok());
        }
        StringDocument document;
        CLeastCostDlg dialog(nullptr, document);
        showActive(dialog);
        watchdog.allow([](QWidget* w) { return qobject_cast<CMaterialChooserDlg*>(w) != nullptr; });
        QTimer::singleShot(0, [] {
            QTRY_VERIFY(qobject_cast<CMaterialChooserDlg*>(QApplication::activeModalWidget()));
            auto* chooser = qobject_cast<CMaterialChooserDlg*>(QApplication::activeModalWidget());
            chooser->listOf(MaterialKind::Cement)->setCurrentIndex(1);
            chooser->listOf(MaterialKind::Sand)->setCurrentIndex(1);
            chooser->accept();
        });
        child<QPushButton>(dialog, "materialsButton")->click();
        QCOMPARE(texts(dialog,
                       {"priceCement", "priceFlyAsh", "priceSlag", "priceSand", "priceStone", "priceWater"}),
                 (QStringList{"455", "200", "250", "96.5", "80", "0"}));
    }

    // "经济配合比设计(&E)..." after the series design in the design menu, its button after the
    // series' on the toolbar with an icon of its own, opening this dialog.
    void itsCommandStandsAfterTheSeriesDesign() {
        CMainFrame frame(std::make_unique<RecordingServices>());
        QAction* action = frame.findChild<QAction*>(QStringLiteral("leastCostDesign"));
        QVERIFY(action);
        QCOMPARE(action->text(), QStringLiteral("经济配合比设计(&E)..."));
        QVERIFY(!action->icon().isNull());
        const QList<QAction*> menu = frame.findChild<QMenu*>(QStringLiteral("designMenu"))->actions();
        const auto series = menu.indexOf(frame.findChild<QAction*>(QStringLiteral("seriesDesign")));
        QCOMPARE(menu.indexOf(action), series + 1);
        const QList<QAction*> buttons = frame.findChild<QToolBar*>()->actions();
        QCOMPARE(buttons.indexOf(action),
                 buttons.indexOf(frame.findChild<QAction*>(QStringLiteral("seriesDesign"))) + 1);
        StringDocument document;
        QVERIFY(
            qobject_cast<CLeastCostDlg*>(makeCalculatorDialog("leastCostDesign", nullptr, document).get()));
    }
};

QTEST_MAIN(LeastCostDialogTest)
#include "LeastCostDialogTest.moc"
