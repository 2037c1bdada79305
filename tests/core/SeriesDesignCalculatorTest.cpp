// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/design/SeriesDesignCalculator.h"

#include "support/CalculatorFixture.h"
#include "support/StopsWithNothingChanged.h"
#include "support/WorkedReports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace quarrion;

using SeriesFixture = CalculatorFixture<SeriesDesignCalculator>;

// Checks that a series design over a range of strength grades gives, grade by grade, the same
// numbers and messages as the mass-method form worked for that grade alone. Settings are written
// as lists of steps, doSteps plays them into either form, and the mass-method result is gathered
// into a Reference that is compared with a SeriesRow. In these comparisons the mass form's grade
// is chosen last, because that form has a grade from the start and can warn about it while
// settings go in. The other tests cover refused grades, notes in place of messages, the text
// appended to the document and the texts of a row.
const char* const kRangeMessage = "混凝土水胶比应控制在0.40～0.70 范围内，现计算出的水胶比超出此范围内。";
const char* const kMinimumBinderMessage = "请注意，胶凝材料用量少于最小用量 250 kg/m3。";
const char* const kSlumpMessage = "坍落度数值范围：10～260mm，请改正。";
const char* const kZeroRatioMessage = "水胶比不能为0，请改正。";

// A step as the command line writes it: a box typed and left, a list item chosen, a
// radio button clicked (1 the first, 0 the second).
struct Step {
    // Looked up among the boxes, then the lists, then the radio buttons; the first kind that has
    // the name decides how the value is used.
    std::string name;
    // Text for each kind of control: what is typed into a box, the decimal index of a list item,
    // or "1" for the first radio button.
    std::string value;
};
using Steps = std::vector<Step>;

// The order of the steps matters: one step can enable or refill a box that a later one types into,
// as statisticsIndex does for sigma.
void doSteps(Form& form, const Steps& steps) {
    for (const auto& [name, value] : steps) {
        if (form.findBox(name)) {
            form.setText(name, value);
            // Leaving the box is part of the step, since the form checks a value then: a slump of
            // 300 gives its message here, before any calculation.
            form.leaveBox(name);
        } else if (form.findList(name)) {
            // std::stoi throws when the value does not begin with a number, so a mistyped list
            // step ends the test with an exception.
            form.chooseItem(name, std::stoi(value));
        } else if (form.findRadio(name)) {
            form.clickRadio(name, value == "1");
        } else {
            // A failure that does not return: the remaining steps still run, and a misspelt name
            // cannot pass unnoticed.
            ADD_FAILURE() << "no control " << name;
        }
    }
}

// What a person does in the mass-method dialog for the initial settings, in its tab
// order: every list chosen and every enabled box typed and left.
const Steps kInitialMassSteps = {
    {"slump", "42"},        {"flyAshGradeIndex", "0"}, {"flyAshDosageIndex", "0"}, {"aggregateType", "0"},
    {"maxSizeIndex", "2"},  {"slagGradeIndex", "0"},   {"slagDosageIndex", "0"},   {"statisticsIndex", "0"},
    {"binderIndex", "0"},   {"cementByGrade", "1"},    {"cementGradeIndex", "1"},  {"assumedMass", "2400"},
    {"sandTypeIndex", "1"},
};

// Every setting changed: σ from statistics, the measured cement strength (its list
// then disabled), both admixtures, pebbles, coarse sand, a high slump.
const Steps kChangedSeriesSteps = {
    {"statisticsIndex", "1"}, {"sigma", "3.5"},          {"cementByGrade", "0"},     {"fce", "47.6"},
    {"slump", "150"},         {"flyAshGradeIndex", "1"}, {"flyAshDosageIndex", "3"}, {"aggregateType", "1"},
    {"maxSizeIndex", "3"},    {"slagGradeIndex", "1"},   {"slagDosageIndex", "2"},   {"assumedMass", "2380"},
    {"sandTypeIndex", "2"},   {"fromGradeIndex", "1"},   {"toGradeIndex", "11"},
};
// The values of kChangedSeriesSteps in the mass dialog's order, with binderIndex set and no grade
// range. The two lists must be changed together, or the rows and references come from different
// settings. Here too statisticsIndex stands before sigma and cementByGrade before fce, as those
// choices enable the boxes.
const Steps kChangedMassSteps = {
    {"slump", "150"},        {"flyAshGradeIndex", "1"}, {"flyAshDosageIndex", "3"}, {"aggregateType", "1"},
    {"maxSizeIndex", "3"},   {"slagGradeIndex", "1"},   {"slagDosageIndex", "2"},   {"statisticsIndex", "1"},
    {"sigma", "3.5"},        {"binderIndex", "0"},      {"cementByGrade", "0"},     {"fce", "47.6"},
    {"assumedMass", "2380"}, {"sandTypeIndex", "2"},
};

// What the mass method gave for one grade, with the names SeriesRow uses, so that the two can be
// compared field by field.
struct Reference {
    // Empty from C60 up, where a row has no σ either.
    std::optional<double> sigma;
    double fcuo, wb, waterContent, sandRatio, binder;
    MixProportion mix;
    // In the order they were first shown; the comparison with a row's notes depends on that order.
    std::vector<std::string> messages;
};

// The mass method of a form the settings have gone into: the grade chosen last and
// calculated; the messages shown since the settings, once each.
Reference massMethodAfterTheSettings(CalculatorRig<MassMethodCalculator>& rig, int gradeIndex) {
    // Choosing the grade after the settings makes the form work out its dependent values for this
    // grade, and a range warning shown from here on belongs to it.
    rig.calc.chooseItem("gradeIndex", gradeIndex);
    EXPECT_TRUE(rig.calculate());
    const DesignParams& p = rig.calc.params();
    // Index 9 is C55 (10 + 5 × 9), the last grade with a σ. Index 10 is C60, so the reference
    // leaves σ empty even if the form's parameters hold a number.
    Reference r{gradeIndex <= 9 ? std::optional<double>(p.sigma) : std::nullopt,
                p.fcuo,
                p.wb,
                p.waterContent,
                p.sandRatio,
                rig.calc.binder(),
                rig.calc.mix(),
                {}};
    // A search through the list and not a set, because the first showing fixes the order.
    for (const auto& text : rig.messages())
        if (std::find(r.messages.begin(), r.messages.end(), text) == r.messages.end())
            r.messages.push_back(text);
    return r;
}

// The mass method for one grade, through the dialog's steps and the grade chosen last;
// its messages once each, without a range warning from before the grade was chosen.
Reference massMethod(const Steps& steps, int gradeIndex) {
    // A new form for each grade, so nothing worked out for one grade can reach the next.
    CalculatorRig<MassMethodCalculator> rig;
    doSteps(rig.calc, steps);
    // Other messages from the settings stay and count as the grade's. If the chosen grade is
    // itself out of range the warning comes again afterwards, as it does for C15 with the initial
    // settings.
    std::erase_if(rig.prompter.messages, [](const Message& m) { return m.text == kRangeMessage; });
    return massMethodAfterTheSettings(rig, gradeIndex);
}

// Compares without a tolerance: both sides should come from the same calculation, so a difference
// in the last digit is already a failure.
void expectRowIsTheMassMethod(const SeriesRow& row, const Reference& mass) {
    EXPECT_FALSE(row.refused);
    // Both sides are optional: two empty values are equal, and an empty one differs from any
    // number.
    EXPECT_EQ(row.sigma, mass.sigma);
    EXPECT_EQ(row.fcuo, mass.fcuo);
    EXPECT_EQ(row.wb, mass.wb);
    EXPECT_EQ(row.waterContent, mass.waterContent);
    EXPECT_EQ(row.sandRatio, mass.sandRatio);
    EXPECT_EQ(row.binder, mass.binder);
    // Cement, the two admixtures, sand, stone and water; with an assumed mass of 2400 these six
    // add up to it, as 325 + 0 + 0 + 714.4 + 1165.6 + 195 does for C30.
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(row.mix[i], mass.mix[i]) << MixProportion::kNames[i];
    EXPECT_EQ(row.notes, mass.messages);
}

TEST_F(SeriesFixture, OpensWithTheDesignFormsSettingsAndC15ToC60) {
    // The index is looked up in the list's items, so the grade a person sees is what is checked,
    // not its position.
    EXPECT_EQ(calc.findList("fromGradeIndex")->items[static_cast<std::size_t>(index("fromGradeIndex"))],
              "C15");
    EXPECT_EQ(calc.findList("toGradeIndex")->items[static_cast<std::size_t>(index("toGradeIndex"))], "C60");
    EXPECT_EQ(calc.findList("toGradeIndex")->items.back(), "C100");
    // The strengths agree with each other: cement of grade 42.5 times γc 1.16 is 49.3, and without
    // admixtures fb equals fce.
    expectTexts({{"slump", "42"}, {"sigma", "5"}, {"fb", "49.3"}, {"fce", "49.3"}, {"assumedMass", "2400"}});
    EXPECT_FALSE(enabled("sigma"));
    EXPECT_FALSE(enabled("fb"));
    EXPECT_FALSE(enabled("fce"));
    EXPECT_TRUE(enabled("cementGradeIndex"));
    // Ratio, water and sand ratio are worked out for each grade, so the series form has no box for
    // them, and two lists take the place of the single grade list.
    EXPECT_EQ(calc.findBox("wb"), nullptr);
    EXPECT_EQ(calc.findBox("waterContent"), nullptr);
    EXPECT_EQ(calc.findBox("sandRatio"), nullptr);
    EXPECT_EQ(calc.findList("gradeIndex"), nullptr);
}

TEST_F(SeriesFixture, EachGradeOfTheInitialRangeIsTheMassMethodNumberForNumber) {
    ASSERT_TRUE(calculate());
    // Must stop the test on a wrong size, because the loop below indexes ten rows.
    ASSERT_EQ(calc.rows().size(), 10u);
    for (int g = 1; g <= 10; ++g) {
        SCOPED_TRACE("grade index " + std::to_string(g));
        const SeriesRow& row = calc.rows()[static_cast<std::size_t>(g - 1)];
        // Index 1 is C15 and index 10 is C60, while the rows count from 0.
        EXPECT_EQ(row.grade, 10 + 5 * g);
        // The series form is untouched and the mass form has its settings typed in, so this also
        // shows that the two start from equal values.
        expectRowIsTheMassMethod(row, massMethod(kInitialMassSteps, g));
    }
    // The notes the grades' designs showed: the ratio outside its range at the ends,
    // the binder below its least at the low grades; C60 takes no σ.
    const std::vector<std::string> both = {kRangeMessage, kMinimumBinderMessage};
    const std::vector<std::string> range = {kRangeMessage};
    // Both notes together mean a ratio above 0.78: with 195 kg of water, 195 / 0.78 is just 250 kg
    // of binder.
    EXPECT_EQ(calc.rows()[0].notes, both);
    EXPECT_EQ(calc.rows()[1].notes, both);
    // C25 to C50. C50 comes to a ratio of exactly 0.40, so the limit itself counts as in range.
    for (std::size_t i = 2; i < 8; ++i)
        EXPECT_TRUE(calc.rows()[i].notes.empty()) << calc.rows()[i].gradeName();
    EXPECT_EQ(calc.rows()[8].notes, range);
    EXPECT_EQ(calc.rows()[9].notes, range);
    EXPECT_FALSE(calc.rows()[9].sigma);
    // A note does not make a grade refused: the four rows with notes are counted as calculated.
    EXPECT_EQ(calc.computedCount(), 10);
    EXPECT_TRUE(messages().empty());
}

TEST_F(SeriesFixture, ChangedSettingsGoInAsInTheDesignDialog) {
    doSteps(calc, kChangedSeriesSteps);
    EXPECT_TRUE(enabled("sigma"));
    EXPECT_TRUE(enabled("fce"));
    EXPECT_FALSE(enabled("cementGradeIndex"));
    ASSERT_TRUE(calculate());
    // Index 11 is C65, one grade beyond the initial end; for it and C60 the σ of 3.5 typed in must
    // not appear in the row.
    ASSERT_EQ(calc.rows().size(), 11u);
    for (int g = 1; g <= 11; ++g) {
        SCOPED_TRACE("grade index " + std::to_string(g));
        expectRowIsTheMassMethod(calc.rows()[static_cast<std::size_t>(g - 1)],
                                 massMethod(kChangedMassSteps, g));
    }
}

// σ, fb, fce and γc: boxes the design form's rules fill until the user types into them.
// After the same steps the series form shows what the mass-method form shows, and each
// grade uses it, as the mass method does when that grade is chosen last.
struct DependentBoxesCase {
    const char* name;
    // Played into both forms, so a step may name only controls that both have.
    Steps steps;
    int gradeIndex;
};

// Most cases end or continue with a switch to a measured value, where the box keeps what the rules
// last put there unless a number was typed. "3,5" and "4o" are no numbers because of the comma and
// the letter o.
const DependentBoxesCase kDependentBoxesCases[] = {
    {"fly ash, then a measured fb",
     {{"flyAshDosageIndex", "5"}, {"maxSizeIndex", "0"}, {"binderIndex", "1"}},
     1},
    {"slag, then a measured fb",
     {{"slagGradeIndex", "2"}, {"slagDosageIndex", "6"}, {"binderIndex", "1"}},
     5},
    {"a typed fb kept through later admixtures",
     {{"binderIndex", "1"}, {"fb", "45.5"}, {"flyAshDosageIndex", "4"}, {"slagDosageIndex", "2"}},
     6},
    {"the cement grade, then a measured fce", {{"cementGradeIndex", "2"}, {"cementByGrade", "0"}}, 4},
    {"a measured fce, then the grade again",
     {{"cementByGrade", "0"}, {"fce", "45"}, {"cementByGrade", "1"}, {"cementGradeIndex", "0"}},
     3},
    {"a measured fce and fly ash, then a measured fb",
     {{"cementByGrade", "0"}, {"fce", "40"}, {"flyAshDosageIndex", "2"}, {"binderIndex", "1"}},
     2},
    {"statistics after slag", {{"slagDosageIndex", "4"}, {"statisticsIndex", "1"}}, 7},
    {"a σ that is no number is put back", {{"statisticsIndex", "1"}, {"sigma", "3,5"}}, 4},
    {"an fb that is no number is put back",
     {{"flyAshDosageIndex", "3"}, {"binderIndex", "1"}, {"fb", "4o"}, {"slagDosageIndex", "1"}},
     5},
};

TEST(SeriesDesign, DependentBoxesShowAndUseWhatTheMassFormsWould) {
    for (const auto& c : kDependentBoxesCases) {
        SCOPED_TRACE(c.name);
        CalculatorRig<SeriesDesignCalculator> series;
        CalculatorRig<MassMethodCalculator> mass;
        doSteps(series.calc, c.steps);
        doSteps(mass.calc, c.steps);
        // Whether a box is enabled is compared as well as its text, since a right number in a box
        // wrongly open to typing would still be a difference.
        for (const char* name : {"sigma", "fb", "fce", "gammaC"}) {
            EXPECT_EQ(series.text(name), mass.text(name)) << name;
            EXPECT_EQ(series.enabled(name), mass.enabled(name)) << name;
        }
        // The mass form has a grade while the settings go in and the series form has none, so this
        // warning is expected on one side. What is left, such as the message about "3,5", must
        // agree.
        std::erase_if(mass.prompter.messages, [](const Message& m) { return m.text == kRangeMessage; });
        EXPECT_EQ(series.messages(), mass.messages());

        // Cleared so that the reference holds what is said from the choice of the grade on;
        // messages about leaving a box do not belong to the row's notes.
        mass.prompter.messages.clear();
        const Reference reference = massMethodAfterTheSettings(mass, c.gradeIndex);
        // Start and end alike give a series of one row, the counterpart of the one grade in the
        // mass form.
        series.calc.chooseItem("fromGradeIndex", c.gradeIndex);
        series.calc.chooseItem("toGradeIndex", c.gradeIndex);
        ASSERT_TRUE(series.calculate());
        ASSERT_EQ(series.calc.rows().size(), 1u);
        expectRowIsTheMassMethod(series.calc.rows()[0], reference);
    }
}

TEST_F(SeriesFixture, AMeasuredFbLeftAsItIsIsTheOneTheRulesGaveTheAdmixtures) {
    // 25 % fly ash: γf 0.80 of fce 49.3; C15 then has W/B 0.81 as in the mass method.
    doSteps(calc, {{"flyAshDosageIndex", "5"},
                   {"maxSizeIndex", "0"},
                   {"binderIndex", "1"},
                   {"fromGradeIndex", "1"},
                   {"toGradeIndex", "1"}});
    // 49.3 × 0.80 = 39.44. Switching to a measured fb leaves that number in the box, and fce keeps
    // its own.
    expectTexts({{"fb", "39.44"}, {"fce", "49.3"}, {"gammaC", "1.16"}});
    ASSERT_TRUE(calculate());
    // Compared exactly, so the row has to hold the ratio already rounded to two decimals.
    EXPECT_EQ(calc.rows()[0].wb, 0.81);
}

TEST_F(SeriesFixture, ARangeWarningOfTheFormsInitialGradeIsNoNote) {
    // With 40 % fly ash and P.O 32.5 the form's initial C30 warns as the settings go
    // in; C15 itself is in range and its row has no note.
    doSteps(calc, {{"flyAshDosageIndex", "8"}, {"cementGradeIndex", "0"}, {"toGradeIndex", "1"}});
    EXPECT_TRUE(messages().empty()) << "the series form has no grade to warn about";
    ASSERT_TRUE(calculate());
    ASSERT_EQ(calc.rows().size(), 1u);
    // 0.52 lies between 0.40 and 0.70, so a range note in this row could come only from another
    // grade.
    EXPECT_EQ(calc.rows()[0].wb, 0.52);
    EXPECT_TRUE(calc.rows()[0].notes.empty());
}

TEST_F(SeriesFixture, RefusedGradesKeepTheirRowsAndTheOthersRun) {
    // A measured fb of 0.5 MPa gives W/B 0.01 up to C40 and 0.00 from C45 on.
    doSteps(calc, {{"binderIndex", "1"}, {"fb", "0.5"}, {"fromGradeIndex", "6"}, {"toGradeIndex", "7"}});
    ASSERT_TRUE(calculate());
    ASSERT_EQ(calc.rows().size(), 2u);
    const SeriesRow& c40 = calc.rows()[0];
    const SeriesRow& c45 = calc.rows()[1];
    // A ratio out of range is a warning and the design goes on; a ratio of zero stops it.
    EXPECT_FALSE(c40.refused);
    EXPECT_EQ(c40.wb, 0.01);
    EXPECT_TRUE(c45.refused);
    EXPECT_EQ(c45.grade, 45);
    // Zero is also outside the range, so the warning comes first and the reason for stopping after
    // it.
    EXPECT_EQ(c45.notes, (std::vector<std::string>{kRangeMessage, kZeroRatioMessage}));
    EXPECT_EQ(calc.computedCount(), 1);

    const auto extras = calc.extraResults();
    ASSERT_EQ(extras.size(), 1u);
    EXPECT_EQ(extras[0].name, "rows");
    // std::get throws if the value is of another type, which fails the test.
    const auto& objects = std::get<std::vector<ResultObject>>(extras[0].value);
    ASSERT_EQ(objects.size(), 2u);
    const ResultObject& refused = objects[1];
    // Checked before indexing: the grade, eleven values, the refusal, the notes and two entries
    // about cost.
    ASSERT_EQ(refused.size(), 16u);
    EXPECT_EQ(refused[0], (std::pair<std::string, ResultValue>{"grade", 45.0}));
    // Null and not 0, so that a reader of the results cannot take a refused grade for one with no
    // material in it.
    for (std::size_t i = 1; i < 12; ++i)
        EXPECT_EQ(refused[i].second, ResultValue()) << refused[i].first << " of a refused row is null";
    EXPECT_EQ(refused[12], (std::pair<std::string, ResultValue>{"refused", true}));
    EXPECT_EQ(refused[13].second, ResultValue(c45.notes));
    // A refused grade has no cost, and no kind lacks a price.
    EXPECT_EQ(refused[14], (std::pair<std::string, ResultValue>{"cost", ResultValue()}));
    EXPECT_EQ(refused[15], (std::pair<std::string, ResultValue>{"costMissing", std::vector<std::string>{}}));
}

TEST_F(SeriesFixture, ASettingThatStopsEveryGradeStillReportsTheSeries) {
    // The slump is the design form's stop: each grade is refused with it as its note,
    // and the series form says it as the design dialog does on leaving the box.
    doSteps(calc, {{"slump", "300"}, {"fromGradeIndex", "4"}, {"toGradeIndex", "5"}});
    EXPECT_EQ(messages(), std::vector<std::string>{kSlumpMessage});
    // Calculating succeeds even with every grade refused, because a refusal belongs to its row.
    ASSERT_TRUE(calculate());
    ASSERT_EQ(calc.rows().size(), 2u);
    for (const auto& row : calc.rows()) {
        EXPECT_TRUE(row.refused);
        EXPECT_EQ(row.notes, std::vector<std::string>{kSlumpMessage});
    }
    EXPECT_TRUE(
        reportHas("　　C30：未能计算配合比。\r\n　　　说明：坍落度数值范围：10～260mm，请改正。\r\n"));
    EXPECT_TRUE(reportHas("计算结果：共2个强度等级，其中0个计算出配合比，2个未能计算（见说明）。\r\n"));
}

TEST(SeriesDesign, AStartAboveTheEndIsRefusedWithNothingChanged) {
    expectStopsWithNothingChanged<SeriesDesignCalculator>({},
                                                          Stop("起始强度等级不应高于终止强度等级，请改正。"),
                                                          [](CalculatorRig<SeriesDesignCalculator>& rig) {
                                                              // C40 as the start is still below the initial end
                                                              // C60; the range turns round when C35 is chosen as
                                                              // the end.
                                                              rig.calc.chooseItem("fromGradeIndex", 6);
                                                              rig.calc.chooseItem("toGradeIndex", 5);
                                                          });
    // One grade is a series.
    CalculatorRig<SeriesDesignCalculator> rig;
    rig.calc.chooseItem("fromGradeIndex", 5);
    rig.calc.chooseItem("toGradeIndex", 5);
    ASSERT_TRUE(rig.calculate());
    EXPECT_EQ(rig.calc.rows().size(), 1u);
}

TEST_F(SeriesFixture, WorkedSeriesByteForByte) {
    ASSERT_TRUE(calculate());
    EXPECT_EQ(document.text(), kSeriesWorkedReport);
    ASSERT_TRUE(calculate());
    // The second press adds the whole report again and leaves the first as it was.
    EXPECT_EQ(document.text(), std::string(kSeriesWorkedReport) + kSeriesWorkedReport)
        << "appended once a press";
}

TEST_F(SeriesFixture, WholeReportOfC50ToC60) {
    document.text() = "原有文本\r\n";
    // Index 8 is C50 (10 + 5 × 8); the end stays at the initial C60.
    doSteps(calc, {{"fromGradeIndex", "8"}});
    ASSERT_TRUE(calculate());
    // C50 traced: 195 / 0.40 = 487.5 of binder, 2400 − 195 − 487.5 = 1717.5 left for aggregates,
    // 31.3 % of it 537.6 of sand and the rest 1179.9 of stone. The binder comes from the rounded
    // ratio: for C55, 195 / 0.37 = 527.0.
    EXPECT_EQ(document.text(),
              "原有文本\r\n"
              "\r\n"
              "——————————系列配合比设计（质量法）——————————\r\n"
              "一、设计要求：\r\n"
              "　　水泥强度等级 fce,g＝42.5（MPa）\r\n"
              "　　粗骨料类型：碎石\r\n"
              "　　粗骨料最大粒径：20（mm）\r\n"
              "　　细骨料类型：中砂\r\n"
              "　　坍落度：42（mm）\r\n"
              "　　粉煤灰级别：Ⅰ级粉煤灰\r\n"
              "　　粉煤灰掺量 βf＝0.0（%）\r\n"
              "　　粒化高炉矿渣粉级别：S75级矿渣粉\r\n"
              "　　粒化高炉矿渣粉掺量 βk＝0.0（%）\r\n"
              "二、各强度等级配合比（每立方米混凝土材料用量）：\r\n"
              "　　每立方米混凝土的假定质量 Mcp＝2400.0（kg）\r\n"
              "　　C50：σ＝6.0，fcu,o＝59.9，W/B＝0.40，用水量＝195.0，胶凝材料＝487.5，水泥＝487.5，"
              "粉煤灰＝0.0，矿渣粉＝0.0，砂率＝31.3%，砂＝537.6，石子＝1179.9（kg）\r\n"
              "　　C55：σ＝6.0，fcu,o＝64.9，W/B＝0.37，用水量＝195.0，胶凝材料＝527.0，水泥＝527.0，"
              "粉煤灰＝0.0，矿渣粉＝0.0，砂率＝30.3%，砂＝508.4，石子＝1169.5（kg）\r\n"
              "　　　说明：混凝土水胶比应控制在0.40～0.70 范围内，现计算出的水胶比超出此范围内。\r\n"
              "　　C60：fcu,o＝69.0，W/B＝0.35，用水量＝195.0，胶凝材料＝557.1，水泥＝557.1，"
              "粉煤灰＝0.0，矿渣粉＝0.0，砂率＝29.7%，砂＝489.4，石子＝1158.4（kg）\r\n"
              "　　　说明：混凝土水胶比应控制在0.40～0.70 范围内，现计算出的水胶比超出此范围内。\r\n"
              "计算结果：共计算3个强度等级的配合比。\r\n");
    EXPECT_TRUE(messages().empty()) << "the grades' messages are notes";
}

TEST_F(SeriesFixture, WholeReportWithARefusedGradeAndAMeasuredCement) {
    // fb is typed before fce and the fly ash are changed, and C40 still has W/B 0.01: the later
    // steps do not replace a typed fb.
    doSteps(calc, {{"binderIndex", "1"},
                   {"fb", "0.5"},
                   {"cementByGrade", "0"},
                   {"fce", "45"},
                   {"flyAshDosageIndex", "2"},
                   {"fromGradeIndex", "6"},
                   {"toGradeIndex", "7"}});
    ASSERT_TRUE(calculate());
    // C40 traced: 195 / 0.01 = 19500 of binder, 10 % of it fly ash. The remainder is 2400 − 195 −
    // 19500 = −17295, and 18.3 % of that is the −3165.0 of sand.
    EXPECT_EQ(document.text(),
              "\r\n"
              "——————————系列配合比设计（质量法）——————————\r\n"
              "一、设计要求：\r\n"
              "　　实测水泥强度 fce,g＝45.0（MPa）\r\n"
              "　　粗骨料类型：碎石\r\n"
              "　　粗骨料最大粒径：20（mm）\r\n"
              "　　细骨料类型：中砂\r\n"
              "　　坍落度：42（mm）\r\n"
              "　　粉煤灰级别：Ⅰ级粉煤灰\r\n"
              "　　粉煤灰掺量 βf＝10.0（%）\r\n"
              "　　粒化高炉矿渣粉级别：S75级矿渣粉\r\n"
              "　　粒化高炉矿渣粉掺量 βk＝0.0（%）\r\n"
              "二、各强度等级配合比（每立方米混凝土材料用量）：\r\n"
              "　　每立方米混凝土的假定质量 Mcp＝2400.0（kg）\r\n"
              "　　C40：σ＝5.0，fcu,o＝48.2，W/B＝0.01，用水量＝195.0，胶凝材料＝19500.0，水泥＝17550.0，"
              "粉煤灰＝1950.0，矿渣粉＝0.0，砂率＝18.3%，砂＝-3165.0，石子＝-14130.0（kg）\r\n"
              "　　　说明：混凝土水胶比应控制在0.40～0.70 范围内，现计算出的水胶比超出此范围内。\r\n"
              "　　C45：未能计算配合比。\r\n"
              "　　　说明：混凝土水胶比应控制在0.40～0.70 范围内，现计算出的水胶比超出此范围内。"
              "水胶比不能为0，请改正。\r\n"
              "计算结果：共2个强度等级，其中1个计算出配合比，1个未能计算（见说明）。\r\n");
}

TEST(SeriesDesign, RowTextsHaveTheReportsDecimals) {
    SeriesRow row;
    row.grade = 30;
    row.sigma = 5;
    row.fcuo = 38.2;
    row.wb = 0.6;
    row.waterContent = 195;
    row.sandRatio = 38;
    row.binder = 325;
    row.mix = {325, 0, 0, 714.4, 1165.6, 195, 0};
    // The texts follow the report and not the mix: water and binder stand before the cement, and
    // the sand ratio before the sand. The ratio has two decimals, the other numbers one.
    EXPECT_EQ(seriesRowTexts(row),
              (std::vector<std::string>{"C30", "5.0", "38.2", "0.60", "195.0", "325.0", "325.0", "0.0", "0.0",
                                        "38.0", "714.4", "1165.6", ""}));
    // The numbers set above stay in the row; the flag alone must blank their texts.
    row.refused = true;
    row.notes = {"一。", "二。"};
    // Grade and notes remain, the notes joined with nothing between them.
    EXPECT_EQ(seriesRowTexts(row),
              (std::vector<std::string>{"C30", "", "", "", "", "", "", "", "", "", "", "", "一。二。"}));
    // As many titles as a row has texts, or the columns would shift.
    EXPECT_EQ(seriesColumnTitles().size(), 13u);
}

} // namespace
