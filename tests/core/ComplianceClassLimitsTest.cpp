// SPDX-License-Identifier: GPL-3.0-or-later
// The environment class's chloride and alkali limits in the compliance check (GB 50010
// table 3.5.3): the chloride ion as a share of the binder beside JGJ 55's share of the
// cement, and the alkali content when its box holds one.
#include "core/checks/ComplianceCheckCalculator.h"

#include "support/CalculatorFixture.h"
#include "support/StopsWithNothingChanged.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace quarrion;

using ClassLimitsFixture = CalculatorFixture<ComplianceCheckCalculator>;
using ListChoices = std::vector<std::pair<std::string, int>>;

const ComplianceRow* findRow(const ComplianceCheckCalculator& calc, std::string_view id) {
    for (const auto& row : calc.rows())
        if (row.id == id)
            return &row;
    return nullptr;
}

// One of the two rows for a form set up by `lists` and `boxes`; `limit` empty: the row
// is not shown.
struct ClassLimitCase {
    std::string what;
    ListChoices lists;
    BoxTexts boxes;
    std::string id;
    std::optional<double> limit;
    bool pass = true;
    double actual = 0;
};

// Binder 400 of which 260 cement: the binder's share is 0.65 of the cement's.
const BoxTexts kFlyAshMix = {{"cement", "260"}, {"flyAsh", "140"}, {"water", "160"}};

BoxTexts with(BoxTexts boxes, std::string box, std::string text) {
    boxes.emplace_back(std::move(box), std::move(text));
    return boxes;
}

TEST(ComplianceClassLimits, EachClassAndBoundary) {
    const std::vector<ClassLimitCase> cases = {
        // Chloride: the typed share of the cement × cement / binder, as printed.
        {"no chloride typed", {}, {}, "classChloride", std::nullopt},
        {"no class", {{"environmentIndex", 0}}, {{"chloride", "0.1"}}, "classChloride", std::nullopt},
        {"一", {}, {{"chloride", "0.3"}}, "classChloride", 0.30, true, 0.3},
        {"二a", {{"environmentIndex", 2}}, {{"chloride", "0.21"}}, "classChloride", 0.20, false, 0.21},
        {"二b", {{"environmentIndex", 3}}, {{"chloride", "0.15"}}, "classChloride", 0.15, true, 0.15},
        {"二b air-entrained: no bracket for chloride",
         {{"environmentIndex", 3}, {"airEntrainedIndex", 1}},
         {{"chloride", "0.16"}},
         "classChloride",
         0.15,
         false,
         0.16},
        {"三a", {{"environmentIndex", 4}}, {{"chloride", "0.15"}}, "classChloride", 0.15, true, 0.15},
        {"三b with 0.20 % fails though table 3.0.6 passes it",
         {{"environmentIndex", 5}},
         {{"chloride", "0.2"}},
         "classChloride",
         0.10,
         false,
         0.2},
        {"三b, 0.1004 prints 0.100",
         {{"environmentIndex", 5}},
         {{"chloride", "0.1004"}},
         "classChloride",
         0.10,
         true,
         0.1},
        {"三b, 0.1006 prints 0.101",
         {{"environmentIndex", 5}},
         {{"chloride", "0.1006"}},
         "classChloride",
         0.10,
         false,
         0.101},
        {"三b, a share of the binder: 0.15 × 260 / 400",
         {{"environmentIndex", 5}},
         with(kFlyAshMix, "chloride", "0.15"),
         "classChloride",
         0.10,
         true,
         0.098},
        {"二a, a share of the binder: 0.32 × 260 / 400",
         {{"environmentIndex", 2}},
         with(kFlyAshMix, "chloride", "0.32"),
         "classChloride",
         0.20,
         false,
         0.208},
        {"prestressed: 0.06 in 一",
         {{"structureIndex", 2}},
         {{"chloride", "0.06"}},
         "classChloride",
         0.06,
         true,
         0.06},
        {"prestressed: 0.06 in 二a",
         {{"structureIndex", 2}, {"environmentIndex", 2}},
         {{"chloride", "0.07"}},
         "classChloride",
         0.06,
         false,
         0.07},
        {"plain concrete keeps the class's chloride",
         {{"structureIndex", 0}, {"environmentIndex", 5}},
         {{"chloride", "0.5"}},
         "classChloride",
         0.10,
         false,
         0.5},

        // Alkali, in kg/m3 to two decimals, from 二a on.
        {"alkali box empty", {{"environmentIndex", 2}}, {}, "classAlkali", std::nullopt},
        {"alkali box blank", {{"environmentIndex", 2}}, {{"alkali", "  "}}, "classAlkali", std::nullopt},
        {"一 sets no alkali limit", {}, {{"alkali", "5"}}, "classAlkali", std::nullopt},
        {"no class", {{"environmentIndex", 0}}, {{"alkali", "5"}}, "classAlkali", std::nullopt},
        {"二a at the limit", {{"environmentIndex", 2}}, {{"alkali", "3"}}, "classAlkali", 3.0, true, 3},
        {"二b 3.004 prints 3.00",
         {{"environmentIndex", 3}},
         {{"alkali", "3.004"}},
         "classAlkali",
         3.0,
         true,
         3},
        {"三a 3.006 prints 3.01",
         {{"environmentIndex", 4}},
         {{"alkali", "3.006"}},
         "classAlkali",
         3.0,
         false,
         3.01},
        {"三b, 0 is a measured content",
         {{"environmentIndex", 5}},
         {{"alkali", "0"}},
         "classAlkali",
         3.0,
         true,
         0},
        {"plain concrete too",
         {{"structureIndex", 0}, {"environmentIndex", 5}},
         {{"alkali", "3.5"}},
         "classAlkali",
         3.0,
         false,
         3.5},
    };
    for (const ClassLimitCase& c : cases) {
        SCOPED_TRACE(c.what + " (" + c.id + ")");
        CalculatorRig<ComplianceCheckCalculator> rig;
        for (const auto& [list, item] : c.lists)
            rig.calc.chooseItem(list, item);
        rig.type(c.boxes);
        ASSERT_TRUE(rig.calculate());
        const ComplianceRow* row = findRow(rig.calc, c.id);
        if (!c.limit) {
            EXPECT_EQ(row, nullptr);
            continue;
        }
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->pass, c.pass);
        EXPECT_DOUBLE_EQ(row->actual, c.actual);
        ASSERT_TRUE(row->limit.has_value());
        EXPECT_DOUBLE_EQ(*row->limit, *c.limit);
    }
}

// The rows as the table shows them.
TEST(ComplianceClassLimits, EachRowCarriesItsTexts) {
    CalculatorRig<ComplianceCheckCalculator> rig;
    rig.calc.chooseItem("structureIndex", 2);
    rig.calc.chooseItem("environmentIndex", 4);
    rig.type({{"chloride", "0.05"}, {"alkali", "2.8"}});
    ASSERT_TRUE(rig.calculate());
    const ComplianceRow* chloride = findRow(rig.calc, "classChloride");
    ASSERT_NE(chloride, nullptr);
    EXPECT_EQ(chloride->item, "按胶凝材料计氯离子最大含量");
    EXPECT_EQ(chloride->requirement, "≤ 0.06（%）");
    EXPECT_EQ(chloride->source, "GB 50010 表3.5.3，环境类别三a，预应力混凝土");
    EXPECT_EQ(chloride->actualText, "0.050");
    const ComplianceRow* alkali = findRow(rig.calc, "classAlkali");
    ASSERT_NE(alkali, nullptr);
    EXPECT_EQ(alkali->item, "最大碱含量");
    EXPECT_EQ(alkali->requirement, "≤ 3.0（kg/m3）");
    EXPECT_EQ(alkali->source, "GB 50010 表3.5.3，环境类别三a");
    EXPECT_EQ(alkali->actualText, "2.80");
}

// The alkali box opens empty; a text that is not a number is the framework's message,
// a negative one the check's; either stops the check with nothing changed.
TEST(ComplianceClassLimits, TheAlkaliBoxOpensEmptyAndRefusesWhatIsNoContent) {
    CalculatorRig<ComplianceCheckCalculator> rig;
    EXPECT_EQ(rig.text("alkali"), "");
    Stop notANumber(kNotANumberMessage);
    notANumber.kind = Message::Kind::Framework;
    expectStopsWithNothingChanged<ComplianceCheckCalculator>({{"alkali", "3,0"}}, notANumber);
    expectStopsWithNothingChanged<ComplianceCheckCalculator>({{"alkali", "-0.1"}},
                                                             Stop(kComplianceInputErrorMessage));
    // Emptied again after a check with one: that row goes.
    rig.calc.chooseItem("environmentIndex", 2);
    rig.type("alkali", "2");
    ASSERT_TRUE(rig.calculate());
    EXPECT_NE(findRow(rig.calc, "classAlkali"), nullptr);
    EXPECT_EQ(rig.text("alkali"), "2");
    rig.type("alkali", "");
    ASSERT_TRUE(rig.calculate());
    EXPECT_EQ(findRow(rig.calc, "classAlkali"), nullptr);
}

// A fly-ash mix in 三b: table 3.0.6 passes its chloride, the class's limit on the binder
// does not, and the alkali content is above 3.0.
TEST_F(ClassLimitsFixture, WholeReportInThreeBWithChlorideAndAlkali) {
    calc.chooseItem("gradeIndex", 6);
    calc.chooseItem("environmentIndex", 5);
    type(with(kFlyAshMix, "chloride", "0.2"));
    type("alkali", "3.25");
    ASSERT_TRUE(calculate());
    EXPECT_EQ(
        document.text(),
        "\r\n"
        "——————————混凝土配合比规范核查——————————\r\n"
        "一、核查条件：\r\n"
        "　　混凝土强度等级：C40\r\n"
        "　　结构类型：钢筋混凝土\r\n"
        "　　水泥品种：普通硅酸盐水泥\r\n"
        "　　环境类别：三b\r\n"
        "　　引气剂：不掺\r\n"
        "　　氯离子环境：干燥环境\r\n"
        "二、配合比（每立方米混凝土材料质量比）：\r\n"
        "　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 ＝260.0∶140.0∶0.0∶714.4∶1165.6∶160.0\r\n"
        "　　胶凝材料用量 Mbo＝Mco＋Mfo＋Mko＝400.0（kg）\r\n"
        "　　水胶比 W/B＝Mwo／Mbo＝0.40\r\n"
        "　　粉煤灰掺量 βf＝Mfo／Mbo＝35.0（%）\r\n"
        "　　粒化高炉矿渣粉掺量 βk＝Mko／Mbo＝0.0（%）\r\n"
        "　　砂率 βs＝Mso／（Mso＋Mgo）＝38.0（%）\r\n"
        "　　氯离子含量＝0.200（%）\r\n"
        "　　按胶凝材料计氯离子含量＝氯离子含量×Mco／Mbo＝0.130（%）\r\n"
        "　　碱含量＝3.25（kg/m3）\r\n"
        "三、核查结果：\r\n"
        "　　1.最大水胶比（GB 50010 表3.5.3，环境类别三b）：W/B＝0.40 ≤ 0.40，满足\r\n"
        "　　2.最低强度等级（GB 50010 表3.5.3，环境类别三b）：C40 ≥ C40，满足\r\n"
        "　　3.最小胶凝材料用量（JGJ 55 表3.0.4，钢筋混凝土，最大水胶比≤0.45）：Mbo＝400.0 ≥ "
        "330（kg），满足\r\n"
        "　　4.粉煤灰最大掺量（JGJ 55 表3.0.5-1，普通硅酸盐水泥，W/B≤0.40）：βf＝35.0 ≤ 35（%），满足\r\n"
        "　　5.粒化高炉矿渣粉最大掺量（JGJ 55 表3.0.5-1，普通硅酸盐水泥，W/B≤0.40）：βk＝0.0 ≤ "
        "55（%），满足\r\n"
        "　　6.氯离子最大含量（JGJ 55 表3.0.6，干燥环境，钢筋混凝土）：氯离子含量＝0.200 ≤ "
        "0.30（%），满足\r\n"
        "　　7.按胶凝材料计氯离子最大含量（GB 50010 表3.5.3，环境类别三b）：按胶凝材料计氯离子含量＝0.130 "
        "＞ 0.10（%），不满足\r\n"
        "　　8.最大碱含量（GB 50010 表3.5.3，环境类别三b）：碱含量＝3.25 ＞ 3.0（kg/m3），不满足\r\n"
        "核查结论：有2项不满足。\r\n");
}

// Where a class sets no alkali limit, or none is checked, the typed content is still
// printed with the mix's figures, and no row follows; the chloride on the binder is
// printed and checked only where a class is.
TEST_F(ClassLimitsFixture, WithoutAClassTheFiguresArePrintedButNotChecked) {
    calc.chooseItem("environmentIndex", 0);
    type({{"chloride", "0.05"}, {"alkali", "2"}});
    ASSERT_TRUE(calculate());
    EXPECT_TRUE(reportHas("　　砂率 βs＝Mso／（Mso＋Mgo）＝38.0（%）\r\n"
                          "　　氯离子含量＝0.050（%）\r\n"
                          "　　碱含量＝2.00（kg/m3）\r\n"
                          "三、核查结果：\r\n"));
    EXPECT_EQ(findRow(calc, "classChloride"), nullptr);
    EXPECT_EQ(findRow(calc, "classAlkali"), nullptr);
}

} // namespace
