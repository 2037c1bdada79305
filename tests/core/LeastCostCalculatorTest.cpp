// SPDX-License-Identifier: GPL-3.0-or-later
// The least-cost design: its refusals, the run with no feasible candidate, the order of
// equal costs, the water's price, and its whole report.
#include "core/design/LeastCostCalculator.h"

#include "core/report/NumberText.h"
#include "core/report/ReportText.h"
#include "support/CalculatorFixture.h"
#include "support/StopsWithNothingChanged.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace quarrion;

using LeastCostFixture = CalculatorFixture<LeastCostCalculator>;

void choose(LeastCostCalculator& calc, const std::string& list, int index) {
    calc.chooseItem(list, index);
}

TEST(LeastCost, RefusesPricesThatGiveNoCost) {
    const struct {
        const char* why;
        BoxTexts typed;
    } cases[] = {
        {"cement at 0", {{"priceCement", "0"}}},
        {"sand at 0", {{"priceSand", "0"}}},
        {"stone at 0", {{"priceStone", "0"}}},
        {"a negative fly ash price", {{"priceFlyAsh", "-1"}}},
        {"a negative slag price", {{"priceSlag", "-0.5"}}},
        {"a negative water price", {{"priceWater", "-2"}}},
        {"a price beyond any material's", {{"priceCement", "1e7"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        expectStopsWithNothingChanged<LeastCostCalculator>(
            c.typed, Stop(kInputCorrectionMessage), {},
            [](CalculatorRig<LeastCostCalculator>& rig) { EXPECT_TRUE(rig.calc.rows().empty()); });
    }
    // A price that is no number is the framework's, as in every form.
    Stop notANumber(kNotANumberMessage);
    notANumber.kind = Message::Kind::Framework;
    expectStopsWithNothingChanged<LeastCostCalculator>({{"priceSlag", "abc"}}, notANumber);
    // Fly ash and slag at 0 are priced, not missing: they cost nothing.
    CalculatorRig<LeastCostCalculator> free;
    free.type({{"priceFlyAsh", "0"}, {"priceSlag", "0"}});
    EXPECT_TRUE(free.calculate()) << ::testing::PrintToString(free.messages());
}

TEST_F(LeastCostFixture, NoFeasibleCandidateIsRefusedWithItsRowsKept) {
    // C15 in class 三b: the class asks C40 at least, so every candidate fails its grade.
    document.text() = "原有文本\r\n";
    choose(calc, "gradeIndex", 1);
    choose(calc, "environmentIndex", 5);
    EXPECT_FALSE(calculate());
    EXPECT_EQ(messages(), std::vector<std::string>{kNoFeasibleMixMessage});
    EXPECT_EQ(document.text(), "原有文本\r\n");
    EXPECT_FALSE(calc.best());
    ASSERT_EQ(calc.rows().size(), 99u);
    for (const auto& row : calc.rows()) {
        EXPECT_FALSE(row.feasible);
        EXPECT_NE(std::find(row.failures.begin(), row.failures.end(), "minGrade"), row.failures.end());
    }
    ASSERT_TRUE(calc.plainCost());

    // The next calculation that finds one clears the refusal's state.
    choose(calc, "gradeIndex", 4);
    choose(calc, "environmentIndex", 1);
    EXPECT_TRUE(calculate());
    ASSERT_TRUE(calc.best());
    EXPECT_TRUE(calc.rows()[*calc.best()].feasible);
}

TEST_F(LeastCostFixture, EqualCostsPutTheSmallerSharesFirst) {
    // Every material at one price and water free: a candidate costs its printed masses
    // but the water, the assumed mass less the water but for the rounding of each mass,
    // so that many candidates cost the same.
    type({{"priceCement", "100"},
          {"priceFlyAsh", "100"},
          {"priceSlag", "100"},
          {"priceSand", "100"},
          {"priceStone", "100"}});
    ASSERT_TRUE(calculate()) << ::testing::PrintToString(messages());
    const auto& rows = calc.rows();
    int ties = 0;
    for (std::size_t k = 1; k < rows.size(); ++k) {
        const LeastCostRow& a = rows[k - 1];
        const LeastCostRow& b = rows[k];
        if (a.refused || b.refused)
            continue;
        if (std::abs(a.cost - b.cost) > 1e-9) {
            EXPECT_LT(a.cost, b.cost) << k;
            continue;
        }
        ++ties;
        const double sumA = a.flyAsh + a.slag;
        const double sumB = b.flyAsh + b.slag;
        EXPECT_TRUE(sumA < sumB || (sumA == sumB && a.flyAsh < b.flyAsh))
            << k << ": " << a.flyAsh << "+" << a.slag << " before " << b.flyAsh << "+" << b.slag;
    }
    EXPECT_GT(ties, 20) << "the prices give many equal costs";
    // The first feasible candidate is the chosen one.
    ASSERT_TRUE(calc.best());
    for (std::size_t k = 0; k < *calc.best(); ++k)
        EXPECT_FALSE(rows[k].feasible);
}

TEST(LeastCost, WaterCountsOnlyWithAPrice) {
    CalculatorRig<LeastCostCalculator> free;
    ASSERT_TRUE(free.calculate());
    EXPECT_EQ(free.reportLine("　　水泥 "),
              "　　水泥 420.0元/t，粉煤灰 200.0元/t，矿渣粉 250.0元/t，砂 90.0元/t，石子 80.0元/t");
    EXPECT_EQ(free.reportLine("　　材料成本：").find("水 "), std::string::npos);

    CalculatorRig<LeastCostCalculator> priced;
    priced.type("priceWater", "5");
    ASSERT_TRUE(priced.calculate());
    EXPECT_EQ(priced.reportLine("　　水泥 "),
              "　　水泥 420.0元/t，粉煤灰 200.0元/t，矿渣粉 250.0元/t，砂 90.0元/t，"
              "石子 80.0元/t，水 5.0元/t");
    EXPECT_NE(priced.reportLine("　　材料成本：").find("，水 1.0元，合计 "), std::string::npos)
        << priced.reportLine("　　材料成本：");
    // Each candidate costs its water more: 195.0 kg at 5 元/t. The candidates' order may
    // change where costs were close, so they are matched by their dosages.
    ASSERT_EQ(priced.calc.rows().size(), free.calc.rows().size());
    for (const auto& row : priced.calc.rows()) {
        if (row.refused)
            continue;
        const auto same = std::find_if(free.calc.rows().begin(), free.calc.rows().end(), [&](const auto& r) {
            return r.flyAsh == row.flyAsh && r.slag == row.slag;
        });
        ASSERT_NE(same, free.calc.rows().end());
        EXPECT_NEAR(row.cost - same->cost, row.water * 5 / 1000, 1e-9);
    }
    ASSERT_TRUE(priced.calc.plainCost() && free.calc.plainCost());
    EXPECT_NEAR(*priced.calc.plainCost() - *free.calc.plainCost(), 195.0 * 5 / 1000, 1e-9);
}

// C40 in class 二b, pumped and impermeable P8, with water at a price: the conditions'
// lines, the water's price and share, and the saving against the plain mix.
TEST_F(LeastCostFixture, WholeReport) {
    typeAndLeave("slump", "180");
    choose(calc, "gradeIndex", 6);
    choose(calc, "environmentIndex", 3);
    choose(calc, "impermeabilityIndex", 2);
    choose(calc, "pumpedIndex", 1);
    type("priceWater", "4.5");
    ASSERT_TRUE(calculate());
    EXPECT_EQ(messages(), std::vector<std::string>{});
    EXPECT_EQ(
        document.text(),
        "\r\n"
        "——————————经济配合比设计（质量法）——————————\r\n"
        "一、设计要求：\r\n"
        "　　混凝土设计强度 fcu,k＝40.0（MPa）\r\n"
        "　　水泥强度等级 fce,g＝42.5（MPa）\r\n"
        "　　粗骨料类型：碎石\r\n"
        "　　粗骨料最大粒径：20（mm）\r\n"
        "　　细骨料类型：中砂\r\n"
        "　　坍落度：180（mm）\r\n"
        "　　粉煤灰级别：Ⅰ级粉煤灰\r\n"
        "　　粒化高炉矿渣粉级别：S75级矿渣粉\r\n"
        "　　粉煤灰掺量 βf：0～40（%），粒化高炉矿渣粉掺量 βk：0～50（%），每5%一档\r\n"
        "　　每立方米混凝土的假定质量 Mcp＝2400.0（kg）\r\n"
        "二、核查条件：\r\n"
        "　　结构类型：钢筋混凝土\r\n"
        "　　水泥品种：普通硅酸盐水泥\r\n"
        "　　环境类别：二b\r\n"
        "　　引气剂：不掺\r\n"
        "　　抗渗等级：P8\r\n"
        "　　泵送混凝土\r\n"
        "三、材料单价：\r\n"
        "　　水泥 420.0元/t，粉煤灰 200.0元/t，矿渣粉 250.0元/t，砂 90.0元/t，石子 80.0元/t，水 4.5元/t\r\n"
        "四、计算结果：共99个配合比，其中67个满足规范要求。\r\n"
        "　　材料成本最低的满足规范要求的配合比：\r\n"
        "　　1.βf＝10.0%，βk＝25.0%，W/B＝0.44，胶凝材料＝539.8（kg），材料成本＝329.1元/m³\r\n"
        "　　2.βf＝15.0%，βk＝25.0%，W/B＝0.42，胶凝材料＝565.5（kg），材料成本＝329.7元/m³\r\n"
        "　　3.βf＝10.0%，βk＝20.0%，W/B＝0.45，胶凝材料＝527.8（kg），材料成本＝330.3元/m³\r\n"
        "　　4.βf＝10.0%，βk＝30.0%，W/B＝0.42，胶凝材料＝565.5（kg），材料成本＝331.1元/m³\r\n"
        "　　5.βf＝10.0%，βk＝15.0%，W/B＝0.46，胶凝材料＝516.3（kg），材料成本＝331.5元/m³\r\n"
        "五、选定配合比（每立方米混凝土材料质量比）：\r\n"
        "　　粉煤灰掺量 βf＝10.0（%）\r\n"
        "　　粒化高炉矿渣粉掺量 βk＝25.0（%）\r\n"
        "　　水胶比 W/B＝0.44\r\n"
        "　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 "
        "＝350.9∶54.0∶134.9∶628.0∶994.7∶237.5＝1∶0.15∶0.38∶1.79∶2.84∶0.68\r\n"
        "　　材料成本：水泥 147.4元，粉煤灰 10.8元，矿渣粉 33.7元，砂 56.5元，石子 79.6元，水 1.1元，合计 "
        "329.1元/m³\r\n"
        "　　与不掺矿物掺合料的配合比（材料成本 345.6元/m³）相比，每立方米混凝土节约 16.5元。\r\n");
}

TEST_F(LeastCostFixture, TheChosenMixIsTheReportsLastMixLine) {
    ASSERT_TRUE(calculate());
    const auto printed = findLastMixLine(document.text());
    ASSERT_TRUE(printed);
    const LeastCostRow& chosen = calc.rows()[*calc.best()];
    const MixProportion mix = chosen.mix();
    for (std::size_t i = 0; i < materialCount(Admixture::Without); ++i)
        EXPECT_EQ(formatFigure(printed->masses[i], 1), formatFigure(mix[i], 1)) << MixProportion::kNames[i];
    EXPECT_EQ(printed->materials, Admixture::Without);
}

} // namespace
