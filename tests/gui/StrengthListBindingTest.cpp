// SPDX-License-Identifier: GPL-3.0-or-later
// The list of strengths in the std-dev and the evaluation dialogs follows every change
// row by row: the rows that came are put in on top, the ones that went taken out, and
// every other row is the very item it was (a list of 100,000 is not built again at
// each addition); the widget's rows are the list's throughout, and the selection stays
// with its strength.

#include "support/DialogHarness.h"

#include "gui/stats/CStdDevDlg.h"
#include "gui/stats/CStrengthEvaluationDlg.h"

#include <QPlainTextEdit>
#include <QTableWidget>

#include <memory>

using namespace quarrion;
using namespace quarrion::gui;
using namespace harness;

namespace {

QList<QTableWidgetItem*> itemsOf(QTableWidget& table) {
    QList<QTableWidgetItem*> items;
    for (int r = 0; r < table.rowCount(); ++r)
        items << table.item(r, 0);
    return items;
}

int selectedRow(QTableWidget& table) {
    const auto selected = table.selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

// One of the two dialogs, and the rows it should show, top first.
struct ListDialog {
    explicit ListDialog(bool evaluation) {
        if (evaluation)
            dialog = std::make_unique<CStrengthEvaluationDlg>(nullptr, document);
        else
            dialog = std::make_unique<CStdDevDlg>(nullptr);
        dialog->setPrompter(&messages);
        showActive(*dialog);
        table = child<QTableWidget>(*dialog, "rows");
    }
    void add(const QString& strength, const QString& row) {
        child<QLineEdit>(*dialog, "strength")->setText(strength);
        child<QPushButton>(*dialog, "addButton")->click();
        expected.prepend(row);
    }
    void remove(int row) {
        table->selectRow(row);
        child<QPushButton>(*dialog, "deleteButton")->click();
        expected.removeAt(row);
    }

    StringDocument document;
    RecordingPrompter messages;
    std::unique_ptr<CCalculatorDlg> dialog;
    QTableWidget* table = nullptr;
    QStringList expected;
};

} // namespace

class StrengthListBindingTest : public QObject {
    Q_OBJECT
    ModalWatchdog watchdog;

private slots:
    void init() { watchdog.clear(); }
    void cleanup() { QVERIFY2(watchdog.unexpected.isEmpty(), qPrintable(watchdog.unexpected.join("; "))); }

    void rowsComeAndGoOneByOne_data() {
        QTest::addColumn<bool>("evaluation");
        QTest::newRow("std-dev") << false;
        QTest::newRow("evaluation") << true;
    }
    void rowsComeAndGoOneByOne() {
        QFETCH(bool, evaluation);
        ListDialog list(evaluation);
        for (int i = 0; i < 6; ++i)
            list.add(QString::number(30 + i), QString::number(30 + i) + ".00");
        QCOMPARE(tableRows(*list.table), list.expected);

        // An addition on top: every earlier row keeps its item, one row down; the selected
        // strength stays selected.
        list.table->selectRow(2);
        QList<QTableWidgetItem*> before = itemsOf(*list.table);
        list.add("41.5", "41.50");
        QCOMPARE(tableRows(*list.table), list.expected);
        QCOMPARE(itemsOf(*list.table).mid(1), before);
        QCOMPARE(selectedRow(*list.table), 3);

        // A deletion at the top, in the middle and at the bottom: the others keep theirs.
        for (int row : {0, 3, 4}) {
            before = itemsOf(*list.table);
            list.remove(row);
            before.removeAt(row);
            QCOMPARE(tableRows(*list.table), list.expected);
            QCOMPARE(itemsOf(*list.table), before);
            QCOMPARE(selectedRow(*list.table), -1);
        }
        QVERIFY(list.messages.messages.empty());
    }

    // Many at once, the list emptied, and filled again: the widget shows the list.
    void aPasteAClearAndTheListAgain() {
        ListDialog list(true);
        list.add("30", "30.00");
        QList<QTableWidgetItem*> before = itemsOf(*list.table);
        child<QPlainTextEdit>(*list.dialog, "values")->setPlainText("31 32.5 33");
        child<QPushButton>(*list.dialog, "pasteButton")->click();
        list.expected = QStringList{"33.00", "32.50", "31.00"} + list.expected;
        QCOMPARE(tableRows(*list.table), list.expected);
        QCOMPARE(itemsOf(*list.table).mid(3), before);

        child<QPushButton>(*list.dialog, "clearButton")->click();
        QCOMPARE(list.table->rowCount(), 0);
        list.expected.clear();
        list.add("30", "30.00"); // the same text as a row that went: a row of its own
        list.add("29", "29.00");
        QCOMPARE(tableRows(*list.table), list.expected);
        QVERIFY(list.messages.messages.empty());
    }
};

QTEST_MAIN(StrengthListBindingTest)
#include "StrengthListBindingTest.moc"
