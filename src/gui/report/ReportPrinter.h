// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/report/PagedPrint.h"
#include "gui/report/ReportPrinting.h"

#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTextOption>

#include <memory>
#include <vector>

class QPainter;
class QPrinter;
class QTextLayout;

namespace quarrion::gui {

// The printer of the print commands, kept for the whole run of the program so that
// Print Setup and the print dialog's choices carry over to the next job.
QPrinter& sharedPrinter();

// The document laid out for one printer: the page's frame (see PagedPrint), the body
// font, and the body text wrapped to the text width and cut into pages, with the
// figures at their places, each as wide as the text (or as high as a page's text where
// that is less) between half a line's space above and below.
//
// The body is laid out a page at a time, as the page is printed, and what a printed
// page no longer needs is let go: at any time only the lines of one page are held,
// with the paragraphs they belong to.
class ReportPrinter : public PagedPrint {
public:
    ReportPrinter(const PrintSource& source, QPrinter& printer);
    ~ReportPrinter() override;

    // The first call lays the whole body out, a page at a time.
    int pageCount() override;
    const QFont& bodyFont() const { return m_bodyFont; }

    void paintPage(QPainter& painter, int pageNumber) override;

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

    bool hasPage(int pageNumber) override;
    // The page's lines, laid out from where it begins (a page already found); the
    // page after it is found on the way.
    const std::vector<Line>& layOutPage(int pageNumber);
    // The steps of laying a page out. Each placing step returns false once the page is
    // full; whether a line or figure of `step` height still fits notes, when it does
    // not, that the next page begins with it.
    struct PageFill;
    bool fits(PageFill& page, qreal step, int line);
    bool placeFigures(PageFill& page); // the figures placed before the paragraph
    bool placeLines(PageFill& page);   // the paragraph's lines from page.first
    // The paragraph's layout: the one the page before holds, or a new one.
    std::unique_ptr<QTextLayout> heldOrNewLayout(qsizetype start);
    std::unique_ptr<QTextLayout> layOutParagraph(qsizetype start) const;
    // The size a figure is printed at, and the height it takes with the space around it.
    QSizeF figureSize(const ReportFigure& figure) const;
    qreal figureStep(const ReportFigure& figure) const;
    void letGo() override;

    QFont m_bodyFont;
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
