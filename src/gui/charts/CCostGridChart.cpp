// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/charts/CCostGridChart.h"

#include "core/report/NumberText.h"
#include "gui/charts/CChartPanel.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace quarrion::gui {

namespace {

// Sorts candidates by their two shares into a grid and paints it as a colour map with axes, a
// scale bar and a legend. The CostGrid constructor derives the levels, the lookup index, the cost
// range and the best position once, and painting and tooltips only read them. The widget keeps its
// own copy of the grid but stores no geometry: layout() works it out afresh from the present size
// and font, so painting and hit testing agree. Cells, bar and legend samples take their colours
// from scaleColour(), which keeps them in step.
constexpr qreal kTitlePoints = 10.5;
constexpr qreal kTextPoints = 9;
constexpr qreal kMargin = 6;    // pixels round the chart
constexpr qreal kGap = 4;       // between a label and what it labels
constexpr qreal kBarWidth = 14; // the colour scale's bar
constexpr qreal kBarGap = 14;   // between the cells and the bar
constexpr qreal kSwatchWidth = 18;
constexpr int kScaleTicks = 5; // labels along the bar, its ends among them
constexpr qreal kBestPen = 3;
constexpr qreal kLegendLine = 1.5; // the legend's entries apart, in lines of text

// A sequential scale from pale yellow through green to deep blue (ColorBrewer's YlGnBu):
// the cheap cells light, the dear ones dark, in an order that reads in grey too.
constexpr std::array<QRgb, 9> kScale = {0xFFFFD9, 0xEDF8B1, 0xC7E9B4, 0x7FCDBB, 0x41B6C4,
                                        0x1D91C0, 0x225EA8, 0x253494, 0x081D58};
const QColor kText(0x26, 0x2B, 0x31);
const QColor kGridLine(Qt::white);
const QColor kRefusedFill(0xE6, 0xE8, 0xEB);
const QColor kRefusedCross(0x8A, 0x94, 0x9E);
const QColor kBestOutline(0xD9, 0x45, 0x3B);

QString figure(double value, int decimals) {
    return QString::fromStdString(formatFigure(value, decimals));
}

// Lightness here is HSL, the mean of the largest and smallest channel. In kScale 0x41B6C4 gives
// (196 + 65) / 510 = 0.51 and gets dark hatching, while the next, 0x1D91C0, gives 0.43 and gets
// light hatching.
bool isDark(const QColor& colour) {
    return colour.lightnessF() < 0.5;
}

// Hatching that shows on the cell's own colour.
QBrush hatchOver(const QColor& ground) {
    return {isDark(ground) ? QColor(255, 255, 255, 190) : QColor(0, 0, 0, 150), Qt::BDiagPattern};
}

// The strokes keep a quarter of the width and a fifth of the height clear on each side, so a 40 by
// 30 cell gets a cross 20 by 18. The painter's pen stays changed afterwards, so callers set their
// own before drawing on.
void drawCross(QPainter& painter, const QRectF& r) {
    painter.setPen(QPen(kRefusedCross, 1.5));
    const QRectF inner = r.adjusted(r.width() * 0.25, r.height() * 0.2, -r.width() * 0.25, -r.height() * 0.2);
    painter.drawLine(inner.topLeft(), inner.bottomRight());
    painter.drawLine(inner.topRight(), inner.bottomLeft());
}

} // namespace

CostGrid::CostGrid(std::vector<CostCell> candidates, std::optional<std::size_t> best)
    : m_cells(std::move(candidates)) {
    // Reads m_cells, not `candidates`, which has been moved from by now.
    for (const CostCell& c : m_cells) {
        m_flyAsh.push_back(c.flyAsh);
        m_slag.push_back(c.slag);
        if (c.cost) {
            // value_or makes the first known cost its own rival, so both ends start from it.
            // Candidates that fail a check count towards the range too; only those without a cost
            // are left out.
            m_lowest = std::min(m_lowest.value_or(*c.cost), *c.cost);
            m_highest = std::max(m_highest.value_or(*c.cost), *c.cost);
        }
    }
    for (auto* levels : {&m_flyAsh, &m_slag}) {
        // unique() drops only neighbouring equals, so the sort has to come first: 20, 10, 20
        // becomes 10, 20. Shares are compared exactly, so two that differ in the last bit make two
        // levels.
        std::sort(levels->begin(), levels->end());
        levels->erase(std::unique(levels->begin(), levels->end()), levels->end());
    }
    m_index.assign(m_flyAsh.size() * m_slag.size(), -1);
    // Needs the levels sorted and complete: each candidate's shares are among them, so lower_bound
    // lands on the exact entry. With fly-ash levels 10, 20 and slag levels 0, 20, 40, the shares
    // (20, 40) give row 1, column 2, and so slot 1 * 3 + 2 = 5 of m_index.
    const auto place = [this](const CostCell& c) {
        const auto row = std::lower_bound(m_flyAsh.begin(), m_flyAsh.end(), c.flyAsh) - m_flyAsh.begin();
        const auto column = std::lower_bound(m_slag.begin(), m_slag.end(), c.slag) - m_slag.begin();
        return std::pair<int, int>(static_cast<int>(row), static_cast<int>(column));
    };
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        const auto [row, column] = place(m_cells[i]);
        int& at = m_index[static_cast<std::size_t>(row) * m_slag.size() + static_cast<std::size_t>(column)];
        // A later candidate of the same shares finds the slot taken and is never returned by
        // cell(). It stays in m_cells, though, and still counts in the cost range, hasRefused()
        // and hasInfeasible().
        if (at < 0)
            at = static_cast<int>(i);
    }
    // An index past the end or one of an infeasible candidate leaves the grid without a best cell
    // instead of failing.
    if (best && *best < m_cells.size() && m_cells[*best].feasible)
        m_best = place(m_cells[*best]);
}

// The pointer leads into m_cells, so it holds only until the grid is assigned to or destroyed.
const CostCell* CostGrid::cell(int row, int column) const {
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return nullptr;
    const int at = m_index[static_cast<std::size_t>(row) * m_slag.size() + static_cast<std::size_t>(column)];
    return at < 0 ? nullptr : &m_cells[static_cast<std::size_t>(at)];
}

bool CostGrid::hasRefused() const {
    return std::any_of(m_cells.begin(), m_cells.end(), [](const CostCell& c) { return !c.cost; });
}

// Candidates without a cost are left out because they are drawn crossed, not hatched, and have a
// legend entry of their own.
bool CostGrid::hasInfeasible() const {
    return std::any_of(m_cells.begin(), m_cells.end(),
                       [](const CostCell& c) { return c.cost && !c.feasible; });
}

CCostGridChart::CCostGridChart(QWidget* parent) : QWidget(parent) {
    // Qt no longer clears the background with this set, so paintEvent() must cover the whole
    // widget itself, which its white fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    // layout() and the drawing methods measure text with font(), so this sets the spacing as well
    // as the look.
    setFont(CChartPanel::chartFont(kTextPoints));
}

void CCostGridChart::showGrid(const CostGrid& grid) {
    m_grid = grid;
    update();
}

// Blends linearly between the two neighbouring colours of kScale. A fraction of 0.3 gives 0.3 * 8
// = 2.4, which is 40% of the way from entry 2 to entry 3; red goes from 199 towards 127 and comes
// to 170.
QColor CCostGridChart::scaleColour(double fraction) {
    const double at = std::clamp(fraction, 0.0, 1.0) * static_cast<double>(kScale.size() - 1);
    const auto low = static_cast<std::size_t>(std::floor(at));
    // At fraction 1 `low` is already the last entry, and without this limit the next one would be
    // read past the end of the table.
    const std::size_t high = std::min(low + 1, kScale.size() - 1);
    const double t = at - static_cast<double>(low);
    // The table's values carry no alpha byte; this QColor constructor ignores alpha and makes the
    // colours opaque.
    const QColor a(kScale[low]), b(kScale[high]);
    const auto mix = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return {mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue())};
}

QColor CCostGridChart::costColour(double cost) const {
    const double low = m_grid.lowest().value_or(cost);
    const double high = m_grid.highest().value_or(cost);
    // With costs from 300 to 340, a cost of 310 lies at 0.25. A single cost, or a grid without
    // any, makes both ends equal, and taking 0 then avoids dividing by zero.
    return scaleColour(high > low ? (cost - low) / (high - low) : 0);
}

QSize CCostGridChart::sizeHint() const {
    return {480, 300};
}

QSize CCostGridChart::minimumSizeHint() const {
    return {320, 200};
}

// Reserves the title above, the labels on the left and below, and the scale and legend on the
// right, then gives the cells what remains. Text drawn elsewhere relies on the same sums, so a
// changed offset here has to be matched in drawAxes() and drawScale().
CCostGridChart::Layout CCostGridChart::layout() const {
    const QFontMetricsF text(font());
    const QFontMetricsF title(CChartPanel::chartFont(kTitlePoints, true));
    Layout at;
    const QRectF whole = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
    at.title = QRectF(whole.left(), whole.top(), whole.width(), title.height());

    // The right-hand column: the scale's labels and the legend's names.
    qreal labelWidth = text.horizontalAdvance(QStringLiteral("0000.0"));
    // The sample text sets a least width, so the plot keeps its size from grid to grid unless the
    // highest cost needs more room.
    if (m_grid.highest())
        labelWidth = std::max(labelWidth, text.horizontalAdvance(figure(*m_grid.highest(), 1)));
    qreal legendWidth = 0;
    for (const char* name : {kCostGridInfeasibleName, kCostGridRefusedName, kCostGridBestName})
        legendWidth = std::max(legendWidth, text.horizontalAdvance(QString::fromUtf8(name)));
    const qreal right = std::max(kBarWidth + kGap + labelWidth, kSwatchWidth + kGap + legendWidth) + kBarGap;

    const qreal rowLabels = text.horizontalAdvance(QStringLiteral("100")) + kGap;
    // From the edge inwards: the turned axis title, one line high, a gap, then the row labels with
    // their own gap.
    const qreal left = text.height() + kGap + rowLabels;
    const qreal bottom = 2 * text.height() + 2 * kGap;
    const qreal top = at.title.bottom() + kGap + text.height() / 2;
    at.plot =
        QRectF(QPointF(whole.left() + left, top), QPointF(whole.right() - right, whole.bottom() - bottom));

    // Room for all three entries is kept even when fewer are drawn, so the bar's length does not
    // depend on which marks occur.
    const qreal legendHeight = 3 * kLegendLine * text.height();
    at.legend =
        QRectF(at.plot.right() + kBarGap, at.plot.bottom() - legendHeight, right - kBarGap, legendHeight);
    // Starts one line below the plot's top, leaving room for the unit, and stops half a line and a
    // gap above the legend, because the lowest label is centred on the bar's end and hangs half a
    // line below it. The max keeps the height from going negative in a low widget.
    at.bar = QRectF(at.plot.right() + kBarGap, at.plot.top() + text.height() + kGap, kBarWidth,
                    std::max<qreal>(0, at.legend.top() - kGap - text.height() / 2 -
                                           (at.plot.top() + text.height() + kGap)));
    return at;
}

QRectF CCostGridChart::cellRect(int row, int column) const {
    const Layout at = layout();
    // An empty grid has no rows or columns to divide by; one with any candidate has at least one
    // of each.
    if (m_grid.empty())
        return {};
    const qreal w = at.plot.width() / m_grid.columnCount();
    const qreal h = at.plot.height() / m_grid.rowCount();
    // The smallest fly-ash share at the bottom, as on an axis.
    return {at.plot.left() + column * w, at.plot.bottom() - (row + 1) * h, w, h};
}

QString CCostGridChart::cellText(int row, int column) const {
    const CostCell* c = m_grid.cell(row, column);
    if (!c)
        return {};
    QString text = QStringLiteral("βf＝%1%，βk＝%2%").arg(figure(c->flyAsh, 1), figure(c->slag, 1));
    if (c->cost)
        text += QStringLiteral("：%1元/m³").arg(figure(*c->cost, 1));
    // A refused design has no cost to qualify, so its reason follows the shares directly; one with
    // a cost gets the words for an unmet check first.
    if (!c->feasible)
        text += (c->cost ? QStringLiteral("，不满足：") : QStringLiteral("：")) + c->failures;
    // An empty best() equals no pair, so a grid without a feasible candidate never adds this.
    if (m_grid.best() == std::pair(row, column))
        text += QStringLiteral("（最经济）");
    return text;
}

void CCostGridChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    const Layout at = layout();
    painter.setPen(kText);
    painter.setFont(CChartPanel::chartFont(kTitlePoints, true));
    painter.drawText(at.title, Qt::AlignHCenter | Qt::AlignVCenter, QString::fromUtf8(kCostGridTitle));
    painter.setFont(font());
    // Drawn before the test for an empty grid, so that one still shows its frame and axis titles,
    // just without level labels.
    drawAxes(painter, at);
    if (m_grid.empty())
        return;
    drawCells(painter, at);
    drawScale(painter, at);
    drawLegend(painter, at);
}

void CCostGridChart::drawAxes(QPainter& painter, const Layout& at) const {
    const QFontMetricsF text(font());
    painter.setPen(kText);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(at.plot);
    // The slag share across, under the cells; the fly-ash share up, left of them.
    const QRectF across(at.plot.left(), at.plot.bottom() + kGap + text.height() + kGap, at.plot.width(),
                        text.height());
    painter.drawText(across, Qt::AlignHCenter | Qt::AlignTop, QString::fromUtf8(kCostGridSlagAxisTitle));
    painter.save();
    // Moves the origin to the left edge of the title's strip at mid-height. After the turn, x runs
    // up the screen and y to the right, so a rectangle as wide as the plot is high, centred on x =
    // 0, lies along the plot's side.
    painter.translate(at.plot.left() - text.horizontalAdvance(QStringLiteral("100")) - 2 * kGap -
                          text.height(),
                      at.plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-at.plot.height() / 2, 0, at.plot.height(), text.height()),
                     Qt::AlignHCenter | Qt::AlignTop, QString::fromUtf8(kCostGridFlyAshAxisTitle));
    // The level labels below are placed in unturned widget coordinates.
    painter.restore();
    for (int column = 0; column < m_grid.columnCount(); ++column) {
        const QRectF cell = cellRect(0, column);
        painter.drawText(QRectF(cell.left(), at.plot.bottom() + kGap, cell.width(), text.height()),
                         Qt::AlignHCenter | Qt::AlignTop,
                         figure(m_grid.slagLevels()[static_cast<std::size_t>(column)], 0));
    }
    for (int row = 0; row < m_grid.rowCount(); ++row) {
        const QRectF cell = cellRect(row, 0);
        painter.drawText(QRectF(at.plot.left() - kGap - 100, cell.top(), 100, cell.height()),
                         Qt::AlignRight | Qt::AlignVCenter,
                         figure(m_grid.flyAshLevels()[static_cast<std::size_t>(row)], 0));
    }
}

void CCostGridChart::drawCells(QPainter& painter, const Layout&) const {
    for (int row = 0; row < m_grid.rowCount(); ++row) {
        for (int column = 0; column < m_grid.columnCount(); ++column) {
            const CostCell* c = m_grid.cell(row, column);
            // A pair of shares that no candidate has stays white, unlike a refused one, which is
            // filled grey.
            if (!c)
                continue;
            const QRectF r = cellRect(row, column);
            painter.setPen(QPen(kGridLine, 1));
            if (!c->cost) {
                painter.setBrush(kRefusedFill);
                painter.drawRect(r);
                drawCross(painter, r);
                continue;
            }
            const QColor ground = costColour(*c->cost);
            painter.setBrush(ground);
            painter.drawRect(r);
            if (!c->feasible) {
                // The pattern leaves the cost colour visible between its lines, and the inset of
                // one pixel keeps it off the white grid lines.
                painter.setPen(Qt::NoPen);
                painter.setBrush(hatchOver(ground));
                painter.drawRect(r.adjusted(1, 1, -1, -1));
            }
        }
    }
    // Comes after all cells, or the neighbours drawn later would paint over the outline. Half the
    // pen's width inwards keeps the whole stroke inside the cell.
    if (const auto best = m_grid.best()) {
        painter.setPen(QPen(kBestOutline, kBestPen, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        const qreal in = kBestPen / 2;
        painter.drawRect(cellRect(best->first, best->second).adjusted(in, in, -in, -in));
    }
}

void CCostGridChart::drawScale(QPainter& painter, const Layout& at) const {
    if (!m_grid.lowest())
        return;
    const QFontMetricsF text(font());
    const double low = *m_grid.lowest();
    // The lowest and highest cost are set together, so the test of one covers both.
    const double high = *m_grid.highest();
    painter.setPen(kText);
    painter.drawText(QRectF(at.bar.left(), at.plot.top(), at.legend.width(), text.height()),
                     Qt::AlignLeft | Qt::AlignTop, QString::fromUtf8(kCostGridScaleTitle));
    // The cheapest at the bottom, as the fly-ash axis rises.
    QLinearGradient gradient(at.bar.bottomLeft(), at.bar.topLeft());
    // One stop for each colour of kScale; the gradient blends linearly between them, as
    // scaleColour() does.
    for (int i = 0; i < 9; ++i)
        gradient.setColorAt(i / 8.0, scaleColour(i / 8.0));
    painter.setPen(QPen(kText, 1));
    painter.setBrush(high > low ? QBrush(gradient) : QBrush(scaleColour(0)));
    painter.drawRect(at.bar);
    // Costs from 300 to 340 are labelled 300, 310, 320, 330 and 340. When all costs are equal one
    // label at the bottom is enough, and the fraction is not divided by zero.
    const int ticks = high > low ? kScaleTicks : 1;
    for (int i = 0; i < ticks; ++i) {
        const double fraction = ticks > 1 ? double(i) / (ticks - 1) : 0.0;
        const qreal y = at.bar.bottom() - fraction * at.bar.height();
        painter.drawLine(QPointF(at.bar.right(), y), QPointF(at.bar.right() + kGap / 2, y));
        painter.drawText(
            QRectF(at.bar.right() + kGap, y - text.height() / 2, at.legend.width(), text.height()),
            Qt::AlignLeft | Qt::AlignVCenter, figure(low + fraction * (high - low), 1));
    }
}

void CCostGridChart::drawLegend(QPainter& painter, const Layout& at) const {
    const QFontMetricsF text(font());
    const qreal line = kLegendLine * text.height();
    int entry = 0;
    // Each call takes the next line, so the marks that occur close up from the top without gaps.
    // `mark` leaves its own pen behind, which is why the text pen is set after it.
    const auto next = [&](const char* name, const std::function<void(const QRectF&)>& mark) {
        const qreal top = at.legend.top() + entry++ * line;
        const QRectF swatch(at.legend.left(), top + (line - text.height()) / 2 + 1, kSwatchWidth,
                            text.height() - 2);
        mark(swatch);
        painter.setPen(kText);
        painter.drawText(QRectF(swatch.right() + kGap, top, at.legend.width() - kSwatchWidth - kGap, line),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(name));
    };
    if (m_grid.hasInfeasible())
        next(kCostGridInfeasibleName, [&](const QRectF& r) {
            painter.setPen(QPen(kText, 0.5));
            painter.setBrush(scaleColour(0.25));
            painter.drawRect(r);
            painter.setPen(Qt::NoPen);
            painter.setBrush(hatchOver(scaleColour(0.25)));
            painter.drawRect(r);
        });
    if (m_grid.hasRefused())
        next(kCostGridRefusedName, [&](const QRectF& r) {
            painter.setPen(QPen(kText, 0.5));
            painter.setBrush(kRefusedFill);
            painter.drawRect(r);
            drawCross(painter, r);
        });
    if (m_grid.best())
        next(kCostGridBestName, [&](const QRectF& r) {
            painter.setPen(QPen(kBestOutline, 2.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
            painter.setBrush(scaleColour(0.1));
            painter.drawRect(r.adjusted(1, 1, -1, -1));
        });
}

bool CCostGridChart::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // pos() is in widget coordinates, as cellRect() is; showText() needs the global position
        // instead.
        const QPointF at = static_cast<QHelpEvent*>(event)->pos();
        for (int row = 0; row < m_grid.rowCount(); ++row)
            for (int column = 0; column < m_grid.columnCount(); ++column)
                if (cellRect(row, column).contains(at) && m_grid.cell(row, column)) {
                    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), cellText(row, column),
                                       this);
                    return true;
                }
        // Over a gap or outside the cells the last tip is taken down, and returning here keeps
        // QWidget from handling the tooltip event itself.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    // Everything else has to go on to QWidget, which also hands paint events to paintEvent() from
    // there.
    return QWidget::event(event);
}

} // namespace quarrion::gui
