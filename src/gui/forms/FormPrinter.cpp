// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/forms/FormPrinter.h"

#include "gui/binding/DialogUnits.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <memory>
#include <numeric>

namespace quarrion::gui {

namespace {

// Measures a form's tables for one printer and paints them page by page. Row heights come from
// wrapping the cells' texts with the printer's own font metrics; layOut passes them to the
// pagination, and paintPage draws the slices that it returns. Lengths are given in millimetres and
// turned into printer dots by dots(). Measuring and painting must use the same fonts, widths and
// padding, or the text would no longer fit the rows it was measured for.
constexpr double kCellPoints = 10.5;   // 五号, the size of a form's text
constexpr double kTitlePoints = 16;    // 三号
constexpr double kSpaceUnderTitle = 4; // millimetres
constexpr double kPaddingX = 1.5;      // millimetres between a cell's text and its rules
constexpr double kPaddingY = 1;
constexpr double kRuleWidth = 0.25; // millimetres

QFont songFont(double points, bool bold) {
    QFont font = dialogFont();
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

Qt::Alignment alignmentOf(CellAlign align) {
    switch (align) {
    case CellAlign::Left:
        return Qt::AlignLeft;
    case CellAlign::Right:
        return Qt::AlignRight;
    case CellAlign::Centre:
        break;
    }
    return Qt::AlignHCenter;
}

// A cell's text in lines as wide as the cell leaves it: broken between words, or where a
// word is wider than that, anywhere.
class CellText {
public:
    CellText(const FormCell& cell, const QFont& font, QPaintDevice* device, double width)
        : m_layout(QString::fromStdString(cell.text), font, device) {
        QTextOption option(alignmentOf(cell.align));
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_layout.setTextOption(option);
        m_layout.beginLayout();
        for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
            // A cell narrower than its two paddings gives a negative width; the floor of one dot
            // still lets the text be laid out.
            line.setLineWidth(std::max(width, 1.0));
            line.setPosition(QPointF(0, m_height));
            m_height += line.height();
        }
        m_layout.endLayout();
    }
    double height() const { return m_height; }
    void draw(QPainter& painter, const QPointF& at) { m_layout.draw(&painter, at); }

private:
    QTextLayout m_layout;
    double m_height = 0;
};

// The columns each cell of a row takes, in order: its first and its end (past the last).
std::vector<std::pair<std::size_t, std::size_t>> cellColumns(const FormTable& table, const FormRow& row) {
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    std::size_t column = 0;
    for (const FormCell& cell : row.cells) {
        // A span below 1 counts as 1, and the end stops at the table's last column. With four
        // columns and spans 2, 0 and 3, the cells take columns 0-2, 2-3 and 3-4, each end
        // excluded.
        const std::size_t end =
            std::min(column + static_cast<std::size_t>(std::max(cell.span, 1)), table.columns.size());
        spans.emplace_back(column, end);
        column = end;
    }
    return spans;
}

double widthOf(const FormTable& table, std::pair<std::size_t, std::size_t> columns) {
    return std::accumulate(table.columns.begin() + static_cast<std::ptrdiff_t>(columns.first),
                           table.columns.begin() + static_cast<std::ptrdiff_t>(columns.second), 0.0);
}

} // namespace

FormPrinter::FormPrinter(const FormLayout& form, QPrinter& printer, const QString& header)
    : PagedPrint(printer, header), m_form(form), m_cellFont(songFont(kCellPoints, false), &printer),
      m_boldFont(songFont(kCellPoints, true), &printer), m_titleFont(songFont(kTitlePoints, true), &printer),
      m_dotsPerMm(printer.logicalDpiY() / 25.4) {
    // Set in the body because dots() needs m_dotsPerMm, which is initialised by then. At 600 dots
    // per inch that is 600 / 25.4, about 23.6 dots to the millimetre.
    m_titleHeight = QFontMetricsF(m_titleFont, &printer).height() + dots(kSpaceUnderTitle);
}

FormPrinter::~FormPrinter() = default;

// Column widths are proportions: columns of 1, 1 and 2 on a text 4000 dots wide give a scale of
// 1000, so 1000, 1000 and 2000 dots. A table whose widths add up to nothing gets 0, which avoids
// the division.
double FormPrinter::columnScale(const FormTable& table) const {
    const double total = std::accumulate(table.columns.begin(), table.columns.end(), 0.0);
    return total > 0 ? m_page.textDots.width() / total : 0;
}

double FormPrinter::rowHeight(const FormTable& table, const FormRow& row) {
    // Heights are kept by the row's address, which holds because m_form is this object's own copy;
    // changing its rows after the first measurement would leave stale entries.
    if (const auto known = m_rowHeights.find(&row); known != m_rowHeights.end())
        return known->second;
    double height = dots(m_form.rowHeight);
    const double scale = columnScale(table);
    const auto spans = cellColumns(table, row);
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
        const FormCell& cell = row.cells[i];
        const double width = widthOf(table, spans[i]) * scale - 2 * dots(kPaddingX);
        const CellText text(cell, cell.bold ? m_boldFont : m_cellFont, &m_printer, width);
        // The form's row height is a minimum; the tallest cell with its padding above and below
        // can raise it.
        height = std::max(height, text.height() + 2 * dots(kPaddingY));
    }
    m_rowHeights.emplace(&row, height);
    return height;
}

// The pages are worked out once, on first need, and kept for later calls.
void FormPrinter::layOut() {
    if (m_laidOut)
        return;
    m_laidOut = true;
    const FormPageHeights heights{static_cast<double>(m_page.textDots.height()), m_titleHeight, dots(1)};
    m_pages = paginateForm(m_form, heights, [this](const FormTable& table, const FormRow& row) {
        return rowHeight(table, row);
    });
}

int FormPrinter::pageCount() {
    layOut();
    return static_cast<int>(m_pages.size());
}

bool FormPrinter::hasPage(int pageNumber) {
    return pageNumber >= 1 && pageNumber <= pageCount();
}

double FormPrinter::paintRows(QPainter& painter, const FormTable& table, const std::vector<FormRow>& rows,
                              std::size_t first, std::size_t end, double y) {
    const double scale = columnScale(table);
    for (std::size_t r = first; r < end && r < rows.size(); ++r) {
        const FormRow& row = rows[r];
        const double height = rowHeight(table, row);
        const auto spans = cellColumns(table, row);
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            const FormCell& cell = row.cells[i];
            // The left edge is the sum of the columns before the cell, so neighbouring cells meet
            // exactly and their rules fall on one line.
            const QRectF box(m_page.textDots.left + widthOf(table, {0, spans[i].first}) * scale, y,
                             widthOf(table, spans[i]) * scale, height);
            // An underline is drawn only in rows without rules, since a ruled box already has its
            // bottom edge.
            if (row.ruled)
                painter.drawRect(box);
            else if (cell.underlined)
                painter.drawLine(box.bottomLeft(), box.bottomRight());
            painter.setFont(cell.bold ? m_boldFont : m_cellFont);
            // Wrapped again with the font and width rowHeight used, so the lines break as they did
            // when the height was found.
            CellText text(cell, painter.font(), &m_printer, box.width() - 2 * dots(kPaddingX));
            // Centres the text in height: in a row of 60 dots, a text of 40 starts 10 below the
            // top.
            text.draw(painter,
                      QPointF(box.left() + dots(kPaddingX), box.top() + (height - text.height()) / 2));
        }
        y += height;
    }
    return y;
}

void FormPrinter::paintPage(QPainter& painter, int pageNumber) {
    paintBands(painter, pageNumber);
    // Besides refusing numbers out of range, hasPage runs the layout through pageCount, so m_pages
    // is filled before it is indexed below.
    if (!hasPage(pageNumber))
        return;
    // The clip, pen and font set from here on are undone by the restore at the end, so they do not
    // reach the caller's later drawing.
    painter.save();
    const QRectF text(m_page.textDots.left, m_page.textDots.top, m_page.textDots.width(),
                      m_page.textDots.height());
    painter.setClipRect(text); // a row taller than the page stops at its foot
    QPen rule(Qt::black);
    rule.setWidthF(dots(kRuleWidth));
    painter.setPen(rule);

    painter.setFont(m_titleFont);
    painter.drawText(QRectF(text.left(), text.top(), text.width(), m_titleHeight - dots(kSpaceUnderTitle)),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                     QString::fromStdString(m_form.title));
    double y = text.top() + m_titleHeight;
    for (const FormTable& table : m_form.pageHeader) {
        y += dots(table.spaceBefore);
        y = paintRows(painter, table, table.header, 0, table.header.size(), y);
        y = paintRows(painter, table, table.rows, 0, table.rows.size(), y);
    }
    // The header rows are painted for each slice, so a table continued on another page shows its
    // headings again there.
    for (const FormSlice& slice : m_pages[static_cast<std::size_t>(pageNumber - 1)].slices) {
        const FormTable& table = m_form.body[slice.table];
        y += dots(table.spaceBefore);
        y = paintRows(painter, table, table.header, 0, table.header.size(), y);
        y = paintRows(painter, table, table.rows, slice.firstRow, slice.endRow, y);
    }
    painter.restore();
}

} // namespace quarrion::gui
