// SPDX-License-Identifier: GPL-3.0-or-later
// The result tables of the compliance check and the series design as a person uses
// them: Ctrl+C and the context menu's "复制(&C)" and "全选(&A)", the keyboard focus coming
// into the table, and the series' note read whole below its table.

#include "support/DialogHarness.h"

#include "gui/checks/CComplianceCheckDlg.h"
#include "gui/design/CSeriesDesignDlg.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QItemSelectionModel>
#include <QMenu>

#include <functional>
#include <memory>
#include <set>

using namespace quarrion;
using namespace quarrion::gui;
using namespace harness;

namespace {

const QString kRange =
    QStringLiteral("混凝土水胶比应控制在0.40～0.70 范围内，现计算出的水胶比超出此范围内。");
const QString kCheckTitles = QStringLiteral("核查项目\t规范要求\t实际值\t结论\n");

// A dialog with its table filled: the check of the worked mix in 二b with F100 (seven
// rows, two failing), or the series from C50 to C60.
struct Filled {
    StringDocument document;
    std::unique_ptr<CCalculatorDlg> dialog;
    QTableWidget* table = nullptr;
};

enum class Which { Check, Series };

void fill(Filled& filled, Which which, bool calculate = true) {
    if (which == Which::Check)
        filled.dialog = std::make_unique<CComplianceCheckDlg>(nullptr, filled.document);
    else
        filled.dialog = std::make_unique<CSeriesDesignDlg>(nullptr, filled.document);
    showActive(*filled.dialog);
    if (which == Which::Check) {
        choose(*filled.dialog, "environmentIndex", 3);
        choose(*filled.dialog, "frostIndex", 2);
    } else {
        choose(*filled.dialog, "fromGradeIndex", 8);
    }
    if (calculate)
        child<QPushButton>(*filled.dialog, "calculateButton")->click();
    filled.table = child<QTableWidget>(*filled.dialog, which == Which::Check ? "checkTable" : "seriesTable");
}

std::set<int> selectedRows(QTableWidget& table) {
    std::set<int> rows;
    for (const QModelIndex& index : table.selectionModel()->selectedRows())
        rows.insert(index.row());
    return rows;
}

// What a context menu offered: each action's text and whether it could be chosen.
struct MenuSeen {
    QStringList actions;
    QList<bool> enabled;
};

// Opens the table's context menu over `row` (-1: below the rows) as a right click does,
// and chooses the action `choice` in it ("" chooses none).
MenuSeen useContextMenu(QTableWidget& table, int row, const QString& choice) {
    MenuSeen seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll.stop();
        for (QAction* action : menu->actions()) {
            seen.actions << action->text();
            seen.enabled << action->isEnabled();
            if (action->text() == choice)
                action->trigger();
        }
        menu->close();
    });
    poll.start(10);
    const QPoint at = row >= 0 ? table.visualRect(table.model()->index(row, 0)).center()
                               : QPoint(5, table.viewport()->height() - 3);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, table.viewport()->mapToGlobal(at));
    QApplication::sendEvent(table.viewport(), &event);
    return seen;
}

} // namespace

Q_DECLARE_METATYPE(Which)

class ResultTablesTest : public QObject {
    Q_OBJECT
    ModalWatchdog watchdog;

private slots:
    void init() {
        watchdog.clear();
        QApplication::clipboard()->setText(QStringLiteral("之前"));
    }
    void cleanup() { QVERIFY2(watchdog.unexpected.isEmpty(), qPrintable(watchdog.unexpected.join("; "))); }

    // Several rows of the check, picked apart, copy under the column titles, in the
    // table's order, as the series table's do.
    void ctrlCCopiesTheSelectedRowsOfTheCheck() {
        Filled check;
        fill(check, Which::Check);
        QTableWidget& table = *check.table;
        QCOMPARE(table.rowCount(), 7);
        table.setFocus();
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {},
                          table.visualRect(table.model()->index(6, 0)).center());
        QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::ControlModifier,
                          table.visualRect(table.model()->index(0, 0)).center());
        QCOMPARE(selectedRows(table), (std::set<int>{0, 6}));
        QTest::keyClick(&table, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(),
                 kCheckTitles + QStringLiteral("最大水胶比\t≤ 0.50\t0.60\t不满足\n"
                                               "抗冻混凝土最小胶凝材料用量\t≥ 320（kg）\t325.0\t满足\n"));
    }

    // The context menu over a row outside the selection selects that row; "复制(&C)" copies
    // it, "全选(&A)" selects every row. Over an empty table nothing can be copied.
    void theContextMenuCopiesAndSelectsAll_data() {
        QTest::addColumn<Which>("which");
        QTest::addColumn<QString>("secondRow"); // the second row as copied
        QTest::newRow("check") << Which::Check
                               << kCheckTitles + QStringLiteral("最低强度等级\t≥ C30\tC30\t满足\n");
        QTest::newRow("series")
            << Which::Series
            << QStringLiteral(
                   "强度等级\tσ(MPa)\tfcu,o(MPa)\tW/B\t用水量(kg)\t胶凝材料(kg)\t水泥(kg)\t粉煤灰(kg)\t"
                   "矿渣粉(kg)\t砂率(%)\t砂(kg)\t石子(kg)\t说明\n"
                   "C55\t6.0\t64.9\t0.37\t195.0\t527.0\t527.0\t0.0\t0.0\t30.3\t508.4\t1169.5\t") +
                   kRange + "\n";
    }
    void theContextMenuCopiesAndSelectsAll() {
        QFETCH(Which, which);
        QFETCH(QString, secondRow);
        {
            Filled empty;
            fill(empty, which, false);
            const MenuSeen seen = useContextMenu(*empty.table, -1, QStringLiteral("复制(&C)"));
            QCOMPARE(seen.actions, (QStringList{"复制(&C)", "全选(&A)"}));
            QCOMPARE(seen.enabled, (QList<bool>{false, false}));
            QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("之前"));
        }
        Filled filled;
        fill(filled, which);
        QTableWidget& table = *filled.table;
        table.selectRow(0);
        const MenuSeen seen = useContextMenu(table, 1, QStringLiteral("复制(&C)"));
        QCOMPARE(seen.actions, (QStringList{"复制(&C)", "全选(&A)"}));
        QCOMPARE(seen.enabled, (QList<bool>{true, true}));
        QCOMPARE(selectedRows(table), std::set<int>{1});
        QCOMPARE(QApplication::clipboard()->text(), secondRow);

        useContextMenu(table, 1, QStringLiteral("全选(&A)"));
        QCOMPARE(static_cast<int>(selectedRows(table).size()), table.rowCount());
        // A right click inside the selection keeps it.
        useContextMenu(table, 0, QString());
        QCOMPARE(static_cast<int>(selectedRows(table).size()), table.rowCount());
    }

    // Tab into a filled table selects its current row, so that the focus shows; into an
    // empty one it selects nothing.
    void theFocusComingByTabShowsItsRow_data() {
        QTest::addColumn<Which>("which");
        QTest::addColumn<QString>("before"); // the widget Tab leaves for the table
        QTest::newRow("check") << Which::Check << "returnButton";
        QTest::newRow("series") << Which::Series << "sandTypeIndex";
    }
    void theFocusComingByTabShowsItsRow() {
        QFETCH(Which, which);
        QFETCH(QString, before);
        for (const bool calculate : {false, true}) {
            Filled filled;
            fill(filled, which, calculate);
            child(*filled.dialog, qPrintable(before))->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), filled.table);
            QCOMPARE(selectedRows(*filled.table), calculate ? std::set<int>{0} : std::set<int>{});
            if (calculate) {
                QTest::keyClick(filled.table, Qt::Key_Down);
                QCOMPARE(selectedRows(*filled.table), std::set<int>{1});
            }
        }
    }

    // The current row's whole note stands below the series table, wrapped, however long;
    // a row without a note leaves it empty.
    void theSeriesShowsTheCurrentRowsWholeNote() {
        StringDocument document;
        CSeriesDesignDlg dialog(nullptr, document);
        showActive(dialog);
        choose(dialog, "fromGradeIndex", 1);
        choose(dialog, "toGradeIndex", 4);
        child<QPushButton>(dialog, "calculateButton")->click();
        QTableWidget& table = *child<QTableWidget>(dialog, "seriesTable");
        QLabel& note = *child<QLabel>(dialog, "rowNote");
        QCOMPARE(note.text(), QString());

        QTest::mouseClick(table.viewport(), Qt::LeftButton, {},
                          table.visualRect(table.model()->index(0, 0)).center());
        const QString both = kRange + QStringLiteral("请注意，胶凝材料用量少于最小用量 250 kg/m3。");
        QCOMPARE(note.text(), both);
        QVERIFY(note.wordWrap());
        QVERIFY2(note.heightForWidth(note.contentsRect().width()) <= note.contentsRect().height(),
                 "the longest note fits its pane");

        QTest::keyClick(&table, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(table.currentRow(), 3);
        QCOMPARE(note.text(), QString());
    }
};

QTEST_MAIN(ResultTablesTest)
#include "ResultTablesTest.moc"
