// SPDX-License-Identifier: GPL-3.0-or-later
// The least-cost design's chart through its model: the candidates laid out by their
// shares whatever their order, the colour scale over the known costs, where the cells
// stand on the widget, and what a cell's tooltip says.

#include "gui/charts/CCostGridChart.h"

#include <QTest>

using namespace quarrion::gui;

namespace {

CostCell cell(double flyAsh, double slag, std::optional<double> cost, bool feasible,
              const char* failures = "") {
    return {flyAsh, slag, cost, feasible, QString::fromUtf8(failures)};
}

// Two fly-ash shares and three slag shares, given cheapest first as the design sorts
// them: one infeasible, one refused, the cheapest feasible the third given.
CostGrid smallGrid() {
    return CostGrid({cell(10, 50, 280.0, false, "矿渣粉最大掺量"), cell(10, 0, 290.5, false, "最大水胶比"),
                     cell(0, 50, 300.25, true), cell(10, 25, 301.0, true), cell(0, 25, 310.0, true),
                     cell(0, 0, std::nullopt, false, "水胶比不能为0，请改正。")},
                    2);
}

} // namespace

class CostGridChartTest : public QObject {
    Q_OBJECT

private slots:
    void theCandidatesStandByTheirShares() {
        const CostGrid grid = smallGrid();
        QCOMPARE(grid.flyAshLevels(), (std::vector<double>{0, 10}));
        QCOMPARE(grid.slagLevels(), (std::vector<double>{0, 25, 50}));
        QCOMPARE(grid.rowCount(), 2);
        QCOMPARE(grid.columnCount(), 3);
        QCOMPARE(*grid.cell(1, 2)->cost, 280.0);
        QCOMPARE(*grid.cell(1, 0)->cost, 290.5);
        QCOMPARE(*grid.cell(0, 2)->cost, 300.25);
        QVERIFY(!grid.cell(0, 0)->cost);
        QVERIFY(!grid.cell(2, 0));
        QVERIFY(!grid.cell(0, -1));
        // The cheapest feasible, not the cheapest.
        QCOMPARE(grid.best(), std::make_optional(std::pair(0, 2)));
        // The scale over the known costs, the refused one's none.
        QCOMPARE(*grid.lowest(), 280.0);
        QCOMPARE(*grid.highest(), 310.0);
        QVERIFY(grid.hasRefused());
        QVERIFY(grid.hasInfeasible());
    }

    void aBestThatIsNotFeasibleIsNone() {
        QVERIFY(!CostGrid({cell(0, 0, 250.0, false)}, 0).best());
        QVERIFY(!CostGrid({cell(0, 0, 250.0, true)}, std::nullopt).best());
        QVERIFY(!CostGrid({cell(0, 0, 250.0, true)}, 3).best());
        QVERIFY(CostGrid().empty());
    }

    // Pale for the cheapest, darker with every step to the dearest, so that it reads in grey too.
    void theScaleDarkensFromTheLowestToTheHighestCost() {
        qreal lighter = 2;
        for (int i = 0; i <= 40; ++i) {
            const qreal lightness = CCostGridChart::scaleColour(i / 40.0).lightnessF();
            QVERIFY2(lightness < lighter, qPrintable(QString::number(i)));
            lighter = lightness;
        }
        CCostGridChart chart;
        chart.showGrid(smallGrid());
        QCOMPARE(chart.costColour(280), CCostGridChart::scaleColour(0));
        QCOMPARE(chart.costColour(310), CCostGridChart::scaleColour(1));
        QCOMPARE(chart.costColour(295), CCostGridChart::scaleColour(0.5));
        // One cost alone takes the scale's pale end.
        chart.showGrid(CostGrid({cell(0, 0, 250.0, true)}, 0));
        QCOMPARE(chart.costColour(250), CCostGridChart::scaleColour(0));
    }

    // The slag share across, rising to the right; the fly-ash share up, rising upwards;
    // the cells side by side inside the widget.
    void theCellsFillThePlotAsAxesRise() {
        CCostGridChart chart;
        chart.resize(480, 300);
        chart.showGrid(smallGrid());
        const QRectF origin = chart.cellRect(0, 0);
        QVERIFY(chart.cellRect(0, 1).left() >= origin.right() - 0.01);
        QVERIFY(chart.cellRect(1, 0).bottom() <= origin.top() + 0.01);
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 3; ++column)
                QVERIFY(QRectF(chart.rect()).contains(chart.cellRect(row, column)));
        QVERIFY(chart.cellRect(0, 0).width() > 20 && chart.cellRect(0, 0).height() > 20);
    }

    void aCellsTooltipGivesItsSharesCostAndFailures() {
        CCostGridChart chart;
        chart.showGrid(smallGrid());
        QCOMPARE(chart.cellText(0, 2), QStringLiteral("βf＝0.0%，βk＝50.0%：300.3元/m³（最经济）"));
        QCOMPARE(chart.cellText(1, 0), QStringLiteral("βf＝10.0%，βk＝0.0%：290.5元/m³，不满足：最大水胶比"));
        QCOMPARE(chart.cellText(0, 0), QStringLiteral("βf＝0.0%，βk＝0.0%：水胶比不能为0，请改正。"));
        QCOMPARE(chart.cellText(0, 1), QStringLiteral("βf＝0.0%，βk＝25.0%：310.0元/m³"));
        QCOMPARE(chart.cellText(5, 5), QString());
    }
};

QTEST_MAIN(CostGridChartTest)
#include "CostGridChartTest.moc"
