// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/checks/ComplianceCheckCalculator.h"

#include "support/CalculatorFixture.h"
#include "support/StopsWithNothingChanged.h"
#include "support/WorkedReports.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace quarrion;

using CheckFixture = CalculatorFixture<ComplianceCheckCalculator>;
using ListChoices = std::vector<std::pair<std::string, int>>;

// Looks a row up by its id, so that a test does not depend on the row's position, which shifts as
// optional checks come and go. The pointer leads into the list that rows() hands out, so that list
// must outlive the call, and the row has to be looked up again after another calculation.
const ComplianceRow* findRow(const ComplianceCheckCalculator& calc, std::string_view id) {
    for (const auto& row : calc.rows())
        if (row.id == id)
            return &row;
    // Null means that the check does not apply to the form. Tests of absent rows expect it; a test
    // that goes on to read the row has to rule it out first.
    return nullptr;
}

// The rows' ids in report order.
std::vector<std::string> rowIds(const ComplianceCheckCalculator& calc) {
    std::vector<std::string> ids;
    for (const auto& row : calc.rows())
        ids.push_back(row.id);
    return ids;
}

// The starting mix has round figures that the later cases build on: binder 325, W/B 195 / 325 =
// 0.60, and sand ratio 714.4 / (714.4 + 1165.6) = 38.0 %. The cases list just their departures
// from this form, so a changed default would shift many expected values below.
TEST_F(CheckFixture, OpensWithTheMassMethodWorkedMix) {
    expectTexts({{"cement", "325"},
                 {"flyAsh", "0"},
                 {"slag", "0"},
                 {"sand", "714.4"},
                 {"stone", "1165.6"},
                 {"water", "195"},
                 {"chloride", "0"},
                 {"airContent", "0"}});
    const ListChoices initial = {
        {"gradeIndex", 4},          {"structureIndex", 1},   {"cementTypeIndex", 1},
        {"environmentIndex", 1},    {"chlorideEnvIndex", 0}, {"airEntrainedIndex", 0},
        {"impermeabilityIndex", 0}, {"frostIndex", 0},       {"maxSizeIndex", 0},
        {"pumpedIndex", 0},         {"massConcreteIndex", 0}};
    for (const auto& [list, item] : initial)
        EXPECT_EQ(index(list), item) << list;
    // The two ends fix the grade list's span, which the grade positions used in the cases depend
    // on: C10 at 0 and C100 at 18.
    EXPECT_EQ(calc.findList("gradeIndex")->items.front(), "C10");
    EXPECT_EQ(calc.findList("gradeIndex")->items.back(), "C100");
    // Position 0 means that the environment is not checked, so the classes themselves start at 1.
    // The cases use 3 for 二b and 5 for 三b.
    EXPECT_EQ(calc.findList("environmentIndex")->items,
              (std::vector<std::string>{"不核查", "一", "二a", "二b", "三a", "三b"}));
}

// The worked mix, reinforced: environment 一 passes throughout; 二b fails only on W/B
// and reads table 3.0.4 on its 0.50 row.
TEST_F(CheckFixture, WorkedMixInEnvironmentsOneAndTwoB) {
    ASSERT_TRUE(calculate());
    // The order matters as well as the set, because the report numbers its lines in this order.
    // Fly ash and slag are listed although both are 0, while the composite, chloride and air rows
    // are missing: the mix lacks both admixtures and has no measured chloride or air.
    EXPECT_EQ(rowIds(calc), (std::vector<std::string>{"maxWb", "minGrade", "minBinder", "flyAsh", "slag"}));
    EXPECT_EQ(calc.failures(), 0);
    // A figure equal to its limit passes: 0.60 against 0.60.
    EXPECT_TRUE(reportHas("　　1.最大水胶比（GB 50010 表3.5.3，环境类别一）：W/B＝0.60 ≤ 0.60，满足\r\n"));
    EXPECT_TRUE(reportHas("　　2.最低强度等级（GB 50010 表3.5.3，环境类别一）：C30 ≥ C20，满足\r\n"));
    EXPECT_TRUE(reportHas("　　3.最小胶凝材料用量（JGJ 55 表3.0.4，钢筋混凝土，最大水胶比0.60）：Mbo＝325.0 "
                          "≥ 280（kg），满足\r\n"));
    EXPECT_TRUE(reportHas("核查结论：全部满足。\r\n"));

    calc.chooseItem("environmentIndex", 3);
    // A calculation adds its report to the document. Clearing it first means that the searches
    // below can match nothing but the second run.
    document.text().clear();
    ASSERT_TRUE(calculate());
    EXPECT_EQ(calc.failures(), 1);
    // The row is looked up again after the second calculation instead of keeping a pointer from
    // the first.
    EXPECT_FALSE(findRow(calc, "maxWb")->pass);
    EXPECT_EQ(findRow(calc, "maxWb")->limit, 0.50);
    EXPECT_TRUE(findRow(calc, "minGrade")->pass);
    EXPECT_EQ(findRow(calc, "minGrade")->limit, 30);
    EXPECT_TRUE(findRow(calc, "minBinder")->pass);
    // With an environment class chosen, the binder row follows the class's W/B limit and not the
    // mix's own ratio. The mix has 0.60, which would ask for 280, but the limit 0.50 asks for 320,
    // and 325 still meets it.
    EXPECT_EQ(findRow(calc, "minBinder")->limit, 320);
    EXPECT_TRUE(
        reportHas("　　1.最大水胶比（GB 50010 表3.5.3，环境类别二b）：W/B＝0.60 ＞ 0.50，不满足\r\n"));
    EXPECT_TRUE(reportHas("　　2.最低强度等级（GB 50010 表3.5.3，环境类别二b）：C30 ≥ C30，满足\r\n"));
    EXPECT_TRUE(reportHas("　　3.最小胶凝材料用量（JGJ 55 表3.0.4，钢筋混凝土，最大水胶比0.50）：Mbo＝325.0 "
                          "≥ 320（kg），满足\r\n"));
    EXPECT_TRUE(reportHas("核查结论：有1项不满足。\r\n"));
    // Water over total binder; fly ash and slag are 0 here, so the binder is the cement alone.
    EXPECT_DOUBLE_EQ(calc.waterBinderRatio(), 195.0 / 325.0);
    // The sand ratio is a percentage of sand plus stone, not a fraction, which is why the ranges
    // in the cases read 35 to 45.
    EXPECT_DOUBLE_EQ(calc.sandRatio(), 714.4 / (714.4 + 1165.6) * 100);
}

// One row of a check for a form set up by `lists` and `boxes`: its pass, its compared
// figure and its limit (or range); `present` false: the row is not shown at all.
struct RowCase {
    // A label for the failure trace; the calculation does not use it.
    std::string what;
    // Pairs of list name and item position, for the lists that differ from the opening form. An
    // empty set keeps the worked mix's choices.
    ListChoices lists;
    // Texts to type, as a user would enter them. Boxes left out keep their opening values, so a
    // case that types only water still has 325 of cement.
    BoxTexts boxes;
    std::string id;
    // The cases fill these members by position, so their order is part of the table's format: in a
    // pair of booleans the first is the row's presence and the second its verdict. Swapping two
    // members here would still compile and change what the cases mean.
    bool present = true;
    bool pass = true;
    // The figure after rounding to the decimals the report prints, not the raw quotient. Water
    // 196.3 gives 196.3 / 325 = 0.604, so the expected figure is 0.60.
    double actual = 0;
    // Empty means that the row must have no single limit, which is itself tested. That holds for
    // rows with a range and for F150 without air entraining, which has neither a limit nor a
    // range.
    std::optional<double> limit = std::nullopt;
    // Both ends are allowed values: 45.0 passes in 35 to 45 and 45.1 fails. No case sets a limit
    // and a range together.
    std::optional<checks::Range> range = std::nullopt;
};

// Builds a case for a check that must not appear. The verdict and figures keep their defaults,
// since the loop stops at the missing row and does not read them.
RowCase absent(std::string what, ListChoices lists, BoxTexts boxes, std::string id) {
    // The closing false lands on `present`, the fifth member, so it depends on the member order of
    // RowCase.
    return {std::move(what), std::move(lists), std::move(boxes), std::move(id), false};
}

// Binder 400 with 140 fly ash (βf 35.0); water 160 gives W/B 0.40, 164 gives 0.41.
const BoxTexts kFlyAsh35At040 = {{"cement", "260"}, {"flyAsh", "140"}, {"water", "160"}};
// The replacement limits change just above W/B 0.40. The share stays at 35.0 in both sets, so a
// changed verdict comes from the limit alone: for reinforced P·O it falls from 35, which passes,
// to 30, which fails.
const BoxTexts kFlyAsh35At041 = {{"cement", "260"}, {"flyAsh", "140"}, {"water", "164"}};
// Binder 400 with 220 slag (βk 55.0).
const BoxTexts kSlag55At040 = {{"cement", "180"}, {"slag", "220"}, {"water", "160"}};
// The same step for slag: with reinforced P·O the limit goes from 55 to 45 while the share stays
// at 55.0.
const BoxTexts kSlag55At041 = {{"cement", "180"}, {"slag", "220"}, {"water", "164"}};
// Binder 400: 100 fly ash and 100 slag (βf + βk 50.0).
const BoxTexts kComposite50At040 = {{"cement", "200"}, {"flyAsh", "100"}, {"slag", "100"}, {"water", "160"}};
// Both admixtures are needed, because one alone gives no composite row. With reinforced P·O the
// composite limit goes from 55 to 45 on either side of the share of 50.0.
const BoxTexts kComposite50At041 = {{"cement", "200"}, {"flyAsh", "100"}, {"slag", "100"}, {"water", "164"}};

// The boundary table, grouped by the standard's table or clause. Many cases come in pairs around a
// limit, and the pairs also fix the rule that verdicts use rounded figures. Cement 279.96 becomes
// 280.0 and passes the minimum of 280; 279.94 becomes 279.9 and fails. Chloride keeps three
// decimals, so 0.3004 becomes 0.300 and passes a limit of 0.30, while 0.3006 becomes 0.301 and
// fails.
const std::vector<RowCase>& rowCases() {
    // Choices combine in a set way. Air entraining relaxes 二b from W/B 0.50 and C30 to 0.55 and
    // C25, relaxes 三a likewise, and leaves 三b's W/B alone. Prestressing adds 10 to the grade, so
    // class 一 asks for C30 instead of C20. Mass concrete adds 5 points to the replacement limits,
    // for example 30 to 35 for fly ash. A frost grade replaces the composite limit: 55 becomes 50
    // for P·O at W/B 0.40.
    static const std::vector<RowCase> cases = {
        // GB 50010 table 3.5.3
        {"W/B at the class's limit", {}, {}, "maxWb", true, true, 0.60, 0.60},
        {"W/B 0.604 prints 0.60", {}, {{"water", "196.3"}}, "maxWb", true, true, 0.60, 0.60},
        {"W/B 0.606 prints 0.61", {}, {{"water", "197"}}, "maxWb", true, false, 0.61, 0.60},
        {"二a", {{"environmentIndex", 2}}, {}, "maxWb", true, false, 0.60, 0.55},
        {"二b air-entrained: the bracket",
         {{"environmentIndex", 3}, {"airEntrainedIndex", 1}},
         {},
         "maxWb",
         true,
         false,
         0.60,
         0.55},
        {"三a", {{"environmentIndex", 4}}, {}, "maxWb", true, false, 0.60, 0.45},
        {"三a air-entrained",
         {{"environmentIndex", 4}, {"airEntrainedIndex", 1}},
         {},
         "maxWb",
         true,
         false,
         0.60,
         0.50},
        {"三b, air entraining changes nothing",
         {{"environmentIndex", 5}, {"airEntrainedIndex", 1}},
         {},
         "maxWb",
         true,
         false,
         0.60,
         0.40},
        absent("no class", {{"environmentIndex", 0}}, {}, "maxWb"),
        absent("plain concrete", {{"structureIndex", 0}}, {}, "maxWb"),
        absent("plain concrete, grade", {{"structureIndex", 0}}, {}, "minGrade"),
        {"二b air-entrained grade: C25",
         {{"environmentIndex", 3}, {"airEntrainedIndex", 1}, {"gradeIndex", 3}},
         {},
         "minGrade",
         true,
         true,
         25,
         25},
        {"三a C30 without air entraining", {{"environmentIndex", 4}}, {}, "minGrade", true, false, 30, 35},
        {"三a air-entrained: C30",
         {{"environmentIndex", 4}, {"airEntrainedIndex", 1}},
         {},
         "minGrade",
         true,
         true,
         30,
         30},
        {"prestressed: 10 MPa more", {{"structureIndex", 2}}, {}, "minGrade", true, true, 30, 30},
        {"prestressed C25 in 一",
         {{"structureIndex", 2}, {"gradeIndex", 3}},
         {},
         "minGrade",
         true,
         false,
         25,
         30},
        {"prestressed 三b",
         {{"structureIndex", 2}, {"environmentIndex", 5}, {"gradeIndex", 9}},
         {},
         "minGrade",
         true,
         true,
         55,
         50},

        // JGJ 55 table 3.0.4
        absent("C15 is not checked", {{"gradeIndex", 1}}, {}, "minBinder"),
        {"C20 is", {{"gradeIndex", 2}}, {}, "minBinder", true, true, 325, 280},
        {"279.96 prints 280.0", {}, {{"cement", "279.96"}}, "minBinder", true, true, 280, 280},
        {"279.94 prints 279.9", {}, {{"cement", "279.94"}}, "minBinder", true, false, 279.9, 280},
        {"plain, class 一", {{"structureIndex", 0}}, {}, "minBinder", true, true, 325, 250},
        {"prestressed, class 一", {{"structureIndex", 2}}, {}, "minBinder", true, true, 325, 300},
        {"二a reads the 0.55 row", {{"environmentIndex", 2}}, {}, "minBinder", true, true, 325, 300},
        {"二b air-entrained reads 0.55",
         {{"environmentIndex", 3}, {"airEntrainedIndex", 1}},
         {},
         "minBinder",
         true,
         true,
         325,
         300},
        {"三b reads the ≤ 0.45 row", {{"environmentIndex", 5}}, {}, "minBinder", true, false, 325, 330},
        {"no class: W/B 0.60 reads 0.60", {{"environmentIndex", 0}}, {}, "minBinder", true, true, 325, 280},
        {"no class: W/B 0.52 reads 0.55",
         {{"environmentIndex", 0}},
         {{"water", "169"}},
         "minBinder",
         true,
         true,
         325,
         300},
        {"no class: W/B 0.50 reads 0.50",
         {{"environmentIndex", 0}},
         {{"water", "162.5"}},
         "minBinder",
         true,
         true,
         325,
         320},
        {"no class: W/B 0.40 reads ≤ 0.45",
         {{"environmentIndex", 0}},
         {{"water", "130"}},
         "minBinder",
         true,
         false,
         325,
         330},
        {"no class: above 0.60 reads 0.60",
         {{"environmentIndex", 0}},
         {{"water", "220"}},
         "minBinder",
         true,
         true,
         325,
         280},

        // JGJ 55 tables 3.0.5-1 and 3.0.5-2
        {"fly ash, P·O, W/B 0.40", {}, kFlyAsh35At040, "flyAsh", true, true, 35, 35},
        {"fly ash, P·O, W/B 0.41", {}, kFlyAsh35At041, "flyAsh", true, false, 35, 30},
        {"fly ash, P·I, W/B 0.40", {{"cementTypeIndex", 0}}, kFlyAsh35At040, "flyAsh", true, true, 35, 45},
        {"fly ash, P·I, W/B 0.41", {{"cementTypeIndex", 0}}, kFlyAsh35At041, "flyAsh", true, true, 35, 40},
        {"fly ash, plain reads 3.0.5-1",
         {{"structureIndex", 0}},
         kFlyAsh35At040,
         "flyAsh",
         true,
         true,
         35,
         35},
        {"fly ash, prestressed P·O, 0.40",
         {{"structureIndex", 2}},
         kFlyAsh35At040,
         "flyAsh",
         true,
         false,
         35,
         30},
        {"fly ash, prestressed P·O, 0.41",
         {{"structureIndex", 2}},
         kFlyAsh35At041,
         "flyAsh",
         true,
         false,
         35,
         20},
        {"fly ash, prestressed P·I, 0.40",
         {{"structureIndex", 2}, {"cementTypeIndex", 0}},
         kFlyAsh35At040,
         "flyAsh",
         true,
         true,
         35,
         35},
        {"fly ash, prestressed P·I, 0.41",
         {{"structureIndex", 2}, {"cementTypeIndex", 0}},
         kFlyAsh35At041,
         "flyAsh",
         true,
         false,
         35,
         25},
        {"fly ash, mass concrete adds 5",
         {{"massConcreteIndex", 1}},
         kFlyAsh35At041,
         "flyAsh",
         true,
         true,
         35,
         35},
        {"fly ash 0 is checked", {}, {}, "flyAsh", true, true, 0, 30},
        {"slag, P·O, W/B 0.40", {}, kSlag55At040, "slag", true, true, 55, 55},
        {"slag, P·O, W/B 0.41", {}, kSlag55At041, "slag", true, false, 55, 45},
        {"slag, P·I, W/B 0.40", {{"cementTypeIndex", 0}}, kSlag55At040, "slag", true, true, 55, 65},
        {"slag, P·I, W/B 0.41", {{"cementTypeIndex", 0}}, kSlag55At041, "slag", true, true, 55, 55},
        {"slag, prestressed P·O, 0.41", {{"structureIndex", 2}}, kSlag55At041, "slag", true, false, 55, 35},
        {"slag, prestressed P·I, 0.40",
         {{"structureIndex", 2}, {"cementTypeIndex", 0}},
         kSlag55At040,
         "slag",
         true,
         true,
         55,
         55},
        {"slag, mass concrete adds 5", {{"massConcreteIndex", 1}}, kSlag55At041, "slag", true, false, 55, 50},
        absent("composite needs both", {}, kFlyAsh35At040, "composite"),
        {"composite, P·O, 0.40", {}, kComposite50At040, "composite", true, true, 50, 55},
        {"composite, P·O, 0.41", {}, kComposite50At041, "composite", true, false, 50, 45},
        {"composite, P·I, 0.41",
         {{"cementTypeIndex", 0}},
         kComposite50At041,
         "composite",
         true,
         true,
         50,
         55},
        {"composite, prestressed P·O, 0.40",
         {{"structureIndex", 2}},
         kComposite50At040,
         "composite",
         true,
         false,
         50,
         45},
        {"composite, prestressed P·I, 0.41",
         {{"structureIndex", 2}, {"cementTypeIndex", 0}},
         kComposite50At041,
         "composite",
         true,
         false,
         50,
         45},
        {"composite, mass concrete adds 5",
         {{"massConcreteIndex", 1}},
         kComposite50At041,
         "composite",
         true,
         true,
         50,
         50},

        // JGJ 55 table 7.2.2-2 takes the composite row of frost-resistant concrete
        {"frost composite, P·O, 0.40",
         {{"frostIndex", 1}},
         kComposite50At040,
         "composite",
         true,
         true,
         50,
         50},
        {"frost composite, P·O, 0.41",
         {{"frostIndex", 1}},
         kComposite50At041,
         "composite",
         true,
         false,
         50,
         40},
        {"frost composite, P·I, 0.40",
         {{"frostIndex", 1}, {"cementTypeIndex", 0}},
         kComposite50At040,
         "composite",
         true,
         true,
         50,
         60},
        {"frost composite, P·I, 0.41",
         {{"frostIndex", 1}, {"cementTypeIndex", 0}},
         kComposite50At041,
         "composite",
         true,
         true,
         50,
         50},

        // JGJ 55 table 3.0.6
        absent("chloride not measured", {}, {}, "chloride"),
        {"dry, reinforced", {}, {{"chloride", "0.3"}}, "chloride", true, true, 0.3, 0.30},
        {"0.3004 prints 0.300", {}, {{"chloride", "0.3004"}}, "chloride", true, true, 0.3, 0.30},
        {"0.3006 prints 0.301", {}, {{"chloride", "0.3006"}}, "chloride", true, false, 0.301, 0.30},
        {"wet, no chloride",
         {{"chlorideEnvIndex", 1}},
         {{"chloride", "0.2"}},
         "chloride",
         true,
         true,
         0.2,
         0.20},
        {"wet with chloride",
         {{"chlorideEnvIndex", 2}},
         {{"chloride", "0.2"}},
         "chloride",
         true,
         false,
         0.2,
         0.10},
        {"de-icing salt",
         {{"chlorideEnvIndex", 3}},
         {{"chloride", "0.06"}},
         "chloride",
         true,
         true,
         0.06,
         0.06},
        {"prestressed, dry",
         {{"structureIndex", 2}},
         {{"chloride", "0.07"}},
         "chloride",
         true,
         false,
         0.07,
         0.06},
        {"plain, de-icing salt",
         {{"structureIndex", 0}, {"chlorideEnvIndex", 3}},
         {{"chloride", "1"}},
         "chloride",
         true,
         true,
         1,
         1.00},

        // JGJ 55 3.0.3
        absent("air not measured", {}, {}, "airMax"),
        {"air 7.0", {}, {{"airContent", "7"}}, "airMax", true, true, 7, 7},
        {"air 7.1", {}, {{"airContent", "7.1"}}, "airMax", true, false, 7.1, 7},

        // JGJ 55 table 7.1.2 and 7.1
        absent("no impermeability grade", {}, {}, "impermeable.wb"),
        {"P6 up to C30", {{"impermeabilityIndex", 1}}, {}, "impermeable.wb", true, true, 0.60, 0.60},
        {"P6 above C30",
         {{"impermeabilityIndex", 1}, {"gradeIndex", 5}},
         {},
         "impermeable.wb",
         true,
         false,
         0.60,
         0.55},
        {"P8 up to C30", {{"impermeabilityIndex", 2}}, {}, "impermeable.wb", true, false, 0.60, 0.55},
        {"P12 above C30",
         {{"impermeabilityIndex", 4}, {"gradeIndex", 5}},
         {},
         "impermeable.wb",
         true,
         false,
         0.60,
         0.50},
        {"above P12 up to C30", {{"impermeabilityIndex", 5}}, {}, "impermeable.wb", true, false, 0.60, 0.50},
        {"above P12 above C30",
         {{"impermeabilityIndex", 5}, {"gradeIndex", 5}},
         {},
         "impermeable.wb",
         true,
         false,
         0.60,
         0.45},
        {"binder 320", {{"impermeabilityIndex", 1}}, {}, "impermeable.binder", true, true, 325, 320},
        {"sand ratio 38.0",
         {{"impermeabilityIndex", 1}},
         {},
         "impermeable.sandRatio",
         true,
         true,
         38,
         {},
         {{35, 45}}},
        {"sand ratio 45.0",
         {{"impermeabilityIndex", 1}},
         {{"sand", "846"}, {"stone", "1034"}},
         "impermeable.sandRatio",
         true,
         true,
         45,
         {},
         {{35, 45}}},
        {"sand ratio 45.1",
         {{"impermeabilityIndex", 1}},
         {{"sand", "847.88"}, {"stone", "1032.12"}},
         "impermeable.sandRatio",
         true,
         false,
         45.1,
         {},
         {{35, 45}}},
        {"sand ratio 34.9",
         {{"impermeabilityIndex", 1}},
         {{"sand", "656.12"}, {"stone", "1223.88"}},
         "impermeable.sandRatio",
         true,
         false,
         34.9,
         {},
         {{35, 45}}},
        absent("air without air entraining", {{"impermeabilityIndex", 1}}, {{"airContent", "6"}},
               "impermeable.air"),
        absent("air entraining, air not measured", {{"impermeabilityIndex", 1}, {"airEntrainedIndex", 1}}, {},
               "impermeable.air"),
        {"air 5.0",
         {{"impermeabilityIndex", 1}, {"airEntrainedIndex", 1}},
         {{"airContent", "5"}},
         "impermeable.air",
         true,
         true,
         5,
         {},
         {{3, 5}}},
        {"air 2.9",
         {{"impermeabilityIndex", 1}, {"airEntrainedIndex", 1}},
         {{"airContent", "2.9"}},
         "impermeable.air",
         true,
         false,
         2.9,
         {},
         {{3, 5}}},

        // JGJ 55 table 7.2.2-1 and 3.0.3
        {"F50", {{"frostIndex", 1}}, {{"water", "178.75"}}, "frost.wb", true, true, 0.55, 0.55},
        {"F50 air-entrained",
         {{"frostIndex", 1}, {"airEntrainedIndex", 1}},
         {},
         "frost.wb",
         true,
         true,
         0.60,
         0.60},
        {"F100", {{"frostIndex", 2}}, {}, "frost.wb", true, false, 0.60, 0.50},
        {"F100 air-entrained",
         {{"frostIndex", 2}, {"airEntrainedIndex", 1}},
         {},
         "frost.wb",
         true,
         false,
         0.60,
         0.55},
        {"F150 without air entraining fails",
         {{"frostIndex", 3}},
         {{"water", "130"}},
         "frost.wb",
         true,
         false,
         0.40},
        {"F150 air-entrained",
         {{"frostIndex", 3}, {"airEntrainedIndex", 1}},
         {{"water", "162.5"}},
         "frost.wb",
         true,
         true,
         0.50,
         0.50},
        {"F50 binder", {{"frostIndex", 1}}, {}, "frost.binder", true, true, 325, 300},
        {"F100 binder", {{"frostIndex", 2}}, {}, "frost.binder", true, true, 325, 320},
        {"F150 binder", {{"frostIndex", 3}}, {}, "frost.binder", true, false, 325, 350},
        absent("frost air without air entraining", {{"frostIndex", 1}}, {{"airContent", "5"}}, "frost.air"),
        {"frost air, 20 mm",
         {{"frostIndex", 1}, {"airEntrainedIndex", 1}},
         {{"airContent", "5.5"}},
         "frost.air",
         true,
         true,
         5.5,
         5.5},
        {"frost air, 25 mm",
         {{"frostIndex", 1}, {"airEntrainedIndex", 1}, {"maxSizeIndex", 1}},
         {{"airContent", "4.9"}},
         "frost.air",
         true,
         false,
         4.9,
         5.0},
        {"frost air, 40 mm",
         {{"frostIndex", 1}, {"airEntrainedIndex", 1}, {"maxSizeIndex", 2}},
         {{"airContent", "4.5"}},
         "frost.air",
         true,
         true,
         4.5,
         4.5},

        // JGJ 55 table 7.3.2 and 7.3
        absent("C55 is not high-strength", {{"gradeIndex", 9}}, {}, "highStrength.wb"),
        {"C60 W/B", {{"gradeIndex", 10}}, {}, "highStrength.wb", true, false, 0.60, {}, {{0.28, 0.34}}},
        {"C75 W/B 0.34",
         {{"gradeIndex", 13}},
         {{"cement", "500"}, {"water", "170"}},
         "highStrength.wb",
         true,
         true,
         0.34,
         {},
         {{0.28, 0.34}}},
        {"C80 W/B 0.28",
         {{"gradeIndex", 14}},
         {{"cement", "500"}, {"water", "140"}},
         "highStrength.wb",
         true,
         true,
         0.28,
         {},
         {{0.26, 0.28}}},
        {"C95 binder", {{"gradeIndex", 17}}, {}, "highStrength.binder", true, false, 325, {}, {{520, 580}}},
        {"C100 W/B",
         {{"gradeIndex", 18}},
         {{"cement", "500"}, {"water", "130"}},
         "highStrength.wb",
         true,
         true,
         0.26,
         {},
         {{0.24, 0.26}}},
        {"C100 binder", {{"gradeIndex", 18}}, {}, "highStrength.binder", true, false, 325, {}, {{550, 600}}},
        {"C60 sand ratio",
         {{"gradeIndex", 10}},
         {},
         "highStrength.sandRatio",
         true,
         true,
         38,
         {},
         {{35, 42}}},
        {"mineral 25.0",
         {{"gradeIndex", 10}},
         {{"cement", "375"}, {"flyAsh", "60"}, {"slag", "65"}},
         "highStrength.mineral",
         true,
         true,
         25,
         {},
         {{25, 40}}},
        {"mineral 0", {{"gradeIndex", 10}}, {}, "highStrength.mineral", true, false, 0, {}, {{25, 40}}},
        {"cement 500",
         {{"gradeIndex", 10}},
         {{"cement", "500"}},
         "highStrength.cement",
         true,
         true,
         500,
         500},
        {"cement 500.1",
         {{"gradeIndex", 10}},
         {{"cement", "500.1"}},
         "highStrength.cement",
         true,
         false,
         500.1,
         500},

        // JGJ 55 7.4 and 7.5
        absent("not pumped", {}, {}, "pumped.binder"),
        {"pumped binder",
         {{"pumpedIndex", 1}},
         {{"cement", "299.9"}},
         "pumped.binder",
         true,
         false,
         299.9,
         300},
        {"pumped sand ratio", {{"pumpedIndex", 1}}, {}, "pumped.sandRatio", true, true, 38, {}, {{35, 45}}},
        absent("not mass concrete", {}, {}, "mass.wb"),
        {"mass W/B", {{"massConcreteIndex", 1}}, {}, "mass.wb", true, false, 0.60, 0.55},
        {"mass water 175",
         {{"massConcreteIndex", 1}},
         {{"water", "175"}},
         "mass.water",
         true,
         true,
         175,
         175},
        {"mass water 175.1",
         {{"massConcreteIndex", 1}},
         {{"water", "175.1"}},
         "mass.water",
         true,
         false,
         175.1,
         175},
        {"mass sand ratio 38.0",
         {{"massConcreteIndex", 1}},
         {},
         "mass.sandRatio",
         true,
         true,
         38,
         {},
         {{38, 42}}},
        {"mass sand ratio 37.9",
         {{"massConcreteIndex", 1}},
         {{"sand", "712.52"}, {"stone", "1167.48"}},
         "mass.sandRatio",
         true,
         false,
         37.9,
         {},
         {{38, 42}}},
    };
    // Without an environment class the mix's own W/B picks the binder row, rounded up to the next
    // step: 169 / 325 = 0.52 reads the 0.55 row and asks for 300. Ratios past the last step stay
    // on it, so 220 / 325 = 0.68 still reads the 0.60 row. The sand ratio cases keep sand plus
    // stone at 1880, so 846 gives exactly 45.0 % and 847.88 gives 45.1 %.
    return cases;
}

// Runs the table with one calculation per case and looks at the single row that the case names.
// Other rows may pass or fail freely, so a case says nothing about the total of failures.
TEST(ComplianceCheck, EachTableRowAndBoundary) {
    for (const RowCase& c : rowCases()) {
        // All cases share the assertions below, so without this label a failure would not tell
        // which one broke. The id is added because one label can stand for a mix that several
        // checks look at.
        SCOPED_TRACE(c.what + " (" + c.id + ")");
        // A new calculator per case. Choices and texts from an earlier case would otherwise carry
        // over, and a case lists just its differences from the opening form.
        CalculatorRig<ComplianceCheckCalculator> rig;
        for (const auto& [list, item] : c.lists)
            rig.calc.chooseItem(list, item);
        rig.type(c.boxes);
        // A mix that breaks a rule is still a successful calculation; the verdict is in the row.
        // False here would mean refused input, and the assertion would then end the whole test,
        // leaving later cases unrun.
        ASSERT_TRUE(rig.calculate());
        const ComplianceRow* row = findRow(rig.calc, c.id);
        // A row that does not apply must be missing altogether, not present with a pass.
        if (!c.present) {
            EXPECT_EQ(row, nullptr);
            continue;
        }
        // A fatal check, because the lines below read through the pointer.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->pass, c.pass);
        // Compares within a few units in the last place, since the rounded figure may come from a
        // different chain of operations than the literal.
        EXPECT_DOUBLE_EQ(row->actual, c.actual);
        // Presence is compared before the value. A limit found on one side alone fails here, and
        // the guarded comparison below is then skipped instead of reading an empty optional.
        EXPECT_EQ(row->limit.has_value(), c.limit.has_value());
        if (row->limit && c.limit) {
            EXPECT_DOUBLE_EQ(*row->limit, *c.limit);
        }
        // Limit and range are tested separately, so a row that carried a range in place of its
        // expected limit would fail both presence checks.
        EXPECT_EQ(row->range.has_value(), c.range.has_value());
        if (row->range && c.range) {
            EXPECT_DOUBLE_EQ(row->range->min, c.range->min);
            EXPECT_DOUBLE_EQ(row->range->max, c.range->max);
        }
    }
}

// A line that prints the figures as compared: never "280.0 ≥ 280，不满足".
TEST_F(CheckFixture, ALineReadsAsItsFiguresCompare) {
    // The raw amount is below 280 but rounds to 280.0, and the line must agree with the figure it
    // shows: it prints ≥ and passes.
    type("cement", "279.96");
    ASSERT_TRUE(calculate());
    EXPECT_TRUE(reportHas("：Mbo＝280.0 ≥ 280（kg），满足\r\n"));
    // A further 0.02 less rounds to 279.9, so the sign and the verdict both turn. The document is
    // not cleared, but this line differs from the first report's, so the search cannot match the
    // wrong run.
    type("cement", "279.94");
    ASSERT_TRUE(calculate());
    EXPECT_TRUE(reportHas("：Mbo＝279.9 ＜ 280（kg），不满足\r\n"));
}

// The verdict comes from the missing air-entraining agent, not from the ratio; the table's case
// with W/B 0.40 fails as well. The report line therefore names the reason where a limit would
// otherwise stand.
TEST_F(CheckFixture, FrostGradeAboveF150WithoutAirEntrainingHasNoWbLimit) {
    calc.chooseItem("frostIndex", 3);
    ASSERT_TRUE(calculate());
    EXPECT_TRUE(reportHas(
        "抗冻混凝土最大水胶比（JGJ 55 表7.2.2-1，F150及以上须掺引气剂）：W/B＝0.60，未掺引气剂，不满足\r\n"));
    // Kept in a named variable because the references below point into it.
    const auto extras = calc.extraResults();
    // The rows are the second extra result, as a list of objects. std::get throws if that entry
    // holds another type, which fails the test.
    const auto& objects = std::get<std::vector<ResultObject>>(extras[1].value);
    // The position counts the rows of this form: maxWb, minGrade, minBinder, flyAsh and slag come
    // first, so the frost row has index 5. The id check below guards against a shifted order.
    const ResultObject& frost = objects[5];
    // Fatal, since the checks below index up to the fourth pair.
    ASSERT_EQ(frost.size(), 4u);
    EXPECT_EQ(frost[0].second, ResultValue(std::string("frost.wb")));
    EXPECT_EQ(frost[3].first, "limit");
    // The limit key stays in the object with an empty value. Leaving the key out, or giving it 0,
    // would not match.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(frost[3].second));
}

// A row as a table shows it: what is checked, the requirement in the report's figures
// (an upper limit, a lower one, a range, or what no figure meets), where it comes from
// and the compared figure.
TEST(ComplianceCheck, EachRowCarriesItsTexts) {
    // Holds the expected wording of a row. Here `actual` is the printed text, whereas in RowCase
    // it is the number behind it. No boxes are listed, so these cases use the worked mix's
    // amounts.
    struct TextCase {
        ListChoices lists;
        std::string id;
        std::string item, requirement, source, actual;
    };
    // The cases cover each form of requirement: an upper limit, a lower limit given as a grade, a
    // lower limit with a unit, a range, and a condition with no figure. The sources also show how
    // a choice reaches the text, such as the environment class or the 10 MPa added for
    // prestressing.
    const std::vector<TextCase> cases = {
        {{{"environmentIndex", 3}}, "maxWb", "最大水胶比", "≤ 0.50", "GB 50010 表3.5.3，环境类别二b", "0.60"},
        {{{"structureIndex", 2}},
         "minGrade",
         "最低强度等级",
         "≥ C30",
         "GB 50010 表3.5.3，环境类别一，预应力混凝土提高10MPa",
         "C30"},
        {{},
         "minBinder",
         "最小胶凝材料用量",
         "≥ 280（kg）",
         "JGJ 55 表3.0.4，钢筋混凝土，最大水胶比0.60",
         "325.0"},
        {{{"pumpedIndex", 1}}, "pumped.sandRatio", "泵送混凝土砂率", "35～45（%）", "JGJ 55 第7.4节", "38.0"},
        {{{"frostIndex", 3}},
         "frost.wb",
         "抗冻混凝土最大水胶比",
         "须掺引气剂",
         "JGJ 55 表7.2.2-1，F150及以上须掺引气剂",
         "0.60"},
    };
    // As in the table test, each case starts from a new calculator, so that the choice made for
    // one row cannot bring extra conditions into the next.
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.id);
        CalculatorRig<ComplianceCheckCalculator> rig;
        for (const auto& [list, item] : c.lists)
            rig.calc.chooseItem(list, item);
        ASSERT_TRUE(rig.calculate());
        const ComplianceRow* row = findRow(rig.calc, c.id);
        // Fatal for the same reason as above: the texts are read through this pointer.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->item, c.item);
        // Limits are written with the report's decimals, so 0.5 must appear as 0.50, and a grade
        // keeps its C.
        EXPECT_EQ(row->requirement, c.requirement);
        EXPECT_EQ(row->source, c.source);
        // The decimals depend on the quantity: 0.60 for a ratio, 325.0 for an amount, and C30 for
        // a grade.
        EXPECT_EQ(row->actualText, c.actual);
    }
}

// Two kinds of refusal share one message. A negative amount is refused box by box. The last two
// entries have no negative value but leave a total of zero: without binder there is nothing to
// divide the water by, and without sand and stone there is no sand ratio.
TEST(ComplianceCheck, RefusesNegativeBoxesAndAMixWithoutBinderOrAggregate) {
    // Cement 0 is enough to empty the binder because fly ash and slag open at 0. Sand and stone
    // both open above 0, so that entry has to clear the two together.
    const std::vector<BoxTexts> refused = {
        {{"cement", "-1"}},      {{"flyAsh", "-0.1"}},
        {{"slag", "-1"}},        {{"sand", "-1"}},
        {{"stone", "-1"}},       {{"water", "-1"}},
        {{"chloride", "-0.01"}}, {{"airContent", "-1"}},
        {{"cement", "0"}},       {{"sand", "0"}, {"stone", "0"}},
    };
    for (const auto& typed : refused)
        expectStopsWithNothingChanged<ComplianceCheckCalculator>(typed, Stop(kComplianceInputErrorMessage));
    // The loop compares against the same constant that the calculator's header supplies, so a
    // changed wording would go unnoticed there. This line fixes the text itself.
    EXPECT_STREQ(kComplianceInputErrorMessage, "数据输入有误，请改正。");
}

// Text that does not parse is a different kind of stop from a refused amount: it has its own
// message, and the message has its own kind.
TEST(ComplianceCheck, NotANumberIsTheFrameworksMessage) {
    Stop stop(kNotANumberMessage);
    // The kind is set by hand because the refusal test above uses a Stop as constructed, while
    // this message has to be marked as the framework's.
    stop.kind = Message::Kind::Framework;
    expectStopsWithNothingChanged<ComplianceCheckCalculator>({{"water", "abc"}}, stop);
}

// The reducer's worked mix as C40, reinforced, in 二b with air entraining, P8, F100,
// pumped, with a measured chloride and air content: every kind of row.
TEST_F(CheckFixture, WholeReportOfAnAirEntrainedPumpedMix) {
    // Position 6 is C40. Air entraining matters in several places at once: it relaxes the 二b
    // limits and the frost W/B limit, and it makes the measured air content count for the
    // impermeable and frost rows.
    for (const auto& [list, item] : ListChoices{{"gradeIndex", 6},
                                                {"environmentIndex", 3},
                                                {"chlorideEnvIndex", 2},
                                                {"airEntrainedIndex", 1},
                                                {"impermeabilityIndex", 2},
                                                {"frostIndex", 2},
                                                {"pumpedIndex", 1}})
        calc.chooseItem(list, item);
    // Binder is 313.4 + 90 + 99 = 502.4, so W/B is 175.5 / 502.4 = 0.35, and fly ash and slag
    // together make 37.6 %. The sand ratio is 669.4 / 1912.6 = 34.9995 %, which prints as 35.0. It
    // meets the lower end of 35 to 45 only because the rounded figure is compared.
    type({{"cement", "313.4"},
          {"flyAsh", "90"},
          {"slag", "99"},
          {"sand", "669.4"},
          {"stone", "1243.2"},
          {"water", "175.5"},
          {"chloride", "0.08"},
          {"airContent", "4.5"}});
    ASSERT_TRUE(calculate());
    // Compares the full text, which also fixes what the searches for single lines leave open: the
    // order and numbering of the lines, the headings and the line breaks between them. A change to
    // any row's wording that this mix shows has to be carried into the expected report.
    EXPECT_EQ(document.text(), kCheckWorkedReport);
}

} // namespace
