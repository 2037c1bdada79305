#include "gui/report/ReportPrinter.h"

#include <QDir>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

namespace quarrion::gui {

namespace {

// The header and footer: 楷体 with a character height of 3.2 mm. Where 楷体_GB2312 is
// not installed, the first Kai font the system has takes its place.
constexpr double kKaiHeightMm = 3.2;
constexpr double kPointsPerMm = 72.0 / 25.4;
// The view's tab stops: every four average character widths.
constexpr int kTabStopChars = 4;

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

// The view's screen font, kept at its physical size on the printer; the printer's
// default font while the view still has the system font.
QFont bodyFontFor(const PrintSource& source) {
    if (source.systemFont)
        return QGuiApplication::font();
    QFont font = source.screenFont;
    if (font.pointSizeF() <= 0 && font.pixelSize() > 0) {
        qreal screenDpi = 96;
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            screenDpi = screen->logicalDotsPerInchY();
        font.setPointSizeF(font.pixelSize() * 72.0 / screenDpi);
    }
    return font;
}

// Qt scales a text layout's tab distance by the device's resolution against its own
// default one; measure that factor so the stops land where they are asked for.
qreal tabDistanceScale(const QFont& font, QPrinter& printer) {
    constexpr qreal probe = 1000;
    QTextOption option;
    option.setTabStopDistance(probe);
    QTextLayout layout(QStringLiteral("\tx"), font, &printer);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1e9);
    layout.endLayout();
    const qreal x = line.cursorToX(1);
    return x > 0 ? x / probe : 1;
}

} // namespace

QFont ReportPrinter::kaiFont() {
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

ReportPrinter::ReportPrinter(const PrintSource& source, QPrinter& printer)
    : m_printer(printer), m_page(ApplyPageMargins(measure(printer))),
      m_header(QDir::toNativeSeparators(source.pathName)), m_bodyFont(bodyFontFor(source), &printer),
      m_headerFont(kaiFont(), &printer) {
    layOutBody(source.text);
}

ReportPrinter::~ReportPrinter() = default;

void ReportPrinter::layOutBody(const QString& text) {
    const QFontMetricsF metrics(m_bodyFont, &m_printer);
    m_lineSpacing = metrics.lineSpacing();

    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(kTabStopChars * metrics.averageCharWidth() /
                              tabDistanceScale(m_bodyFont, m_printer));

    const qreal width = m_page.textDots.width();
    const qreal height = m_page.textDots.height();

    QStringList paragraphs = text.split(QLatin1Char('\n'));
    std::vector<Line> page;
    qreal y = 0;
    for (QString& paragraph : paragraphs) {
        if (paragraph.endsWith(QLatin1Char('\r')))
            paragraph.chop(1);
        auto layout = std::make_unique<QTextLayout>(paragraph, m_bodyFont, &m_printer);
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, 0));
        }
        layout->endLayout();

        const int index = static_cast<int>(m_layouts.size());
        for (int i = 0; i < layout->lineCount(); ++i) {
            const qreal step = std::max(m_lineSpacing, layout->lineAt(i).height());
            // As many lines as fit; a page takes at least one, however tall.
            if (!page.empty() && y + step > height) {
                m_pages.push_back(std::move(page));
                page.clear();
                y = 0;
            }
            page.push_back({index, i});
            y += step;
        }
        m_layouts.push_back(std::move(layout));
    }
    // An empty document still prints one page, with its header and footer.
    m_pages.push_back(std::move(page));
}

void ReportPrinter::paintPage(QPainter& painter, int pageNumber) const {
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

    if (pageNumber >= 1 && pageNumber <= pageCount()) {
        painter.setFont(m_bodyFont);
        const QPointF origin(m_page.textDots.left, m_page.textDots.top);
        qreal y = 0;
        for (const Line& l : m_pages[pageNumber - 1]) {
            const QTextLine line = m_layouts[l.layout]->lineAt(l.line);
            line.draw(&painter, origin + QPointF(0, y));
            y += std::max(m_lineSpacing, line.height());
        }
    }
    painter.restore();
}

bool ReportPrinter::print(int fromPage, int toPage, const PageCallback& beforePage) {
    const int first = std::max(fromPage, 1);
    const int last = toPage > 0 ? std::min(toPage, pageCount()) : pageCount();
    if (first > last)
        return true; // the range holds none of the document's pages

    QPainter painter;
    if (!painter.begin(&m_printer))
        return false;

    // Copies the printer cannot make itself are printed one after the other.
    // Collated: the whole document again for each copy; otherwise each page repeated.
    const int copies = m_printer.supportsMultipleCopies() ? 1 : std::max(1, m_printer.copyCount());
    const int documentCopies = m_printer.collateCopies() ? copies : 1;
    const int pageCopies = m_printer.collateCopies() ? 1 : copies;
    const bool lastFirst = m_printer.pageOrder() == QPrinter::LastPageFirst;

    bool firstSheet = true;
    for (int d = 0; d < documentCopies; ++d) {
        for (int i = 0; i <= last - first; ++i) {
            const int number = lastFirst ? last - i : first + i;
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
    return painter.end();
}

} // namespace quarrion::gui
