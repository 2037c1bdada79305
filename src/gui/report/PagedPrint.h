// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/document/PageMargins.h"

#include <QFont>
#include <QString>

#include <functional>

class QPainter;
class QPrinter;

namespace quarrion::gui {

// What one print job draws on one printer, page by page: the report document's text or
// a form. Every page has the same frame: the margins of 25 mm (widened to what the
// printer cannot print), a header band with one centred line in the Kai face, and a
// footer band with the page number, "- N -", at the right margin. Built afresh for every
// job and every preview, so a printer or paper chosen in the dialogs takes effect with
// the next one.
class PagedPrint {
public:
    PagedPrint(QPrinter& printer, const QString& header);
    virtual ~PagedPrint();
    PagedPrint(const PagedPrint&) = delete;
    PagedPrint& operator=(const PagedPrint&) = delete;

    // The first call lays every page out.
    virtual int pageCount() = 0;
    const PageLayout& page() const { return m_page; }
    const QFont& headerFont() const { return m_headerFont; }

    // Called before each page is printed with its number; returning false cancels the job.
    using PageCallback = std::function<bool(int pageNumber)>;

    // Prints the pages fromPage..toPage (1-based, inclusive; 0 for either end means
    // the first or last page) as one job, with the printer's copies and page order.
    // Returns false when the job could not start or was cancelled.
    bool print(int fromPage = 0, int toPage = 0, const PageCallback& beforePage = {});

    // Draws one page (1-based) with a painter already open on the printer.
    virtual void paintPage(QPainter& painter, int pageNumber) = 0;

    // The Kai font of the header and footer: 3.2 mm character height.
    static QFont kaiFont();

protected:
    // Whether the job has the page, laying out the pages before it as needed.
    virtual bool hasPage(int pageNumber) = 0;
    // Once the last page is drawn: what the layout holds may go before the printer
    // writes its file out.
    virtual void letGo() {}
    // The page's header and footer.
    void paintBands(QPainter& painter, int pageNumber);

    QPrinter& m_printer;
    PageLayout m_page;
    QString m_header;
    QFont m_headerFont;
};

} // namespace quarrion::gui
