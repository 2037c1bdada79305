#pragma once

#include "core/document/PageMargins.h"
#include "gui/report/ReportPrinting.h"

#include <QFont>
#include <QRectF>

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
// bands, the fonts, and the body text wrapped to the text width and cut into pages.
// Built afresh for every job and every preview, so a printer or paper chosen in the
// dialogs takes effect with the next one.
class ReportPrinter {
public:
    ReportPrinter(const PrintSource& source, QPrinter& printer);
    ~ReportPrinter();
    ReportPrinter(const ReportPrinter&) = delete;
    ReportPrinter& operator=(const ReportPrinter&) = delete;

    int pageCount() const { return static_cast<int>(m_pages.size()); }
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
    void paintPage(QPainter& painter, int pageNumber) const;

    // The Kai font of the header and footer: 3.2 mm character height.
    static QFont kaiFont();

private:
    struct Line {
        int layout; // index into m_layouts
        int line;   // line of that layout
    };

    void layOutBody(const QString& text);

    QPrinter& m_printer;
    PageLayout m_page;
    QString m_header;
    QFont m_bodyFont;
    QFont m_headerFont;
    qreal m_lineSpacing = 0;
    std::vector<std::unique_ptr<QTextLayout>> m_layouts;
    std::vector<std::vector<Line>> m_pages;
};

} // namespace quarrion::gui
