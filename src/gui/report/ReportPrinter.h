// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/document/PageMargins.h"
#include "gui/report/ReportPrinting.h"

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTextOption>

#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPrinter;
class QTextLayout;

namespace quarrion::gui {

// The printer of the print commands, kept for the whole run of the program so that
// Print Setup and the print dialog's choices carry over to the next job.
QPrinter& sharedPrinter();

// The document laid out for one printer: the page's margins, header and footer
// bands, the fonts, and the body text wrapped to the text width and cut into pages,
// with the figures at their places, each as wide as the text (or as high as a page's
// text where that is less) between half a line's space above and below.
// Built afresh for every job and every preview, so a printer or paper chosen in the
// dialogs takes effect with the next one.
//
// The body is laid out a page at a time, as the page is printed, and what a printed
// page no longer needs is let go: at any time only the lines of one page are held,
// with the paragraphs they belong to.
class ReportPrinter {
public:
    ReportPrinter(const PrintSource& source, QPrinter& printer);
    ~ReportPrinter();
    ReportPrinter(const ReportPrinter&) = delete;
    ReportPrinter& operator=(const ReportPrinter&) = delete;

    // The first call lays the whole body out, a page at a time.
    int pageCount();
    const PageLayout& page() const { return m_page; }
    const QFont& bodyFont() const { return m_bodyFont; }
    const QFont& headerFont() const { return m_headerFont; }

    // Called before each page is printed with its number; returning false cancels the job.
    using PageCallback = std::function<bool(int pageNumber)>;

    // Prints the pages fromPage..toPage (1-based, inclusive; 0 for either end means
    // the first or last page) as one job, with the printer's copies and page order.
    // Returns false when the job could not start or was cancelled.
    bool print(int fromPage = 0, int toPage = 0, const PageCallback& beforePage = {});

    // Draws one page (1-based) with a painter already open on the printer.
    void paintPage(QPainter& painter, int pageNumber);

    // The Kai font of the header and footer: 3.2 mm character height.
    static QFont kaiFont();

private:
    // Where a page's body begins: a line of a paragraph, the text between two "\n",
    // or a figure before the paragraph's first line.
    struct PageStart {
        qsizetype paragraph; // where the paragraph begins in m_text; past its end for the figures after it
        int line;            // its line that begins the page
        std::size_t figure;  // the first of m_figures not yet on an earlier page
    };
    struct Paragraph {
        qsizetype start = 0; // in m_text
        std::unique_ptr<QTextLayout> layout;
    };
    // A line of the page's body, or a figure.
    struct Line {
        const QTextLayout* layout; // null for a figure
        int line;
        const ReportFigure* figure = nullptr;
    };

    // Whether the document has the page, laying out the pages before it as needed.
    bool hasPage(int pageNumber);
    // The page's lines, laid out from where it begins (a page already found); the
    // page after it is found on the way.
    const std::vector<Line>& layOutPage(int pageNumber);
    std::unique_ptr<QTextLayout> layOutParagraph(qsizetype start) const;
    // The size a figure is printed at, and the height it takes with the space around it.
    QSizeF figureSize(const ReportFigure& figure) const;
    qreal figureStep(const ReportFigure& figure) const;
    void letGo();

    QPrinter& m_printer;
    PageLayout m_page;
    QString m_header;
    QFont m_bodyFont;
    QFont m_headerFont;
    QString m_text;
    PlacedFigures m_figures;
    QTextOption m_option;
    qreal m_lineSpacing = 0;

    // The pages found so far: the first, and one after each page that was full.
    std::vector<PageStart> m_pageStarts;
    bool m_lastPageFound = false; // the last of them is the document's last page
    int m_laidOutPage = 0;        // the page m_lines holds; 0 for none
    std::vector<Line> m_lines;
    std::vector<Paragraph> m_paragraphs; // the layouts of m_lines
};

} // namespace quarrion::gui
