// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/charts/CStrengthHistogramChart.h"

#include <QAreaSeries>
#include <QBrush>
#include <QCategoryAxis>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace quarrion::gui {

namespace {

// The bars' edge and their fill share one blue. The fill's alpha of 0x70 (112 of 255) lets what
// lies behind the bars show through.
const QColor kBarBlue(0x2F, 0x6F, 0xB5);
const QColor kBarFill(0x2F, 0x6F, 0xB5, 0x70);
const QColor kCurveDark(0x37, 0x41, 0x4B);
const QColor kFcukRed(0xC0, 0x39, 0x2B);
const QColor kLimitOrange(0xE8, 0x91, 0x2D);
const QColor kMinLimitGreen(0x2E, 0x8B, 0x57);

constexpr int kCurvePoints = 120;
constexpr qreal kLegendPoints = 8;
constexpr int kChartMargin = 4;      // as CChartPanel's
constexpr std::size_t kFirstRow = 2; // the legend's entries on its first row
constexpr qreal kEntryGap = 12;      // between a row's entries
constexpr qreal kMarkGap = 4;        // between an entry's mark and its name
constexpr qreal kRowGap = 2;         // between the rows

// The legend's texts.
QFont legendFont() {
    return CChartPanel::chartFont(kLegendPoints);
}
// The height of a row of the legend, and the length of a line's mark in it.
qreal legendRowHeight() {
    return QFontMetricsF(legendFont()).height();
}
qreal lineMarkLength() {
    return std::round(legendRowHeight() * 1.5);
}

// A tick interval that gives at most about ten ticks over `span`.
double tickInterval(double span) {
    // Whole and never below 1, so ticks fall on whole numbers: a span of 6 gives 1, a span of 14
    // gives ceil(1.4) = 2.
    return std::max(1.0, std::ceil(span / 10));
}

QString nameWithValue(const char* name, double value) {
    return QStringLiteral("%1＝%2").arg(QString::fromUtf8(name)).arg(value, 0, 'f', 2);
}

// The title with the grade, the number of strengths and the verdict, where known.
QString lotTitle(const StrengthHistogram& lot) {
    QString title = QString::fromUtf8(kHistogramTitle);
    if (!lot.grade.isEmpty())
        title = lot.grade + u' ' + title;
    title += QStringLiteral("（n＝%1").arg(lot.values.size());
    if (!lot.verdict.isEmpty())
        title += u'，' + lot.verdict;
    return title + u'）';
}

// The strengths in bins of 1 MPa, each bin [k, k + 1) named by k: the count of each, the
// bars' upper edge and the tallest bar.
struct Bins {
    std::map<long, int> counts;
    QList<QPointF> outline;
    int tallest = 0;
};

Bins binsOf(const std::vector<double>& values) {
    Bins bins;
    for (double v : values)
        ++bins.counts[std::lround(std::floor(v))];
    for (const auto& [from, count] : bins.counts) {
        const auto x = static_cast<double>(from);
        bins.outline << QPointF(x, 0) << QPointF(x, count) << QPointF(x + 1, count) << QPointF(x + 1, 0);
        bins.tallest = std::max(bins.tallest, count);
    }
    return bins;
}

// The strength axis's ends and its tick interval.
struct StrengthRange {
    double low = 0;
    double high = 0;
    double interval = 1;
};

// The bins' span, the lines' and a bin's room on each side, both ends on a tick.
StrengthRange strengthRange(const StrengthHistogram& lot, const Bins& bins) {
    double low = static_cast<double>(bins.counts.begin()->first);
    double high = static_cast<double>(bins.counts.rbegin()->first) + 1;
    for (const std::optional<double>& x : {std::optional<double>(lot.fcuk), lot.meanLimit, lot.minLimit}) {
        if (x) {
            low = std::min(low, std::floor(*x));
            high = std::max(high, std::ceil(*x));
        }
    }
    // The normal curve out to three standard deviations, where it has come down.
    if (lot.sd > 0) {
        low = std::min(low, std::floor(lot.mean - 3 * lot.sd));
        high = std::max(high, std::ceil(lot.mean + 3 * lot.sd));
    }
    low -= 1;
    high += 1;
    // Both ends on a tick, at the interval the span asks for once widened to them.
    double interval = tickInterval(high - low);
    for (;;) {
        low = std::floor(low / interval) * interval;
        high = std::ceil(high / interval) * interval;
        const double wanted = tickInterval(high - low);
        if (wanted <= interval)
            break;
        interval = wanted;
    }
    return {low, high, interval};
}

// The normal density of the lot (sd above 0) from `low` to `high`, times the count and
// the bin's width (1 MPa).
QList<QPointF> normalCurveOf(const StrengthHistogram& lot, double low, double high) {
    const double scale = static_cast<double>(lot.values.size()) / (lot.sd * std::sqrt(2 * std::numbers::pi));
    QList<QPointF> curve;
    for (int i = 0; i <= kCurvePoints; ++i) {
        const double x = low + (high - low) * i / kCurvePoints;
        const double z = (x - lot.mean) / lot.sd;
        curve << QPointF(x, scale * std::exp(-z * z / 2));
    }
    return curve;
}

// The counts' axis's top, on a tick too, above `peak` (the tallest bar and the curve's
// peak).
double countsTop(double peak) {
    const double top = std::ceil(peak * 1.15 + 0.001);
    return std::ceil(top / tickInterval(top)) * tickInterval(top);
}

} // namespace

CStrengthHistogramChart::CStrengthHistogramChart(QWidget* parent)
    : CChartPanel(parent), m_x(addValueAxis(QString::fromUtf8(kHistogramStrengthAxisTitle), Qt::AlignBottom)),
      m_y(new QCategoryAxis(this)) {
    m_y->setTitleText(QString::fromUtf8(kHistogramCountAxisTitle));
    m_y->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    chart()->addAxis(m_y, Qt::AlignLeft);
    m_x->setLabelFormat(QStringLiteral("%.0f"));
    m_x->setTickType(QValueAxis::TicksDynamic);
    m_x->setTickAnchor(0);

    m_outline = new QLineSeries(this);
    m_bars = new QAreaSeries(m_outline);
    m_bars->setParent(this);
    m_bars->setName(QString::fromUtf8(kHistogramBarsName));
    m_bars->setPen(QPen(kBarBlue, 1));
    m_bars->setBrush(kBarFill);
    chart()->addSeries(m_bars);
    m_bars->attachAxis(m_x);
    m_bars->attachAxis(m_y);

    m_curve = addLine(QString::fromUtf8(kNormalCurveName));
    m_curve->setPen(QPen(kCurveDark, 2));
    m_fcuk = addLine(QString::fromUtf8(kFcukLineName));
    m_fcuk->setPen(QPen(kFcukRed, 2));
    m_meanLimit = addLine(QString::fromUtf8(kMeanLimitLineName));
    m_meanLimit->setPen(QPen(kLimitOrange, 2, Qt::DashLine));
    m_minLimit = addLine(QString::fromUtf8(kMinLimitLineName));
    m_minLimit->setPen(QPen(kMinLimitGreen, 2, Qt::DashDotLine));
    styleAxis(m_y);

    // Qt Charts' legend keeps to one row and cuts what does not fit: this one has two,
    // in the room the chart's bottom margin keeps.
    chart()->legend()->hide();
    const qreal side = std::round(legendRowHeight() / 2);
    auto* square = new QGraphicsRectItem(0, 0, side, side, chart());
    square->setPen(m_bars->pen());
    square->setBrush(m_bars->brush());
    addLegendEntry(m_bars, square);
    for (QLineSeries* line : {m_curve, m_fcuk, m_meanLimit, m_minLimit})
        addLegendEntry(line, new QGraphicsLineItem(0, 0, lineMarkLength(), 0, chart()));
    QMargins margins = chart()->margins();
    margins.setBottom(kChartMargin + static_cast<int>(std::ceil(2 * legendRowHeight() + 2 * kRowGap)));
    chart()->setMargins(margins);
    clear();
}

void CStrengthHistogramChart::addLegendEntry(QAbstractSeries* series, QGraphicsItem* mark) {
    if (auto* line = dynamic_cast<QGraphicsLineItem*>(mark))
        line->setPen(static_cast<QLineSeries*>(series)->pen());
    auto* label = new QGraphicsSimpleTextItem(chart());
    label->setFont(legendFont());
    m_legend.push_back({series, mark, label});
}

void CStrengthHistogramChart::placeNotes() {
    const qreal rowHeight = legendRowHeight();
    const qreal width = chart()->size().width();
    // The room inside the chart's ground, which the chart's layout insets.
    qreal layoutBottom = 0;
    if (const QGraphicsLayout* layout = chart()->layout())
        layout->getContentsMargins(nullptr, nullptr, nullptr, &layoutBottom);
    qreal top = chart()->size().height() - layoutBottom - chart()->margins().bottom() + kRowGap;
    const auto placeRow = [&](std::size_t from, std::size_t to) {
        qreal rowWidth = 0;
        for (std::size_t i = from; i < to; ++i) {
            LegendEntry& e = m_legend[i];
            e.label->setText(e.series->name());
            rowWidth += e.mark->boundingRect().width() + kMarkGap + e.label->boundingRect().width();
        }
        rowWidth += kEntryGap * static_cast<qreal>(to - from - 1);
        qreal x = std::round((width - rowWidth) / 2);
        for (std::size_t i = from; i < to; ++i) {
            LegendEntry& e = m_legend[i];
            const QRectF mark = e.mark->boundingRect();
            e.mark->setPos(x - mark.left(), std::round(top + (rowHeight - mark.height()) / 2) - mark.top());
            x += mark.width() + kMarkGap;
            e.label->setPos(x, top + (rowHeight - e.label->boundingRect().height()) / 2);
            x += e.label->boundingRect().width() + kEntryGap;
        }
        top += rowHeight + kRowGap;
    };
    placeRow(0, kFirstRow);
    placeRow(kFirstRow, m_legend.size());
}

// Both axes must be in the chart before this is called, and the series must be added before it is
// attached: attachAxis works only between members of the same chart.
QLineSeries* CStrengthHistogramChart::addLine(const QString& name) {
    auto* series = new QLineSeries(this);
    series->setName(name);
    chart()->addSeries(series);
    series->attachAxis(m_x);
    series->attachAxis(m_y);
    return series;
}

// The counts' axis from 0 to `top`, a label at each tick. The labels (rich text) are
// led by blanks: a one-digit label alone leaves the axis's vertical title no room.
void CStrengthHistogramChart::showCounts(double top) {
    // The axis refuses a label it already has, so those of the previous scale go first.
    for (const QString& label : m_y->categoriesLabels())
        m_y->remove(label);
    // A top of 5 gives the labels 0 to 5; a top of 23 gives a step of 3 and the labels 0, 3, ...
    // 21.
    const double step = tickInterval(top);
    for (double count = 0; count <= top; count += step)
        m_y->append(QStringLiteral("&nbsp;&nbsp;&nbsp;%1").arg(count), count);
    m_y->setStartValue(0);
    m_y->setRange(0, top);
}

void CStrengthHistogramChart::clear() {
    for (QLineSeries* s : {m_outline, m_curve, m_fcuk, m_meanLimit, m_minLimit})
        s->clear();
    m_fcuk->setName(QString::fromUtf8(kFcukLineName));
    m_meanLimit->setName(QString::fromUtf8(kMeanLimitLineName));
    m_minLimit->setName(QString::fromUtf8(kMinLimitLineName));
    m_lot.reset();
    chart()->setTitle(QString::fromUtf8(kHistogramTitle));
    m_x->setRange(20, 40);
    m_x->setTickInterval(2);
    showCounts(5);
    placeNotes();
}

void CStrengthHistogramChart::showLot(const StrengthHistogram& lot) {
    clear();
    if (lot.values.empty())
        return;
    m_lot = lot;
    chart()->setTitle(lotTitle(lot));
    const Bins bins = binsOf(lot.values);
    m_outline->replace(bins.outline);
    const StrengthRange range = strengthRange(lot, bins);
    double peak = bins.tallest;
    if (lot.sd > 0) {
        const QList<QPointF> curve = normalCurveOf(lot, range.low, range.high);
        for (const QPointF& p : curve)
            peak = std::max(peak, p.y());
        m_curve->replace(curve);
    }
    const double top = countsTop(peak);
    m_x->setRange(range.low, range.high);
    m_x->setTickInterval(range.interval);
    showCounts(top);

    const auto vertical = [top](QLineSeries* line, const char* name, double x) {
        line->replace({QPointF(x, 0), QPointF(x, top)});
        line->setName(nameWithValue(name, x));
    };
    vertical(m_fcuk, kFcukLineName, lot.fcuk);
    if (lot.meanLimit)
        vertical(m_meanLimit, kMeanLimitLineName, *lot.meanLimit);
    if (lot.minLimit)
        vertical(m_minLimit, kMinLimitLineName, *lot.minLimit);
    placeNotes();
}

std::unique_ptr<CChartPanel> CStrengthHistogramChart::copy() const {
    return chartShowing(m_lot, &CStrengthHistogramChart::showLot);
}

std::shared_ptr<const ReportFigure> CStrengthHistogramChart::figure() const {
    return figureShowing(m_lot, &CStrengthHistogramChart::showLot);
}

} // namespace quarrion::gui
