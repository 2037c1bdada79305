// SPDX-License-Identifier: GPL-3.0-or-later
// The strength evaluation dialog's results as a user reads them: the method by name,
// the coefficients and S that the method used (and no others), the checks with their
// limits, the verdict marked so that it reads in black and white too; all of it gone
// once the list changes; and Enter in the strength box adding the strength.

#include "support/DialogHarness.h"
#include "support/WorkedReports.h"

#include "gui/binding/ResultTable.h"
#include "gui/charts/CStrengthHistogramChart.h"
#include "gui/stats/CStrengthEvaluationDlg.h"

#include <QAreaSeries>
#include <QFile>
#include <QHeaderView>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace quarrion;
using namespace quarrion::gui;
using namespace harness;

namespace {

const QStringList kCoefficientBoxes{"lambda1", "lambda2", "lambda3", "lambda4", "sigma0Used", "sd"};

void paste(QWidget& dialog, const QString& text) {
    child<QPlainTextEdit>(dialog, "values")->setPlainText(text);
    child<QPushButton>(dialog, "pasteButton")->click();
}

// The coefficient boxes in sight, each with its caption and text: "λ1 1.15".
QStringList shownCoefficients(QWidget& dialog) {
    QStringList out;
    for (const QString& name : kCoefficientBoxes) {
        auto* box = dialog.findChild<QLineEdit*>(name);
        auto* caption = dialog.findChild<QLabel*>(name + "Label");
        if (box->isVisibleTo(&dialog)) {
            out << caption->text() + " " + box->text();
            if (!caption->isVisibleTo(&dialog))
                out << name + " without its caption";
        } else if (caption->isVisibleTo(&dialog)) {
            out << name + "'s caption without its box";
        }
    }
    return out;
}

// The perceived brightness, 0 to 255, as a black-and-white print shows a colour.
int grey(const QColor& c) {
    return qGray(c.rgb());
}

struct Evaluated {
    StringDocument document;
    RecordingPrompter messages;
    CStrengthEvaluationDlg dialog{nullptr, document};

    // The worked lot, evaluated by 自动 (σ unknown, Sfcu 2.00 taken as 2.5).
    Evaluated() {
        dialog.setPrompter(&messages);
        showActive(dialog);
        paste(dialog, kEvaluateWorkedStrengths);
        child<QPushButton>(dialog, "calculateButton")->click();
    }
};

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

class EvaluateResultsTest : public QObject {
    Q_OBJECT
    ModalWatchdog watchdog;

private slots:
    void init() { watchdog.clear(); }
    void cleanup() { QVERIFY2(watchdog.unexpected.isEmpty(), qPrintable(watchdog.unexpected.join("; "))); }

    // The boxes: the lot's own S beside the one the checks took where they differ, the
    // method by name, the coefficients the method used and nothing else; and a row of
    // the table for each check, as the report prints its figures.
    void theResultsShowWhatTheMethodUsed_data() {
        QTest::addColumn<QString>("values");
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("sigma0");
        QTest::addColumn<QStringList>("boxes"); // n, mean, lotSd, min, and the method's name
        QTest::addColumn<QStringList>("coefficients");
        QTest::addColumn<QStringList>("checks");
        QTest::newRow("σ unknown, Sfcu below 2.5")
            << kEvaluateWorkedStrengths << 0 << "4"
            << QStringList{"12", "34.9", "2", "31.2", "统计方法（标准差未知）"}
            << QStringList{"λ1 1.15", "λ2 0.9", "取用 Sfcu MPa 2.5"}
            << QStringList{"mfcu ≥ fcu,k＋λ1×Sfcu|32.88|34.9|满足", "fcu,min ≥ λ2×fcu,k|27.00|31.2|满足"};
        QTest::newRow("σ unknown, Sfcu as it is")
            << "30 40 30 40 30 40 30 40 30 40" << 2 << "4"
            << QStringList{"10", "35", "5.27", "30", "统计方法（标准差未知）"}
            << QStringList{"λ1 1.15", "λ2 0.9"}
            << QStringList{"mfcu ≥ fcu,k＋λ1×Sfcu|36.06|35.0|不满足", "fcu,min ≥ λ2×fcu,k|27.00|30.0|满足"};
        QTest::newRow("non-statistical")
            << "33.0 34.4 35.9" << 0 << "4" << QStringList{"3", "34.4", "1.45", "33", "非统计方法"}
            << QStringList{"λ3 1.15", "λ4 0.95"}
            << QStringList{"mfcu ≥ λ3×fcu,k|34.50|34.4|不满足", "fcu,min ≥ λ4×fcu,k|28.50|33.0|满足"};
        // σ0 1.8 is taken as 2.5: the limits 30 ± 0.7 × 2.5, not 0.
        QTest::newRow("σ known, σ0 below 2.5")
            << "30.0 28.5 31.0" << 1 << "1.8"
            << QStringList{"3", "29.8", "1.26", "28.5", "统计方法（标准差已知）"}
            << QStringList{"取用 σ0 MPa 2.5"}
            << QStringList{"mfcu ≥ fcu,k＋0.7σ0|31.75|29.8|不满足", "fcu,min ≥ fcu,k－0.7σ0|28.25|28.5|满足",
                           "fcu,min ≥ 0.90fcu,k|27.00|28.5|满足"};
    }
    void theResultsShowWhatTheMethodUsed() {
        QFETCH(QString, values);
        QFETCH(int, method);
        QFETCH(QString, sigma0);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, coefficients);
        QFETCH(QStringList, checks);
        StringDocument document;
        RecordingPrompter messages;
        CStrengthEvaluationDlg dialog(nullptr, document);
        dialog.setPrompter(&messages);
        showActive(dialog);
        paste(dialog, values);
        choose(dialog, "methodIndex", method);
        child<QLineEdit>(dialog, "sigma0")->setText(sigma0);
        child<QPushButton>(dialog, "calculateButton")->click();
        QCOMPARE(messages.texts(), std::vector<std::string>());

        QCOMPARE(texts(dialog, {"n", "mean", "lotSd", "min"}) << child<QLabel>(dialog, "method")->text(),
                 boxes);
        QCOMPARE(shownCoefficients(dialog), coefficients);
        auto* table = child<QTableWidget>(dialog, "limitTable");
        QCOMPARE(tableRows(*table), checks);
        for (int r = 0; r < table->rowCount(); ++r) {
            const bool fails = checks[r].endsWith(QStringLiteral("不满足"));
            for (int c = 0; c < table->columnCount(); ++c)
                QCOMPARE(table->item(r, c)->background().color() == flaggedRowColour(), fails);
            QCOMPARE(table->item(r, 3)->font().bold(), fails);
        }
        QVERIFY2(table->height() >= table->horizontalHeader()->height() + 3 * table->rowHeight(0),
                 "three checks in sight");
    }

    // The verdict in words, bold, dark on a light ground (green or red), readable when
    // printed in black and white; nothing before an evaluation.
    void theVerdictIsMarked() {
        StringDocument document;
        RecordingPrompter messages;
        CStrengthEvaluationDlg dialog(nullptr, document);
        dialog.setPrompter(&messages);
        showActive(dialog);
        auto* verdict = child<QLabel>(dialog, "verdict");
        QCOMPARE(verdict->text(), QString());
        QVERIFY(!verdict->autoFillBackground());

        struct Lot {
            const char* values;
            QString text;
        };
        QColor grounds[2];
        for (const Lot& lot : {Lot{kEvaluateWorkedStrengths, "合格"}, Lot{"33.0 34.4 35.9", "不合格"}}) {
            child<QPushButton>(dialog, "clearButton")->click();
            paste(dialog, lot.values);
            child<QPushButton>(dialog, "calculateButton")->click();
            QCOMPARE(verdict->text(), lot.text);
            QVERIFY(verdict->font().bold());
            QVERIFY(verdict->autoFillBackground());
            const QColor ground = verdict->palette().color(QPalette::Window);
            const QColor ink = verdict->palette().color(QPalette::WindowText);
            QVERIFY2(grey(ground) - grey(ink) > 120, qPrintable(lot.text));
            grounds[lot.text == "合格" ? 0 : 1] = ground;
        }
        QVERIFY(grounds[0].green() > grounds[0].red()); // green for a lot that passes
        QCOMPARE(grounds[1], flaggedRowColour());       // the failing rows' tint for one that fails
        QCOMPARE(messages.texts(), std::vector<std::string>());
    }

    // Whatever changes the list clears the results, the verdict, the checks and the
    // histogram: they were another list's. What leaves the list as it was leaves them.
    void aChangedListClearsTheEvaluation_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("clears");
        QTest::newRow("an addition") << "add" << true;
        QTest::newRow("a paste") << "paste" << true;
        QTest::newRow("an import") << "import" << true;
        QTest::newRow("a deletion") << "delete" << true;
        QTest::newRow("clearing") << "clear" << true;
        QTest::newRow("a paste refused") << "bad paste" << false;
        QTest::newRow("deleting with no row selected") << "delete none" << false;
        QTest::newRow("another grade chosen") << "grade" << false;
    }
    void aChangedListClearsTheEvaluation() {
        QFETCH(QString, change);
        QFETCH(bool, clears);
        QTemporaryDir dir;
        const QString file = dir.filePath("强度.txt");
        QVERIFY(writeFile(file, "35.5\n"));
        Evaluated lot;
        CStrengthEvaluationDlg& dialog = lot.dialog;
        const QStringList results{"n", "mean", "sd", "lotSd", "min", "lambda1", "lambda2"};
        const auto shown = [&] { return texts(dialog, results) << child<QLabel>(dialog, "method")->text(); };
        const QStringList before = shown();
        QCOMPARE(before,
                 (QStringList{"12", "34.9", "2.5", "2", "31.2", "1.15", "0.9", "统计方法（标准差未知）"}));
        auto* table = child<QTableWidget>(dialog, "rows");

        if (change == "add") {
            child<QLineEdit>(dialog, "strength")->setText("35");
            child<QPushButton>(dialog, "addButton")->click();
        } else if (change == "paste" || change == "bad paste") {
            paste(dialog, change == "paste" ? "35 36" : "35 3x");
        } else if (change == "import") {
            dialog.setImportFileChooser([&] { return file; });
            child<QPushButton>(dialog, "importButton")->click();
        } else if (change == "delete" || change == "delete none") {
            if (change == "delete")
                table->selectRow(3);
            else
                table->clearSelection();
            child<QPushButton>(dialog, "deleteButton")->click();
        } else if (change == "clear") {
            child<QPushButton>(dialog, "clearButton")->click();
        } else if (change == "grade") {
            choose(dialog, "gradeIndex", 5);
        }

        const CStrengthHistogramChart& chart = *dialog.chart();
        if (clears) {
            QCOMPARE(shown(), (QStringList{"0", "0", "0", "0", "0", "0", "0", ""}));
            QCOMPARE(shownCoefficients(dialog), QStringList());
            QCOMPARE(child<QLabel>(dialog, "verdict")->text(), QString());
            QCOMPARE(child<QTableWidget>(dialog, "limitTable")->rowCount(), 0);
            QVERIFY(chart.bars()->upperSeries()->points().isEmpty());
            QVERIFY(chart.normalCurve()->points().isEmpty());
            QVERIFY(chart.meanLimitLine()->points().isEmpty());
        } else {
            QCOMPARE(shown(), before);
            QCOMPARE(child<QLabel>(dialog, "verdict")->text(), QStringLiteral("合格"));
            QCOMPARE(child<QTableWidget>(dialog, "limitTable")->rowCount(), 2);
            QVERIFY(!chart.bars()->upperSeries()->points().isEmpty());
        }
        // A new evaluation of the list as it is now fills them in again.
        if (change == "clear")
            paste(dialog, kEvaluateWorkedStrengths);
        child<QPushButton>(dialog, "calculateButton")->click();
        QVERIFY(!child<QLabel>(dialog, "verdict")->text().isEmpty());
        QVERIFY(!chart.bars()->upperSeries()->points().isEmpty());
    }

    // One key adds a strength: Enter (or the keypad's) in the strength box, which stays
    // ready for the next with its "0" selected; a text that is not a number adds none.
    void enterInTheStrengthBoxAddsIt() {
        StringDocument document;
        RecordingPrompter messages;
        CStrengthEvaluationDlg dialog(nullptr, document);
        dialog.setPrompter(&messages);
        showActive(dialog);
        auto* strength = child<QLineEdit>(dialog, "strength");
        QCOMPARE(QApplication::focusWidget(), strength);
        strength->selectAll();
        QTest::keyClicks(strength, "35.2");
        QTest::keyClick(strength, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), strength);
        QCOMPARE(strength->selectedText(), QStringLiteral("0"));
        QTest::keyClicks(strength, "36.1");
        QTest::keyClick(strength, Qt::Key_Enter, Qt::KeypadModifier);
        auto* rows = child<QTableWidget>(dialog, "rows");
        QCOMPARE(tableRows(*rows), (QStringList{"36.10", "35.20"}));
        QCOMPARE(messages.texts(), std::vector<std::string>());

        QTest::keyClicks(strength, "3x");
        QTest::keyClick(strength, Qt::Key_Return);
        QCOMPARE(messages.texts(), std::vector<std::string>{"请键入一个数。"});
        QCOMPARE(rows->rowCount(), 2);
        QVERIFY(document.text().empty());
    }
};

QTEST_MAIN(EvaluateResultsTest)
#include "EvaluateResultsTest.moc"
