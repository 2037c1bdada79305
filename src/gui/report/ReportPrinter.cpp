// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/report/ReportPrinter.h"

#include <QDir>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <climits>

namespace quarrion::gui {

namespace {

// The view's tab stops: every four average character widths.
constexpr int kTabStopChars = 4;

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

// Qt breaks a line after the last word that fits. When even the line's first word
// is wider than the line, it first measures that word to its end, and only then
// breaks it anywhere: in a line of a million letters with nowhere to break, a million
// letters for each of its lines. Words that long are found before the paragraph is
// laid out, and a line that begins in one is broken anywhere straight away, as Qt
// would break it in the end.
constexpr int kLongWord = 256; // characters; shorter words cost little to measure

// Characters that each take a width of their own and that Qt breaks lines around by
// the ordinary rules: letters, digits, punctuation and symbols, outside the scripts
// whose words are found with a dictionary; and the no-break spaces, which Qt takes
// as part of a word.
bool isPlain(QChar c) {
    if (c.unicode() < 0x80)
        return c.unicode() > 0x20 && c.unicode() < 0x7F;
    if (c.decompositionTag() == QChar::NoBreak)
        return true;
    switch (c.category()) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
    case QChar::Punctuation_Connector:
    case QChar::Punctuation_Dash:
    case QChar::Punctuation_Open:
    case QChar::Punctuation_Close:
    case QChar::Punctuation_InitialQuote:
    case QChar::Punctuation_FinalQuote:
    case QChar::Punctuation_Other:
    case QChar::Symbol_Math:
    case QChar::Symbol_Currency:
    case QChar::Symbol_Modifier:
    case QChar::Symbol_Other:
        break;
    default:
        return false;
    }
    switch (c.script()) {
    case QChar::Script_Thai:
    case QChar::Script_Lao:
    case QChar::Script_Khmer:
    case QChar::Script_Myanmar:
        return false;
    default:
        return true;
    }
}

// The words of a paragraph at least kLongWord plain characters long: stretches with
// no place to break a line inside them.
class LongWords {
public:
    explicit LongWords(const QString& paragraph) {
        if (paragraph.size() < kLongWord)
            return;
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, paragraph);
        qsizetype from = 0;
        while (from < paragraph.size()) {
            qsizetype to = breaks.toNextBoundary();
            if (to < 0)
                to = paragraph.size();
            if (to - from >= kLongWord) {
                // Split further at anything but plain characters.
                qsizetype start = from;
                for (qsizetype i = from; i <= to; ++i) {
                    if (i < to && isPlain(paragraph.at(i)))
                        continue;
                    if (i - start >= kLongWord)
                        m_words.push_back({int(start), int(i)});
                    start = i + 1;
                }
            }
            from = to;
        }
    }

    // The end of the long word `position` lies in, or -1 when it lies in none.
    int endAt(int position) const {
        auto after = std::upper_bound(m_words.begin(), m_words.end(), position,
                                      [](int p, const Word& w) { return p < w.start; });
        if (after == m_words.begin())
            return -1;
        const Word& word = *(after - 1);
        return position < word.end ? word.end : -1;
    }

private:
    struct Word {
        int start;
        int end;
    };
    std::vector<Word> m_words;
};

// Lays out one line, as wide as `width`, as Qt does with `option` (which breaks at
// word boundaries or else anywhere).
void breakLine(QTextLayout& layout, QTextLine& line, qreal width, const QTextOption& option,
               const QTextOption& anywhere, const LongWords& words) {
    const int start = line.textStart();
    const int wordEnd = words.endAt(start);
    if (wordEnd - start >= kLongWord) {
        layout.setTextOption(anywhere);
        line.setLineWidth(width);
        layout.setTextOption(option);
        // The line ends at a character that no longer fitted, and the word runs on
        // past that by as many characters again: the word is wider than the line,
        // and Qt too would have broken the line just there.
        if (wordEnd >= start + 2 * line.textLength() + 2)
            return;
    }
    line.setLineWidth(width);
}

} // namespace

ReportPrinter::ReportPrinter(const PrintSource& source, QPrinter& printer)
    : PagedPrint(printer, QDir::toNativeSeparators(source.pathName)),
      m_bodyFont(bodyFontFor(source), &printer), m_text(source.text), m_figures(source.figures) {
    const QFontMetricsF metrics(m_bodyFont, &m_printer);
    m_lineSpacing = metrics.lineSpacing();
    m_option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_option.setTabStopDistance(kTabStopChars * metrics.averageCharWidth() /
                                tabDistanceScale(m_bodyFont, m_printer));
    // The first page begins the body; an empty document still prints it, with its
    // header and footer.
    m_pageStarts.push_back({0, 0, 0});
}

ReportPrinter::~ReportPrinter() = default;

int ReportPrinter::pageCount() {
    hasPage(INT_MAX);
    return static_cast<int>(m_pageStarts.size());
}

bool ReportPrinter::hasPage(int pageNumber) {
    // Where a page begins is known once the page before it has been laid out.
    while (static_cast<int>(m_pageStarts.size()) < pageNumber && !m_lastPageFound)
        layOutPage(static_cast<int>(m_pageStarts.size()));
    return pageNumber >= 1 && pageNumber <= static_cast<int>(m_pageStarts.size());
}

// The page being laid out: what it holds so far, and where its body goes on.
struct ReportPrinter::PageFill {
    PageFill(int number, const PageStart& start)
        : pageNumber(number), paragraph(start.paragraph), first(start.line), figure(start.figure) {}

    int pageNumber;
    qsizetype paragraph;
    int first;          // the paragraph's first line on the page
    std::size_t figure; // the next of m_figures
    qreal y = 0;        // the height taken so far
    std::vector<Paragraph> paragraphs;
    std::vector<Line> lines;
};

const std::vector<ReportPrinter::Line>& ReportPrinter::layOutPage(int pageNumber) {
    if (m_laidOutPage == pageNumber)
        return m_lines;
    PageFill page(pageNumber, m_pageStarts[pageNumber - 1]);
    for (;;) {
        if (page.first == 0 && !placeFigures(page))
            break;
        if (page.paragraph > m_text.size()) {
            m_lastPageFound = true;
            break;
        }
        if (!placeLines(page))
            break;
        const qsizetype end = m_text.indexOf(QLatin1Char('\n'), page.paragraph);
        page.paragraph = end < 0 ? m_text.size() + 1 : end + 1;
        page.first = 0;
    }
    // What the page before needed and this one does not goes now.
    m_paragraphs = std::move(page.paragraphs);
    m_lines = std::move(page.lines);
    m_laidOutPage = pageNumber;
    return m_lines;
}

bool ReportPrinter::fits(PageFill& page, qreal step, int line) {
    // As many lines and figures as fit; a page takes at least one, however tall.
    if (page.lines.empty() || page.y + step <= m_page.textDots.height())
        return true;
    if (static_cast<int>(m_pageStarts.size()) == page.pageNumber)
        m_pageStarts.push_back({page.paragraph, line, page.figure});
    return false;
}

bool ReportPrinter::placeFigures(PageFill& page) {
    // All that are left once past the text's end.
    for (; page.figure < m_figures.size() &&
           (m_figures[page.figure].position <= page.paragraph || page.paragraph > m_text.size());
         ++page.figure) {
        const ReportFigure& f = *m_figures[page.figure].figure;
        const qreal step = figureStep(f);
        if (!fits(page, step, 0))
            return false;
        page.lines.push_back({nullptr, 0, &f});
        page.y += step;
    }
    return true;
}

bool ReportPrinter::placeLines(PageFill& page) {
    page.paragraphs.push_back({page.paragraph, heldOrNewLayout(page.paragraph)});
    const QTextLayout& layout = *page.paragraphs.back().layout;
    for (int i = page.first; i < layout.lineCount(); ++i) {
        const qreal step = std::max(m_lineSpacing, layout.lineAt(i).height());
        if (!fits(page, step, i))
            return false;
        page.lines.push_back({&layout, i});
        page.y += step;
    }
    return true;
}

std::unique_ptr<QTextLayout> ReportPrinter::heldOrNewLayout(qsizetype start) {
    // A paragraph this page shares with the one laid out before is laid out once.
    auto held = std::find_if(m_paragraphs.begin(), m_paragraphs.end(),
                             [&](const Paragraph& p) { return p.start == start && p.layout; });
    return held != m_paragraphs.end() ? std::move(held->layout) : layOutParagraph(start);
}

QSizeF ReportPrinter::figureSize(const ReportFigure& figure) const {
    const qreal ratio = figure.aspectRatio() > 0 ? figure.aspectRatio() : 1;
    const qreal width = m_page.textDots.width();
    const qreal most = std::max<qreal>(m_page.textDots.height() - m_lineSpacing, m_lineSpacing);
    if (width / ratio <= most)
        return {width, width / ratio};
    return {most * ratio, most};
}

qreal ReportPrinter::figureStep(const ReportFigure& figure) const {
    return figureSize(figure).height() + m_lineSpacing;
}

std::unique_ptr<QTextLayout> ReportPrinter::layOutParagraph(qsizetype start) const {
    qsizetype end = m_text.indexOf(QLatin1Char('\n'), start);
    if (end < 0)
        end = m_text.size();
    QString paragraph = m_text.mid(start, end - start);
    if (paragraph.endsWith(QLatin1Char('\r')))
        paragraph.chop(1);

    QTextOption anywhere = m_option;
    anywhere.setWrapMode(QTextOption::WrapAnywhere);
    const LongWords words(paragraph);
    const qreal width = m_page.textDots.width();

    auto layout = std::make_unique<QTextLayout>(paragraph, m_bodyFont, &m_printer);
    layout->setTextOption(m_option);
    layout->setCacheEnabled(true); // drawn soon after: keep the glyphs
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        breakLine(*layout, line, width, m_option, anywhere, words);
        line.setPosition(QPointF(0, 0));
    }
    layout->endLayout();
    return layout;
}

void ReportPrinter::letGo() {
    m_lines.clear();
    m_paragraphs.clear();
    m_laidOutPage = 0;
}

void ReportPrinter::paintPage(QPainter& painter, int pageNumber) {
    paintBands(painter, pageNumber);
    if (hasPage(pageNumber)) {
        painter.save();
        painter.setPen(Qt::black);
        painter.setFont(m_bodyFont);
        const QPointF origin(m_page.textDots.left, m_page.textDots.top);
        qreal y = 0;
        for (const Line& l : layOutPage(pageNumber)) {
            if (l.figure) {
                const QSizeF size = figureSize(*l.figure);
                const QPointF at =
                    origin + QPointF((m_page.textDots.width() - size.width()) / 2, y + m_lineSpacing / 2);
                painter.save();
                l.figure->draw(painter, QRectF(at, size));
                painter.restore();
                y += figureStep(*l.figure);
                continue;
            }
            const QTextLine line = l.layout->lineAt(l.line);
            line.draw(&painter, origin + QPointF(0, y));
            y += std::max(m_lineSpacing, line.height());
        }
        painter.restore();
    }
}

} // namespace quarrion::gui
