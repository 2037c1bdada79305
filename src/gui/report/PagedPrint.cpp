// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/report/PagedPrint.h"

#include <QPainter>
#include <QPrinter>
#include <QRectF>

#include <algorithm>
#include <climits>

namespace quarrion::gui {

namespace {

// The header and footer: 楷体 with a character height of 3.2 mm. Where 楷体_GB2312 is
// not installed, the first Kai font the system has takes its place.
constexpr double kKaiHeightMm = 3.2;
constexpr double kPointsPerMm = 72.0 / 25.4;

QRectF toRectF(const PageRect& r) {
    return QRectF(r.left, r.top, r.width(), r.height());
}

PrinterGeometry measure(const QPrinter& printer) {
    const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
    const QRect printable = printer.pageRect(QPrinter::DevicePixel).toRect();
    PrinterGeometry g;
    g.dpiX = printer.logicalDpiX();
    g.dpiY = printer.logicalDpiY();
    g.offsetX = printable.x() - paper.x();
    g.offsetY = printable.y() - paper.y();
    g.paperWidth = paper.width();
    g.paperHeight = paper.height();
    g.printableWidth = printable.width();
    g.printableHeight = printable.height();
    return g;
}

} // namespace

QFont PagedPrint::kaiFont() {
    QFont font;
    font.setFamilies({QStringLiteral("楷体_GB2312"), QStringLiteral("KaiTi_GB2312"), QStringLiteral("楷体"),
                      QStringLiteral("KaiTi"), QStringLiteral("STKaiti"), QStringLiteral("AR PL UKai CN"),
                      QStringLiteral("AR PL UKai TW"), QStringLiteral("AR PL UKai HK"),
                      QStringLiteral("AR PL KaitiM GB"), QStringLiteral("AR PL UKai TW MBE")});
    font.setPointSizeF(kKaiHeightMm * kPointsPerMm);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

PagedPrint::PagedPrint(QPrinter& printer, const QString& header)
    : m_printer(printer), m_page(ApplyPageMargins(measure(printer))), m_header(header),
      m_headerFont(kaiFont(), &printer) {}

PagedPrint::~PagedPrint() = default;

void PagedPrint::paintBands(QPainter& painter, int pageNumber) {
    painter.save();
    painter.setPen(Qt::black);
    painter.setFont(m_headerFont);
    if (!m_header.isEmpty()) {
        // One line, centred, cut off at both ends where it is wider than the band.
        painter.drawText(toRectF(m_page.headerDots), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                         m_header);
    }
    if (m_page.hasFooter()) {
        painter.drawText(toRectF(m_page.footerDots), Qt::AlignRight | Qt::AlignBottom | Qt::TextSingleLine,
                         QStringLiteral("- %1 -").arg(pageNumber));
    }
    painter.restore();
}

bool PagedPrint::print(int fromPage, int toPage, const PageCallback& beforePage) {
    const int first = std::max(fromPage, 1);
    if ((toPage > 0 && toPage < first) || !hasPage(first))
        return true; // the range holds none of the job's pages
    // In order, each page is laid out as it is printed, up to the range's end or the
    // job's; last page first, the last page has to be found first.
    const bool lastFirst = m_printer.pageOrder() == QPrinter::LastPageFirst;
    int last = toPage > 0 ? toPage : INT_MAX;
    if (lastFirst)
        last = std::min(last, pageCount());

    QPainter painter;
    if (!painter.begin(&m_printer))
        return false;

    // Copies the printer cannot make itself are printed one after the other.
    // Collated: the whole job again for each copy; otherwise each page repeated.
    const int copies = m_printer.supportsMultipleCopies() ? 1 : std::max(1, m_printer.copyCount());
    const int documentCopies = m_printer.collateCopies() ? copies : 1;
    const int pageCopies = m_printer.collateCopies() ? 1 : copies;

    bool firstSheet = true;
    for (int d = 0; d < documentCopies; ++d) {
        for (int i = 0;; ++i) {
            const int number = lastFirst ? last - i : first + i;
            if (number < first || number > last || !hasPage(number))
                break;
            for (int c = 0; c < pageCopies; ++c) {
                if (beforePage && !beforePage(number)) {
                    m_printer.abort();
                    painter.end();
                    return false;
                }
                if (!firstSheet && !m_printer.newPage()) {
                    painter.end();
                    return false;
                }
                firstSheet = false;
                paintPage(painter, number);
            }
        }
    }
    // The PDF's fonts are written out at the end, the printer's biggest need of
    // memory: the layouts go before.
    letGo();
    return painter.end();
}

} // namespace quarrion::gui
