// SPDX-License-Identifier: GPL-3.0-or-later
// Printing the report document: the page layout as it lands in a PDF (read back with
// pdftotext), the page range, the preview, and the failures of a job that cannot start.
#include "core/adjust/BatchCalculator.h"
#include "core/document/TextCodec.h"
#include "core/form/Document.h"
#include "core/form/Prompter.h"
#include "gui/app/Settings.h"
#include "gui/binding/DialogUnits.h"
#include "gui/report/PdfFile.h"
#include "gui/report/PrinterSetup.h"
#include "gui/report/ReportPreview.h"
#include "gui/report/ReportPrinter.h"
#include "gui/report/ReportPrinting.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <QTimer>
#include <QtMath>

#include <algorithm>
#include <functional>
#include <unistd.h>

using namespace quarrion;
using namespace quarrion::gui;

namespace {

// PDF points (1/72 inch) and the A4 sheet printToPdf writes.
constexpr double kPointsPerMm = 72.0 / 25.4;
// About 70.87 points, so on an A4 page 841.9 points high the body lies between roughly 70.9 and
// 771.0.
constexpr double kMargin = 25 * kPointsPerMm;
// Roughly 0.18 mm, enough to absorb rounding between printer dots and the coordinates pdftotext
// prints.
constexpr double kTolerance = 0.5; // points

// A word as pdftotext reports it: its box in points, with y growing downwards from the top of the
// page, and its text with the HTML entities already resolved.
struct Word {
    double xMin, yMin, xMax, yMax;
    QString text;
};

// readPdf fills this by aggregate initialisation, so the order width, height, words is part of the
// contract. The words keep the order in which pdftotext lists them, and the three filters preserve
// it.
struct PdfPage {
    double width = 0;
    double height = 0;
    QList<Word> words;

    // The body: every word between the top and the bottom margin.
    QList<Word> body() const {
        // A word has to lie wholly between the margins, give or take the tolerance. One that
        // straddles a margin is left out here and shows up as missing text in the tests that
        // compare the body.
        QList<Word> out;
        for (const Word& w : words)
            if (w.yMin >= kMargin - kTolerance && w.yMax <= height - kMargin + kTolerance)
                out.append(w);
        return out;
    }
    // Takes words whose whole box ends at or above y, with no tolerance. A word that crosses y
    // belongs neither here nor in below(y), so text that strays over a margin is not mistaken for
    // a header or footer.
    QList<Word> above(double y) const {
        QList<Word> out;
        for (const Word& w : words)
            if (w.yMax <= y)
                out.append(w);
        return out;
    }
    // Counterpart of above(): the box has to start at y or lower. Called with height - kMargin, it
    // yields the footer.
    QList<Word> below(double y) const {
        QList<Word> out;
        for (const Word& w : words)
            if (w.yMin >= y)
                out.append(w);
        return out;
    }
};

// pdftotext splits text at white space and drops it. Joining without a separator therefore
// compares text whatever the split, while the footer is joined with blanks because "- 1 -" comes
// back as three words.
QString joined(const QList<Word>& words, const QString& separator = QString()) {
    QStringList texts;
    for (const Word& w : words)
        texts.append(w.text);
    return texts.join(separator);
}

// A document of real reports: the batch-quantity report, `count` times over, with the
// line ends the view holds.
QString reports(int count) {
    // One calculator runs count times on the same document, so the reports accumulate there. Each
    // CRLF then becomes a single LF, which leaves no stray carriage returns in the text to be
    // printed.
    RecordingPrompter prompter;
    StringDocument document;
    BatchCalculator batch(prompter, document);
    for (int i = 0; i < count; ++i)
        batch.calculate();
    return QString::fromStdString(document.text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The sheet printToPdf prints on: A4 to its edges, as a PDF.
void setUpLikePrintToPdf(QPrinter& printer, const QString& pdf) {
    // The zero margins make the whole sheet paintable, so the 25 mm that the tests measure come
    // from the report's own layout and not from the printer's.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                      QPageLayout::Millimeter));
}

// `count` characters of `pattern` over and over.
QString repeatedTo(const QString& pattern, int count) {
    // Whole patterns are added until the text is long enough, then the surplus is cut: 36
    // characters repeated to 40 grow to 72 and are cut to 40, ending in "0123". The pattern must
    // not be empty, or the loop would not end.
    QString text;
    while (text.size() < count)
        text += pattern;
    text.truncate(count);
    return text;
}

// The lines Qt makes of one paragraph with nothing but its own line breaking: one
// QTextLayout wrapped to the width, as the body is wrapped. Without white space, as
// pdftotext reads them back.
QStringList toolkitLines(const QString& paragraph, const QFont& font, QPrinter& printer, qreal width) {
    // The layout is made for the printer as paint device, so its font metrics are in printer dots.
    // The width must be given in the same dots, as page().textDots provides it.
    QTextLayout layout(paragraph, font, &printer);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    // createLine() gives an invalid line once the whole paragraph is laid out, which ends the
    // loop.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width has to be set before the length is read: only then does Qt decide how much of
        // the paragraph fits on the line.
        line.setLineWidth(width);
        QString text = paragraph.mid(line.textStart(), line.textLength());
        // isSpace() also covers the no-break spaces U+00A0 and U+202F, so paragraphs joined by
        // them compare equal too.
        text.removeIf([](QChar c) { return c.isSpace(); });
        lines.append(text);
    }
    layout.endLayout();
    return lines;
}

// The body's lines as printed, white space left out: its words grouped by their
// middles (fonts of different heights share a line).
QStringList bodyLines(const PdfPage& page) {
    // Relies on pdftotext listing the words line by line. A word joins the current line when its
    // middle is within 3 points of that line's first word: boxes 100 to 112 and 102 to 112 have
    // middles 106 and 107 and share a line, while 114 to 126 has 120 and starts a new one.
    QStringList lines;
    double middle = -1;
    for (const Word& w : page.body()) {
        if (lines.isEmpty() || qAbs((w.yMin + w.yMax) / 2 - middle) > 3) {
            lines.append(QString());
            // Set by the first word of a line and not moved by later ones, so a line cannot drift
            // step by step into the next.
            middle = (w.yMin + w.yMax) / 2;
        }
        lines.last() += w.text;
    }
    for (QString& line : lines)
        line.removeIf([](QChar c) { return c.isSpace(); });
    return lines;
}

// Answers the next modal window once it is up, then closes it. Fails the test when
// none comes within ten seconds.
void whenModalOpens(std::function<void(QWidget*)> inspect) {
    // Must be called before the call that opens the window, because that call blocks in its own
    // event loop and the timer fires inside it. The function returns at once, so whatever inspect
    // captures by reference has to outlive the blocking call.
    auto* timer = new QTimer;
    // On the heap because the count has to last from one timer tick to the next, after this
    // function has returned. Both ways out of the waiting delete it.
    auto* waited = new int(0);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, inspect]() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            // At 20 ms a tick, the 501st miss comes after about ten seconds. QFAIL marks the test
            // as failed but returns from this lambda only.
            if (++*waited > 500) {
                timer->deleteLater();
                delete waited;
                QFAIL("no modal window opened");
            }
            return;
        }
        // Stopped before inspect runs, because inspect may itself spin an event loop, with
        // QTRY_VERIFY or a further dialog. A tick in there would use the counter that is deleted
        // below and inspect the window twice.
        timer->stop();
        // The timer is still emitting its signal here, so it may not be deleted directly.
        timer->deleteLater();
        delete waited;
        inspect(modal);
        // inspect may already have accepted, rejected or closed the window. Otherwise it is closed
        // here, which lets the blocked call return. A failed QVERIFY in inspect leaves only
        // inspect, so the close still happens and the test does not hang.
        if (modal->isVisible())
            modal->close();
    });
    timer->start(20);
}

// The preview's bar: its buttons from left to right.
QList<QPushButton*> barButtons(QWidget* preview) {
    // findChildren() follows the object tree, not the screen, hence the sort by x. The positions
    // are relative to the parent, so the order is right for buttons that share one.
    QList<QPushButton*> buttons = preview->findChildren<QPushButton*>();
    std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    return buttons;
}

// Matches the full text with its mnemonic, as in "下一页(&N)". A button whose text changes is no
// longer found under the old one, so a test that toggles it keeps the pointer.
QPushButton* barButton(QWidget* preview, const QString& text) {
    for (QPushButton* button : barButtons(preview))
        if (button->text() == text)
            return button;
    return nullptr;
}

// Lines enough for `pages` pages and more.
PrintSource longDocument(int pages) {
    // Eighty lines for each page asked for: 400 pages make 32000 numbered lines. How many pages
    // that really fills depends on the font, so the caller checks the count it gets.
    PrintSource source;
    for (int i = 0; i < pages * 80; ++i)
        source.text += QStringLiteral("第 %1 行 水泥 粉煤灰 砂 石 水\n").arg(i + 1);
    source.pathName = QStringLiteral("/tmp/长文档.txt");
    return source;
}

} // namespace

// The tests share a temporary folder and, through sharedPrinter(), one printer whose settings
// outlive a test. A test that changes the printer's file or sheet has to set what it needs itself
// and put back what would disturb the ones after it.
class PrintingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void everyPageCarriesTheHeaderAndItsNumber();
    void pageRangeKeepsTheDocumentsPageNumbers();
    void textLies25mmFromThePaperEdges();
    void headerIsCentredInKaiAndFooterEndsAtTheRightMargin();
    void neverSavedDocumentPrintsNoHeader();
    void longPathStaysOneCentredLine();
    void longLinesWrapWithinTheTextWidth();
    void linesThatFillAPageContinueOnTheNext();
    void longLinesBreakWhereTheToolkitBreaksThem_data();
    void longLinesBreakWhereTheToolkitBreaksThem();
    void pagesComeInThePrintersOrderAndCopies_data();
    void pagesComeInThePrintersOrderAndCopies();
    void bodyIsPrintedInTheViewsFont_data();
    void bodyIsPrintedInTheViewsFont();
    void tabStopsEveryFourAverageCharacters_data();
    void tabStopsEveryFourAverageCharacters();
    void emptyDocumentPrintsOnePage();
    void printDialogPrintsTheChosenPagesToAFile();
    void previewShowsTheSamePages();
    void previewKeepsItsOneOrTwoPages();
    void previewBarHasTheTextButtonsInOrder();
    void previewTwoPagesButtonToggles();
    void previewPageKeysTurnThePages();
    void previewShowsThePageAndTheirCount();
    void previewAndPrintSetupAreSetInTheDialogFace();
    void previewCloses_data();
    void previewCloses();
    void cancellingTheProgressStopsTheJob();
    void printSetupOffersThePrinterPaperAndOrientation();
    void printSetupCarriesIntoTheNextPrintAndPreview();
    void printerThatCannotStartSaysSo();
    void pdfThatCannotBeWrittenFails_data();
    void pdfThatCannotBeWrittenFails();
    void pdfIsNeverWrittenOverTheDocument_data();
    void pdfIsNeverWrittenOverTheDocument();
    void onlyAWholePdfCountsAsWritten_data();
    void onlyAWholePdfCountsAsWritten();
    void aCrossReferenceStreamCountsAsWhole();
    void printDialogsPdfFileIsCheckedToo_data();
    void printDialogsPdfFileIsCheckedToo();
    void previewsExportToAPdfFileIsCheckedToo_data();
    void previewsExportToAPdfFileIsCheckedToo();
    void commandLinePrintsAPdfWithoutAWindow();

private:
    QString pdfPath(const QString& name) const { return m_dir.filePath(name); }
    // In most tests this is just the text expected in the header, and no such file exists. The
    // tests that need a real document there create the folder and the file themselves.
    QString reportPath() const { return m_dir.filePath(QStringLiteral("报告/混凝土配合比.txt")); }
    PrintSource savedReport(int count) const {
        PrintSource source;
        source.text = reports(count);
        source.pathName = reportPath();
        return source;
    }
    // Pages count from 1 and the range includes both ends. The default 0 and 0 prints the whole
    // document.
    QList<PdfPage> printed(const PrintSource& source, const QString& name, int from = 0, int to = 0);
    QList<PdfPage> readPdf(const QString& pdf);

    // The folder and every PDF in it are removed when the test object is destroyed.
    QTemporaryDir m_dir;
    QString m_pdftotext;
};

void PrintingTest::initTestCase() {
    // Qt Test runs this before the other slots, so a failure or a skip here keeps all of them from
    // running. Nearly every check reads a PDF back, which is impossible without pdftotext.
    QVERIFY(m_dir.isValid());
    m_pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (m_pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
}

QList<PdfPage> PrintingTest::printed(const PrintSource& source, const QString& name, int from, int to) {
    // A failed print gives an empty list and a warning, and returns before reading, so a PDF left
    // under the same name by an earlier row cannot pass for the new one. Callers check the number
    // of pages before they index.
    QString error;
    const QString pdf = pdfPath(name);
    if (!printToPdf(source, pdf, from, to, &error)) {
        qWarning() << "printToPdf failed:" << error;
        return {};
    }
    return readPdf(pdf);
}

// With -bbox pdftotext writes XHTML that holds a box for each word, and "-" sends it to standard
// output. A time-out, a failed start or an error code all end in an empty list.
QList<PdfPage> PrintingTest::readPdf(const QString& pdf) {
    QProcess process;
    process.start(m_pdftotext, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        qWarning() << "pdftotext failed:" << process.readAllStandardError();
        return {};
    }
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    // The dot has to match line ends because a page element spans many lines. The lazy (.*?) stops
    // at the first closing tag, or all pages would merge into one match.
    static const QRegularExpression pageRe(
        QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">(.*?)</page>)re"),
        QRegularExpression::DotMatchesEverythingOption);
    // Coordinates may be negative: a centred header wider than the sheet starts left of the
    // paper's edge. A pattern without the minus sign would silently drop such words.
    static const QRegularExpression wordRe(QStringLiteral(
        R"re(<word xMin="(-?[\d.]+)" yMin="(-?[\d.]+)" xMax="(-?[\d.]+)" yMax="(-?[\d.]+)">(.*?)</word>)re"));
    QList<PdfPage> pages;
    for (const auto& pm : pageRe.globalMatch(html)) {
        PdfPage page{pm.captured(1).toDouble(), pm.captured(2).toDouble(), {}};
        const QString content = pm.captured(3);
        for (const auto& wm : wordRe.globalMatch(content)) {
            // The captured text is still HTML, with "&amp;" for an ampersand. Passing it through a
            // QTextDocument resolves the entities.
            QTextDocument unescape;
            unescape.setHtml(wm.captured(5));
            page.words.append({wm.captured(1).toDouble(), wm.captured(2).toDouble(),
                               wm.captured(3).toDouble(), wm.captured(4).toDouble(), unescape.toPlainText()});
        }
        pages.append(page);
    }
    return pages;
}

void PrintingTest::everyPageCarriesTheHeaderAndItsNumber() {
    // Forty reports are enough for at least four pages, so first, middle and last pages are all
    // covered.
    const QList<PdfPage> pages = printed(savedReport(40), QStringLiteral("all.pdf"));
    QVERIFY2(pages.size() >= 4, qPrintable(QString::number(pages.size())));
    for (int i = 0; i < pages.size(); ++i) {
        const PdfPage& page = pages[i];
        // The words of the header are joined without a separator, so the comparison holds for a
        // path that has no white space in it.
        QCOMPARE(joined(page.above(kMargin)), reportPath());
        QCOMPARE(joined(page.below(page.height - kMargin), QStringLiteral(" ")),
                 QStringLiteral("- %1 -").arg(i + 1));
        QVERIFY(!page.body().isEmpty());
    }
}

void PrintingTest::pageRangeKeepsTheDocumentsPageNumbers() {
    // The whole document is printed as the reference. Pages 2 to 4 of it must come out as three
    // pages, the first numbered 2 and equal to all[1], the second page of the whole.
    const PrintSource source = savedReport(40);
    const QList<PdfPage> all = printed(source, QStringLiteral("whole.pdf"));
    QVERIFY(all.size() >= 4);
    const QList<PdfPage> range = printed(source, QStringLiteral("range.pdf"), 2, 4);
    QCOMPARE(range.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(joined(range[i].below(range[i].height - kMargin), QStringLiteral(" ")),
                 QStringLiteral("- %1 -").arg(i + 2));
        // The same page as in the whole document, not the document printed afresh.
        QCOMPARE(joined(range[i].body()), joined(all[i + 1].body()));
    }
    // A range that runs past the end stops at the last page.
    const QList<PdfPage> tail = printed(source, QStringLiteral("tail.pdf"), all.size() - 1, all.size() + 5);
    // With N pages the range asked for is N - 1 to N + 5, which leaves N - 1 and N.
    QCOMPARE(tail.size(), 2);
}

void PrintingTest::textLies25mmFromThePaperEdges() {
    PrintSource source = savedReport(40);
    // Text put before the first character stands in the top left corner of the text area, which
    // gives the left and top margins a word to be measured by.
    source.text.prepend(QStringLiteral("混凝土配合比计算书"));
    const QList<PdfPage> pages = printed(source, QStringLiteral("margins.pdf"));
    QVERIFY(!pages.isEmpty());
    const PdfPage& page = pages.first();
    // A4 portrait.
    QVERIFY(qAbs(page.width - 210 * kPointsPerMm) < 1.5);
    // A4 is about 595.3 by 841.9 points. The 1.5 points allow for a page size rounded to whole
    // points.
    QVERIFY(qAbs(page.height - 297 * kPointsPerMm) < 1.5);
    // The starting values lie beyond any page, so a body without words fails the check of the left
    // margin instead of passing unnoticed.
    double left = 1e9, top = 1e9, right = 0, bottom = 0;
    for (const Word& w : page.body()) {
        left = qMin(left, w.xMin);
        top = qMin(top, w.yMin);
        right = qMax(right, w.xMax);
        bottom = qMax(bottom, w.yMax);
    }
    QVERIFY2(qAbs(left - kMargin) < kTolerance, qPrintable(QString::number(left)));
    // Left and top have to be hit, since the text starts there. Right and bottom are upper limits
    // only, because a line or a page need not be full.
    QVERIFY2(qAbs(top - kMargin) < 2, qPrintable(QString::number(top)));
    QVERIFY(right <= page.width - kMargin + kTolerance);
    QVERIFY(bottom <= page.height - kMargin + kTolerance);
}

void PrintingTest::headerIsCentredInKaiAndFooterEndsAtTheRightMargin() {
    // Two reports fit on one page, so there is a single header and a single footer to measure.
    const QList<PdfPage> pages = printed(savedReport(2), QStringLiteral("bands.pdf"));
    QCOMPARE(pages.size(), 1);
    const PdfPage& page = pages.first();
    const QList<Word> header = page.above(kMargin);
    // The path contains no blanks, so pdftotext gives the header back as one word, and the middle
    // of its box is the middle of the line.
    QCOMPARE(header.size(), 1);
    QVERIFY(qAbs((header[0].xMin + header[0].xMax) / 2 - page.width / 2) < kTolerance);
    // The header band starts 20 mm below the paper's top edge.
    QVERIFY2(qAbs(header[0].yMin - 20 * kPointsPerMm) < 1, qPrintable(QString::number(header[0].yMin)));
    const QList<Word> footer = page.below(page.height - kMargin);
    QVERIFY(!footer.isEmpty());
    // The last word of the footer is the closing dash, and its right edge has to meet the margin:
    // 595.3 - 70.9 is about 524.4 points.
    QVERIFY(qAbs(footer.last().xMax - (page.width - kMargin)) < kTolerance);
    // Its band ends 5 mm above the bottom of the printable area, here the paper's edge.
    QVERIFY(footer.last().yMax <= page.height - 5 * kPointsPerMm + kTolerance);

    // QFontInfo describes the font that was really found, where QFont would merely repeat the
    // family asked for. The check therefore fails on a machine that substitutes another face.
    const QFontInfo kai(ReportPrinter::kaiFont());
    QVERIFY2(kai.family().contains(QStringLiteral("Kai"), Qt::CaseInsensitive) ||
                 kai.family().contains(QStringLiteral("楷")),
             qPrintable(kai.family()));
    QProcess fonts;
    fonts.start(QStandardPaths::findExecutable(QStringLiteral("pdffonts")),
                {pdfPath(QStringLiteral("bands.pdf"))});
    // The fonts embedded in the PDF are looked at as well. If pdffonts cannot be run,
    // waitForFinished() returns false and just this part is left out.
    if (fonts.waitForFinished(30000) && fonts.exitCode() == 0)
        QVERIFY(QString::fromUtf8(fonts.readAllStandardOutput())
                    .contains(QStringLiteral("Kai"), Qt::CaseInsensitive));
}

void PrintingTest::neverSavedDocumentPrintsNoHeader() {
    PrintSource source = savedReport(40);
    // An empty path is what marks a document without a file. The header band has to stay empty on
    // each page while the page numbers remain.
    source.pathName.clear();
    const QList<PdfPage> pages = printed(source, QStringLiteral("untitled.pdf"));
    QVERIFY(pages.size() >= 4);
    for (int i = 0; i < pages.size(); ++i) {
        QVERIFY(pages[i].above(kMargin).isEmpty());
        QCOMPARE(joined(pages[i].below(pages[i].height - kMargin), QStringLiteral(" ")),
                 QStringLiteral("- %1 -").arg(i + 1));
    }
}

void PrintingTest::longPathStaysOneCentredLine() {
    PrintSource source = savedReport(1);
    // The path comes to 130 characters, far more than the text width of 160 mm, about 453.5
    // points, can hold on one line.
    source.pathName = QStringLiteral("/工程/") + QStringLiteral("某某大桥混凝土配合比设计资料/").repeated(8) +
                      QStringLiteral("报告.txt");
    const QString pdf = pdfPath(QStringLiteral("longpath.pdf"));
    QString error;
    QVERIFY(printToPdf(source, pdf, &error));
    const QList<PdfPage> pages = readPdf(pdf);
    QCOMPARE(pages.size(), 1);
    const QList<Word> header = pages.first().above(kMargin);
    QVERIFY(!header.isEmpty());
    for (const Word& w : header)
        QCOMPARE(w.yMin, header.first().yMin); // never wrapped onto a second line
    // Centred and wider than the text area, it runs past both margins ...
    QVERIFY(header.first().xMin < kMargin);
    QVERIFY(header.last().xMax > pages.first().width - kMargin);

    // ... but what is drawn stops at them: render the header band and look for ink.
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    // Skipping here keeps the checks above in force: they have already passed at this point, and
    // what is left needs the page as an image.
    if (pdftoppm.isEmpty())
        QSKIP("pdftoppm (poppler-utils) is not installed");
    const QString prefix = pdfPath(QStringLiteral("longpath"));
    // At 72 dpi one pixel is one point, so margins in points serve directly as pixel columns and
    // rows. With -singlefile the image is named after the prefix, without a page number.
    QCOMPARE(QProcess::execute(pdftoppm, {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-gray"),
                                          QStringLiteral("-singlefile"), pdf, prefix}),
             0);
    const QImage image(prefix + QStringLiteral(".pgm"));
    QVERIFY(!image.isNull());
    // Looks at the rows from 20 mm to 25 mm, which are 56 to 70, and at the columns from x0 up to
    // but not including x1. A pixel darker than mid-grey counts as ink.
    auto inkBetween = [&](int x0, int x1) {
        for (int y = qFloor(20 * kPointsPerMm); y < qCeil(kMargin); ++y)
            for (int x = x0; x < x1; ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    return true;
        return false;
    };
    // The bounds leave a little slack at the clip edge, where smoothing can tint a neighbouring
    // pixel: on the left, columns 0 to 68 have to be blank while the margin lies at 70.9.
    QVERIFY(!inkBetween(0, qFloor(kMargin) - 1));
    QVERIFY(!inkBetween(qCeil(image.width() - kMargin) + 1, image.width()));
    // The 20 columns just inside each margin must carry ink. Without this, a header that is
    // missing or clipped too early would satisfy the two checks above.
    QVERIFY(inkBetween(qCeil(kMargin), qCeil(kMargin) + 20));
    QVERIFY(inkBetween(qFloor(image.width() - kMargin) - 20, qFloor(image.width() - kMargin)));
}

void PrintingTest::longLinesWrapWithinTheTextWidth() {
    // 150 pieces of eight characters, such as "混凝土0001，", make one line of 1200 characters. The
    // numbers are padded to four digits, so each piece is distinct and a lost or repeated one
    // shows.
    QString longLine;
    for (int i = 1; i <= 150; ++i)
        longLine += QStringLiteral("混凝土%1，").arg(i, 4, 10, QLatin1Char('0'));
    PrintSource source;
    source.text = QStringLiteral("开始\n") + longLine + QStringLiteral("\n结束");
    const QList<PdfPage> pages = printed(source, QStringLiteral("wrap.pdf"));
    QCOMPARE(pages.size(), 1);
    const QList<Word> body = pages.first().body();
    // The short lines before and after enclose the long one. Equality of the joined text means
    // that wrapping has neither lost, doubled nor reordered a character.
    QCOMPARE(joined(body), QStringLiteral("开始") + longLine + QStringLiteral("结束"));
    // Rounded tops serve to tell the printed lines apart, and at least six different ones prove
    // that the line was wrapped.
    QSet<int> lines;
    for (const Word& w : body) {
        QVERIFY(w.xMax <= pages.first().width - kMargin + kTolerance);
        lines.insert(qRound(w.yMin));
    }
    QVERIFY2(lines.size() >= 6, qPrintable(QString::number(lines.size())));
}

void PrintingTest::linesThatFillAPageContinueOnTheNext() {
    // Each line is a single unique word, L1 to L300, so the words read back can be compared with
    // the list directly.
    QStringList numbered;
    for (int i = 1; i <= 300; ++i)
        numbered.append(QStringLiteral("L%1").arg(i));
    PrintSource source;
    source.text = numbered.join(QLatin1Char('\n'));
    const QList<PdfPage> pages = printed(source, QStringLiteral("continue.pdf"));
    QVERIFY(pages.size() >= 3);
    QStringList seen;
    for (const PdfPage& page : pages) {
        const QList<Word> body = page.body();
        for (const Word& w : body)
            seen.append(w.text);
        // Every page but the last is full: its last line ends within one line of the margin.
        if (&page != &pages.last()) {
            // Taken from the first two lines, the distance from one line to the next. If the last
            // line ended more than this above the margin, another line would have fitted on the
            // page.
            const double pitch = body[1].yMin - body[0].yMin;
            QVERIFY(body.last().yMax > page.height - kMargin - pitch - kTolerance);
        }
    }
    // Across all pages the list has to be the same, so no line is dropped, repeated or moved where
    // one page ends and the next begins.
    QCOMPARE(seen, numbered);
}

void PrintingTest::longLinesBreakWhereTheToolkitBreaksThem_data() {
    QTest::addColumn<QString>("paragraph");
    QTest::addColumn<int>("points"); // the view's font, DejaVu Sans; 0 for the default font
    const QString alphanumerics = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyz");
    // The runs go from part of a line to many lines, so that their ends fall at different places
    // in a line. The breaks around the short words between them then depend on how much room is
    // left.
    QString runs; // words from shorter than a line to several lines long
    for (int length : {40, 90, 100, 130, 180, 200, 250, 260, 300, 400, 520, 700, 1100})
        runs += repeatedTo(alphanumerics, length) + QStringLiteral(" 配合比 ");
    // Narrow letters at 4 points put many characters on a line, so these runs are made longer to
    // come out near one or two full lines.
    QString narrowRuns; // in a small font: words that fill a line, or two, or nearly
    for (int length : {250, 260, 280, 300, 320, 340, 360, 380, 400, 450, 500, 600, 700, 800})
        narrowRuns += repeatedTo(QStringLiteral("il1"), length) + QStringLiteral(" words after it ");
    // Without a single word boundary, each wrap has to fall between two letters.
    QTest::newRow("letters and digits, nowhere to break") << repeatedTo(alphanumerics, 20000) << 0;
    QTest::newRow("one letter") << repeatedTo(QStringLiteral("x"), 15000) << 0;
    QTest::newRow("narrow letters") << repeatedTo(QStringLiteral("il"), 20000) << 0;
    QTest::newRow("wide letters") << repeatedTo(QStringLiteral("WM"), 8000) << 0;
    QTest::newRow("digits with a decimal point") << repeatedTo(QStringLiteral("3.14159265"), 12000) << 0;
    QTest::newRow("unbroken runs of every length between words") << runs.repeated(3) << 0;
    QTest::newRow("runs of narrow letters between words, small") << narrowRuns.repeated(2) << 4;
    QTest::newRow("a long run after words, words after it")
        << QStringLiteral("水泥用量 mc = ") + repeatedTo(alphanumerics, 6000) + QStringLiteral(" kg/m³ 砂率")
        << 0;
    // One pattern is 500 + 3 + 700 + 1 = 1204 characters. Cut at 12000, the text holds nine whole
    // patterns and 1164 characters of a tenth, so it ends within the run of "x".
    QTest::newRow("runs split by punctuation and symbols")
        << repeatedTo(repeatedTo(alphanumerics, 500) + QStringLiteral("(+)") +
                          repeatedTo(QStringLiteral("x"), 700) + QStringLiteral("、"),
                      12000)
        << 0;
    QTest::newRow("words joined by no-break spaces")
        << repeatedTo(QStringLiteral("wc\u00a0=\u00a00.45\u202fmix\u00a0design\u00a0"), 12000) << 0;
    // With its line ends removed, the text of four reports becomes one paragraph that mixes
    // Chinese, digits and blanks.
    QTest::newRow("reports as one line") << reports(4).remove(QLatin1Char('\n')) << 0;
    QTest::newRow("reports as one line, small") << reports(4).remove(QLatin1Char('\n')) << 5;
}

// However long a line and however few places it can break at, it is wrapped where
// Qt's own line breaking of the whole line wraps it, and its lines fill the pages.
void PrintingTest::longLinesBreakWhereTheToolkitBreaksThem() {
    // The paragraph is printed between two marker lines and read back line by line. The expected
    // lines come from toolkitLines(), given the font and the text width that ReportPrinter itself
    // works with, so a difference points at the line breaking and not at the measurements.
    QFETCH(QString, paragraph);
    QFETCH(int, points);
    PrintSource source;
    source.text = QStringLiteral("前\n") + paragraph + QStringLiteral("\n后");
    if (points > 0) {
        source.systemFont = false;
        source.screenFont = QFont(QStringLiteral("DejaVu Sans"), points);
    }
    const QList<PdfPage> pages = printed(source, QStringLiteral("longline.pdf"));
    QVERIFY(!pages.isEmpty());

    // Used for measuring only: it has the sheet and setup of the real job, and since nothing is
    // painted on it, its file name does not matter.
    QPrinter printer(QPrinterInfo(), QPrinter::HighResolution);
    setUpLikePrintToPdf(printer, pdfPath(QStringLiteral("unused.pdf")));
    const ReportPrinter report(source, printer);
    QStringList expected =
        toolkitLines(paragraph, report.bodyFont(), printer, report.page().textDots.width());
    expected.prepend(QStringLiteral("前"));
    expected.append(QStringLiteral("后"));

    QStringList lines;
    for (const PdfPage& page : pages) {
        const QStringList onPage = bodyLines(page);
        QVERIFY(!onPage.isEmpty());
        lines += onPage;
        if (&page != &pages.last()) {
            const QList<Word> body = page.body();
            // Here the distance between the first and the last line. Divided by the number of
            // lines less one, it gives the average pitch: 700 points over 51 lines make 14. A page
            // that is not the last must have less than one such line to spare.
            const double pitch = body.last().yMax - body.first().yMax;
            QVERIFY(body.last().yMax > page.height - kMargin - pitch / (onPage.size() - 1) - kTolerance);
        }
    }
    // Compared before the loop, which indexes both lists. Reading line by line then names the
    // first wrap that differs.
    QCOMPARE(lines.size(), expected.size());
    for (int i = 0; i < lines.size(); ++i)
        QVERIFY2(lines[i] == expected[i],
                 qPrintable(QStringLiteral("line %1: %2 vs %3").arg(i).arg(lines[i], expected[i])));
}

void PrintingTest::pagesComeInThePrintersOrderAndCopies_data() {
    QTest::addColumn<bool>("lastFirst");
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // Covers the order of pages, the copies and the range together. "past the end" asks for 4 to 9
    // of five pages and gets 5, 4. "last page first" with two collated copies and the range 3 to 0
    // runs to the end, and so gives 5, 4, 3 twice.
    QTest::addColumn<QList<int>>("expected"); // the page numbers, sheet by sheet
    const QList<int> all{1, 2, 3, 4, 5};
    QTest::newRow("in order") << false << 1 << true << 0 << 0 << all;
    QTest::newRow("last page first") << true << 1 << true << 0 << 0 << QList<int>{5, 4, 3, 2, 1};
    QTest::newRow("last page first, a range") << true << 1 << true << 2 << 4 << QList<int>{4, 3, 2};
    QTest::newRow("last page first, past the end") << true << 1 << true << 4 << 9 << QList<int>{5, 4};
    QTest::newRow("two collated copies") << false << 2 << true << 0 << 0 << all + all;
    // Uncollated copies repeat each page before moving on, hence 2, 2, 3, 3 and not 2, 3, 2, 3.
    QTest::newRow("two copies of each page") << false << 2 << false << 2 << 3 << QList<int>{2, 2, 3, 3};
    QTest::newRow("two collated copies, last page first")
        << true << 2 << true << 3 << 0 << QList<int>{5, 4, 3, 5, 4, 3};
}

void PrintingTest::pagesComeInThePrintersOrderAndCopies() {
    QFETCH(bool, lastFirst);
    QFETCH(int, copies);
    QFETCH(bool, collate);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<int>, expected);
    const QString pdf = pdfPath(QStringLiteral("ordered.pdf"));
    QPrinter printer(QPrinterInfo(), QPrinter::HighResolution);
    setUpLikePrintToPdf(printer, pdf);

    // Four and a half pages of lines of one height, one of them a paragraph that runs
    // over from the second page onto the third.
    PrintSource source;
    source.pathName = reportPath();
    // Made from a source that has no text yet, just to learn the font and the text area. The
    // number of lines to a page follows from them, so the document built below fits whatever font
    // the machine provides.
    const ReportPrinter probe(source, printer);
    const int perPage =
        int(probe.page().textDots.height() / QFontMetricsF(probe.bodyFont(), &printer).lineSpacing());
    const QString paragraph = QStringLiteral("word ").repeated(8 * perPage);
    const int paragraphLines =
        int(toolkitLines(paragraph, probe.bodyFont(), printer, probe.page().textDots.width()).size());
    // The paragraph must be long enough to be split and short enough to touch two pages only.
    QVERIFY(paragraphLines > 4 && paragraphLines < perPage);
    QStringList lines;
    for (int i = 1; i <= 2 * perPage - paragraphLines / 2; ++i)
        lines.append(QStringLiteral("L%1").arg(i));
    lines.append(paragraph);
    // The paragraph is one entry in the list but several printed lines, hence the correction. In
    // the same example lines are added until 225 are reached, four and a half pages. The first one
    // added is L91, since the list then holds 90 lines and the paragraph.
    while (lines.size() - 1 + paragraphLines < 4 * perPage + perPage / 2)
        lines.append(QStringLiteral("L%1").arg(lines.size()));
    source.text = lines.join(QLatin1Char('\n'));
    // The plain print serves as the reference for the text of each page. It has to have five
    // pages, as the expected lists assume.
    const QList<PdfPage> inOrder = printed(source, QStringLiteral("inorder.pdf"));
    QCOMPARE(inOrder.size(), 5);
    printer.setPageOrder(lastFirst ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
    printer.setCopyCount(copies);
    printer.setCollateCopies(collate);
    QVERIFY(!printer.supportsMultipleCopies()); // the copies are ours to print
    // from and to have the same meaning as for printToPdf, and the order and copies are taken from
    // the printer, so they have to be set before this call.
    QVERIFY(ReportPrinter(source, printer).print(from, to));

    const QList<PdfPage> sheets = readPdf(pdf);
    QList<int> numbers;
    for (const PdfPage& sheet : sheets) {
        // The footer joins to something like "-3-", and without the dashes it reads as 3. Text
        // that is no number gives 0, which the range check below rejects before it is used as an
        // index.
        const int number = joined(sheet.below(sheet.height - kMargin)).remove(QLatin1Char('-')).toInt();
        numbers.append(number);
        QVERIFY(number >= 1 && number <= inOrder.size());
        // Comparing with the page of the same number shows that a page printed out of order starts
        // at the right place in the text, above all page three, which begins in the middle of the
        // paragraph.
        QCOMPARE(joined(sheet.body()), joined(inOrder[number - 1].body()));
    }
    QCOMPARE(numbers, expected);
}

void PrintingTest::bodyIsPrintedInTheViewsFont_data() {
    QTest::addColumn<QFont>("font");
    QTest::addColumn<double>("points");
    QFont ten(QStringLiteral("DejaVu Sans"));
    ten.setPointSize(10);
    QFont twenty = ten;
    twenty.setPointSize(20);
    QFont pixels = ten;
    // A font set in pixels has no point size of its own, so its size on paper has to be worked out
    // from the screen's resolution.
    pixels.setPixelSize(40); // 30 pt on a 96 dpi screen
    // The expected size uses the resolution of the screen the test runs on: 40 px are 30 pt at 96
    // dpi and 40 pt at 72 dpi.
    const qreal screenDpi =
        QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->logicalDotsPerInchY() : 96;
    QTest::newRow("10 pt") << ten << 10.0;
    QTest::newRow("20 pt") << twenty << 20.0;
    QTest::newRow("40 px on the screen") << pixels << 40 * 72.0 / screenDpi;
}

void PrintingTest::bodyIsPrintedInTheViewsFont() {
    QFETCH(QFont, font);
    QFETCH(double, points);
    PrintSource source;
    source.text = QStringLiteral("Aa\nBb\nCc");
    source.systemFont = false;
    source.screenFont = font;
    const QList<PdfPage> pages = printed(source, QStringLiteral("font.pdf"));
    QCOMPARE(pages.size(), 1);
    const QList<Word> body = pages.first().body();
    // One word to a line, so the distance between the first two tops is exactly one line pitch.
    QCOMPARE(body.size(), 3);
    // The line pitch is the font's line spacing at its point size.
    QFont expected = font;
    // Setting a point size replaces the pixel size, so the metrics below are taken at the size
    // expected on paper.
    expected.setPointSizeF(points);
    QPrinter printer(QPrinterInfo(), QPrinter::HighResolution);
    // lineSpacing() is in printer dots. Times 72 and divided by the resolution it becomes points:
    // 200 dots at 1200 dpi are 12 points.
    const double pitch = QFontMetricsF(expected, &printer).lineSpacing() * 72.0 / printer.resolution();
    QVERIFY2(qAbs((body[1].yMin - body[0].yMin) - pitch) < kTolerance,
             qPrintable(QStringLiteral("%1 vs %2").arg(body[1].yMin - body[0].yMin).arg(pitch)));
}

void PrintingTest::tabStopsEveryFourAverageCharacters_data() {
    QTest::addColumn<bool>("systemFont");
    QTest::addColumn<int>("pointSize");
    QTest::newRow("the printer's default font") << true << 0;
    QTest::newRow("a chosen 14 pt font") << false << 14;
}

void PrintingTest::tabStopsEveryFourAverageCharacters() {
    QFETCH(bool, systemFont);
    QFETCH(int, pointSize);
    PrintSource source;
    // On the first line one tab follows a narrow letter, so A has to land on the first stop, not
    // one tab width after the letter. The second line starts with two tabs and puts B on the
    // second stop.
    source.text = QStringLiteral("i\tA\n\t\tB");
    source.systemFont = systemFont;
    // The row for the default font carries the size 0, which is no usable point size, so 10 is put
    // in its place.
    source.screenFont = QFont(QStringLiteral("DejaVu Sans"), pointSize > 0 ? pointSize : 10);
    QPrinter printer(QPrinterInfo(), QPrinter::HighResolution);
    const QFont font = ReportPrinter(source, printer).bodyFont();
    // The average width is measured in printer dots with the font that the report itself uses,
    // then turned into points.
    const double tab = 4 * QFontMetricsF(font, &printer).averageCharWidth() * 72.0 / printer.resolution();

    const QList<PdfPage> pages = printed(source, QStringLiteral("tabs.pdf"));
    QCOMPARE(pages.size(), 1);
    const QList<Word> body = pages.first().body();
    QCOMPARE(body.size(), 3);
    QCOMPARE(body[1].text, QStringLiteral("A"));
    QVERIFY2(qAbs(body[1].xMin - (kMargin + tab)) < kTolerance,
             qPrintable(QStringLiteral("%1 vs %2").arg(body[1].xMin).arg(kMargin + tab)));
    QCOMPARE(body[2].text, QStringLiteral("B"));
    QVERIFY(qAbs(body[2].xMin - (kMargin + 2 * tab)) < kTolerance);
}

// Text without a single character still has to give a page with header and number, not a PDF
// without pages.
void PrintingTest::emptyDocumentPrintsOnePage() {
    PrintSource source;
    source.pathName = reportPath();
    const QList<PdfPage> pages = printed(source, QStringLiteral("empty.pdf"));
    QCOMPARE(pages.size(), 1);
    QCOMPARE(joined(pages.first().above(kMargin)), reportPath());
    QCOMPARE(joined(pages.first().below(pages.first().height - kMargin), QStringLiteral(" ")),
             QStringLiteral("- 1 -"));
    QVERIFY(pages.first().body().isEmpty());
}

void PrintingTest::printDialogPrintsTheChosenPagesToAFile() {
    const PrintSource source = savedReport(40);
    const QString pdf = pdfPath(QStringLiteral("dialog.pdf"));
    // A reference to the printer that printWithDialog() uses. Setting the format and file here
    // makes the accepted dialog print to a PDF, not to a device.
    QPrinter& printer = sharedPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    bool sawDialog = false;
    // Armed first, because printWithDialog() blocks until the dialog is answered. The captured
    // locals stay alive for as long as the callback can run.
    whenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<QPrintDialog*>(modal);
        QVERIFY(dialog);
        sawDialog = true;
        QVERIFY(dialog->testOption(QAbstractPrintDialog::PrintPageRange));
        QVERIFY(dialog->testOption(QAbstractPrintDialog::PrintToFile));
        // The object names are those of the widgets in Qt's own print dialog, so the test depends
        // on that dialog being shown and not one of the desktop's.
        auto* range = dialog->findChild<QRadioButton*>(QStringLiteral("printRange"));
        auto* from = dialog->findChild<QSpinBox*>(QStringLiteral("from"));
        auto* to = dialog->findChild<QSpinBox*>(QStringLiteral("to"));
        QVERIFY(range && from && to);
        range->setChecked(true);
        from->setValue(2);
        to->setValue(3);
        dialog->accept();
    });
    printWithDialog(source, nullptr);
    QVERIFY(sawDialog);
    const QList<PdfPage> pages = readPdf(pdf);
    // Pages 2 and 3 were chosen, so the file holds two, and they keep their numbers.
    QCOMPARE(pages.size(), 2);
    for (int i = 0; i < 2; ++i)
        QCOMPARE(joined(pages[i].below(pages[i].height - kMargin), QStringLiteral(" ")),
                 QStringLiteral("- %1 -").arg(i + 2));
    QCOMPARE(joined(pages[0].above(kMargin)), reportPath());
    // The range was for that job only.
    QCOMPARE(printer.printRange(), QPrinter::AllPages);
}

void PrintingTest::previewShowsTheSamePages() {
    const PrintSource source = savedReport(40);
    // The PDF gives the number of pages to expect. It is printed to A4 portrait, so the preview is
    // given that sheet as well.
    const int pdfPages = printed(source, QStringLiteral("preview.pdf")).size();
    QVERIFY(pdfPages >= 4);

    // The preview lays the pages out for the program's printer; give it the same sheet.
    sharedPrinter().setPageSize(QPageSize(QPageSize::A4));
    sharedPrinter().setPageOrientation(QPageLayout::Portrait);
    int previewPages = -1;
    bool isPreview = false;
    whenModalOpens([&](QWidget* modal) {
        isPreview = qobject_cast<ReportPreview*>(modal) != nullptr;
        if (auto* widget = modal->findChild<QPrintPreviewWidget*>()) {
            // The pages are laid out once the window is up, so the count may still be 0 at first.
            // QTRY_VERIFY keeps the events running while it waits.
            QTRY_VERIFY(widget->pageCount() > 0);
            previewPages = widget->pageCount();
        }
    });
    printPreview(source, nullptr);
    QVERIFY(isPreview);
    QCOMPARE(previewPages, pdfPages);
}

void PrintingTest::previewKeepsItsOneOrTwoPages() {
    const PrintSource source = savedReport(10);
    // Sets a known starting point, since the setting is shared by the tests. The change made in
    // the first preview has to reach the settings by the time printPreview() returns.
    settings::setPreviewPages(1);
    whenModalOpens([&](QWidget* modal) {
        auto* widget = modal->findChild<QPrintPreviewWidget*>();
        QVERIFY(widget != nullptr);
        QCOMPARE(widget->viewMode(), QPrintPreviewWidget::SinglePageView);
        widget->setViewMode(QPrintPreviewWidget::FacingPagesView); // the user picks two pages
    });
    printPreview(source, nullptr);
    QCOMPARE(settings::previewPages(), 2);

    // Starts with the opposite of what is expected, so the test also fails if the second preview
    // is not seen at all.
    QPrintPreviewWidget::ViewMode reopened = QPrintPreviewWidget::SinglePageView;
    whenModalOpens([&](QWidget* modal) {
        if (auto* widget = modal->findChild<QPrintPreviewWidget*>())
            reopened = widget->viewMode();
    });
    printPreview(source, nullptr);
    QCOMPARE(reopened, QPrintPreviewWidget::FacingPagesView);
    // Puts back the single page that the first step assumed.
    settings::setPreviewPages(1);
}

void PrintingTest::previewBarHasTheTextButtonsInOrder() {
    QStringList texts;
    whenModalOpens([&](QWidget* modal) {
        // The list is in order from left to right, so the comparison checks texts, mnemonics and
        // places at once.
        for (QPushButton* button : barButtons(modal))
            texts.append(button->text());
    });
    printPreview(savedReport(2), nullptr);
    const QStringList expected = {QStringLiteral("打印(&P)..."), QStringLiteral("下一页(&N)"),
                                  QStringLiteral("前一页(&V)"),  QStringLiteral("两页(&T)"),
                                  QStringLiteral("放大(&I)"),    QStringLiteral("缩小(&O)"),
                                  QStringLiteral("关闭(&C)")};
    QCOMPARE(texts, expected);
}

void PrintingTest::previewTwoPagesButtonToggles() {
    settings::setPreviewPages(1);
    QString afterOne, afterTwo;
    bool twoShown = false;
    whenModalOpens([&](QWidget* modal) {
        auto* preview = qobject_cast<ReportPreview*>(modal);
        QVERIFY(preview);
        QPushButton* toggle = barButton(modal, QStringLiteral("两页(&T)"));
        QVERIFY(toggle);
        // The button is clicked through the pointer found before, because its text names what the
        // next click will do: with two pages on show it reads "一页(&O)".
        toggle->click();
        afterOne = toggle->text();
        twoShown = preview->pages()->viewMode() == QPrintPreviewWidget::FacingPagesView;
        toggle->click();
        afterTwo = toggle->text();
    });
    printPreview(savedReport(10), nullptr);
    QCOMPARE(afterOne, QStringLiteral("一页(&O)"));
    QVERIFY(twoShown);
    QCOMPARE(afterTwo, QStringLiteral("两页(&T)"));
    // Two clicks lead back to one page, and that is what must be stored.
    QCOMPARE(settings::previewPages(), 1);
}

void PrintingTest::previewPageKeysTurnThePages() {
    settings::setPreviewPages(1);
    QList<int> seen;
    // Both start as the opposite of what is asserted below, so a callback that stops early cannot
    // make the test pass.
    bool previousAtFirst = true, nextAtLast = true;
    whenModalOpens([&](QWidget* modal) {
        auto* preview = qobject_cast<ReportPreview*>(modal);
        QVERIFY(preview);
        QPrintPreviewWidget* pages = preview->pages();
        QTRY_VERIFY(pages->pageCount() >= 3);
        // The keys go where the focus is: the view of the pages.
        QWidget* view = pages->findChild<QGraphicsView*>();
        QVERIFY(view);
        seen.append(pages->currentPage());
        previousAtFirst = barButton(modal, QStringLiteral("前一页(&V)"))->isEnabled();
        // The view has the focus and would otherwise take the key for scrolling, so the key has to
        // turn exactly one page even when it arrives there.
        QTest::keyClick(view, Qt::Key_PageDown);
        seen.append(pages->currentPage());
        QTest::keyClick(view, Qt::Key_PageDown);
        seen.append(pages->currentPage());
        QTest::keyClick(view, Qt::Key_PageUp);
        seen.append(pages->currentPage());
        barButton(modal, QStringLiteral("下一页(&N)"))->click();
        seen.append(pages->currentPage());
        // From the last page one step back and one forward, so the last page is reached through
        // the button. The state of the button is then read after its own click.
        pages->setCurrentPage(pages->pageCount());
        barButton(modal, QStringLiteral("前一页(&V)"))->click();
        barButton(modal, QStringLiteral("下一页(&N)"))->click();
        nextAtLast = barButton(modal, QStringLiteral("下一页(&N)"))->isEnabled();
    });
    printPreview(savedReport(40), nullptr);
    // Starts on 1; two page-down keys give 2 and 3, page-up gives 2, and the button for the next
    // page gives 3.
    QCOMPARE(seen, (QList<int>{1, 2, 3, 2, 3}));
    QVERIFY(!previousAtFirst);
    QVERIFY(!nextAtLast);
}

// "第 N 页 / 共 M 页" in the bar follows the page shown, however it is turned.
void PrintingTest::previewShowsThePageAndTheirCount() {
    settings::setPreviewPages(1);
    QStringList shown;
    int count = 0;
    whenModalOpens([&](QWidget* modal) {
        auto* preview = qobject_cast<ReportPreview*>(modal);
        QVERIFY(preview);
        QPrintPreviewWidget* pages = preview->pages();
        // Waits for the pages to be laid out, and makes sure that there are enough for two steps
        // forward.
        QTRY_VERIFY(pages->pageCount() >= 3);
        count = pages->pageCount();
        auto* label = preview->findChild<QLabel*>(QStringLiteral("pageLabel"));
        QVERIFY(label);
        QVERIFY(label->isVisible());
        shown << label->text();
        QTest::keyClick(pages->findChild<QGraphicsView*>(), Qt::Key_PageDown);
        shown << label->text();
        barButton(modal, QStringLiteral("下一页(&N)"))->click();
        shown << label->text();
        barButton(modal, QStringLiteral("前一页(&V)"))->click();
        shown << label->text();
        // Zoomed in, the pages scroll: dragged to the end, the last page is shown.
        barButton(modal, QStringLiteral("放大(&I)"))->click();
        // Scrolling changes the page without any button or key, so the label has to follow the
        // view itself.
        QScrollBar* scroll = pages->findChild<QGraphicsView*>()->verticalScrollBar();
        scroll->setValue(scroll->maximum());
        // The label may be brought up to date a moment later, hence the waiting comparison. Both
        // %1 take the same number, since the last page is the count.
        QTRY_COMPARE(label->text(), QStringLiteral("第 %1 页 / 共 %1 页").arg(count));
    });
    printPreview(savedReport(40), nullptr);
    const QString total = QString::number(count);
    QCOMPARE(shown, (QStringList{"第 1 页 / 共 " + total + " 页", "第 2 页 / 共 " + total + " 页",
                                 "第 3 页 / 共 " + total + " 页", "第 2 页 / 共 " + total + " 页"}));
}

// The preview and the print setup read as the calculator dialogs do: their Song face at 12 points.
void PrintingTest::previewAndPrintSetupAreSetInTheDialogFace() {
    const QFont face = dialogFont();
    // Compares family and size only, so a bold label would still count. A widget that is not found
    // gives false, which turns into a failed check below.
    const auto inFace = [&](QWidget* w) {
        return w && w->font().families() == face.families() && w->font().pointSizeF() == face.pointSizeF();
    };
    bool preview = false, previewButton = false, previewLabel = false;
    whenModalOpens([&](QWidget* modal) {
        preview = inFace(modal);
        previewButton = inFace(barButton(modal, QStringLiteral("下一页(&N)")));
        previewLabel = inFace(modal->findChild<QLabel*>(QStringLiteral("pageLabel")));
    });
    printPreview(savedReport(2), nullptr);
    QVERIFY(preview);
    QVERIFY(previewButton);
    QVERIFY(previewLabel);

    // The same check for the print setup, on the window and on a list and a radio button, since a
    // child can have a font of its own.
    bool setup = false, setupList = false, setupChoice = false;
    whenModalOpens([&](QWidget* modal) {
        setup = inFace(modal);
        setupList = inFace(modal->findChild<QComboBox*>(QStringLiteral("paperSize")));
        setupChoice = inFace(modal->findChild<QRadioButton*>(QStringLiteral("landscape")));
    });
    printSetup(nullptr);
    QVERIFY(setup);
    QVERIFY(setupList);
    QVERIFY(setupChoice);
}

void PrintingTest::previewCloses_data() {
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("关闭(&C)") << false;
    QTest::newRow("Escape") << true;
}

void PrintingTest::previewCloses() {
    QFETCH(bool, byEscape);
    bool closed = false;
    whenModalOpens([&](QWidget* modal) {
        auto* preview = qobject_cast<ReportPreview*>(modal);
        QVERIFY(preview);
        // Escape is sent to the view of the pages, which has the focus, so the key must close the
        // window from there.
        if (byEscape)
            QTest::keyClick(preview->pages()->findChild<QGraphicsView*>(), Qt::Key_Escape);
        else
            barButton(modal, QStringLiteral("关闭(&C)"))->click();
        // Read before whenModalOpens() closes any window still open, so it tells whether the key
        // or the button did it.
        closed = !modal->isVisible();
    });
    printPreview(savedReport(2), nullptr);
    QVERIFY(closed);
}

void PrintingTest::cancellingTheProgressStopsTheJob() {
    // Long enough that the job is still running when the 20 ms timer finds the progress window.
    const PrintSource source = longDocument(400);
    const QString pdf = pdfPath(QStringLiteral("cancelled.pdf"));
    // Removed first, so that the missing file at the end is the work of the cancelled job.
    QFile::remove(pdf);
    QPrinter& printer = sharedPrinter();
    setUpLikePrintToPdf(printer, pdf);
    QWidget window;
    window.show();
    bool sawProgress = false;
    int cancelledAt = 0, of = 0;
    whenModalOpens([&](QWidget* modal) {
        QVERIFY(qobject_cast<QPrintDialog*>(modal));
        // The progress window opens after the print dialog is accepted, so its callback has to be
        // armed before accept().
        whenModalOpens([&](QWidget* shown) {
            auto* progress = qobject_cast<QProgressDialog*>(shown);
            QVERIFY2(progress, shown->metaObject()->className());
            sawProgress = true;
            QVERIFY(progress->findChild<QPushButton*>() != nullptr);
            // Read before cancel(), which resets the dialog and with it the value.
            cancelledAt = progress->value();
            of = progress->maximum();
            progress->cancel();
        });
        static_cast<QDialog*>(modal)->accept();
    });
    printWithDialog(source, &window);
    QVERIFY(sawProgress);
    QVERIFY(of >= 400);
    QVERIFY2(cancelledAt < of, qPrintable(QStringLiteral("%1 of %2").arg(cancelledAt).arg(of)));
    // Whole or nothing: the cancelled job leaves no file behind.
    QVERIFY(!QFileInfo::exists(pdf));
    // The printer is shared, so the file name is cleared to keep a later job from writing to it.
    printer.setOutputFileName(QString());
}

void PrintingTest::printSetupOffersThePrinterPaperAndOrientation() {
    bool seen = false;
    whenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<PrinterSetupDialog*>(modal);
        QVERIFY(dialog);
        seen = true;
        QCOMPARE(dialog->windowTitle(), QStringLiteral("打印设置"));
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printer"));
        auto* paper = dialog->findChild<QComboBox*>(QStringLiteral("paperSize"));
        QVERIFY(printers && paper);
        // Every installed printer, or a word that there is none.
        QCOMPARE(printers->count(), std::max<qsizetype>(1, QPrinterInfo::availablePrinterNames().size()));
        QVERIFY(paper->findText(QStringLiteral("A4")) >= 0);
        QVERIFY(dialog->findChild<QRadioButton*>(QStringLiteral("portrait")));
        QVERIFY(dialog->findChild<QRadioButton*>(QStringLiteral("landscape")));
        dialog->reject();
    });
    printSetup(nullptr);
    QVERIFY(seen);
}

void PrintingTest::printSetupCarriesIntoTheNextPrintAndPreview() {
    QPrinter& printer = sharedPrinter();
    // A known sheet to begin with, so the A5 across found later can come only from the dialog.
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    whenModalOpens([&](QWidget* modal) {
        auto* dialog = qobject_cast<PrinterSetupDialog*>(modal);
        QVERIFY(dialog);
        auto* paper = dialog->findChild<QComboBox*>(QStringLiteral("paperSize"));
        QVERIFY(paper);
        const int a5 = paper->findText(QStringLiteral("A5"));
        QVERIFY(a5 >= 0);
        paper->setCurrentIndex(a5);
        dialog->findChild<QRadioButton*>(QStringLiteral("landscape"))->setChecked(true);
        dialog->accept();
    });
    printSetup(nullptr);

    // The preview lays the pages out on that sheet.
    QPageLayout::Orientation previewed = QPageLayout::Portrait;
    whenModalOpens([&](QWidget* modal) {
        if (auto* preview = qobject_cast<ReportPreview*>(modal))
            previewed = preview->pages()->orientation();
    });
    printPreview(savedReport(2), nullptr);
    QCOMPARE(previewed, QPageLayout::Landscape);

    // And the print dialog prints on it: A5 across, 210 × 148 mm.
    const QString pdf = pdfPath(QStringLiteral("setup.pdf"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    whenModalOpens([&](QWidget* modal) {
        QVERIFY(qobject_cast<QPrintDialog*>(modal));
        static_cast<QDialog*>(modal)->accept();
    });
    printWithDialog(savedReport(2), nullptr);
    const QList<PdfPage> pages = readPdf(pdf);
    // The shared printer is put back before the checks, because a failed QVERIFY returns at once
    // and would leave A5 and the file name to the tests that follow.
    printer.setOutputFileName(QString());
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    QVERIFY(!pages.isEmpty());
    // A5 is 148 by 210 mm upright, so across the longer side is the width.
    QVERIFY(qAbs(pages[0].width - 210 * kPointsPerMm) < 1);
    QVERIFY(qAbs(pages[0].height - 148 * kPointsPerMm) < 1);
}

void PrintingTest::printerThatCannotStartSaysSo() {
    QString text, caption;
    whenModalOpens([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            text = box->text();
            caption = box->windowTitle();
            QCOMPARE(box->icon(), QMessageBox::Warning);
        }
    });
    // No printer has this name, so the job cannot start. The callback closes the message box, and
    // after that the call returns false.
    QVERIFY(!printWithoutDialog(savedReport(1), QStringLiteral("没有这台打印机"), nullptr));
    QCOMPARE(text, QStringLiteral("无法启动打印作业。"));
    QCOMPARE(caption, QString::fromUtf8(kApplicationName));

    // Left out where a default printer exists, since the same call could start a real job there.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        // No printer on the machine at all: the default printer cannot print either.
        text.clear();
        // The text has been cleared, so the message of the first box cannot be taken for that of
        // the second.
        whenModalOpens([&](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                text = box->text();
        });
        QVERIFY(!printWithoutDialog(savedReport(1), QString(), nullptr));
        QCOMPARE(text, QStringLiteral("无法启动打印作业。"));
    }
}

void PrintingTest::pdfThatCannotBeWrittenFails_data() {
    QTest::addColumn<QString>("target");
    QTest::newRow("a folder that does not exist") << m_dir.filePath(QStringLiteral("no/such/folder/out.pdf"));
    // Every write to it fails with "no space left": Qt's own PDF writer would not notice.
    if (QFileInfo::exists(QStringLiteral("/dev/full")))
        QTest::newRow("a full device") << QStringLiteral("/dev/full");
}

void PrintingTest::pdfThatCannotBeWrittenFails() {
    QFETCH(QString, target);
    QString error;
    QVERIFY(!printToPdf(savedReport(1), target, &error));
    // The headline, the file, and the system's reason.
    const QStringList lines = error.split(u'\n');
    // The count is checked before the lines are indexed.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], QStringLiteral("写入 PDF 文件失败。"));
    QCOMPARE(lines[1], target);
    QVERIFY(!lines[2].isEmpty());
}

void PrintingTest::pdfIsNeverWrittenOverTheDocument_data() {
    // Four names for one file. The first two differ in spelling at most, and the symbolic link
    // resolves to the same path. The hard link has a path of its own, so no comparison of paths
    // can tell that it is the document.
    QTest::addColumn<QString>("target"); // relative to the test folder
    QTest::newRow("the same path") << "pdfdoc/报告.txt";
    QTest::newRow("another spelling of it") << "pdfdoc/../pdfdoc/./报告.txt";
    QTest::newRow("a symbolic link to it") << "pdfdoc/link.pdf";
    QTest::newRow("a hard link to it") << "pdfdoc/hard.pdf";
}

void PrintingTest::pdfIsNeverWrittenOverTheDocument() {
    QFETCH(QString, target);
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("pdfdoc")));
    const QString document = m_dir.filePath(QStringLiteral("pdfdoc/报告.txt"));
    const QByteArray bytes = "\r\n\xbb\xec\xc4\xfd\xcd\xc1\r\n";
    {
        // The inner block closes the file, which puts its bytes on disk before the links are made
        // and the print is tried.
        QFile f(document);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The body runs once for each row in the same folder, and neither kind of link can be made
    // over an existing name, so those of the row before go first.
    QFile::remove(m_dir.filePath(QStringLiteral("pdfdoc/link.pdf")));
    QFile::remove(m_dir.filePath(QStringLiteral("pdfdoc/hard.pdf")));
    QVERIFY(QFile::link(document, m_dir.filePath(QStringLiteral("pdfdoc/link.pdf"))));
    // Qt offers no call for hard links, hence the POSIX one. It wants the names in the file
    // system's encoding and returns 0 on success.
    QCOMPARE(::link(QFile::encodeName(document).constData(),
                    QFile::encodeName(m_dir.filePath(QStringLiteral("pdfdoc/hard.pdf"))).constData()),
             0);
    PrintSource source;
    source.text = QStringLiteral("\n混凝土\n");
    source.pathName = document;
    QString error;
    QVERIFY(!printToPdf(source, m_dir.filePath(target), &error));
    QVERIFY2(error.startsWith(QStringLiteral("PDF 文件不能是文档本身。\n")), qPrintable(error));
    QFile f(document);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // A refusal alone is not enough: the file must hold the same bytes, so it was not even opened
    // for truncation.
    QCOMPARE(f.readAll(), bytes);
}

void PrintingTest::onlyAWholePdfCountsAsWritten_data() {
    // Zero and positive values are chopped off the end, while -1 and -2 are codes that the test
    // handles apart.
    QTest::addColumn<int>("cut"); // bytes taken off the end of a whole PDF; -1: one byte lost in the middle
    QTest::addColumn<bool>("whole");
    QTest::newRow("whole") << 0 << true;
    QTest::newRow("without its last line end") << 1 << true;
    // The end mark "%%EOF" with its line end is six bytes, and the seventh is the line end before
    // it.
    QTest::newRow("without the end mark") << 7 << false;
    QTest::newRow("cut in the cross-reference table") << 400 << false;
    QTest::newRow("cut in half") << -2 << false;
    QTest::newRow("a byte lost before the table") << -1 << false;
}

void PrintingTest::onlyAWholePdfCountsAsWritten() {
    QFETCH(int, cut);
    QFETCH(bool, whole);
    const QString pdf = pdfPath(QStringLiteral("whole.pdf"));
    QString error;
    QVERIFY(printToPdf(savedReport(3), pdf, &error));
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    // The untouched file has to count as whole first, so that a refusal afterwards is due to the
    // damage alone.
    QVERIFY(isCompletePdf(bytes));
    // The end of the file stays intact. But everything behind the lost byte moves up by one, so
    // the offset given at the end no longer points at the start of the table.
    if (cut == -1)
        bytes.remove(bytes.size() / 2, 1);
    else if (cut == -2)
        bytes.truncate(bytes.size() / 2);
    else
        bytes.chop(cut);
    QCOMPARE(isCompletePdf(bytes), whole);
}

void PrintingTest::aCrossReferenceStreamCountsAsWhole() {
    // A writer of PDF 1.5 may put the cross-reference table into a stream object.
    const QByteArray head = "%PDF-1.5\n1 0 obj\n<< /Type /Catalog >>\nendobj\n";
    // The object with the table starts right after the head, so the head's 45 bytes are the offset
    // that startxref has to name.
    const QByteArray pdf = head +
                           "2 0 obj\n<< /Type /XRef /Size 3 >>\nstream\nendstream\nendobj\nstartxref\n" +
                           QByteArray::number(head.size()) + "\n%%EOF\n";
    QVERIFY(isCompletePdf(pdf));
    // The trailer pointing at some other object is not a whole PDF.
    QVERIFY(!isCompletePdf(QByteArray(pdf).replace("/XRef", "/Page")));
}

void PrintingTest::printDialogsPdfFileIsCheckedToo_data() {
    // The headline is the first line of the message. One row aims at the document itself, the
    // other at a device that refuses every write.
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("headline");
    QTest::newRow("the document itself") << reportPath() << "PDF 文件不能是文档本身。";
    if (QFileInfo::exists(QStringLiteral("/dev/full")))
        QTest::newRow("a full device") << "/dev/full"
                                       << "写入 PDF 文件失败。";
}

void PrintingTest::printDialogsPdfFileIsCheckedToo() {
    QFETCH(QString, target);
    QFETCH(QString, headline);
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("报告")));
    {
        // Rewritten for each row, with short content that a printed PDF could not resemble. It is
        // compared at the end.
        QFile f(reportPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("report\r\n");
    }
    QPrinter& printer = sharedPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(target);
    QString said;
    whenModalOpens([&](QWidget* modal) {
        QVERIFY(qobject_cast<QPrintDialog*>(modal));
        // The message that follows the dialog.
        whenModalOpens([&](QWidget* box) {
            if (auto* b = qobject_cast<QMessageBox*>(box))
                said = b->text();
        });
        static_cast<QDialog*>(modal)->accept();
    });
    printWithDialog(savedReport(2), nullptr);
    // Only the first line is compared, because more details may follow it. If no box came, the
    // text is empty and the check fails.
    QCOMPARE(said.section(u'\n', 0, 0), headline);
    // The dialog still offers the file chosen, not the one drawn into.
    QCOMPARE(printer.outputFileName(), target);
    printer.setOutputFileName(QString());
    QFile f(reportPath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("report\r\n"));
}

void PrintingTest::previewsExportToAPdfFileIsCheckedToo_data() {
    // Both ways to a PDF have to refuse the same targets, so they share their rows.
    printDialogsPdfFileIsCheckedToo_data();
}

void PrintingTest::previewsExportToAPdfFileIsCheckedToo() {
    QFETCH(QString, target);
    QFETCH(QString, headline);
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("报告")));
    {
        QFile f(reportPath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("report\r\n");
    }
    QPrinter& printer = sharedPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(target);
    QString said;
    bool exported = false;
    // Three windows are nested: the preview, the print dialog and the message box. Each callback
    // arms the next one before the action that opens it.
    whenModalOpens([&](QWidget* modal) {
        QVERIFY(qobject_cast<ReportPreview*>(modal));
        QPushButton* print = barButton(modal, QStringLiteral("打印(&P)..."));
        QVERIFY(print);
        // The preview's print goes through the print dialog, the printer's file kept.
        whenModalOpens([&](QWidget* dialog) {
            QVERIFY2(qobject_cast<QPrintDialog*>(dialog), dialog->metaObject()->className());
            exported = true;
            whenModalOpens([&](QWidget* box) {
                if (auto* b = qobject_cast<QMessageBox*>(box))
                    said = b->text();
            });
            static_cast<QDialog*>(dialog)->accept();
        });
        // click() returns after the dialog and the message are done. The preview is then still
        // open and is closed by whenModalOpens().
        print->click();
    });
    printPreview(savedReport(2), nullptr);
    QVERIFY(exported);
    QCOMPARE(said.section(u'\n', 0, 0), headline);
    QCOMPARE(printer.outputFileName(), target);
    printer.setOutputFileName(QString());
    QFile f(reportPath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("report\r\n"));
}

void PrintingTest::commandLinePrintsAPdfWithoutAWindow() {
    // The program is looked for beside the test's own executable, so both have to be built into
    // the same folder.
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/quarrion");
    QVERIFY2(QFileInfo::exists(program), qPrintable(program));

    // A document file as the program saves it: real reports in GB18030.
    RecordingPrompter prompter;
    // Built by hand and not with reports(), because the file needs the document's text with the
    // line ends it is saved with.
    StringDocument document;
    BatchCalculator batch(prompter, document);
    for (int i = 0; i < 40; ++i)
        batch.calculate();
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("命令行")));
    const QString file = m_dir.filePath(QStringLiteral("命令行/投料量.txt"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    const std::string bytes = encodeGb18030(document.text());
    QCOMPARE(out.write(bytes.data(), qint64(bytes.size())), qint64(bytes.size()));
    // Closing writes out what is buffered, and the other process has to find the whole file.
    out.close();

    // Headless: no display and no platform chosen for it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child would inherit these from the test run. Without them it has to manage with no
    // display, as in a job started by a script.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    const QString pdf = m_dir.filePath(QStringLiteral("命令行/投料量.pdf"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, {QStringLiteral("--pdf"), pdf, file});
    QVERIFY(process.waitForFinished(60000));
    // Checked before the exit code, which means something only if the process ended normally. The
    // error output then goes into the message.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());

    const QList<PdfPage> pages = readPdf(pdf);
    QVERIFY2(pages.size() >= 4, qPrintable(QString::number(pages.size())));
    for (int i = 0; i < pages.size(); ++i) {
        // The header carries the absolute path, so the expected text is made absolute as well.
        QCOMPARE(joined(pages[i].above(kMargin)), QFileInfo(file).absoluteFilePath());
        QCOMPARE(joined(pages[i].below(pages[i].height - kMargin), QStringLiteral(" ")),
                 QStringLiteral("- %1 -").arg(i + 1));
    }
    // The same pages as printing the document from inside the program.
    PrintSource source;
    // The same document with LF line ends is printed within the test. The page counts and then
    // each body must agree, so reading the file and decoding GB18030 have changed nothing.
    source.text =
        QString::fromStdString(document.text()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    source.pathName = QFileInfo(file).absoluteFilePath();
    const QList<PdfPage> inside = printed(source, QStringLiteral("inside.pdf"));
    QCOMPARE(pages.size(), inside.size());
    for (int i = 0; i < pages.size(); ++i)
        QCOMPARE(joined(pages[i].body()), joined(inside[i].body()));
}

QTEST_MAIN(PrintingTest)
#include "PrintingTest.moc"
