// SPDX-License-Identifier: GPL-3.0-or-later
// The compliance check's dialog through its window: the form as it opens, the rows of a
// check in its table (a failing row tinted and reading "不满足") and its verdict, and
// "取上次配合比(&I)".
// What it shares with the other calculator dialogs (the tab order, Enter, a refused
// check, closing) is tested for all of them in CalculatorDialogTest; the checks
// themselves are the calculator's and are tested with it.

#include "support/DialogHarness.h"
#include "support/WorkedReports.h"

#include "gui/checks/CComplianceCheckDlg.h"

#include <QHeaderView>
#include <QTableWidget>

#include <utility>
#include <vector>

using namespace quarrion;
using namespace quarrion::gui;
using namespace harness;

namespace {

// Object names of the six boxes of a mix. The order matters: texts() is compared with lists in the
// same order, so in "325", "0", "0", "714.4", "1165.6", "195" the 325 is cement and the 195 water.
const QStringList kMix{"cement", "flyAsh", "slag", "sand", "stone", "water"};

// The table belongs to the dialog, so the reference is good only as long as the dialog lives.
QTableWidget& tableOf(QWidget& dialog) {
    return *child<QTableWidget>(dialog, "checkTable");
}

} // namespace

using Choices = std::vector<std::pair<QString, int>>;
// QTest keeps the values of a data column in a QVariant, which needs the type declared to Qt. The
// alias is required: the comma inside std::pair<QString, int> would split the macro's argument in
// two. The declaration stands at global scope, outside the unnamed namespace, because it
// specialises a Qt template. Each pair is a list's object name and the index to choose in it.
Q_DECLARE_METATYPE(Choices)

class ComplianceDialogTest : public QObject {
    Q_OBJECT
    ModalWatchdog watchdog;

private slots:
    // One watchdog serves all tests of the class, so what it noted in the previous test, or data
    // row, is dropped first.
    void init() { watchdog.clear(); }
    // QTest runs cleanup after each test and each data row, even a failed one. Anything the
    // watchdog noted as unexpected therefore fails the test in which it happened.
    void cleanup() { QVERIFY2(watchdog.unexpected.isEmpty(), qPrintable(watchdog.unexpected.join("; "))); }

    // The lists on their initial items, the mix of the mass-method worked example, and
    // an empty table with its four headings.
    void opensWithTheFormsInitialValues() {
        // The dialog is not shown here; its widgets are read as the constructor left them.
        StringDocument document;
        CComplianceCheckDlg dialog(nullptr, document);
        const std::pair<const char*, const char*> lists[] = {{"gradeIndex", "C30"},
                                                             {"structureIndex", "钢筋混凝土"},
                                                             {"cementTypeIndex", "普通硅酸盐水泥"},
                                                             {"environmentIndex", "一"},
                                                             {"chlorideEnvIndex", "干燥环境"},
                                                             {"airEntrainedIndex", "不掺"},
                                                             {"impermeabilityIndex", "无"},
                                                             {"frostIndex", "无"},
                                                             {"maxSizeIndex", "20"},
                                                             {"pumpedIndex", "否"},
                                                             {"massConcreteIndex", "否"}};
        // Compared by the text shown and not by index, so reordering a list's items does not fail
        // here as long as the same one is selected. The data rows further down do choose by index.
        for (const auto& [list, item] : lists)
            QCOMPARE(child<QComboBox>(dialog, list)->currentText(), QString::fromUtf8(item));
        QCOMPARE(child<QComboBox>(dialog, "chlorideEnvIndex")->count(), 4);
        // After the six mix boxes come chloride and airContent at 0, then alkali and the verdict,
        // both empty: no alkali content is entered yet, and no check has run.
        QCOMPARE(texts(dialog, kMix + QStringList{"chloride", "airContent", "alkali", "verdict"}),
                 (QStringList{"325", "0", "0", "714.4", "1165.6", "195", "0", "0", "", ""}));
        QTableWidget& table = tableOf(dialog);
        QCOMPARE(table.rowCount(), 0);
        QStringList headings;
        // Goes by the table's own column count, so an extra column fails the comparison as surely
        // as a missing one.
        for (int c = 0; c < table.columnCount(); ++c)
            headings << table.horizontalHeaderItem(c)->text();
        QCOMPARE(headings, (QStringList{"核查项目", "规范要求", "实际值", "结论"}));
        QCOMPARE(table.editTriggers(), QAbstractItemView::NoEditTriggers);
    }

    // A check appends its report and shows its rows in report order; a failing row is
    // tinted across and reads "不满足", a passing one is neither.
    void aCheckFillsTheTableAndMarksTheFailingRows_data() {
        // QTest calls this function first and then runs the test of the same name once for each
        // row. The column names and types must agree with the QFETCH lines there. A row string
        // holds the four cells of a table row joined by "|", in the order of the headings.
        QTest::addColumn<Choices>("lists");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("firstSource"); // the first row's tooltip
        QTest::addColumn<QString>("verdict");
        // The opening mix has a water-binder ratio of 195 / 325 = 0.60, over the 0.50 allowed at
        // index 3. Strength C30 against ≥ C30 passes, as a value on its limit is accepted, and 325
        // kg of binder is above 320.
        QTest::newRow("the worked mix in 二b: only W/B fails")
            << Choices{{"environmentIndex", 3}} << QStringList()
            << QStringList{"最大水胶比|≤ 0.50|0.60|不满足", "最低强度等级|≥ C30|C30|满足",
                           "最小胶凝材料用量|≥ 320（kg）|325.0|满足", "粉煤灰最大掺量|≤ 30（%）|0.0|满足",
                           "粒化高炉矿渣粉最大掺量|≤ 45（%）|0.0|满足"}
            << "GB 50010 表3.5.3，环境类别二b"
            << "有1项不满足";
        // Index 0 leaves out the rows for water-binder ratio and strength class that the other
        // cases begin with, so the first row, and its source, is the binder content. The ratio is
        // 180 / 280 = 0.64, over 0.55. The sand ratio is 714.4 / (714.4 + 1165.6) = 38.0 %, which
        // passes both 35～45 and 38～42, in the second just on the lower bound. Failing are the
        // binder at 280 under 300, the ratio, and the water at 180 over 175: three in all.
        QTest::newRow("pumped mass concrete: two ranges and a limit fail")
            << Choices{{"environmentIndex", 0}, {"pumpedIndex", 1}, {"massConcreteIndex", 1}}
            << QStringList{"cement=280", "water=180"}
            << QStringList{"最小胶凝材料用量|≥ 280（kg）|280.0|满足",
                           "粉煤灰最大掺量|≤ 35（%）|0.0|满足",
                           "粒化高炉矿渣粉最大掺量|≤ 50（%）|0.0|满足",
                           "泵送混凝土最小胶凝材料用量|≥ 300（kg）|280.0|不满足",
                           "泵送混凝土砂率|35～45（%）|38.0|满足",
                           "大体积混凝土最大水胶比|≤ 0.55|0.64|不满足",
                           "大体积混凝土最大用水量|≤ 175（kg）|180.0|不满足",
                           "大体积混凝土砂率|38～42（%）|38.0|满足"}
            << "JGJ 55 表3.0.4，钢筋混凝土，最大水胶比0.60"
            << "有3项不满足";
        // Water 130 makes the ratio 130 / 325 = 0.40, exactly the limit, and index 6 gives the
        // grade C40. The one chloride value 0.2 is held against two limits, passing 0.30 and
        // failing 0.10. With the binder at 325 under 330 and alkali at 3.25 over 3.0, three rows
        // fail.
        QTest::newRow("三b with chloride and alkali: the class's rows follow table 3.0.6's")
            << Choices{{"environmentIndex", 5}, {"gradeIndex", 6}}
            << QStringList{"water=130", "chloride=0.2", "alkali=3.25"}
            << QStringList{"最大水胶比|≤ 0.40|0.40|满足",
                           "最低强度等级|≥ C40|C40|满足",
                           "最小胶凝材料用量|≥ 330（kg）|325.0|不满足",
                           "粉煤灰最大掺量|≤ 35（%）|0.0|满足",
                           "粒化高炉矿渣粉最大掺量|≤ 55（%）|0.0|满足",
                           "氯离子最大含量|≤ 0.30（%）|0.200|满足",
                           "按胶凝材料计氯离子最大含量|≤ 0.10（%）|0.200|不满足",
                           "最大碱含量|≤ 3.0（kg/m3）|3.25|不满足"}
            << "GB 50010 表3.5.3，环境类别三b"
            << "有3项不满足";
        // The opening mix sits on the limit of 0.60 and passes. An alkali content is entered, yet
        // this class lists no row for it, unlike the case before.
        QTest::newRow("the worked mix in 一: the verdict")
            << Choices{} << QStringList{"alkali=2.5"}
            << QStringList{"最大水胶比|≤ 0.60|0.60|满足", "最低强度等级|≥ C20|C30|满足",
                           "最小胶凝材料用量|≥ 280（kg）|325.0|满足", "粉煤灰最大掺量|≤ 30（%）|0.0|满足",
                           "粒化高炉矿渣粉最大掺量|≤ 45（%）|0.0|满足"}
            << "GB 50010 表3.5.3，环境类别一"
            << "全部满足";
    }
    void aCheckFillsTheTableAndMarksTheFailingRows() {
        QFETCH(Choices, lists);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, rows);
        QFETCH(QString, firstSource);
        QFETCH(QString, verdict);
        StringDocument document;
        CComplianceCheckDlg dialog(nullptr, document);
        // Takes the dialog's messages in place of a message box, so the test can read them and
        // does not wait for an answer.
        RecordingPrompter messages;
        dialog.setPrompter(&messages);
        showActive(dialog);
        for (const auto& [list, index] : lists)
            choose(dialog, qPrintable(list), index);
        // Each entry is "box=text": "cement=280" puts 280 into the box named cement. Boxes not
        // mentioned keep their opening values.
        for (const QString& typed : boxes)
            child<QLineEdit>(dialog, qPrintable(typed.section('=', 0, 0)))->setText(typed.section('=', 1));
        child<QPushButton>(dialog, "calculateButton")->click();
        // An accepted check reports nothing. If it was refused, the first message becomes the
        // failure text; the condition keeps front() from being called on an empty list.
        QVERIFY2(messages.messages.empty(),
                 messages.messages.empty() ? "" : messages.texts().front().c_str());
        QVERIFY(document.text().find("核查结论") != std::string::npos);

        QTableWidget& table = tableOf(dialog);
        // Compares number, order and text of the rows at once. It has to come before the loop,
        // which reads rows[r] for each row of the table and relies on the two having the same
        // length.
        QCOMPARE(tableRows(table), rows);
        for (int r = 0; r < table.rowCount(); ++r) {
            // Taken from the expected text, so the tint is checked independently of the table. The
            // "|" and "不" are needed: "不满足" also ends in "满足".
            const bool fails = rows[r].endsWith(QStringLiteral("|不满足"));
            for (int c = 0; c < table.columnCount(); ++c) {
                // A failing row is tinted in each of its cells. For a passing one the brush style
                // is checked, not the colour: an unset brush still has a colour, but its style is
                // NoBrush.
                const QBrush background = table.item(r, c)->background();
                if (fails)
                    QCOMPARE(background.color(), CComplianceCheckDlg::failingRowColour());
                else
                    QCOMPARE(background.style(), Qt::NoBrush);
                QVERIFY(!(table.item(r, c)->flags() & Qt::ItemIsEditable));
                QVERIFY(!table.item(r, c)->toolTip().isEmpty()); // where the requirement comes from
            }
        }
        QCOMPARE(table.item(0, 0)->toolTip(), firstSource);

        // The verdict beside the results, tinted and bold as a failing row when one fails.
        QLineEdit& shown = *child<QLineEdit>(dialog, "verdict");
        QCOMPARE(shown.text(), verdict);
        QVERIFY(shown.isReadOnly());
        // Any verdict other than "全部满足" counts as failing. The two comparisons below work both
        // ways, so bold type or the tint on a passing verdict is an error as well.
        const bool fails = verdict != QStringLiteral("全部满足");
        QCOMPARE(shown.font().bold(), fails);
        QCOMPARE(shown.palette().color(QPalette::Base) == CComplianceCheckDlg::failingRowColour(), fails);
    }

    // A second check replaces the rows; a refused one leaves them as they were.
    void theTableShowsTheLastCheck() {
        StringDocument document;
        CComplianceCheckDlg dialog(nullptr, document);
        RecordingPrompter messages;
        dialog.setPrompter(&messages);
        showActive(dialog);
        child<QPushButton>(dialog, "calculateButton")->click();
        // The opening form gives five rows; this is the base against which the second check is
        // counted.
        QCOMPARE(tableOf(dialog).rowCount(), 5);
        choose(dialog, "frostIndex", 3);
        child<QPushButton>(dialog, "calculateButton")->click();
        // A copy of the rows as text, kept for comparison after the refused check. There are seven
        // and not 5 + 7 = 12, which shows that the second check replaced the first one's rows.
        const QStringList frost = tableRows(tableOf(dialog));
        QCOMPARE(frost.size(), 7);
        QVERIFY(frost.contains("抗冻混凝土最大水胶比|须掺引气剂|0.60|不满足"));
        // A negative stone content gets the check refused. The message, the unchanged rows and the
        // unchanged verdict are then tested together, so the table and the verdict still belong to
        // the same check.
        child<QLineEdit>(dialog, "stone")->setText("-1");
        child<QPushButton>(dialog, "calculateButton")->click();
        QCOMPARE(messages.texts(), std::vector<std::string>{"数据输入有误，请改正。"});
        QCOMPARE(tableRows(tableOf(dialog)), frost);
        QCOMPARE(child<QLineEdit>(dialog, "verdict")->text(), QStringLiteral("有2项不满足"));
    }

    // "取上次配合比(&I)" takes the mix of the document's last report; over a document
    // without a mix line it says so and changes nothing.
    void lastMixTakesTheDocumentsLastMix() {
        {
            // Two reports in a row, so that taking the first mix in the document instead of the
            // last would show.
            StringDocument document(std::string(kReducerMassWorkedReport) + kMassWorkedReport);
            CComplianceCheckDlg dialog(nullptr, document);
            RecordingPrompter messages;
            dialog.setPrompter(&messages);
            showActive(dialog);
            // The mix expected below is also the one the form opens with. Without first
            // overwriting all six boxes, a button that did nothing would pass.
            for (const auto& box : kMix)
                child<QLineEdit>(dialog, qPrintable(box))->setText("1");
            child<QPushButton>(dialog, "lastMixButton")->click();
            QCOMPARE(texts(dialog, kMix), (QStringList{"325", "0", "0", "714.4", "1165.6", "195"}));
            QVERIFY(messages.messages.empty());
            // Checking the mix just taken must add the report of the opening form at the end and
            // leave both earlier reports untouched.
            child<QPushButton>(dialog, "calculateButton")->click();
            QCOMPARE(document.text(),
                     std::string(kReducerMassWorkedReport) + kMassWorkedReport + kCheckOpeningReport);
        }
        {
            StringDocument document("说明文字\r\n");
            CComplianceCheckDlg dialog(nullptr, document);
            RecordingPrompter messages;
            dialog.setPrompter(&messages);
            showActive(dialog);
            // 300 differs from the opening 325, so the comparison below tells boxes left alone
            // from boxes reset to their opening values.
            child<QLineEdit>(dialog, "cement")->setText("300");
            child<QPushButton>(dialog, "lastMixButton")->click();
            QCOMPARE(messages.texts(), std::vector<std::string>{"文档中没有配合比。"});
            QCOMPARE(texts(dialog, kMix), (QStringList{"300", "0", "0", "714.4", "1165.6", "195"}));
            QCOMPARE(document.text(), std::string("说明文字\r\n"));
        }
    }
};

// Runs one pass per test, and one per data row for the table-driven one, under an application
// object made for widgets.
QTEST_MAIN(ComplianceDialogTest)
#include "ComplianceDialogTest.moc"
