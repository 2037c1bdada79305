// SPDX-License-Identifier: GPL-3.0-or-later
// The trial-mix dialog's own parts: the trial button, the chart of strength against
// B/W after "确定配合比(&D)", and saving it as PNG or SVG. What every calculator dialog
// shares is tested for it in CalculatorDialogTest.

#include "support/DialogHarness.h"
#include "support/FileBytes.h"
#include "support/WorkedReports.h"

#include "gui/charts/CStrengthLineChart.h"
#include "gui/trial/CTrialMixDlg.h"

#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTemporaryDir>
#include <QValueAxis>

#include <cmath>

using namespace quarrion;
using namespace quarrion::gui;
using namespace harness;

namespace {

// The worked case: the trial mix W/B 0.53, water 171, sand ratio 34, steps 0.03 and 1;
// 28.6, 26.8 and 21.5 MPa at W/B 0.50, 0.53 and 0.56; fcu,o 26.6.
const QStringList kWorkedCase{"wb=0.53",        "waterContent=171", "sandRatio=34",   "wbStep=0.03",
                              "strength1=28.6", "strength2=26.8",   "strength3=21.5", "fcuo=26.6"};

// Splits each entry at its first "=": "wb=0.53" puts 0.53 into the box whose object name is wb.
// Boxes not named keep their text, so a later call can change one or two values of a case already
// typed in. A missing box fails the test and leaves this helper at once, but the calling test
// still runs on.
void typeInto(QWidget& dialog, const QStringList& entries) {
    for (const auto& entry : entries) {
        const auto equals = entry.indexOf('=');
        auto* box = dialog.findChild<QLineEdit*>(entry.left(equals));
        QVERIFY2(box, qPrintable(entry));
        box->setText(entry.mid(equals + 1));
    }
}

// Takes the common base of line and scatter series, so one helper reads all four. The list is a
// copy, which lets a test keep it and compare it after the chart has been asked to change.
QList<QPointF> pointsOf(const QXYSeries* series) {
    return series->points();
}

bool near(double a, double b) {
    return std::fabs(a - b) < 1e-9;
}

} // namespace

class TrialDialogTest : public QObject {
    Q_OBJECT
    ModalWatchdog watchdog;
    // Dialogs are given the address of this member. init() assigns to it in place, so the address
    // stays the same throughout the run.
    RecordingPrompter messages;

private slots:
    // Qt Test calls this before each test function and again before each data row, so message
    // counts start from zero every time.
    void init() {
        watchdog.clear();
        messages = RecordingPrompter();
    }
    // Runs after a failed test too, so an unexpected window is reported against the test or row
    // during which it appeared.
    void cleanup() { QVERIFY2(watchdog.unexpected.isEmpty(), qPrintable(watchdog.unexpected.join("; "))); }

    // Tab from the last box visits the buttons as they stand, left to right; Enter there
    // goes to 确定配合比, which then takes the typed density.
    void theButtonsTakeTheFocusLeftToRight() {
        StringDocument document;
        CTrialMixDlg dialog(nullptr, document);
        dialog.setPrompter(&messages);
        showActive(dialog);
        QStringList buttons;
        for (const auto& name : tabChain(dialog, "measuredDensity"))
            if (qobject_cast<QPushButton*>(child(dialog, qPrintable(name))))
                buttons << name;
        QCOMPARE(buttons.size(), 7);
        for (int i = 1; i < buttons.size(); ++i) {
            QWidget* left = child(dialog, qPrintable(buttons[i - 1]));
            QWidget* right = child(dialog, qPrintable(buttons[i]));
            QVERIFY2(left->mapTo(&dialog, QPoint()).x() < right->mapTo(&dialog, QPoint()).x(),
                     qPrintable(buttons[i - 1] + " before " + buttons[i]));
        }
        QCOMPARE(tabChain(dialog, "measuredDensity").at(1), QStringLiteral("trialButton"));

        typeInto(dialog, kWorkedCase);
        auto* density = child<QLineEdit>(dialog, "measuredDensity");
        density->setFocus(Qt::TabFocusReason);
        density->setText("2460");
        QTest::keyClick(density, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), child(dialog, "calculateButton"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(document.text().find("　　混凝土表观密度实测值 ρc,t＝2460.0（kg/m3）\r\n") !=
                std::string::npos);
    }

    // "计算试配配合比(&B)" fills the three mixes and appends their report; Enter on it
    // presses it, as on any button; it leaves the chart empty.
    void trialButtonFillsTheThreeMixes() {
        // Declared before the dialog, which is built on it, so that it is destroyed after the
        // dialog.
        StringDocument document;
        CTrialMixDlg dialog(nullptr, document);
        dialog.setPrompter(&messages);
        showActive(dialog);
        // Nothing is typed first: the expected report rests on the values the dialog opens with.
        child<QPushButton>(dialog, "trialButton")->click();
        QCOMPARE(document.text(), std::string(kTrialMixWorkedReport));
        QCOMPARE(texts(dialog, {"mix1_wb", "mix2_cement", "mix3_sandRatio", "chosenWb"}),
                 (QStringList{"0.55", "325", "39", "0"}));
        auto* trial = child<QPushButton>(dialog, "trialButton");
        trial->setFocus(Qt::TabFocusReason);
        QTest::keyClick(trial, Qt::Key_Return);
        // Exactly two copies show that Enter pressed the button once, and that the second report
        // was appended and did not replace the first.
        QCOMPARE(document.text(), std::string(kTrialMixWorkedReport) + kTrialMixWorkedReport);
        QVERIFY(messages.messages.empty());
        QVERIFY(dialog.chart()->points()->points().isEmpty());
        QVERIFY(dialog.chart()->fittedLine()->points().isEmpty());
    }

    // After "确定配合比(&D)": the three measured points, the fitted line across them and
    // out to the chosen B/W, fcu,o as a level line, the chosen point on the line; the
    // axes' titles. A refused adjustment leaves the chart as it was.
    void chartShowsTheLineAfterAdjust() {
        StringDocument document;
        CTrialMixDlg dialog(nullptr, document);
        dialog.setPrompter(&messages);
        showActive(dialog);
        CStrengthLineChart* chart = dialog.chart();
        // All four series are there from the start and are merely empty; a calculation fills them.
        QCOMPARE(chart->chart()->series().size(), 4);
        QVERIFY(chart->points()->points().isEmpty());
        QCOMPARE(chart->binderWaterAxis()->titleText(), QStringLiteral("胶水比 B/W"));
        QCOMPARE(chart->strengthAxis()->titleText(), QStringLiteral("28d抗压强度 fcu（MPa）"));
        QCOMPARE(child<QLabel>(dialog, "correctedText")->text(), QString());

        typeInto(dialog, kWorkedCase);
        child<QPushButton>(dialog, "calculateButton")->click();
        QCOMPARE(document.text(), std::string(kTrialAdjustWorkedReport));

        QCOMPARE(chart->points()->name(), QStringLiteral("试配强度"));
        const QList<QPointF> points = pointsOf(chart->points());
        QCOMPARE(points.size(), 3);
        // In the order of the strength boxes. W/B rises, so B/W falls: 2.0, about 1.887, about
        // 1.786.
        const double wb[] = {0.53 - 0.03, 0.53, 0.53 + 0.03};
        const double strength[] = {28.6, 26.8, 21.5};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(points[i].x(), 1 / wb[i]);
            QCOMPARE(points[i].y(), strength[i]);
        }

        // The line through y = A x + B as the boxes show A and B.
        const double a = child<QLineEdit>(dialog, "slope")->text().toDouble();
        const double b = child<QLineEdit>(dialog, "intercept")->text().toDouble();
        QCOMPARE(QString::number(a, 'f', 2), QStringLiteral("32.79"));
        // The fit gives B of about -36.37, so 26.6 MPa needs B/W of about 1.9203, a W/B of 0.5208.
        // Taken down to two decimals that is 0.52; at 0.53 the line gives only about 25.5 MPa.
        const double chosen = 1 / 0.52;
        QCOMPARE(chart->fittedLine()->name(), QStringLiteral("回归直线"));
        const QList<QPointF> line = pointsOf(chart->fittedLine());
        QCOMPARE(line.size(), 2);
        // The ends run from the smallest to the largest B/W among the points and the chosen ratio.
        // Here 1 / 0.52, about 1.923, lies inside, so the measured points set both ends.
        QVERIFY(near(line[0].x(), 1 / 0.56));
        QVERIFY(near(line[1].x(), 2.0));
        for (const QPointF& p : line)
            QVERIFY2(std::fabs(p.y() - (a * p.x() + b)) < 1e-6, qPrintable(QString::number(p.y())));

        QCOMPARE(chart->preparationStrength()->name(), QStringLiteral("配制强度 fcu,o"));
        const QList<QPointF> level = pointsOf(chart->preparationStrength());
        QCOMPARE(level.size(), 2);
        QCOMPARE(level[0].y(), 26.6);
        QCOMPARE(level[1].y(), 26.6);
        // The level line spans the same B/W range as the fitted line.
        QCOMPARE(level[0].x(), line[0].x());
        QCOMPARE(level[1].x(), line[1].x());

        QCOMPARE(chart->chosenPoint()->name(), QStringLiteral("确定的胶水比"));
        const QList<QPointF> mark = pointsOf(chart->chosenPoint());
        QCOMPARE(mark.size(), 1);
        QVERIFY(near(mark[0].x(), chosen));
        QVERIFY(std::fabs(mark[0].y() - (a * chosen + b)) < 1e-6);
        // Because W/B was taken down, the line at the chosen ratio gives about 26.69, slightly
        // above the 26.6 asked for.
        QVERIFY(mark[0].y() >= 26.6);

        // Strict comparisons: a point lying exactly on the edge of the plot would fail too.
        for (const QPointF& p : points + line + mark) {
            QVERIFY(p.x() > chart->binderWaterAxis()->min() && p.x() < chart->binderWaterAxis()->max());
            QVERIFY(p.y() > chart->strengthAxis()->min() && p.y() < chart->strengthAxis()->max());
        }
        QCOMPARE(child<QLabel>(dialog, "correctedText")->text(), QStringLiteral("配合比未作表观密度校正"));

        // Further out: fcu,o above every strength moves the chosen point and the line past the points.
        typeInto(dialog, {"fcuo=30", "measuredDensity=2480"});
        child<QPushButton>(dialog, "calculateButton")->click();
        QCOMPARE(messages.texts(),
                 std::vector<std::string>{"配制强度超出试配强度范围，所定水胶比由外推得到，请注意。"});
        QVERIFY(near(pointsOf(chart->chosenPoint())[0].x(), 1 / 0.49));
        QVERIFY(near(pointsOf(chart->fittedLine())[1].x(), 1 / 0.49));
        QCOMPARE(pointsOf(chart->preparationStrength())[0].y(), 30.0);
        QCOMPARE(child<QLabel>(dialog, "correctedText")->text(), QStringLiteral("配合比已按校正系数δ校正"));

        // A refused adjustment changes nothing on the chart.
        const QList<QPointF> before = pointsOf(chart->points()) + pointsOf(chart->fittedLine()) +
                                      pointsOf(chart->preparationStrength()) + pointsOf(chart->chosenPoint());
        typeInto(dialog, {"strength1=21.5", "strength3=28.6"});
        // With the outer strengths swapped, 21.5 stands at B/W 2.0 and 28.6 at about 1.786, so
        // strength falls as B/W rises and the adjustment is refused.
        child<QPushButton>(dialog, "calculateButton")->click();
        // The last message is read because the extrapolation notice is still recorded before it.
        QCOMPARE(messages.texts().back(), std::string("试配强度未随胶水比增大而提高，请检查试验结果。"));
        QCOMPARE(pointsOf(chart->points()) + pointsOf(chart->fittedLine()) +
                     pointsOf(chart->preparationStrength()) + pointsOf(chart->chosenPoint()),
                 before);
        QCOMPARE(child<QLabel>(dialog, "correctedText")->text(), QStringLiteral("配合比已按校正系数δ校正"));
    }

    // "保存图像(&S)..." writes the chart as PNG or SVG by the chosen name; cancelling
    // writes nothing; a file that cannot be written is a message.
    void saveImageWritesPngOrSvg_data() {
        QTest::addColumn<QString>("name");
        // The bytes the written file must begin with, which show its real format whatever its name
        // says.
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("png") << "chart.png" << QByteArray("\x89PNG\r\n\x1a\n");
        QTest::newRow("svg") << "chart.svg" << QByteArray("<?xml");
        // The suffix must be recognised in capitals as well.
        QTest::newRow("svg, upper case") << "CHART.SVG" << QByteArray("<?xml");
    }
    void saveImageWritesPngOrSvg() {
        QFETCH(QString, name);
        QFETCH(QByteArray, start);
        QTemporaryDir dir;
        StringDocument document;
        CTrialMixDlg dialog(nullptr, document);
        dialog.setPrompter(&messages);
        showActive(dialog);
        typeInto(dialog, kWorkedCase);
        child<QPushButton>(dialog, "calculateButton")->click();
        const QString path = dir.filePath(name);
        // Takes the place of the file dialog, so no modal window opens during the save.
        dialog.setImageFileChooser([&] { return path; });
        child<QPushButton>(dialog, "saveChartButton")->click();
        QVERIFY(messages.messages.empty());
        const QByteArray bytes = harness::readAll(path);
        QCOMPARE(bytes.left(start.size()), start);
        if (start.startsWith("<?xml")) {
            QVERIFY(bytes.contains("<svg"));
            QVERIFY(bytes.contains("</svg>"));
        } else {
            QImage image;
            QVERIFY(image.loadFromData(bytes, "PNG"));
            // The image is measured in device pixels: a chart of 400 by 300 on a screen of ratio 2
            // gives 800 by 600.
            QCOMPARE(image.size(), dialog.chart()->size() * dialog.chart()->devicePixelRatioF());
        }
        QVERIFY2(document.text() == kTrialAdjustWorkedReport, "saving appends nothing");
    }

    void saveImageCancelledOrFailing() {
        QTemporaryDir dir;
        StringDocument document;
        CTrialMixDlg dialog(nullptr, document);
        dialog.setPrompter(&messages);
        showActive(dialog);
        // An empty path stands for a cancelled file dialog and must bring no message.
        dialog.setImageFileChooser([] { return QString(); });
        child<QPushButton>(dialog, "saveChartButton")->click();
        QVERIFY(messages.messages.empty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());

        // The folder does not exist, so the file cannot be created there.
        const QString path = dir.filePath("no-such-folder/chart.png");
        dialog.setImageFileChooser([&] { return path; });
        child<QPushButton>(dialog, "saveChartButton")->click();
        QCOMPARE(messages.messages.size(), std::size_t(1));
        const QString text = QString::fromStdString(messages.messages[0].text);
        // Only the first two lines, the failure and the path in native form, are compared; what
        // follows them is left open.
        QVERIFY2(text.startsWith(QStringLiteral("保存图像失败。\n") + QDir::toNativeSeparators(path) + "\n"),
                 qPrintable(text));
        QCOMPARE(QString::fromStdString(messages.messages[0].caption()), QStringLiteral("提示"));
        QVERIFY(!QFile::exists(path));
    }

    // The file dialog offers the PNG for print, the PNG at screen size and SVG; a name
    // without a suffix takes the chosen type's, and the type says what is written.
    void fileDialogOffersPngAndSvg_data() {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<int>("kind");
        QTest::newRow("print png") << 0 << "图"
                                   << "图.png" << int(ImageKind::PrintPng);
        QTest::newRow("screen png") << 1 << "图"
                                    << "图.png" << int(ImageKind::ScreenPng);
        QTest::newRow("svg") << 2 << "图"
                             << "图.svg" << int(ImageKind::Svg);
        QTest::newRow("own suffix") << 0 << "图.svg"
                                    << "图.svg" << int(ImageKind::Svg);
    }
    void fileDialogOffersPngAndSvg() {
        QFETCH(int, filter);
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QFETCH(int, kind);
        QTemporaryDir dir;
        QWidget parent;
        QStringList offered;
        QTimer::singleShot(0, this, [&] {
            auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!files)
                return;
            offered = files->nameFilters();
            // The type chosen in the dialog's list, as a person chooses it.
            auto* types = files->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            QVERIFY(types);
            types->setCurrentIndex(filter);
            emit types->activated(filter);
            emit types->textActivated(types->currentText());
            files->selectFile(dir.filePath(typed));
            static_cast<QDialog*>(files)->accept(); // QFileDialog::accept, protected there
        });
        watchdog.allow([](QWidget* w) { return qobject_cast<QFileDialog*>(w) != nullptr; });
        const ImageFile chosen = chooseImageFile(&parent, QStringLiteral("试配强度与胶水比.png"));
        QCOMPARE(offered, (QStringList{"PNG 图像，打印用 300 dpi (*.png)", "PNG 图像，屏幕尺寸 (*.png)",
                                       "SVG 图像 (*.svg)"}));
        QCOMPARE(QFileInfo(chosen.path).fileName(), saved);
        QCOMPARE(int(chosen.kind), kind);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TrialDialogTest)
#include "TrialDialogTest.moc"
