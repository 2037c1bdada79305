// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/charts/CStrengthLineChart.h"

#include "core/report/NumberText.h"

#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QPen>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace quarrion::gui {

namespace {

// Four entries that differ in colour and in shape, in black and white too: a line, a
// dashed line, round dots, a square.
const QColor kLineBlue(0x2F, 0x6F, 0xB5);
const QColor kLevelOrange(0xE8, 0x91, 0x2D);
const QColor kPointDark(0x37, 0x41, 0x4B);
const QColor kChosenRed(0xC0, 0x39, 0x2B);

constexpr qreal kMarkerRoom = 7; // pixels around a point that its note leaves free

// [low, high] widened by a tenth of its span on each side (or by 1 when it has none).
std::pair<double, double> padded(double low, double high) {
    // Equal ends would give an axis of no length, hence the fixed pad of 1: 30 to 30 becomes 29 to
    // 31, while 1.5 to 2.5 becomes 1.4 to 2.6.
    const double pad = high > low ? (high - low) / 10 : 1;
    return {low - pad, high + pad};
}

// A number as the report prints it.
QString fixed(double value, int decimals) {
    return QString::fromStdString(formatFixed(value, decimals));
}

QString wbNote(double wb) {
    return QStringLiteral("W/B＝") + fixed(wb, 2);
}

} // namespace

// Makes a series that both axes scale. It must join the chart before the axes are attached, and
// m_x and m_y must already be in the chart, so the constructor makes them in its initialiser list.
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
      m_y(addValueAxis(QString::fromUtf8(kStrengthAxisTitle), Qt::AlignLeft)), m_equation(addNote()),
      m_chosenNote(addNote()) {
    m_y->setLabelFormat(QStringLiteral("%.1f"));
    // The two lines are added before the points and the chosen square, so that the markers are
    // drawn over the lines.
    m_fitted = addSeries<QLineSeries>(QString::fromUtf8(kFittedLineName));
    m_fitted->setPen(QPen(kLineBlue, 2));
    m_fcuo = addSeries<QLineSeries>(QString::fromUtf8(kPreparationStrengthName));
    m_fcuo->setPen(QPen(kLevelOrange, 2, Qt::DashLine));
    m_points = addSeries<QScatterSeries>(QString::fromUtf8(kTrialPointsName));
    m_points->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    m_points->setMarkerSize(10);
    m_points->setColor(kPointDark);
    m_points->setBorderColor(Qt::white);
    m_chosen = addSeries<QScatterSeries>(QString::fromUtf8(kChosenPointName));
    m_chosen->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    m_chosen->setMarkerSize(11);
    m_chosen->setColor(kChosenRed);
    m_chosen->setBorderColor(kPointDark);
    for (auto& note : m_pointNotes)
        note = addNote();
    // Comes last because it empties all four series and, through placeNotes(), hides every note,
    // so all of them must exist by now.
    clear();
}

void CStrengthLineChart::clear() {
    // The casts give the list one element type, as line and scatter series share only their base
    // class.
    for (QXYSeries* s : {static_cast<QXYSeries*>(m_points), static_cast<QXYSeries*>(m_fitted),
                         static_cast<QXYSeries*>(m_fcuo), static_cast<QXYSeries*>(m_chosen)})
        s->clear();
    // Must precede placeNotes(), which hides the notes when no line is held.
    m_line.reset();
    chart()->setTitle(QString::fromUtf8(kStrengthLineTitle));
    m_x->setRange(1.5, 2.5);
    m_y->setRange(10, 50);
    placeNotes();
}

// Fills the series, fits the axes to them, writes the texts and places the notes, in that order.
// The line is kept first because placeNotes() reads m_line, not the argument. In the equation the
// intercept's sign is chosen apart from its size, so -5.2 is written as －5.20.
void CStrengthLineChart::showLine(const StrengthLine& line) {
    m_line = line;
    const auto strengthAt = [&line](double x) { return line.slope * x + line.intercept; };
    QList<QPointF> points;
    // Starting from the chosen B/W makes the span reach it even when it lies outside the trials:
    // trials at 1.8, 2.0 and 2.2 with 2.3 chosen give 1.8 to 2.3.
    double low = line.chosenBinderWater;
    double high = line.chosenBinderWater;
    // Strengths are paired with ratios by index, so there must be at least as many strengths as
    // ratios.
    for (std::size_t i = 0; i < line.binderWater.size(); ++i) {
        points << QPointF(line.binderWater[i], line.strength[i]);
        low = std::min(low, line.binderWater[i]);
        high = std::max(high, line.binderWater[i]);
    }
    m_points->replace(points);
    m_fitted->replace({QPointF(low, strengthAt(low)), QPointF(high, strengthAt(high))});
    m_fcuo->replace({QPointF(low, line.fcuo), QPointF(high, line.fcuo)});
    m_chosen->replace({QPointF(line.chosenBinderWater, strengthAt(line.chosenBinderWater))});

    // A straight line has its extremes at its ends, so these two values also cover the chosen
    // point, which lies on it between low and high.
    double bottom = std::min({line.fcuo, strengthAt(low), strengthAt(high)});
    double top = std::max({line.fcuo, strengthAt(low), strengthAt(high)});
    for (double s : line.strength) {
        bottom = std::min(bottom, s);
        top = std::max(top, s);
    }
    const auto [xFrom, xTo] = padded(low, high);
    const auto [yFrom, yTo] = padded(bottom, top);
    m_x->setRange(xFrom, xTo);
    m_y->setRange(yFrom, yTo);
    // Round ticks, the range widened to them.
    m_x->applyNiceNumbers();
    // Works on the range already set, so it has to follow setRange().
    m_y->applyNiceNumbers();

    chart()->setTitle(QStringLiteral("%1（fcu,o＝%2 MPa）")
                          .arg(QString::fromUtf8(kStrengthLineTitle), fixed(line.fcuo, 1)));
    // The line as the report writes it.
    m_equation->setText(QStringLiteral("fcu＝%1×(B/W)%2%3\nr＝%4")
                            .arg(fixed(line.slope, 2),
                                 line.intercept < 0 ? QStringLiteral("－") : QStringLiteral("＋"),
                                 fixed(std::fabs(line.intercept), 2), fixed(line.r, 3)));
    // Runs over the three notes, not over the data, so wb needs an entry for each of them.
    for (std::size_t i = 0; i < m_pointNotes.size(); ++i)
        m_pointNotes[i]->setText(wbNote(line.wb[i]));
    m_chosenNote->setText(wbNote(line.chosenWb));
    // Last, since the positions depend on the axes' final ranges and the room each note takes
    // depends on its text.
    placeNotes();
}

// Turns the held line's values into positions on the chart and sets the notes around them. It
// reads only m_line and the chart's present geometry, so it can be run again whenever either
// changes.
void CStrengthLineChart::placeNotes() {
    QList<QGraphicsSimpleTextItem*> notes{m_equation, m_chosenNote};
    for (auto* note : m_pointNotes)
        notes << note;
    for (auto* note : notes)
        note->setVisible(m_line.has_value());
    if (!m_line)
        return;
    const StrengthLine& line = *m_line;
    const QRectF plot = chart()->plotArea();
    // A square of 14 by 14 pixels centred on the point.
    const auto marker = [](QPointF at) {
        return QRectF(at - QPointF(kMarkerRoom, kMarkerRoom), QSizeF(2 * kMarkerRoom, 2 * kMarkerRoom));
    };

    // Every point's room first, then the equation in the plot's top left corner, above
    // a rising line; each W/B on the side of its point away from the line.
    QList<QRectF> taken;
    std::array<QPointF, 3> at{};
    for (std::size_t i = 0; i < at.size(); ++i) {
        // The series passed in tells the chart which axes to map the value by.
        at[i] = chart()->mapToPosition(QPointF(line.binderWater[i], line.strength[i]), m_points);
        taken << marker(at[i]);
    }
    const double chosenStrength = line.slope * line.chosenBinderWater + line.intercept;
    const QPointF chosen = chart()->mapToPosition(QPointF(line.chosenBinderWater, chosenStrength), m_chosen);
    taken << marker(chosen);
    placeNote(m_equation, plot.topLeft() + QPointF(6, 4));
    // Read back after placing, so that the W/B notes below are given the equation's actual
    // rectangle as taken.
    taken << QRectF(m_equation->pos(), m_equation->boundingRect().size());

    constexpr Qt::Alignment upLeft = Qt::AlignLeft | Qt::AlignTop;
    constexpr Qt::Alignment upRight = Qt::AlignRight | Qt::AlignTop;
    constexpr Qt::Alignment downLeft = Qt::AlignLeft | Qt::AlignBottom;
    constexpr Qt::Alignment downRight = Qt::AlignRight | Qt::AlignBottom;
    // The order of the corners is the order of preference. With slope 20 and intercept -5 the line
    // is at 35 for a B/W of 2: a strength of 36 is above it and tries up left first, while 34, or
    // 35 exactly, tries down right first.
    for (std::size_t i = 0; i < at.size(); ++i) {
        const bool above = line.strength[i] > line.slope * line.binderWater[i] + line.intercept;
        if (above)
            placeNoteBeside(m_pointNotes[i], at[i], {upLeft, upRight, downLeft, downRight}, taken);
        else
            placeNoteBeside(m_pointNotes[i], at[i], {downRight, downLeft, upRight, upLeft}, taken);
    }
    // The chosen point lies on the line itself, so there is no side away from it; down right comes
    // first, which is clear of a rising line.
    placeNoteBeside(m_chosenNote, chosen, {downRight, upLeft, upRight, downLeft}, taken);
}

// Hands over the held line and the method that draws it, so the copy is built by showLine() from
// data and not from this chart's items.
std::unique_ptr<CChartPanel> CStrengthLineChart::copy() const {
    return chartShowing(m_line, &CStrengthLineChart::showLine);
}

std::shared_ptr<const ReportFigure> CStrengthLineChart::figure() const {
    return figureShowing(m_line, &CStrengthLineChart::showLine);
}

} // namespace quarrion::gui
