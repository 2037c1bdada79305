// SPDX-License-Identifier: GPL-3.0-or-later
// The strength evaluation dialog's own parts: the list of strengths (added, deleted,
// cleared, pasted, imported from a file), σ0 only for the method with σ known, and the
// histogram after "评定(&B)". What every calculator dialog shares is tested for it in
// CalculatorDialogTest.

#include "support/DialogHarness.h"
#include "support/WorkedReports.h"

#include "gui/charts/CStrengthHistogramChart.h"
#include "gui/stats/CStrengthEvaluationDlg.h"

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QFile>
#include <QImage>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QValueAxis>

#include <cmath>
#include <numbers>
#include <numeric>

using namespace quarrion;
using namespace quarrion::gui;
using namespace harness;

namespace {

using Bins = QMap<double, int>; // a bin's lower edge -> its count

QStringList rowTexts(QWidget& dialog) {
    auto* table = child<QTableWidget>(dialog, "rows");
    QStringList out;
    for (int r = 0; r < table->rowCount(); ++r)
        out << table->item(r, 0)->text();
    return out;
}

// The bars as drawn: each (from, 0), (from, count), (to, count), (to, 0), one MPa wide.
Bins barsOf(const CStrengthHistogramChart& chart) {
    const QList<QPointF> points = chart.bars()->upperSeries()->points();
    Bins bins;
    if (points.size() % 4 != 0)
        return {{-1, points.size()}};
    for (qsizetype i = 0; i < points.size(); i += 4) {
        const QPointF from = points[i], up = points[i + 1], across = points[i + 2], down = points[i + 3];
        if (from.y() != 0 || up.x() != from.x() || across.y() != up.y() || across.x() != from.x() + 1 ||
            down.x() != across.x() || down.y() != 0)
            return {{-2, int(i)}};
        bins[from.x()] = int(up.y());
    }
    return bins;
}

// A vertical line's x, or NaN when it is not one line from the axis up.
double xOfVertical(const QLineSeries* line) {
    const QList<QPointF> p = line->points();
    if (p.size() != 2 || p[0].x() != p[1].x() || p[0].y() != 0 || p[1].y() <= 0)
        return std::nan("");
    return p[0].x();
}

void paste(QWidget& dialog, const QString& text) {
    child<QPlainTextEdit>(dialog, "values")->setPlainText(text);
    child<QPushButton>(dialog, "pasteButton")->click();
}

void addStrength(QWidget& dialog, const QString& text) {
    child<QLineEdit>(dialog, "strength")->setText(text);
    child<QPushButton>(dialog, "addButton")->click();
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

class EvaluateDialogTest : public QObject {
    Q_OBJECT
    ModalWatchdog watchdog;
    RecordingPrompter messages;

private slots:
    void init() {
        watchdog.clear();
        messages = RecordingPrompter();
    }
    void cleanup() { QVERIFY2(watchdog.unexpected.isEmpty(), qPrintable(watchdog.unexpected.join("; "))); }

    void opensWithTheFormsInitialValues() {
        StringDocument document;
        CStrengthEvaluationDlg dialog(nullptr, document);
        showActive(dialog);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("混凝土强度检验评定"));
        QCOMPARE(child<QComboBox>(dialog, "gradeIndex")->currentText(), QStringLiteral("C30"));
        QCOMPARE(child<QComboBox>(dialog, "gradeIndex")->count(), 19); // C10 … C100
        QCOMPARE(child<QComboBox>(dialog, "methodIndex")->currentText(), QStringLiteral("自动"));
        QCOMPARE(child<QComboBox>(dialog, "methodIndex")->count(), 4);
        QCOMPARE(child<QLineEdit>(dialog, "sigma0")->text(), QStringLiteral("4"));
        QVERIFY(!child<QLineEdit>(dialog, "sigma0")->isEnabled());
        QCOMPARE(child<QLineEdit>(dialog, "strength")->text(), QStringLiteral("0"));
        QCOMPARE(QApplication::focusWidget(), child(dialog, "strength"));
        QCOMPARE(child<QPlainTextEdit>(dialog, "values")->toPlainText(), QString());
        QCOMPARE(rowTexts(dialog), QStringList());
        QCOMPARE(child<QLabel>(dialog, "verdict")->text(), QString());
        QVERIFY(dialog.chart()->bars()->upperSeries()->points().isEmpty());
        QCOMPARE(dialog.chart()->strengthAxis()->titleText(), QStringLiteral("抗压强度（MPa）"));
        QCOMPARE(dialog.chart()->countAxis()->titleText(), QStringLiteral("组数"));
    }

    // σ0 is for the method with σ known only; choosing another greys it again.
    void sigma0IsEnabledOnlyForKnownSigma_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("自动") << 0 << false;
        QTest::newRow("σ known") << 1 << true;
        QTest::newRow("σ unknown") << 2 << false;
        QTest::newRow("non-statistical") << 3 << false;
    }
    void sigma0IsEnabledOnlyForKnownSigma() {
        QFETCH(int, method);
        QFETCH(bool, enabled);
        StringDocument document;
        CStrengthEvaluationDlg dialog(nullptr, document);
        showActive(dialog);
        choose(dialog, "methodIndex", 1);
        choose(dialog, "methodIndex", method);
        QCOMPARE(child<QLineEdit>(dialog, "sigma0")->isEnabled(), enabled);
    }

    // Added strengths go on top, the box ready for the next; a deleted row goes with
    // nothing selected after; clearing empties the list.
    void addDeleteAndClear() {
        StringDocument document;
        CStrengthEvaluationDlg dialog(nullptr, document);
        dialog.setPrompter(&messages);
        showActive(dialog);
        for (const char* s : {"30", "35.5", "40.125"})
            addStrength(dialog, s);
        QCOMPARE(rowTexts(dialog), (QStringList{"40.13", "35.50", "30.00"}));
        auto* strength = child<QLineEdit>(dialog, "strength");
        QCOMPARE(strength->text(), QStringLiteral("0"));
        QCOMPARE(QApplication::focusWidget(), strength);
        QCOMPARE(strength->selectedText(), QStringLiteral("0"));

        auto* table = child<QTableWidget>(dialog, "rows");
        table->selectRow(1);
        child<QPushButton>(dialog, "deleteButton")->click();
        QCOMPARE(rowTexts(dialog), (QStringList{"40.13", "30.00"}));
        QVERIFY(table->selectionModel()->selectedRows().isEmpty());
        child<QPushButton>(dialog, "deleteButton")->click(); // nothing selected: nothing goes
        QCOMPARE(rowTexts(dialog).size(), 2);

        child<QPushButton>(dialog, "clearButton")->click();
        QCOMPARE(rowTexts(dialog), QStringList());
        QVERIFY(messages.messages.empty());
    }

    // The paste box takes many numbers at once; a word that is not a number adds none
    // and is named, the box keeping the text to be put right.
    void pasteAddsEveryNumberOrNone_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("message");
        QTest::newRow("blanks and tabs") << "31.2 32\t33.5" << QStringList{"33.50", "32.00", "31.20"} << "";
        QTest::newRow("commas, semicolons, lines") << "31.2,32;33.5\n34\r\n"
                                                   << QStringList{"34.00", "33.50", "32.00", "31.20"} << "";
        QTest::newRow("a bad token") << "31.2 3o.5 33" << QStringList{}
                                     << QString::fromStdString(notAStrengthMessage("3o.5"));
    }
    void pasteAddsEveryNumberOrNone() {
        QFETCH(QString, text);
        QFETCH(QStringList, rows);
        QFETCH(QString, message);
        StringDocument document;
        CStrengthEvaluationDlg dialog(nullptr, document);
        dialog.setPrompter(&messages);
        showActive(dialog);
        paste(dialog, text);
        QCOMPARE(rowTexts(dialog), rows);
        QStringList shown;
        for (const auto& t : messages.texts())
            shown << QString::fromStdString(t);
        QCOMPARE(shown, message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(child<QPlainTextEdit>(dialog, "values")->toPlainText(),
                 message.isEmpty() ? QString() : text);
    }

    // In the paste box Enter ends a line; it does not move on as in a one-line box.
    void enterInThePasteBoxEndsALine() {
        StringDocument document;
        CStrengthEvaluationDlg dialog(nullptr, document);
        showActive(dialog);
        auto* values = child<QPlainTextEdit>(dialog, "values");
        values->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(values, "31.2");
        QTest::keyClick(values, Qt::Key_Return);
        QTest::keyClicks(values, "32");
        QCOMPARE(values->toPlainText(), QStringLiteral("31.2\n32"));
        QCOMPARE(QApplication::focusWidget(), values);
        QVERIFY(rowTexts(dialog).isEmpty());
    }

    // "导入(&M)..." reads the chosen file and says how many it added; a file that cannot
    // be read is a message, and cancelling does nothing.
    void importReadsATextOrCsvFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath("强度.csv");
        QVERIFY(writeFile(path, "\xEF\xBB\xBF强度,备注\n35.2,第1组\n\"36.1\",第2组\n\n33.8\n"));
        StringDocument document;
        CStrengthEvaluationDlg dialog(nullptr, document);
        dialog.setPrompter(&messages);
        showActive(dialog);
        addStrength(dialog, "30");
        dialog.setImportFileChooser([&] { return path; });
        child<QPushButton>(dialog, "importButton")->click();
        QCOMPARE(rowTexts(dialog), (QStringList{"33.80", "36.10", "35.20", "30.00"}));
        QCOMPARE(messages.texts(), std::vector<std::string>{"已从文件第1列“强度”导入3个强度值。"});

        messages = RecordingPrompter();
        dialog.setImportFileChooser([] { return QString(); });
        child<QPushButton>(dialog, "importButton")->click();
        QVERIFY(messages.messages.empty());

        const QString missing = dir.filePath("无此文件.txt");
        dialog.setImportFileChooser([&] { return missing; });
        child<QPushButton>(dialog, "importButton")->click();
        QCOMPARE(messages.messages.size(), std::size_t(1));
        QVERIFY2(
            QString::fromStdString(messages.messages[0].text)
                .startsWith(QStringLiteral("无法读取文件。\n") + QDir::toNativeSeparators(missing) + "\n"),
            messages.messages[0].text.c_str());
        QCOMPARE(rowTexts(dialog).size(), 4);
    }

    // After "评定(&B)": a bar per 1 MPa bin with its count (35.0 in the bin from 35),
    // the lines at fcu,k and at the limits of the mean and the least value, named with
    // their values, the normal curve peaking at the mean, and the verdict.
    void evaluateDrawsTheHistogram_data() {
        QTest::addColumn<QString>("values");
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("grade");
        QTest::addColumn<Bins>("bins");
        QTest::addColumn<double>("fcuk");
        QTest::addColumn<double>("meanLimit");
        QTest::addColumn<double>("minLimit");
        QTest::addColumn<double>("sd");
        QTest::addColumn<QString>("verdict");
        // m 34.9, Sfcu 2.00 taken as 2.50: 30 + 1.15 × 2.5 and 0.90 × 30. The curve is the
        // strengths' own, of S 2.00.
        QTest::newRow("σ unknown, the worked lot")
            << kEvaluateWorkedStrengths << 0 << 4
            << Bins{{31, 1}, {32, 1}, {33, 2}, {34, 1}, {35, 2}, {36, 3}, {37, 1}, {38, 1}} << 30.0 << 32.88
            << 27.0 << 2.0 << "合格";
        // m 34.4 below 1.15 × 30; the least 33.0 above 0.95 × 30.
        QTest::newRow("non-statistical, failing")
            << "33.0 34.4 35.9" << 3 << 4 << Bins{{33, 1}, {34, 1}, {35, 1}} << 30.0 << 34.5 << 28.5 << 1.45
            << "不合格";
        // C25, σ0 4: 25 ± 0.7 × 4.
        QTest::newRow("σ known") << "28.0 29.5 27.9" << 1 << 3 << Bins{{27, 1}, {28, 1}, {29, 1}} << 25.0
                                 << 27.8 << 22.2 << 0.9 << "合格";
    }
    void evaluateDrawsTheHistogram() {
        QFETCH(QString, values);
        QFETCH(int, method);
        QFETCH(int, grade);
        QFETCH(Bins, bins);
        QFETCH(double, fcuk);
        QFETCH(double, meanLimit);
        QFETCH(double, minLimit);
        QFETCH(double, sd);
        QFETCH(QString, verdict);
        StringDocument document;
        CStrengthEvaluationDlg dialog(nullptr, document);
        dialog.setPrompter(&messages);
        showActive(dialog);
        paste(dialog, values);
        choose(dialog, "methodIndex", method);
        choose(dialog, "gradeIndex", grade);
        child<QPushButton>(dialog, "calculateButton")->click();
        QCOMPARE(messages.texts(), std::vector<std::string>());
        QVERIFY(!document.text().empty());

        const CStrengthHistogramChart& chart = *dialog.chart();
        QCOMPARE(barsOf(chart), bins);
        QCOMPARE(xOfVertical(chart.fcukLine()), fcuk);
        QCOMPARE(xOfVertical(chart.meanLimitLine()), meanLimit);
        QCOMPARE(xOfVertical(chart.minLimitLine()), minLimit);
        QCOMPARE(chart.fcukLine()->name(), QStringLiteral("fcu,k＝%1").arg(fcuk, 0, 'f', 2));
        QCOMPARE(chart.meanLimitLine()->name(), QStringLiteral("平均值限值＝%1").arg(meanLimit, 0, 'f', 2));
        QCOMPARE(chart.minLimitLine()->name(), QStringLiteral("最小值限值＝%1").arg(minLimit, 0, 'f', 2));
        // Every bar, line and the curve inside the axes.
        const double lowest = std::min({bins.firstKey(), fcuk, meanLimit, minLimit});
        const double highest = std::max({bins.lastKey() + 1, fcuk, meanLimit, minLimit});
        QVERIFY(chart.strengthAxis()->min() < lowest && chart.strengthAxis()->max() > highest);

        // The curve: n / (S √(2π)) at the mean, scaled to the counts of 1 MPa bins.
        const QList<QPointF> curve = chart.normalCurve()->points();
        QVERIFY(!curve.isEmpty());
        const auto peak =
            std::max_element(curve.begin(), curve.end(), [](QPointF a, QPointF b) { return a.y() < b.y(); });
        const double n = bins.size() ? std::accumulate(bins.begin(), bins.end(), 0) : 0;
        const double mean = child<QLineEdit>(dialog, "mean")->text().toDouble();
        QVERIFY2(std::fabs(peak->x() - mean) < 0.2, qPrintable(QString::number(peak->x())));
        const double expectedPeak = n / (sd * std::sqrt(2 * std::numbers::pi));
        QVERIFY2(std::fabs(peak->y() - expectedPeak) < 0.02 * expectedPeak,
                 qPrintable(QString::number(peak->y())));
        QVERIFY(chart.countAxis()->max() >
                std::max(peak->y(), double(*std::max_element(bins.begin(), bins.end()))));
        QCOMPARE(child<QLabel>(dialog, "verdict")->text(), verdict);
    }

    // A refused evaluation leaves the histogram and the verdict as they were.
    void aRefusalLeavesTheHistogramAlone() {
        StringDocument document;
        CStrengthEvaluationDlg dialog(nullptr, document);
        dialog.setPrompter(&messages);
        showActive(dialog);
        paste(dialog, kEvaluateWorkedStrengths);
        child<QPushButton>(dialog, "calculateButton")->click();
        const Bins before = barsOf(*dialog.chart());
        QVERIFY(!before.isEmpty());
        choose(dialog, "methodIndex", 1); // σ known wants a lot of 3
        child<QPushButton>(dialog, "calculateButton")->click();
        QCOMPARE(messages.texts(),
                 std::vector<std::string>{"标准差已知方案的一个检验批应为连续的3组试件，请改正。"});
        QCOMPARE(barsOf(*dialog.chart()), before);
        QCOMPARE(xOfVertical(dialog.chart()->meanLimitLine()), 32.88);
        QCOMPARE(child<QLabel>(dialog, "verdict")->text(), QStringLiteral("合格"));
    }

    // "保存图像(&S)..." writes the histogram as PNG or SVG by the chosen name.
    void saveImageWritesPngOrSvg_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("png") << "histogram.png" << QByteArray("\x89PNG\r\n\x1a\n");
        QTest::newRow("svg") << "histogram.svg" << QByteArray("<?xml");
    }
    void saveImageWritesPngOrSvg() {
        QFETCH(QString, name);
        QFETCH(QByteArray, start);
        QTemporaryDir dir;
        StringDocument document;
        CStrengthEvaluationDlg dialog(nullptr, document);
        dialog.setPrompter(&messages);
        showActive(dialog);
        paste(dialog, kEvaluateWorkedStrengths);
        child<QPushButton>(dialog, "calculateButton")->click();
        const QString path = dir.filePath(name);
        dialog.setImageFileChooser([&] { return path; });
        child<QPushButton>(dialog, "saveChartButton")->click();
        QVERIFY(messages.messages.empty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QCOMPARE(bytes.left(start.size()), start);
        if (start == "<?xml")
            QVERIFY(bytes.contains("</svg>"));
        else
            QVERIFY(QImage::fromData(bytes, "PNG").size() ==
                    dialog.chart()->size() * dialog.chart()->devicePixelRatioF());
    }
};

QTEST_MAIN(EvaluateDialogTest)
#include "EvaluateDialogTest.moc"
