// SPDX-License-Identifier: GPL-3.0-or-later
// The charts as a report shows them: the trial chart's title, equation, W/B notes and
// legend; the histogram's title and axes; saving either at print resolution, at the
// screen's size or as SVG; and the file dialogs that start where they were last left.

#include "support/DialogHarness.h"
#include "support/FileBytes.h"
#include "support/WorkedReports.h"

#include "gui/binding/DialogUnits.h"
#include "gui/binding/FileDialogs.h"
#include "gui/charts/CStrengthHistogramChart.h"
#include "gui/charts/CStrengthLineChart.h"
#include "gui/stats/CStrengthEvaluationDlg.h"
#include "gui/trial/CTrialMixDlg.h"

#include <QCategoryAxis>
#include <QDir>
#include <QFileDialog>
#include <QFontInfo>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLegend>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QValueAxis>

#include <cmath>
#include <functional>

using namespace quarrion;
using namespace quarrion::gui;
using namespace harness;

namespace {

// Fills the trial dialog with one set of inputs whose results the tests know by heart: the three
// strengths belong to W/B 0.50, 0.53 and 0.56 (0.53 ± the step 0.03), lowest ratio first. Changing
// a number here changes the equation, r and the W/B notes that the tests compare as text.
void adjustTheWorkedTrial(CTrialMixDlg& dialog) {
    // Only the first entry spells out std::pair: the loop's element type is deduced from it, and
    // the other braces are converted to that type.
    for (const auto& [box, text] : {std::pair{"wb", "0.53"},
                                    {"waterContent", "171"},
                                    {"sandRatio", "34"},
                                    {"wbStep", "0.03"},
                                    {"strength1", "28.6"},
                                    {"strength2", "26.8"},
                                    {"strength3", "21.5"},
                                    {"fcuo", "26.6"}})
        child<QLineEdit>(dialog, box)->setText(QString::fromUtf8(text));
    child<QPushButton>(dialog, "calculateButton")->click();
}

// Goes through the dialog as a user would: the text into the box, then the paste button, then
// calculate. A grade other than the dialog's own has to be chosen before this call, since the last
// click already evaluates.
void evaluate(CStrengthEvaluationDlg& dialog, const QString& strengths) {
    child<QPlainTextEdit>(dialog, "values")->setPlainText(strengths);
    child<QPushButton>(dialog, "pasteButton")->click();
    child<QPushButton>(dialog, "calculateButton")->click();
}

// The note's rectangle in its parent's coordinates, from its position and its text's size. It may
// be compared with plotArea() and mapToPosition() only while notes are placed in the chart's own
// coordinates and are neither scaled nor turned.
QRectF rectOf(const QGraphicsSimpleTextItem* note) {
    return QRectF(note->pos(), note->boundingRect().size());
}

// Once the file dialog is up, `act` on it (a person choosing), then the dialog closes.
void whenTheFileDialogOpens(QObject* context, std::function<void(QFileDialog&)> act) {
    auto* timer = new QTimer(context);
    QObject::connect(timer, &QTimer::timeout, context, [timer, act] {
        auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // Nothing to act on yet: the timer stays alive and looks again at its next tick.
        if (!files || !files->isVisible())
            return;
        // Stops further rounds once the dialog is found; deleteLater, since the timer is still in
        // the middle of emitting its signal.
        timer->deleteLater();
        act(*files);
        if (files->isVisible()) // the act failed half-way: no test waits for ever
            static_cast<QDialog*>(files)->reject();
    });
    timer->start(10);
}

// Picks file type `filter` in the dialog's list as a person does.
void chooseFileType(QFileDialog& files, const QString& filter) {
    // Found by the object name Qt gives this box in its own widget dialog. A native system dialog
    // has no such child, and the check below would then fail.
    auto* types = files.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QVERIFY(types);
    // findText gives -1 when the list lacks this filter. A failed check leaves this helper only;
    // the calling lambda carries on.
    const int index = types->findText(filter);
    QVERIFY2(index >= 0, qPrintable(filter));
    // Setting the index from code does not emit the two signals Qt keeps for a user's choice, so
    // both are emitted by hand for the dialog to take the new type.
    types->setCurrentIndex(index);
    emit types->activated(index);
    emit types->textActivated(filter);
}

// Types `path` as the file's name and accepts it, as a person does.
void accept(QFileDialog& files, const QString& path) {
    auto* name = files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    name->setText(path);
    // Access is judged by the static type, so the call goes through QDialog, where accept is
    // public; being virtual, it still runs QFileDialog's version.
    static_cast<QDialog&>(files).accept(); // QFileDialog::accept, protected there
}

} // namespace

// Each test builds its own document and dialogs as locals, with the document first so that it
// outlives the dialog holding it. The two members are shared by the tests and set back before each
// one and each data row.
class ChartsTest : public QObject {
    Q_OBJECT
    ModalWatchdog watchdog;
    RecordingPrompter messages;

private slots:
    void init() {
        watchdog.clear();
        // Assigned in place, so the address handed to the dialogs through setPrompter stays the
        // same.
        messages = RecordingPrompter();
    }
    // Runs after each test and data row, so a modal window nobody allowed fails the very test that
    // raised it.
    void cleanup() { QVERIFY2(watchdog.unexpected.isEmpty(), qPrintable(watchdog.unexpected.join("; "))); }

    // The trial chart names fcu,o in its title, writes the fitted line and r as the
    // report does, and each point's W/B beside it: inside the plot, none over another
    // or over a point.
    void trialChartTitlesAndNotesItsLine() {
        StringDocument document;
        CTrialMixDlg dialog(nullptr, document);
        dialog.setPrompter(&messages);
        showActive(dialog);
        CStrengthLineChart& chart = *dialog.chart();
        QCOMPARE(chart.chart()->title(), QStringLiteral("试配强度与胶水比关系"));
        // Before the first calculation there is no fitted line, so the title stands without fcu,o
        // and the equation is hidden.
        QVERIFY(!chart.equationNote()->isVisible());

        adjustTheWorkedTrial(dialog);
        // Lets events posted by the calculation run before positions are measured.
        QCoreApplication::processEvents();
        QCOMPARE(chart.chart()->title(), QStringLiteral("试配强度与胶水比关系（fcu,o＝26.6 MPa）"));
        // Least squares over B/W, not W/B: x = 2.000, 1.887, 1.786 with y = 28.6, 26.8, 21.5 gives
        // slope 32.79, intercept -36.37 and r 0.952.
        QCOMPARE(chart.equationNote()->text(), QStringLiteral("fcu＝32.79×(B/W)－36.37\nr＝0.952"));
        // The line break is part of the match, so the report's equation must end right after the
        // intercept.
        QVERIFY(
            QString::fromStdString(document.text()).contains(QStringLiteral("fcu＝32.79×(B/W)－36.37\r\n")));
        QList<QGraphicsSimpleTextItem*> notes{chart.equationNote()};
        const QStringList wb{"W/B＝0.50", "W/B＝0.53", "W/B＝0.56"};
        const QList<QPointF> points = chart.points()->points();
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(chart.pointNote(i)->text(), wb[i]);
            const QPointF at = chart.chart()->mapToPosition(points[i], chart.points());
            const QRectF r = rectOf(chart.pointNote(i));
            // Near means that the note's centre lies less than one note's width from its point.
            QVERIFY2(QLineF(at, r.center()).length() < r.width(),
                     qPrintable(wb[i] + " is away from its point"));
            notes << chart.pointNote(i);
        }
        // The ratio for the required strength is read back from the line: (26.6 + 36.37) / 32.79 =
        // 1.920 as B/W, hence W/B = 1 / 1.920 = 0.52.
        QCOMPARE(chart.chosenNote()->text(), QStringLiteral("W/B＝0.52"));
        notes << chart.chosenNote();
        QList<QPointF> markers = points;
        markers << chart.chosenPoint()->points();
        const QRectF plot = chart.chart()->plotArea();
        for (int i = 0; i < notes.size(); ++i) {
            QVERIFY(notes[i]->isVisible());
            QVERIFY2(plot.contains(rectOf(notes[i])), qPrintable(notes[i]->text()));
            // Starting at i + 1 compares each pair once and never a note with itself.
            for (int j = i + 1; j < notes.size(); ++j)
                QVERIFY2(!rectOf(notes[i]).intersects(rectOf(notes[j])),
                         qPrintable(notes[i]->text() + " over " + notes[j]->text()));
            for (const QPointF& m : markers) {
                // The chosen point is mapped through the trial points' series too, which holds as
                // long as both series use the same axes.
                const QPointF at = chart.chart()->mapToPosition(m, chart.points());
                QVERIFY2(!rectOf(notes[i]).contains(at), qPrintable(notes[i]->text() + " over a point"));
            }
        }
    }

    // Its legend's four entries differ in colour and in shape: each drawn as its series
    // is, a solid line, a dashed one, round dots and a square.
    void trialLegendEntriesDifferInColourAndShape() {
        StringDocument document;
        CTrialMixDlg dialog(nullptr, document);
        const CStrengthLineChart& chart = *dialog.chart();
        // With this setting the legend copies each series' look, so the checks below can ask the
        // series instead of the drawn legend.
        QCOMPARE(chart.chart()->legend()->markerShape(), QLegend::MarkerShapeFromSeries);
        const QList<QColor> colours{chart.fittedLine()->pen().color(),
                                    chart.preparationStrength()->pen().color(), chart.points()->color(),
                                    chart.chosenPoint()->color()};
        for (int i = 0; i < colours.size(); ++i)
            for (int j = i + 1; j < colours.size(); ++j)
                QVERIFY2(colours[i] != colours[j],
                         qPrintable(QStringLiteral("entries %1 and %2").arg(i).arg(j)));
        QCOMPARE(chart.fittedLine()->pen().style(), Qt::SolidLine);
        QCOMPARE(chart.preparationStrength()->pen().style(), Qt::DashLine);
        QCOMPARE(chart.points()->markerShape(), QScatterSeries::MarkerShapeCircle);
        QCOMPARE(chart.chosenPoint()->markerShape(), QScatterSeries::MarkerShapeRectangle);
    }

    // The histogram's title names the grade, the number of strengths and the verdict;
    // both axes begin and end on a tick, every line lies inside the plot, and the
    // normal curve has come down at both ends.
    void histogramEndsOnTicksWithItsLinesInside_data() {
        // Grades go up in steps of 5 from C10, so index 4 is C30, 10 is C60 and 2 is C20, as the
        // titles say.
        QTest::addColumn<int>("grade"); // index: 0 = C10
        QTest::addColumn<QString>("strengths");
        QTest::addColumn<QString>("title");
        QTest::newRow("the worked lot")
            << 4 << QString::fromUtf8(kEvaluateWorkedStrengths) << "C30 混凝土强度检验评定（n＝12，合格）";
        // Strengths from 25 to 52 stretch the axis, which tries the limit on the number of ticks.
        QTest::newRow("a wide lot") << 4 << "25 31 38 44 49 52 33 36 40 29"
                                    << "C30 混凝土强度检验评定（n＝10，不合格）";
        QTest::newRow("a few, high grade") << 10 << "66.2 70.4 68.8"
                                           << "C60 混凝土强度检验评定（n＝3，合格）";
        // The opposite case: 21 equal values and one other give a standard deviation of about
        // 0.21, so the normal curve is very narrow and tall.
        QTest::newRow("many alike") << 2
                                    << "21 21 21 21 21 21 21 21 21 21 21 21 21 21 21 21 21 21 21 21 21 22"
                                    << "C20 混凝土强度检验评定（n＝22，不合格）";
    }
    void histogramEndsOnTicksWithItsLinesInside() {
        QFETCH(int, grade);
        QFETCH(QString, strengths);
        QFETCH(QString, title);
        StringDocument document;
        CStrengthEvaluationDlg dialog(nullptr, document);
        dialog.setPrompter(&messages);
        showActive(dialog);
        CStrengthHistogramChart& chart = *dialog.chart();
        QCOMPARE(chart.chart()->title(), QStringLiteral("混凝土强度检验评定"));
        choose(dialog, "gradeIndex", grade);
        evaluate(dialog, strengths);
        QCOMPARE(chart.chart()->title(), title);

        const QValueAxis& x = *chart.strengthAxis();
        QCOMPARE(x.tickType(), QValueAxis::TicksDynamic);
        const double interval = x.tickInterval();
        // Also keeps the interval from being zero, by which onTick divides.
        QVERIFY(interval >= 1);
        // std::remainder measures to the nearest tick on either side. With interval 5 and anchor
        // 0, a value a hair below 30 gives a tiny negative number, where fmod would give almost 5
        // and fail.
        const auto onTick = [&](double v) {
            return std::fabs(std::remainder(v - x.tickAnchor(), interval)) < 1e-9;
        };
        QVERIFY2(onTick(x.min()) && onTick(x.max()),
                 qPrintable(QStringLiteral("%1 … %2 by %3").arg(x.min()).arg(x.max()).arg(interval)));
        QVERIFY((x.max() - x.min()) / interval <= 12);
        QCategoryAxis& y = *chart.countAxis();
        QCOMPARE(y.min(), 0.0);
        // The count axis is made of labelled categories; the last one ending at the maximum means
        // that the axis stops on a label.
        QCOMPARE(y.endValue(y.categoriesLabels().back()), y.max());

        for (const QLineSeries* line : {chart.fcukLine(), chart.meanLimitLine(), chart.minLimitLine()}) {
            for (const QPointF& p : line->points()) {
                // Strict in x, so that no limit line coincides with the plot's edge; in y a line
                // may run from the bottom to the very top.
                QVERIFY2(p.x() > x.min() && p.x() < x.max(), qPrintable(line->name()));
                QVERIFY(p.y() >= 0 && p.y() <= y.max());
            }
        }
        const QList<QPointF> curve = chart.normalCurve()->points();
        QVERIFY(!curve.isEmpty());
        double peak = 0;
        for (const QPointF& p : curve)
            peak = std::max(peak, p.y());
        QVERIFY(peak < y.max());
        // A normal curve falls to a fiftieth of its peak about 2.8 standard deviations from the
        // mean, so the curve has to be drawn at least that far both ways.
        QVERIFY2(curve.front().y() < peak / 50 && curve.back().y() < peak / 50,
                 "the curve is cut at an edge");
    }

    // "保存图像(&S)..." in either dialog: for print a PNG 16 cm wide at 300 dpi, at the
    // screen's size the chart's own pixels, and an SVG 16 cm wide that names the face
    // its text is drawn in.
    void savedImagesAreForPrintOrScreen_data() {
        QTest::addColumn<bool>("trial");
        // The kind travels as an int, which QFETCH can carry without ImageKind being registered as
        // a meta type.
        QTest::addColumn<int>("kind");
        for (bool trial : {true, false}) {
            const char* name = trial ? "trial" : "evaluation";
            QTest::addRow("%s, print png", name) << trial << int(ImageKind::PrintPng);
            QTest::addRow("%s, screen png", name) << trial << int(ImageKind::ScreenPng);
            QTest::addRow("%s, svg", name) << trial << int(ImageKind::Svg);
        }
    }
    void savedImagesAreForPrintOrScreen() {
        QFETCH(bool, trial);
        QFETCH(int, kind);
        QTemporaryDir dir;
        StringDocument document;
        std::unique_ptr<CCalculatorDlg> dialog;
        CChartPanel* chart = nullptr;
        const ImageFile file(dir.filePath(kind == int(ImageKind::Svg) ? "图.svg" : "图.png"),
                             ImageKind(kind));
        if (trial) {
            auto d = std::make_unique<CTrialMixDlg>(nullptr, document);
            d->setPrompter(&messages);
            showActive(*d);
            adjustTheWorkedTrial(*d);
            // Answers in place of the file dialog, so no modal window opens and the test alone
            // decides path and kind.
            d->setImageFileChooser([&] { return file; });
            chart = d->chart();
            dialog = std::move(d);
        } else {
            auto d = std::make_unique<CStrengthEvaluationDlg>(nullptr, document);
            d->setPrompter(&messages);
            showActive(*d);
            evaluate(*d, QString::fromUtf8(kEvaluateWorkedStrengths));
            d->setImageFileChooser([&] { return file; });
            chart = d->chart();
            dialog = std::move(d);
        }
        // Kept to show that saving a picture leaves the report's text untouched.
        const std::string report = document.text();
        child<QPushButton>(*dialog, "saveChartButton")->click();
        QVERIFY(messages.messages.empty());
        QCOMPARE(document.text(), report);
        const QByteArray bytes = readAll(file.path);
        switch (ImageKind(kind)) {
        case ImageKind::PrintPng: {
            const QImage image = QImage::fromData(bytes, "PNG");
            // 160 / 25.4 × 300 = 1889.8 and 100 / 25.4 × 300 = 1181.1, rounded to whole pixels.
            QCOMPARE(image.size(), QSize(1890, 1181)); // 160 × 100 mm at 300 dpi
            // PNG stores its density per metre: 300 / 0.0254 = 11811.
            QCOMPARE(image.dotsPerMeterX(), 11811);
            QCOMPARE(image.dotsPerMeterY(), 11811);
            break;
        }
        case ImageKind::ScreenPng:
            // The widget's size is in logical pixels; times the device pixel ratio it gives real
            // ones, so a width of 500 at a ratio of 1.5 is saved as 750.
            QCOMPARE(QImage::fromData(bytes, "PNG").size(), chart->size() * chart->devicePixelRatioF());
            break;
        case ImageKind::Svg: {
            QVERIFY(bytes.startsWith("<?xml") && bytes.contains("</svg>"));
            QVERIFY2(bytes.contains("<svg width=\"160mm\" height=\"100mm\""), bytes.left(300).constData());
            // QFontInfo gives the family really in use, which may differ from the one the font
            // asks for.
            const QString face = QFontInfo(dialogFont()).family();
            QSet<QString> named;
            static const QRegularExpression family(QStringLiteral("font-family=\"([^\"]*)\""));
            for (const auto& m : family.globalMatch(QString::fromUtf8(bytes)))
                named << m.captured(1);
            // Exactly one family may occur; an SVG without a font-family attribute leaves the set
            // empty and fails as well.
            QCOMPARE(named, QSet<QString>{face});
            break;
        }
        }
    }

    // The image dialog starts in the home folder, then, for the rest of the run, in the
    // folder and with the type last chosen, from either dialog; what it saves is what
    // the type says.
    void imageDialogStartsWhereItWasLeft() {
        // The memory lasts as long as the process, so it is emptied here lest an earlier test
        // decide where the dialog starts.
        fileDialogMemory(FileKind::ChartImage) = {};
        watchdog.allow([](QWidget* w) { return qobject_cast<QFileDialog*>(w) != nullptr; });
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("图")));
        const QString folder = dir.filePath(QStringLiteral("图"));
        StringDocument document;

        QString started;
        QString proposed;
        {
            CTrialMixDlg trial(nullptr, document);
            trial.setPrompter(&messages);
            showActive(trial);
            adjustTheWorkedTrial(trial);
            whenTheFileDialogOpens(this, [&](QFileDialog& files) {
                started = QDir(files.directory()).absolutePath();
                proposed = files.selectedFiles().value(0);
                chooseFileType(files, QString::fromUtf8(kSvgImageFilter));
                // The name is typed without a suffix; the file read below must be called .svg, so
                // the suffix has to come from the chosen type.
                accept(files, QDir(folder).filePath(QStringLiteral("试配")));
            });
            child<QPushButton>(trial, "saveChartButton")->click();
        }
        QCOMPARE(started, QDir::homePath());
        QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("试配强度与胶水比.png"));
        QVERIFY(readAll(QDir(folder).filePath(QStringLiteral("试配.svg"))).startsWith("<?xml"));

        QString filter;
        CStrengthEvaluationDlg evaluation(nullptr, document);
        evaluation.setPrompter(&messages);
        showActive(evaluation);
        evaluate(evaluation, QString::fromUtf8(kEvaluateWorkedStrengths));
        whenTheFileDialogOpens(this, [&](QFileDialog& files) {
            started = QDir(files.directory()).absolutePath();
            proposed = files.selectedFiles().value(0);
            filter = files.selectedNameFilter();
            // Cancelling is enough here, as only the starting state is of interest; it must not
            // raise a message either.
            static_cast<QDialog&>(files).reject();
        });
        child<QPushButton>(evaluation, "saveChartButton")->click();
        // Folder and type were chosen in the trial dialog, which is already destroyed, so the
        // evaluation dialog can know them only from the shared memory.
        QCOMPARE(started, folder);
        QCOMPARE(filter, QString::fromUtf8(kSvgImageFilter));
        QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("混凝土强度检验评定.svg"));
        QVERIFY(messages.messages.empty());
    }

    // "导入(&M)..." starts in the home folder, then in the folder of the file last imported.
    void importDialogStartsWhereItWasLeft() {
        fileDialogMemory(FileKind::Strengths) = {};
        watchdog.allow([](QWidget* w) { return qobject_cast<QFileDialog*>(w) != nullptr; });
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("强度.txt"));
        writeFile(file, "35.2\n36.1\n");
        StringDocument document;
        QString started;
        // A new dialog for each pass: the second can start in the file's folder only if that was
        // remembered outside the dialog.
        for (int pass = 0; pass < 2; ++pass) {
            CStrengthEvaluationDlg dialog(nullptr, document);
            dialog.setPrompter(&messages);
            showActive(dialog);
            whenTheFileDialogOpens(this, [&](QFileDialog& files) {
                started = QDir(files.directory()).absolutePath();
                accept(files, file);
            });
            child<QPushButton>(dialog, "importButton")->click();
            QCOMPARE(started, pass == 0 ? QDir::homePath() : dir.path());
            // Two lines in the file make two rows, and the second pass also starts from an empty
            // table in its new dialog.
            QCOMPARE(child<QTableWidget>(dialog, "rows")->rowCount(), 2);
        }
    }
};

QTEST_MAIN(ChartsTest)
#include "ChartsTest.moc"
