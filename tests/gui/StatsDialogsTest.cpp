// SPDX-License-Identifier: GPL-3.0-or-later
// The two statistical aids through their windows: the std-dev list and its buttons,
// and the W/B interpolation typed in with Enter; neither touches a document. What all
// the calculator dialogs share (the boxes and captions as they open, the read-only
// results, the tab order, the worked example, closing) is tested once for all of them
// in CalculatorDialogTest.

#include "support/DialogHarness.h"

#include "gui/stats/CStdDevDlg.h"
#include "gui/stats/CWbInterpDlg.h"

#include <QHeaderView>
#include <QTableWidget>

using namespace quarrion;
using namespace quarrion::gui;
using namespace harness;

namespace {

QStringList rowTexts(QWidget& dialog) {
    auto* rows = child<QTableWidget>(dialog, "rows");
    QStringList out;
    for (int r = 0; r < rows->rowCount(); ++r)
        out << rows->item(r, 0)->text();
    return out;
}

int selectedRow(QWidget& dialog) {
    const auto selected = child<QTableWidget>(dialog, "rows")->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

// Types a strength and presses Enter twice: on to "<< 添加(&A)", then the button.
void enterStrength(QWidget& dialog, const QString& text) {
    auto* strength = child<QLineEdit>(dialog, "strength");
    strength->setFocus(Qt::OtherFocusReason);
    strength->selectAll();
    QTest::keyClicks(strength, text);
    QTest::keyClick(strength, Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

} // namespace

class StatsDialogsTest : public QObject {
    Q_OBJECT
    ModalWatchdog watchdog;
    RecordingPrompter messages;

private slots:
    void init() {
        watchdog.clear();
        messages = RecordingPrompter();
    }
    void cleanup() { QVERIFY2(watchdog.unexpected.isEmpty(), qPrintable(watchdog.unexpected.join("; "))); }

    // ---- 计算混凝土强度标准差
    // The list of strengths: one column, whole rows selected one at a time, the selection
    // as visible when the list does not have the focus.
    void stdDevListOfStrengths() {
        CStdDevDlg dialog(nullptr);
        showActive(dialog);
        auto* rows = child<QTableWidget>(dialog, "rows");
        QCOMPARE(rows->rowCount(), 0);
        QCOMPARE(rows->columnCount(), 1);
        QCOMPARE(rows->horizontalHeaderItem(0)->text(), QStringLiteral("试件强度(MPa)"));
        QCOMPARE(rows->columnWidth(0), 170);
        QVERIFY(rows->showGrid());
        QCOMPARE(rows->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(rows->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(rows->palette().color(QPalette::Inactive, QPalette::Highlight),
                 rows->palette().color(QPalette::Active, QPalette::Highlight));
    }

    void stdDevAddsNewestOnTopAndReadiesTheBox() {
        CStdDevDlg dialog(nullptr);
        dialog.setPrompter(&messages);
        showActive(dialog);
        enterStrength(dialog, "35.6");
        enterStrength(dialog, "9.5");
        QCOMPARE(rowTexts(dialog), (QStringList{" 9.50", "35.60"}));
        QCOMPARE(texts(dialog, {"strength", "rowCount"}), (QStringList{"0", "2"}));
        auto* strength = child<QLineEdit>(dialog, "strength");
        QCOMPARE(QApplication::focusWidget(), strength);
        QCOMPARE(strength->selectedText(), QStringLiteral("0"));
        // A refused strength adds nothing.
        enterStrength(dialog, "0");
        QCOMPARE(messages.texts(), std::vector<std::string>{"砼试件强度应大于零。"});
        QCOMPARE(rowTexts(dialog).size(), 2);
    }

    void stdDevDeletesTheSelectedRow() {
        CStdDevDlg dialog(nullptr);
        dialog.setPrompter(&messages);
        showActive(dialog);
        for (const char* s : {"31", "32", "33"})
            enterStrength(dialog, s);
        auto* rows = child<QTableWidget>(dialog, "rows");
        rows->selectRow(1); // "32.00"
        enterStrength(dialog, "34");
        QCOMPARE(rowTexts(dialog), (QStringList{"34.00", "33.00", "32.00", "31.00"}));
        QCOMPARE(selectedRow(dialog), 2); // the selection stayed with its strength
        child<QPushButton>(dialog, "deleteButton")->click();
        QCOMPARE(rowTexts(dialog), (QStringList{"34.00", "33.00", "31.00"}));
        QCOMPARE(selectedRow(dialog), -1);
        QCOMPARE(texts(dialog, {"rowCount"}), QStringList{"3"});
        child<QPushButton>(dialog, "deleteButton")->click(); // nothing selected: only the count again
        QCOMPARE(rowTexts(dialog).size(), 3);
        QVERIFY(messages.messages.empty());
    }

    void stdDevNeedsThirtyRows() {
        CStdDevDlg dialog(nullptr);
        dialog.setPrompter(&messages);
        showActive(dialog);
        for (int i = 0; i < 29; ++i)
            enterStrength(dialog, i % 2 ? "40" : "30");
        child<QPushButton>(dialog, "calculateButton")->click();
        QCOMPARE(messages.texts(), std::vector<std::string>{"规范要求砼试件强度数据不少于30组。"});
        QCOMPARE(texts(dialog, {"stdDev"}), QStringList{"0"});
        enterStrength(dialog, "40");
        child<QPushButton>(dialog, "calculateButton")->click();
        QCOMPARE(texts(dialog, {"rowCount", "stdDev"}), (QStringList{"30", "5.09"}));
        QCOMPARE(messages.messages.size(), std::size_t(1));
    }

    // ---- 计算混凝土配制强度对应的水胶比(插值法)
    // Each value typed, then Enter on to the next box, in the tab order; Enter on the
    // calculate button gives the ratio.
    void wbInterpTypedInWithEnter() {
        CWbInterpDlg dialog(nullptr);
        dialog.setPrompter(&messages);
        showActive(dialog);
        child(dialog, "strength1")->setFocus(Qt::OtherFocusReason);
        for (const char* value : {"30", "40", "0.50", "0.40", "35.33"}) {
            auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(box);
            box->selectAll();
            QTest::keyClicks(box, value);
            QTest::keyClick(box, Qt::Key_Return);
        }
        QCOMPARE(QApplication::focusWidget(), child(dialog, "calculateButton"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(texts(dialog, {"wbResult", "wb1"}), (QStringList{"0.446", "0.5"}));
        QVERIFY(messages.messages.empty());
    }

    void wbInterpRefusesAStrengthOutsideTheTestMixes() {
        CWbInterpDlg dialog(nullptr);
        dialog.setPrompter(&messages);
        showActive(dialog);
        const std::pair<const char*, const char*> entries[] = {{"strength1", "30"},
                                                               {"wb1", "0.5"},
                                                               {"strength2", "40"},
                                                               {"wb2", "0.4"},
                                                               {"requiredStrength", "29.9"}};
        for (const auto& [box, text] : entries)
            child<QLineEdit>(dialog, box)->setText(text);
        child<QPushButton>(dialog, "calculateButton")->click();
        QCOMPARE(messages.texts(),
                 std::vector<std::string>{"要求混凝土配制强度应在已知两个试配的混凝土强度之间。"});
        QCOMPARE(texts(dialog, {"wbResult", "requiredStrength"}), (QStringList{"0", "29.9"}));
    }
};

QTEST_MAIN(StatsDialogsTest)
#include "StatsDialogsTest.moc"
