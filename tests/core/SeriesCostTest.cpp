// SPDX-License-Identifier: GPL-3.0-or-later
// The series with its materials from the library: each grade's cost in its report line,
// the table's column of the cost before the note (empty where not known) and the
// workbook's; without materials the table and the workbook keep their columns.
#include "core/design/SeriesDesignCalculator.h"
#include "core/export/CalculatorWorkbooks.h"
#include "core/library/MaterialFill.h"
#include "core/report/NumberText.h"
#include "support/CalculatorFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace quarrion;

// Materials that bring only a price (元/t), so the design is the form's own.
std::vector<Material> priced(std::optional<double> flyAshPrice) {
    const std::pair<MaterialKind, std::optional<double>> prices[] = {
        {MaterialKind::Cement, 420}, {MaterialKind::FlyAsh, flyAshPrice}, {MaterialKind::Slag, 180},
        {MaterialKind::Sand, 90},    {MaterialKind::Stone, 80},
    };
    std::vector<Material> materials;
    for (const auto& [kind, price] : prices) {
        Material m;
        m.kind = kind;
        m.name = std::string(kindTitle(kind)) + "甲";
        m.price = price;
        materials.push_back(m);
    }
    return materials;
}

struct Costed {
    CalculatorRig<SeriesDesignCalculator> rig;

    explicit Costed(std::vector<Material> materials) {
        rig.calc.chooseItem("fromGradeIndex", 4); // C30
        rig.calc.chooseItem("toGradeIndex", 5);   // C35
        rig.calc.chooseItem("flyAshDosageIndex", 3);
        rig.calc.chooseItem("slagDosageIndex", 3);
        if (!materials.empty())
            fillFromMaterials(rig.calc, materials);
        EXPECT_TRUE(rig.calc.calculate());
    }
};

TEST(SeriesCost, TheTableAndTheWorkbookGiveEachGradesCost) {
    Costed series(priced(200));
    const SeriesDesignCalculator& calc = series.rig.calc;
    ASSERT_TRUE(calc.costed());
    std::vector<std::string> titles = seriesColumnTitles();
    titles.insert(titles.end() - 1, "材料成本(元/m³)");
    EXPECT_EQ(seriesColumnTitles(true), titles);
    ASSERT_EQ(calc.rows().size(), 2u);
    // C30: 252.8 × 420 + 54.2 × 200 + 54.2 × 180 + 663.8 × 90 + 1180.1 × 80, / 1000 = 280.922;
    // C35: 292.61.
    EXPECT_EQ(seriesRowTexts(calc.rows()[0], true)[12], "280.9");
    EXPECT_EQ(seriesRowTexts(calc.rows()[1], true)[12], "292.6");
    EXPECT_EQ(seriesRowTexts(calc.rows()[0], true).back(), calc.rows()[0].noteText());
    EXPECT_EQ(seriesRowCost(calc.rows()[1]), 292.6);

    const auto book = seriesWorkbook(calc, "2026-05-01");
    ASSERT_TRUE(book);
    const WorkbookTable& table = book->sheets.at(0).tables.at(0);
    std::vector<std::string> headings;
    for (const auto& column : table.columns)
        headings.push_back(column.heading());
    EXPECT_EQ(headings, titles);
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const auto texts = seriesRowTexts(calc.rows()[r], true);
        for (std::size_t c = 0; c < texts.size(); ++c) {
            const WorkbookCell& cell = table.rows[r][c];
            const std::string shown = cell.kind == WorkbookCell::Kind::Number
                                          ? formatFigure(cell.number, table.columns[c].decimals)
                                          : cell.text;
            EXPECT_EQ(shown, texts[c]) << "row " << r << ", column " << c;
        }
    }
}

// The fly ash without a price: no grade's cost is known, its cell is empty and its
// report line ends with its masses.
TEST(SeriesCost, AMissingPriceLeavesTheCellEmpty) {
    Costed series(priced(std::nullopt));
    const SeriesDesignCalculator& calc = series.rig.calc;
    ASSERT_TRUE(calc.costed());
    EXPECT_EQ(seriesRowTexts(calc.rows()[0], true)[12], "");
    EXPECT_EQ(seriesRowCost(calc.rows()[0]), std::nullopt);
    const auto book = seriesWorkbook(calc, "2026-05-01");
    ASSERT_TRUE(book);
    EXPECT_EQ(book->sheets.at(0).tables.at(0).rows.at(0).at(12).kind, WorkbookCell::Kind::Empty);
    const std::string& report = series.rig.document.text();
    EXPECT_EQ(report.find("材料成本"), std::string::npos);
    EXPECT_NE(report.find("石子＝1180.1（kg）\r\n"), std::string::npos) << report;
}

TEST(SeriesCost, WithoutMaterialsTheColumnsStayAsTheyWere) {
    Costed series({});
    EXPECT_FALSE(series.rig.calc.costed());
    const auto book = seriesWorkbook(series.rig.calc, "2026-05-01");
    ASSERT_TRUE(book);
    EXPECT_EQ(book->sheets.at(0).tables.at(0).columns.size(), seriesColumnTitles().size());
    EXPECT_EQ(seriesRowTexts(series.rig.calc.rows()[0]).size(), 13u);
}

} // namespace
