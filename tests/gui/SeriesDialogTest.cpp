// SPDX-License-Identifier: GPL-3.0-or-later
// The series design's dialog through its window: the settings' enabled states as in
// the mass-method dialog, the grades in the table (a refused one tinted, its figures
// empty and its reason in the note), Ctrl+C on the table, and a reversed range. What it
// shares with the other calculator dialogs (the tab order, Enter, the worked report,
// closing) is tested for all of them in CalculatorDialogTest; the rows themselves are
// the calculator's and are tested with it.

#include "support/DialogHarness.h"

#include "gui/design/CSeriesDesignDlg.h"

#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QRadioButton>
#include <QTableWidget>

using namespace quarrion;
using namespace quarrion::gui;
using namespace harness;

namespace {

QTableWidget& tableOf(QWidget& dialog) {
    return *child<QTableWidget>(dialog, "seriesTable");
}

const QString kRange =
    QStringLiteral("混凝土水胶比应控制在0.40～0.70 范围内，现计算出的水胶比超出此范围内。");

} // namespace

class SeriesDialogTest : public QObject {
    Q_OBJECT
    ModalWatchdog watchdog;

private slots:
    void init() { watchdog.clear(); }
    void cleanup() { QVERIFY2(watchdog.unexpected.isEmpty(), qPrintable(watchdog.unexpected.join("; "))); }

    void opensWithC15ToC60AndTheDesignDialogsEnabledStates() {
        StringDocument document;
        CSeriesDesignDlg dialog(nullptr, document);
        showActive(dialog);
        QCOMPARE(child<QComboBox>(dialog, "fromGradeIndex")->currentText(), QStringLiteral("C15"));
        QCOMPARE(child<QComboBox>(dialog, "toGradeIndex")->currentText(), QStringLiteral("C60"));
        QCOMPARE(child<QComboBox>(dialog, "toGradeIndex")->count(), 19);
        QTableWidget& table = tableOf(dialog);
        QCOMPARE(table.rowCount(), 0);
        QStringList headings;
        for (int c = 0; c < table.columnCount(); ++c)
            headings << table.horizontalHeaderItem(c)->text();
        QCOMPARE(headings, (QStringList{"强度等级", "σ(MPa)", "fcu,o(MPa)", "W/B", "用水量(kg)",
                                        "胶凝材料(kg)", "水泥(kg)", "粉煤灰(kg)", "矿渣粉(kg)", "砂率(%)",
                                        "砂(kg)", "石子(kg)", "说明"}));
        QCOMPARE(table.editTriggers(), QAbstractItemView::NoEditTriggers);

        QVERIFY(!child(dialog, "sigma")->isEnabled());
        choose(dialog, "statisticsIndex", 1);
        QVERIFY(child(dialog, "sigma")->isEnabled());
        QVERIFY(!child(dialog, "fce")->isEnabled());
        child<QRadioButton>(dialog, "cementByMeasure")->click();
        QVERIFY(child(dialog, "fce")->isEnabled());
        QVERIFY(!child(dialog, "cementGradeIndex")->isEnabled());
    }

    // The boxes the rules fill show what the mass-method dialog's show after the same choices.
    void theRulesFilledBoxesFollowTheChoices() {
        StringDocument document;
        CSeriesDesignDlg dialog(nullptr, document);
        showActive(dialog);
        choose(dialog, "flyAshDosageIndex", 5);
        choose(dialog, "binderIndex", 1);
        QVERIFY(child(dialog, "fb")->isEnabled());
        QCOMPARE(child<QLineEdit>(dialog, "fb")->text(), QStringLiteral("39.44"));
        QCOMPARE(child<QLineEdit>(dialog, "gammaC")->text(), QStringLiteral("1.16"));
        child<QRadioButton>(dialog, "cementByMeasure")->click();
        QCOMPARE(child<QLineEdit>(dialog, "gammaC")->text(), QStringLiteral("1"));
    }

    // One line per grade; a refused grade is tinted across, its figures empty and its
    // note the reason; every cell's tooltip is the row's whole note.
    void theGradesFillTheTableAndARefusedOneIsMarked() {
        StringDocument document;
        CSeriesDesignDlg dialog(nullptr, document);
        RecordingPrompter messages;
        dialog.setPrompter(&messages);
        showActive(dialog);
        // A measured fb of 0.5 MPa: W/B 0.01 at C40, 0.00 (refused) at C45.
        choose(dialog, "binderIndex", 1);
        child<QLineEdit>(dialog, "fb")->setText("0.5");
        choose(dialog, "fromGradeIndex", 6);
        choose(dialog, "toGradeIndex", 7);
        child<QPushButton>(dialog, "calculateButton")->click();
        QVERIFY(messages.messages.empty());
        QVERIFY(document.text().find("计算结果：共2个强度等级，其中1个计算出配合比") != std::string::npos);

        QTableWidget& table = tableOf(dialog);
        const QString refusal = kRange + QStringLiteral("水胶比不能为0，请改正。");
        QCOMPARE(
            tableRows(table),
            (QStringList{"C40|5.0|48.2|0.01|195.0|19500.0|19500.0|0.0|0.0|18.3|-3165.0|-14130.0|" + kRange,
                         "C45||||||||||||" + refusal}));
        for (int c = 0; c < table.columnCount(); ++c) {
            QCOMPARE(table.item(1, c)->background().color(), CSeriesDesignDlg::refusedRowColour());
            QCOMPARE(table.item(1, c)->toolTip(), refusal);
            QVERIFY(table.item(0, c)->background().style() == Qt::NoBrush);
        }
    }

    // Ctrl+C copies the selected rows under the column titles, a tab between the cells,
    // so that they paste into a spreadsheet as columns; with no row selected it copies nothing.
    void ctrlCCopiesTheSelectedRowsAsTabSeparatedText() {
        StringDocument document;
        CSeriesDesignDlg dialog(nullptr, document);
        showActive(dialog);
        choose(dialog, "fromGradeIndex", 8);
        child<QPushButton>(dialog, "calculateButton")->click();
        QTableWidget& table = tableOf(dialog);
        QCOMPARE(table.rowCount(), 3);

        table.setFocus();
        QApplication::clipboard()->setText(QStringLiteral("之前"));
        QTest::keyClick(&table, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("之前"));

        auto* selection = table.selectionModel();
        selection->select(table.model()->index(2, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        selection->select(table.model()->index(0, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QTest::keyClick(&table, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(
            QApplication::clipboard()->text(),
            "强度等级\tσ(MPa)\tfcu,o(MPa)\tW/B\t用水量(kg)\t胶凝材料(kg)\t水泥(kg)\t粉煤灰(kg)\t矿渣粉(kg)\t"
            "砂率(%)\t砂(kg)\t石子(kg)\t说明\n"
            "C50\t6.0\t59.9\t0.40\t195.0\t487.5\t487.5\t0.0\t0.0\t31.3\t537.6\t1179.9\t\n"
            "C60\t\t69.0\t0.35\t195.0\t557.1\t557.1\t0.0\t0.0\t29.7\t489.4\t1158.4\t" +
                kRange + "\n");

        // Ctrl+A selects every row for Ctrl+C.
        QTest::keyClick(&table, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&table, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text().count(u'\n'), 4);
    }

    // A first grade above the last: its message, no report, the table as it was.
    void aReversedRangeIsRefusedAndTheTableStays() {
        StringDocument document;
        CSeriesDesignDlg dialog(nullptr, document);
        RecordingPrompter messages;
        dialog.setPrompter(&messages);
        showActive(dialog);
        choose(dialog, "fromGradeIndex", 4);
        choose(dialog, "toGradeIndex", 4);
        child<QPushButton>(dialog, "calculateButton")->click();
        const std::string report = document.text();
        QCOMPARE(tableRows(tableOf(dialog)).size(), 1);
        choose(dialog, "fromGradeIndex", 5);
        child<QPushButton>(dialog, "calculateButton")->click();
        QCOMPARE(messages.texts(), std::vector<std::string>{"起始强度等级不应高于终止强度等级，请改正。"});
        QCOMPARE(document.text(), report);
        QCOMPARE(tableRows(tableOf(dialog)).size(), 1);
        QVERIFY(tableRows(tableOf(dialog)).front().startsWith(QStringLiteral("C30|5.0|38.2|0.60|")));
    }
};

QTEST_MAIN(SeriesDialogTest)
#include "SeriesDialogTest.moc"
