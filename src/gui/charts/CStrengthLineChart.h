// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/trial/TrialMixCalculator.h"
#include "gui/charts/CChartPanel.h"

#include <array>
#include <optional>

class QGraphicsSimpleTextItem;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace quarrion::gui {

// The trial mixes' 28-day strength against the binder–water ratio: the measured
// points, each marked with its W/B, the fitted line across them and out to the chosen
// B/W with its equation and r, the preparation strength as a level line, and the
// chosen point on the fitted line; titled with fcu,o.
class CStrengthLineChart : public CChartPanel {
    Q_OBJECT
public:
    explicit CStrengthLineChart(QWidget* parent = nullptr);

    // Draws an adjustment's line; clear() leaves the axes alone and empty.
    void showLine(const StrengthLine& line);
    void clear();

    QScatterSeries* points() const { return m_points; }
    QLineSeries* fittedLine() const { return m_fitted; }
    QLineSeries* preparationStrength() const { return m_fcuo; }
    QScatterSeries* chosenPoint() const { return m_chosen; }
    QValueAxis* binderWaterAxis() const { return m_x; }
    QValueAxis* strengthAxis() const { return m_y; }
    // The notes on the plot: the equation with r, and the W/B of each point and of the chosen one.
    QGraphicsSimpleTextItem* equationNote() const { return m_equation; }
    QGraphicsSimpleTextItem* pointNote(int i) const { return m_pointNotes.at(static_cast<std::size_t>(i)); }
    QGraphicsSimpleTextItem* chosenNote() const { return m_chosenNote; }

    std::shared_ptr<const ReportFigure> figure() const override;

protected:
    void placeNotes() override;
    std::unique_ptr<CChartPanel> copy() const override;

private:
    template <class Series> Series* addSeries(const QString& name);

    QValueAxis* m_x;
    QValueAxis* m_y;
    QScatterSeries* m_points;
    QLineSeries* m_fitted;
    QLineSeries* m_fcuo;
    QScatterSeries* m_chosen;
    QGraphicsSimpleTextItem* m_equation;
    std::array<QGraphicsSimpleTextItem*, 3> m_pointNotes{};
    QGraphicsSimpleTextItem* m_chosenNote;
    std::optional<StrengthLine> m_line; // what it shows
};

// The series' names, as the legend shows them.
inline constexpr const char* kTrialPointsName = "试配强度";
inline constexpr const char* kFittedLineName = "回归直线";
inline constexpr const char* kPreparationStrengthName = "配制强度 fcu,o";
inline constexpr const char* kChosenPointName = "确定的胶水比";
// The axes' titles.
inline constexpr const char* kBinderWaterAxisTitle = "胶水比 B/W";
inline constexpr const char* kStrengthAxisTitle = "28d抗压强度 fcu（MPa）";
// The chart's title, followed by "（fcu,o＝…MPa）" once it shows a line.
inline constexpr const char* kStrengthLineTitle = "试配强度与胶水比关系";

} // namespace quarrion::gui
