// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/charts/CStrengthLineChart.h"

#include "core/trial/TrialMixCalculator.h"

#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>

namespace quarrion::gui {

namespace {

const QColor kLineBlue(0x2F, 0x6F, 0xB5);
const QColor kLevelOrange(0xE8, 0x91, 0x2D);
const QColor kPointDark(0x37, 0x41, 0x4B);

// [low, high] widened by a tenth of its span on each side (or by 1 when it has none).
std::pair<double, double> padded(double low, double high) {
    // An axis range of no width would have no scale, hence the 1. From 1.6 to 2.4 the pad is 0.08,
    // giving 1.52 to 2.48.
    const double pad = high > low ? (high - low) / 10 : 1;
    return {low - pad, high + pad};
}

} // namespace

// Both axes must exist by now, and the series joins the chart before it is attached, as attachAxis
// requires.
template <class Series> Series* CStrengthLineChart::addSeries(const QString& name) {
    auto* series = new Series(this);
    series->setName(name);
    chart()->addSeries(series);
    series->attachAxis(m_x);
    series->attachAxis(m_y);
    return series;
}

CStrengthLineChart::CStrengthLineChart(QWidget* parent)
    : CChartPanel(parent), m_x(addValueAxis(QString::fromUtf8(kBinderWaterAxisTitle), Qt::AlignBottom)),
      m_y(addValueAxis(QString::fromUtf8(kStrengthAxisTitle), Qt::AlignLeft)) {
    m_y->setLabelFormat(QStringLiteral("%.1f"));
    m_fitted = addSeries<QLineSeries>(QString::fromUtf8(kFittedLineName));
    m_fitted->setPen(QPen(kLineBlue, 2));
    m_fcuo = addSeries<QLineSeries>(QString::fromUtf8(kPreparationStrengthName));
    m_fcuo->setPen(QPen(kLevelOrange, 1.5, Qt::DashLine));
    m_points = addSeries<QScatterSeries>(QString::fromUtf8(kTrialPointsName));
    m_points->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    m_points->setMarkerSize(10);
    m_points->setColor(kLineBlue);
    m_points->setBorderColor(Qt::white);
    m_chosen = addSeries<QScatterSeries>(QString::fromUtf8(kChosenPointName));
    m_chosen->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    m_chosen->setMarkerSize(11);
    m_chosen->setColor(kLevelOrange);
    m_chosen->setBorderColor(kPointDark);
    clear();
}

void CStrengthLineChart::clear() {
    // The casts give the braced list a single element type, since line and scatter series are
    // different pointer types.
    for (QXYSeries* s : {static_cast<QXYSeries*>(m_points), static_cast<QXYSeries*>(m_fitted),
                         static_cast<QXYSeries*>(m_fcuo), static_cast<QXYSeries*>(m_chosen)})
        s->clear();
    m_x->setRange(1.5, 2.5);
    m_y->setRange(10, 50);
}

// Every series is replaced, so no clear() is needed first. `strength` is read by the index of
// `binderWater` and must be at least as long.
void CStrengthLineChart::showLine(const StrengthLine& line) {
    const auto strengthAt = [&line](double x) { return line.slope * x + line.intercept; };
    QList<QPointF> points;
    // Starting from the chosen ratio carries the fitted line out to it when it lies beyond the
    // trials: trials at 1.6, 1.8 and 2.0 with 2.1 chosen give a line from 1.6 to 2.1. With no
    // trials, both ends are the chosen ratio.
    double low = line.chosenBinderWater;
    double high = line.chosenBinderWater;
    for (std::size_t i = 0; i < line.binderWater.size(); ++i) {
        points << QPointF(line.binderWater[i], line.strength[i]);
        low = std::min(low, line.binderWater[i]);
        high = std::max(high, line.binderWater[i]);
    }
    m_points->replace(points);
    m_fitted->replace({QPointF(low, strengthAt(low)), QPointF(high, strengthAt(high))});
    m_fcuo->replace({QPointF(low, line.fcuo), QPointF(high, line.fcuo)});
    // The height comes from the line's equation, not from a measured strength, so the marker sits
    // on the fitted line.
    m_chosen->replace({QPointF(line.chosenBinderWater, strengthAt(line.chosenBinderWater))});

    // A straight line is highest and lowest at its ends, so these two cover the chosen point
    // between them, whichever way the line slopes. Measured points can lie off the line and are
    // taken in one by one below.
    double bottom = std::min({line.fcuo, strengthAt(low), strengthAt(high)});
    double top = std::max({line.fcuo, strengthAt(low), strengthAt(high)});
    for (double s : line.strength) {
        bottom = std::min(bottom, s);
        top = std::max(top, s);
    }
    const auto [xFrom, xTo] = padded(low, high);
    const auto [yFrom, yTo] = padded(bottom, top);
    // The ranges are set before applyNiceNumbers(), which works from the axis's current range.
    m_x->setRange(xFrom, xTo);
    m_y->setRange(yFrom, yTo);
    // Round ticks, the range widened to them.
    m_x->applyNiceNumbers();
    m_y->applyNiceNumbers();
}

} // namespace quarrion::gui
