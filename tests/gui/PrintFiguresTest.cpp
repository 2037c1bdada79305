// SPDX-License-Identifier: GPL-3.0-or-later
// The charts in the printed report ("打印图表"): where the document keeps them through
// its edits, where the pages put them, and the command that asks for them.

#include "support/DialogHarness.h"
#include "support/RecordingServices.h"
#include "support/WorkedReports.h"

#include "gui/app/CMainFrame.h"
#include "gui/app/CommandTable.h"
#include "gui/app/Settings.h"
#include "gui/charts/CStrengthLineChart.h"
#include "gui/report/CKivoDoc.h"
#include "gui/report/CKivoView.h"
#include "gui/report/ReportFigure.h"
#include "gui/report/ReportPrinter.h"
#include "gui/report/ReportPrinting.h"
#include "gui/trial/CTrialMixDlg.h"

#include <QAction>
#include <QFontMetricsF>
#include <QMenu>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCursor>

#include <memory>

using namespace quarrion;
using namespace quarrion::gui;
using namespace harness;

namespace {

// Where a figure was drawn: its name, the page, and the rectangle in the page's dots.
struct Drawn {
    QString name;
    int page;
    QRectF target;
};

// A figure that only notes where it is drawn.
class RecordingFigure : public ReportFigure {
public:
    RecordingFigure(QString name, qreal aspect, const int& page, QList<Drawn>& log)
        : m_name(std::move(name)), m_aspect(aspect), m_page(page), m_log(log) {}
    qreal aspectRatio() const override { return m_aspect; }
    void draw(QPainter& painter, const QRectF& target) const override {
        m_log.append({m_name, m_page, painter.transform().mapRect(target)});
    }

private:
    QString m_name;
    qreal m_aspect;
    const int& m_page;
    QList<Drawn>& m_log;
};

// A figure that draws nothing.
class BlankFigure : public ReportFigure {
public:
    qreal aspectRatio() const override { return 1.6; }
    void draw(QPainter&, const QRectF&) const override {}
};

// The sheet printToPdf prints on: A4 to its edges.
void setUpA4(QPrinter& printer, const QString& pdf) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                      QPageLayout::Millimeter));
}

// `count` short lines "L1", "L2", … each with its "\n", in the body font's own letters
// (a fallback face would make the lines taller than the font's spacing).
QString lines(int count) {
    QString text;
    for (int i = 1; i <= count; ++i)
        text += QStringLiteral("L%1\n").arg(i);
    return text;
}

// The worked trial case typed into the trial dialog and adjusted.
void adjustTheWorkedTrial(CTrialMixDlg& dialog) {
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

} // namespace

class PrintFiguresTest : public QObject {
    Q_OBJECT
    ModalWatchdog watchdog;
    RecordingPrompter messages;
    QTemporaryDir dir;

private slots:
    void init() {
        watchdog.clear();
        messages = RecordingPrompter();
    }
    void cleanup() { QVERIFY2(watchdog.unexpected.isEmpty(), qPrintable(watchdog.unexpected.join("; "))); }

    // A figure sits where its report ends, through typing after it, the next report
    // and edits before it; it goes with its report's text and with the document.
    void viewKeepsEachFigureAfterItsReport() {
        CKivoView view;
        view.appendReport("报告一\r\n");
        const int end = static_cast<int>(view.documentText().size());
        view.attachFigure(std::make_shared<BlankFigure>());
        QCOMPARE(view.placedFigures().size(), std::size_t(1));
        QCOMPARE(view.placedFigures()[0].position, end);

        // Text typed at the end, and the next report, come after the figure.
        QTextCursor cursor(view.document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral("备注\n"));
        view.appendReport("报告二\r\n");
        QCOMPARE(view.placedFigures()[0].position, end);
        // A figure attached now belongs to the second report; a second one for the same
        // report is not taken.
        view.attachFigure(std::make_shared<BlankFigure>());
        view.attachFigure(std::make_shared<BlankFigure>());
        QCOMPARE(view.placedFigures().size(), std::size_t(2));
        QCOMPARE(view.placedFigures()[1].position, view.documentText().size());

        // Typing before the first report moves both along.
        cursor.movePosition(QTextCursor::Start);
        cursor.insertText(QStringLiteral("标题\n"));
        QCOMPARE(view.placedFigures()[0].position, end + 3);
        QCOMPARE(view.documentText().mid(view.placedFigures()[0].position, 2), QStringLiteral("备注"));

        // The first report's text deleted: its figure no longer prints.
        cursor.setPosition(3);
        cursor.setPosition(end + 3, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        QCOMPARE(view.placedFigures().size(), std::size_t(1));
        QCOMPARE(view.placedFigures()[0].position, view.documentText().size());

        // A new text (a new or opened document) has none.
        view.setDocumentText(QStringLiteral("别的文档\n"));
        QVERIFY(view.placedFigures().empty());
        view.attachFigure(std::make_shared<BlankFigure>());
        QVERIFY2(view.placedFigures().empty(), "no report has been appended to this text");
    }

    // The pages: a figure as wide as the text, half a line below the line before it;
    // on the next page when the rest of this one is too short; after the last line
    // when it stands at the text's end; no higher than a page's text.
    void pagesPutEachFigureAtItsPlace_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<qsizetype>>("positions");
        QTest::addColumn<qreal>("aspect");
        QTest::addColumn<int>("pages");
        // Per figure: its page, and the lines above it on that page.
        QTest::addColumn<QList<QPoint>>("where");
        // The lines a page holds.
        QPrinter printer(QPrinter::HighResolution);
        setUpA4(printer, dir.filePath(QStringLiteral("figures.pdf")));
        ReportPrinter empty(PrintSource{}, printer);
        const int perPage = static_cast<int>(empty.page().textDots.height() /
                                             QFontMetricsF(empty.bodyFont(), &printer).lineSpacing());
        const QString full = lines(perPage + 3);

        QTest::newRow("between two lines")
            << lines(3) << QList<qsizetype>{lines(2).size()} << 1.6 << 1 << QList<QPoint>{{1, 2}};
        QTest::newRow("after the text, no line end")
            << QStringLiteral("L1\nL2") << QList<qsizetype>{5} << 1.6 << 1 << QList<QPoint>{{1, 2}};
        QTest::newRow("past the text's end")
            << lines(2) << QList<qsizetype>{99} << 1.6 << 1 << QList<QPoint>{{1, 3}};
        QTest::newRow("two in a row")
            << lines(2) << QList<qsizetype>{3, 3} << 4.0 << 1 << QList<QPoint>{{1, 1}, {1, 1}};
        QTest::newRow("too little room left")
            << full << QList<qsizetype>{lines(perPage - 2).size()} << 1.6 << 2 << QList<QPoint>{{2, 0}};
        QTest::newRow("taller than a page")
            << lines(1) << QList<qsizetype>{3} << 0.1 << 3 << QList<QPoint>{{2, 0}};
    }
    void pagesPutEachFigureAtItsPlace() {
        QFETCH(QString, text);
        QFETCH(QList<qsizetype>, positions);
        QFETCH(qreal, aspect);
        QFETCH(int, pages);
        QFETCH(QList<QPoint>, where);
        int page = 0;
        QList<Drawn> drawn;
        PrintSource source;
        source.text = text;
        for (int i = 0; i < positions.size(); ++i)
            source.figures.push_back(
                {positions[i], std::make_shared<RecordingFigure>(QString::number(i), aspect, page, drawn)});
        QPrinter printer(QPrinter::HighResolution);
        setUpA4(printer, dir.filePath(QStringLiteral("figures.pdf")));
        ReportPrinter report(source, printer);
        QCOMPARE(report.pageCount(), pages);
        for (page = 1; page <= pages; ++page) {
            QPicture picture;
            QPainter painter(&picture);
            report.paintPage(painter, page);
        }

        const PageRect& body = report.page().textDots;
        const qreal spacing = QFontMetricsF(report.bodyFont(), &printer).lineSpacing();
        qreal width = body.width();
        qreal height = width / aspect;
        if (height > body.height() - spacing) {
            height = body.height() - spacing;
            width = height * aspect;
        }
        QCOMPARE(drawn.size(), where.size());
        qreal below = 0; // the figures above it on its page
        for (int i = 0; i < drawn.size(); ++i) {
            const Drawn& d = drawn[i];
            QCOMPARE(d.name, QString::number(i));
            QCOMPARE(d.page, where[i].x());
            if (i > 0 && drawn[i - 1].page == d.page)
                below += height + spacing;
            else
                below = 0;
            const QRectF expected(body.left + (body.width() - width) / 2,
                                  body.top + where[i].y() * spacing + below + spacing / 2, width, height);
            constexpr qreal close = 2; // dots of 1200 dpi; an empty line may be a little taller
            QVERIFY2(qAbs(d.target.left() - expected.left()) < close &&
                         qAbs(d.target.top() - expected.top()) < close &&
                         qAbs(d.target.width() - expected.width()) < close &&
                         qAbs(d.target.height() - expected.height()) < close,
                     qPrintable(QStringLiteral("figure %1 at %2,%3 %4×%5, expected %6,%7 %8×%9")
                                    .arg(i)
                                    .arg(d.target.left())
                                    .arg(d.target.top())
                                    .arg(d.target.width())
                                    .arg(d.target.height())
                                    .arg(expected.left())
                                    .arg(expected.top())
                                    .arg(expected.width())
                                    .arg(expected.height())));
            QVERIFY(d.target.bottom() <= body.bottom + 1);
        }
    }

    // A real chart in a PDF: the trial chart, drawn for its report, prints after the
    // report's last line and before the next report, with its title, equation and notes.
    void chartPrintsAfterItsReportInAPdf() {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        CKivoView view;
        {
            CTrialMixDlg dialog(nullptr, view);
            dialog.setPrompter(&messages);
            adjustTheWorkedTrial(dialog);
        }
        QVERIFY(messages.messages.empty());
        view.appendReport("——————————下一份报告——————————\r\n");
        PrintSource source;
        source.text = view.documentText();
        source.figures = view.placedFigures();
        QCOMPARE(source.figures.size(), std::size_t(1));
        const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
        QString error;
        QVERIFY2(printToPdf(source, pdf, &error), qPrintable(error));

        QProcess process;
        process.start(pdftotext, {pdf, QStringLiteral("-")});
        QVERIFY(process.waitForFinished(60000));
        QString text = QString::fromUtf8(process.readAllStandardOutput());
        text.remove(u' ');
        const auto at = [&](const QString& what) { return text.indexOf(what); };
        const qsizetype reportEnd = at(QStringLiteral("外加剂用量Ma＝0.0（kg）\n"));
        const qsizetype title = at(QStringLiteral("试配强度与胶水比关系（fcu,o＝26.6MPa）"));
        const qsizetype equation = text.indexOf(QStringLiteral("fcu＝32.79×(B/W)－36.37"), title);
        const qsizetype next = at(QStringLiteral("下一份报告"));
        QVERIFY2(reportEnd >= 0 && title > reportEnd && equation > title && next > equation,
                 qPrintable(text));
        for (const char* note : {"W/B＝0.50", "W/B＝0.53", "W/B＝0.56", "W/B＝0.52", "r＝0.952"})
            QVERIFY2(text.contains(QString::fromUtf8(note)), note);
    }

    // "打印图表(&G)" in the file menu, off until asked for and remembered: the charts
    // of the reports go to print and preview only while it is on.
    void printChartsCommandAddsTheChartsToPrintAndPreview() {
        settings::setPrintCharts(false);
        auto owned = std::make_unique<RecordingServices>();
        RecordingServices& services = *owned;
        CMainFrame frame(std::move(owned));
        services.calculation = [this](ReportDocument& document) {
            CTrialMixDlg dialog(nullptr, document);
            dialog.setPrompter(&messages);
            adjustTheWorkedTrial(dialog);
        };
        QAction* charts = frame.action(Command::FilePrintCharts);
        QVERIFY(charts);
        QVERIFY(charts->isCheckable());
        QVERIFY(!charts->isChecked());
        QVERIFY(frame.fileMenu()->actions().contains(charts));

        frame.action("trialMix")->trigger();
        QCOMPARE(frame.view()->documentText(), QString::fromUtf8(kTrialAdjustWorkedReport)
                                                   .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        frame.action(Command::FilePrint)->trigger();
        QCOMPARE(services.printed.size(), 1);
        QVERIFY(services.printed.back().figures.empty());

        charts->trigger();
        QVERIFY(settings::printCharts());
        frame.action(Command::FilePrint)->trigger();
        frame.action(Command::FilePrintPreview)->trigger();
        for (const PrintSource& source : {services.printed.back(), services.previewed.back()}) {
            QCOMPARE(source.figures.size(), std::size_t(1));
            QCOMPARE(source.figures[0].position, source.text.size());
        }
        // The next window starts with it on.
        CMainFrame second(std::make_unique<RecordingServices>());
        QVERIFY(second.action(Command::FilePrintCharts)->isChecked());

        // A new document has no charts.
        services.answers = {FrameServices::Answer::No};
        frame.action(Command::FileNew)->trigger();
        frame.action(Command::FilePrint)->trigger();
        QVERIFY(services.printed.back().figures.empty());
        settings::setPrintCharts(false);
    }
};

QTEST_MAIN(PrintFiguresTest)
#include "PrintFiguresTest.moc"
