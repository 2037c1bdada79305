// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/design/MassMethodCalculator.h"
#include "core/design/VolumeMethodCalculator.h"

#include "support/CalculatorFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace quarrion;

// Expected when the ratio worked out for the form leaves 0.40 to 0.70, as for grade C60, where the
// box shows 0.35. The text is compared whole, so its full-width punctuation and its single space
// are checked too.
const char* const kRangeMessage = "混凝土水胶比应控制在0.40～0.70 范围内，现计算出的水胶比超出此范围内。";
// Both limits are inclusive: 10 and 260 are accepted, 9.9 and 260.1 bring this message.
const char* const kSlumpMessage = "坍落度数值范围：10～260mm，请改正。";

using DesignFormFixture = CalculatorFixture<MassMethodCalculator>;

// Turns the form's control order into names. An entry holds a kind and an index into that kind's
// own vector, so the kind has to be looked at before the index means anything.
std::vector<std::string> controlNames(const Form& f) {
    std::vector<std::string> names;
    for (const auto& ref : f.controlOrder()) {
        switch (ref.kind) {
        case Form::ControlKind::Box:
            names.push_back(f.boxes()[ref.index].name);
            break;
        case Form::ControlKind::List:
            names.push_back(f.lists()[ref.index].name);
            break;
        case Form::ControlKind::Radio:
            names.push_back(f.radios()[ref.index].name);
            break;
        }
    }
    return names;
}

// Both forms end with these twelve boxes in this order, and the tab-order test appends the vector
// to its expectations. Moving a name here changes what that test demands.
const std::vector<std::string> kResultNames = {"mix.cement",  "mix.flyAsh",  "mix.slag",      "mix.sand",
                                               "mix.stone",   "mix.water",   "ratios.cement", "ratios.flyAsh",
                                               "ratios.slag", "ratios.sand", "ratios.stone",  "ratios.water"};

// Nothing is chosen or typed before the checks, so these are the values the form is built with.
// The later tests start from them and often return to them: water 195, sand ratio 38, wb 0.6.
TEST_F(DesignFormFixture, MassFormOpensWithItsInitialValues) {
    const BoxTexts boxes = {
        {"slump", "42"},    {"sigma", "5"},          {"fb", "49.3"},
        {"fce", "49.3"},    {"assumedMass", "2400"}, {"sandRatio", "38"},
        {"gammaC", "1.16"}, {"wb", "0.6"},           {"waterContent", "195"},
    };
    expectTexts(boxes);
    // The numbers are positions in the lists, not quantities: gradeIndex 4 is the item "30",
    // maxSizeIndex 2 is "20" and cementGradeIndex 1 is "42.5".
    const std::pair<const char*, int> lists[] = {
        {"gradeIndex", 4},   {"flyAshGradeIndex", 0}, {"flyAshDosageIndex", 0}, {"aggregateType", 0},
        {"maxSizeIndex", 2}, {"slagGradeIndex", 0},   {"slagDosageIndex", 0},   {"statisticsIndex", 0},
        {"binderIndex", 0},  {"cementGradeIndex", 1}, {"sandTypeIndex", 1},
    };
    for (auto& [name, value] : lists)
        EXPECT_EQ(index(name), value) << name;
    // The first option is the cement grade and the second the measured strength, which is why fce
    // starts greyed and cementGradeIndex does not.
    EXPECT_TRUE(calc.findRadio("cementByGrade")->first);
    for (const char* name : {"sigma", "fb", "fce"})
        EXPECT_FALSE(enabled(name)) << name;
    EXPECT_TRUE(enabled("cementGradeIndex"));
    EXPECT_EQ(calc.findBox("gammaC")->role, BoxRole::ReadOnly);
    for (const auto& name : kResultNames) {
        EXPECT_EQ(text(name), "0") << name;
        EXPECT_EQ(calc.findBox(name)->role, BoxRole::Result) << name;
    }
    EXPECT_EQ(calc.title(), "计算普通混凝土配合比(质量法)");
    // The record has to agree with the lists before a rule has run: grade item 4 gives 30, cement
    // item 1 gives 42.5, and 碎石 brings the pair 0.53 and 0.20.
    const DesignParams& p = calc.params();
    EXPECT_EQ(p.fcuk, 30);
    EXPECT_EQ(p.fceg, 42.5);
    EXPECT_EQ(p.alphaA, 0.53);
    EXPECT_EQ(p.alphaB, 0.20);
    EXPECT_EQ(p.aggregateText, "碎石");
    EXPECT_EQ(p.maxSizeText, "20（mm）");
    EXPECT_EQ(p.sandTypeText, "中砂");
    EXPECT_EQ(p.flyAshGradeText, "Ⅰ级粉煤灰");
    EXPECT_EQ(p.slagGradeText, "S75级矿渣粉");
    EXPECT_EQ(p.wbComputed, 0.6);
    EXPECT_TRUE(prompter.messages.empty()) << "no rule runs on opening";
}

TEST_F(DesignFormFixture, ListsCarryTheDialogsItems) {
    const auto* grade = calc.findList("gradeIndex");
    // Asserted first, because items[4] below would read past the end of a shorter list. Nineteen
    // items from 10 to 100 go in steps of 5, so position 10 is C60 and position 11 is C65.
    ASSERT_EQ(grade->items.size(), 19u);
    EXPECT_EQ(grade->items.front(), "10");
    EXPECT_EQ(grade->items[4], "30");
    EXPECT_EQ(grade->items.back(), "100");
    EXPECT_EQ(grade->label, "混凝土设计强度MPa");
    EXPECT_EQ(calc.findList("flyAshDosageIndex")->items,
              (std::vector<std::string>{"0", "5", "10", "15", "20", "25", "30", "35", "40"}));
    EXPECT_EQ(calc.findList("slagDosageIndex")->items.size(), 11u);
    EXPECT_EQ(calc.findList("slagDosageIndex")->items.back(), "50");
    EXPECT_EQ(calc.findList("maxSizeIndex")->items,
              (std::vector<std::string>{"10", "16", "20", "31.5", "40"}));
    EXPECT_EQ(calc.findList("sandTypeIndex")->items,
              (std::vector<std::string>{"细砂Mx1.6-2.2", "中砂Mx2.3-3.0", "粗砂Mx3.1-3.7"}));
    EXPECT_EQ(calc.findList("slagGradeIndex")->items,
              (std::vector<std::string>{"S75级矿渣粉", "S95级矿渣粉", "S105级矿渣粉"}));
    EXPECT_EQ(calc.findList("flyAshGradeIndex")->items, (std::vector<std::string>{"Ⅰ级粉煤灰", "Ⅱ级粉煤灰"}));
    EXPECT_EQ(calc.findList("statisticsIndex")->items, (std::vector<std::string>{"无统计值", "有统计值"}));
    EXPECT_EQ(calc.findList("binderIndex")->items, (std::vector<std::string>{"无实测值", "有实测值"}));
    EXPECT_EQ(calc.findList("cementGradeIndex")->items, (std::vector<std::string>{"32.5", "42.5", "52.5"}));
    EXPECT_EQ(calc.findRadio("cementByGrade")->firstLabel, "水泥强度等级MPa");
    EXPECT_EQ(calc.findRadio("cementByGrade")->secondLabel, "实测水泥强度MPa");
}

// The order runs over boxes, lists and radios together. The forms share the first fifteen controls
// and the twelve results and differ in between: gammaC follows sandRatio in one form and comes
// before rhoC in the other.
TEST(DesignForm, ControlsInTheDialogsTabOrder) {
    std::vector<std::string> common = {"gradeIndex",
                                       "slump",
                                       "flyAshGradeIndex",
                                       "flyAshDosageIndex",
                                       "aggregateType",
                                       "maxSizeIndex",
                                       "slagGradeIndex",
                                       "slagDosageIndex",
                                       "statisticsIndex",
                                       "sigma",
                                       "binderIndex",
                                       "fb",
                                       "cementByGrade",
                                       "cementGradeIndex",
                                       "fce"};
    std::vector<std::string> mass = common;
    for (const char* n : {"assumedMass", "sandTypeIndex", "sandRatio", "gammaC", "wb", "waterContent"})
        mass.push_back(n);
    mass.insert(mass.end(), kResultNames.begin(), kResultNames.end());
    // The rig is a temporary that lives until the end of this statement, long enough for
    // controlNames to return its own copies of the names.
    EXPECT_EQ(controlNames(CalculatorRig<MassMethodCalculator>().calc), mass);

    std::vector<std::string> volume = common;
    for (const char* n : {"gammaC", "rhoC", "rhoW", "rhoF", "rhoK", "rhoS", "rhoG", "sandTypeIndex",
                          "sandRatio", "wb", "waterContent", "air"})
        volume.push_back(n);
    volume.insert(volume.end(), kResultNames.begin(), kResultNames.end());
    EXPECT_EQ(controlNames(CalculatorRig<VolumeMethodCalculator>().calc), volume);
}

TEST(DesignForm, VolumeFormOpensWithItsOwnInputs) {
    CalculatorRig<VolumeMethodCalculator> volume;
    volume.expectTexts({
        {"rhoC", "3100"},
        {"rhoF", "2400"},
        {"rhoK", "2900"},
        {"rhoS", "2600"},
        {"rhoG", "2700"},
        {"rhoW", "1000"},
        {"air", "1"},
        {"slump", "42"},
        {"wb", "0.6"},
        {"gammaC", "1.16"},
    });
    // A name the form lacks gives a null pointer, so a caller must be sure of the name before it
    // dereferences the result.
    EXPECT_EQ(volume.calc.findBox("assumedMass"), nullptr);
    EXPECT_EQ(volume.calc.findList("gradeIndex")->label, "砼设计强度MPa");
    EXPECT_EQ(volume.calc.findBox("air")->label, "砼含气量α%");
    EXPECT_EQ(volume.calc.title(), "计算普通混凝土配合比(体积法)");
}

// The ratio comes from 0.49 x 49.3 / (38.2 + 0.49 x 0.13 x 49.3) = 24.16 / 41.34 = 0.58, where
// 38.2 is 30 + 1.645 x 5 to one decimal.
TEST_F(DesignFormFixture, ChoosingPebbleRefreshesWaterRatioAndSand) {
    calc.chooseItem("aggregateType", 1);
    EXPECT_EQ(text("waterContent"), "180");
    EXPECT_EQ(text("wb"), "0.58");
    EXPECT_EQ(text("sandRatio"), "33.3");
    EXPECT_EQ(calc.params().alphaA, 0.49);
    EXPECT_EQ(calc.params().alphaB, 0.13);
    EXPECT_EQ(calc.params().aggregateText, "卵石");
    EXPECT_TRUE(prompter.messages.empty());
}

// For C60 the required strength is 1.15 x 60 = 69 and takes no sigma, hence the greyed box. The
// ratio is then 26.13 / (69 + 5.23) = 0.35, under the lower limit of 0.40. It is still written to
// the box: the message warns and holds nothing back.
TEST_F(DesignFormFixture, ChoosingC60GreysSigmaAndWarns) {
    calc.chooseItem("gradeIndex", 10);
    EXPECT_FALSE(enabled("sigma"));
    EXPECT_EQ(calc.params().fcuk, 60);
    EXPECT_DOUBLE_EQ(calc.params().fcuo, 69.0);
    EXPECT_EQ(text("wb"), "0.35");
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{kRangeMessage});
    // Each further refresh warns again while the ratio stays out of range.
    calc.chooseItem("flyAshGradeIndex", 1);
    EXPECT_EQ(prompter.messages.size(), 2u);
}

// For C20 the box is open for typing even without statistics, but the typed text has no say:
// leaving the box puts back the table's 4.
TEST_F(DesignFormFixture, TypedSigmaWithoutStatisticsGoesBackToTheTable) {
    calc.chooseItem("gradeIndex", 2); // C20
    EXPECT_TRUE(enabled("sigma")) << "the grade rule enables it";
    EXPECT_EQ(text("sigma"), "4");
    typeAndLeave("sigma", "2");
    EXPECT_EQ(text("sigma"), "4");
}

// With statistics a typed sigma counts, down to a floor: 2.5 becomes 3 for C30. The required
// strength follows as 30 + 1.645 x 3 = 34.935, held as 34.9. Turning statistics off brings back
// the table's 5.
TEST_F(DesignFormFixture, StatisticsRaiseSigmaToItsMinimum) {
    calc.chooseItem("statisticsIndex", 1);
    EXPECT_TRUE(enabled("sigma"));
    typeAndLeave("sigma", "2.5");
    EXPECT_EQ(text("sigma"), "3");
    EXPECT_DOUBLE_EQ(calc.params().fcuo, 34.9);
    calc.chooseItem("statisticsIndex", 0);
    EXPECT_FALSE(enabled("sigma"));
    EXPECT_EQ(text("sigma"), "5");
}

// Two rules switch this box, the grade's and the statistics list's, and the state is whatever the
// later one set. A maintainer who merges them into one condition would change the results below.
TEST_F(DesignFormFixture, SigmaFollowsTheRuleThatRanLast) {
    calc.chooseItem("gradeIndex", 10);
    EXPECT_FALSE(enabled("sigma"));
    calc.chooseItem("statisticsIndex", 1);
    EXPECT_TRUE(enabled("sigma"));
    calc.chooseItem("gradeIndex", 4);
    EXPECT_TRUE(enabled("sigma"));
    calc.chooseItem("statisticsIndex", 0);
    calc.chooseItem("gradeIndex", 11);
    EXPECT_FALSE(enabled("sigma"));
}

// Typing 40 gives 0.53 x 40 / (38.2 + 0.53 x 0.20 x 40) = 21.2 / 42.44 = 0.5. gammaC and fce stay
// as they were, and going back to item 0 works fb out from them again.
TEST_F(DesignFormFixture, MeasuredBinderStrength) {
    calc.chooseItem("binderIndex", 1);
    EXPECT_TRUE(enabled("fb"));
    typeAndLeave("fb", "40");
    EXPECT_EQ(text("fb"), "40");
    EXPECT_EQ(text("wb"), "0.5");
    EXPECT_EQ(text("sandRatio"), "34.7");
    EXPECT_EQ(text("gammaC"), "1.16");
    EXPECT_EQ(text("fce"), "49.3");
    calc.chooseItem("binderIndex", 0);
    EXPECT_FALSE(enabled("fb"));
    EXPECT_EQ(text("fb"), "49.3");
    EXPECT_EQ(text("wb"), "0.6");
}

TEST_F(DesignFormFixture, TypedRatioHoldsUntilARatioRefresh) {
    type("wb", "0.5"); // no event of its own
    EXPECT_EQ(text("wb"), "0.5");
    // Item 2 is already the chosen one. Choosing it again still runs the event, which gives a
    // water refresh with no other input changed.
    calc.chooseItem("maxSizeIndex", 2);
    EXPECT_EQ(text("wb"), "0.5");
    EXPECT_EQ(text("sandRatio"), "34.7") << "the water refresh takes the typed ratio";
    // A dosage of 0 is the opening choice as well, so the typed 0.5 is lost to the refresh itself
    // and not to a different mix.
    calc.chooseItem("flyAshDosageIndex", 0);
    EXPECT_EQ(text("wb"), "0.6");
    EXPECT_EQ(text("sandRatio"), "38");
}

// Larger stone takes less water and less sand: 195 goes to 175 and 38 to 36. The record keeps the
// item's text with the unit added.
TEST_F(DesignFormFixture, MaximumSizeChangesWaterAndSand) {
    calc.chooseItem("maxSizeIndex", 4);
    EXPECT_EQ(text("waterContent"), "175");
    EXPECT_EQ(text("sandRatio"), "36");
    EXPECT_EQ(calc.params().maxSizeText, "40（mm）");
    calc.chooseItem("maxSizeIndex", 3);
    EXPECT_EQ(calc.params().maxSizeText, "31.5（mm）");
}

// Fine sand adds 8 to the water and takes 2 off the sand ratio. The corrections start from the
// uncorrected figures, so coarse sand afterwards gives 195 - 8 = 187 and not 203 - 8 = 195.
TEST_F(DesignFormFixture, FineSandCorrectionsSurviveARatioRefresh) {
    calc.chooseItem("sandTypeIndex", 0);
    EXPECT_EQ(text("waterContent"), "203");
    EXPECT_EQ(text("sandRatio"), "36");
    EXPECT_EQ(calc.params().sandTypeText, "细砂");
    calc.chooseItem("flyAshDosageIndex", 1);
    EXPECT_EQ(text("waterContent"), "203");
    EXPECT_EQ(text("wb"), "0.59");
    EXPECT_EQ(text("sandRatio"), "35.7");
    calc.chooseItem("sandTypeIndex", 2);
    EXPECT_EQ(text("waterContent"), "187");
    EXPECT_EQ(calc.params().sandTypeText, "粗砂");
}

TEST_F(DesignFormFixture, SlumpOutOfRangeWarnsAndLeavesTheForm) {
    // A marker: a refresh that ran in spite of the bad slump would work out the sand ratio for
    // 0.55 and move it off 38.
    type("wb", "0.55");
    type("slump", "5.0");
    calc.leaveBox("slump");
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{kSlumpMessage});
    EXPECT_EQ(text("slump"), "5.0") << "the form is not written";
    EXPECT_EQ(text("wb"), "0.55");
    EXPECT_EQ(text("waterContent"), "195");
    EXPECT_EQ(text("sandRatio"), "38");
}

// The rows share one form, so a refused slump must leave the last accepted figures: 260.1 and -1
// expect what 260 produced. Between 100 and 260 the sand ratio gains 1 for 20 mm of slump: 160 /
// 20 = 8, from 40 to 48.
TEST_F(DesignFormFixture, SlumpLimitsAndTheWaterRefresh) {
    const std::tuple<const char*, bool, const char*, const char*> cases[] = {
        {"9.9", false, "195", "38"},  {"10", true, "185", "38"},       {"100", true, "217.5", "40"},
        {"260", true, "245.5", "48"}, {"260.1", false, "245.5", "48"}, {"-1", false, "245.5", "48"},
    };
    for (const auto& [slump, accepted, water, sand] : cases) {
        // Cleared in each round so that the count below belongs to this row alone.
        prompter.messages.clear();
        typeAndLeave("slump", slump);
        EXPECT_EQ(prompter.messages.size(), accepted ? 0u : 1u) << slump;
        EXPECT_EQ(text("waterContent"), water) << slump;
        EXPECT_EQ(text("sandRatio"), sand) << slump;
    }
}

// With a measured strength gammaC becomes 1 and is greyed, and fb equals fce because no fly ash or
// slag is dosed. The ratio reaches 0.5 by the same sum as for a typed fb of 40.
TEST_F(DesignFormFixture, MeasuredCementStrength) {
    calc.clickRadio("cementByGrade", false);
    EXPECT_FALSE(enabled("cementGradeIndex"));
    EXPECT_FALSE(enabled("gammaC"));
    EXPECT_TRUE(enabled("fce"));
    EXPECT_EQ(text("gammaC"), "1");
    EXPECT_EQ(text("wb"), "0.6");
    typeAndLeave("fce", "40");
    EXPECT_EQ(text("fce"), "40");
    EXPECT_EQ(text("fb"), "40");
    EXPECT_EQ(text("wb"), "0.5");
    EXPECT_EQ(text("gammaC"), "1");

    // Going back drops the typed 40: fce is grade times gammaC again, 42.5 x 1.16 = 49.3.
    calc.clickRadio("cementByGrade", true);
    EXPECT_TRUE(enabled("cementGradeIndex"));
    EXPECT_TRUE(enabled("gammaC"));
    EXPECT_FALSE(enabled("fce"));
    EXPECT_EQ(text("gammaC"), "1.16");
    EXPECT_EQ(text("fce"), "49.3");
    EXPECT_EQ(text("wb"), "0.6");
}

// fce is the grade times gammaC to one decimal: 32.5 x 1.12 = 36.4, 52.5 x 1.1 = 57.75 shown as
// 57.8, 42.5 x 1.16 = 49.3. The opening grade comes last, so its row is a change too.
TEST_F(DesignFormFixture, CementGradeSetsGammaCAndFce) {
    const std::tuple<int, const char*, const char*, double> cases[] = {
        {0, "1.12", "36.4", 32.5}, {2, "1.1", "57.8", 52.5}, {1, "1.16", "49.3", 42.5}};
    for (const auto& [grade, gammaC, fce, fceg] : cases) {
        calc.chooseItem("cementGradeIndex", grade);
        EXPECT_EQ(text("gammaC"), gammaC);
        EXPECT_EQ(text("fce"), fce);
        EXPECT_EQ(calc.params().fceg, fceg);
    }
}

// fb is fce lowered by both factors: 49.3 x 0.85 x 1.00 = 41.905, shown as 41.91. That brings the
// ratio down to 22.21 / 42.64 = 0.52.
TEST_F(DesignFormFixture, DosagesAndGradesReachTheRecord) {
    calc.chooseItem("flyAshDosageIndex", 4);
    calc.chooseItem("slagGradeIndex", 1);
    calc.chooseItem("slagDosageIndex", 4);
    calc.chooseItem("flyAshGradeIndex", 1);
    const DesignParams& p = calc.params();
    EXPECT_EQ(p.betaF, 20);
    EXPECT_EQ(p.betaK, 20);
    EXPECT_EQ(p.gammaF, 0.85);
    EXPECT_EQ(p.gammaS, 1.00);
    EXPECT_EQ(p.flyAshGradeText, "Ⅱ级粉煤灰");
    EXPECT_EQ(p.slagGradeText, "S95级矿渣粉");
    EXPECT_EQ(text("wb"), "0.52");
    EXPECT_EQ(text("sandRatio"), "35.3");
    EXPECT_EQ(text("fb"), "41.91");
}

// Boxes are read in control order: slump, then assumedMass, then wb. The bad text ends the reading
// but not the event, which goes on with slump 100 and the old ratio 0.6. Writing the form back
// then replaces both "abc" and the typed 0.5.
TEST_F(DesignFormFixture, ABoxThatIsNotANumberKeepsItsValueAndTheEventGoesOn) {
    type("slump", "100");
    type("assumedMass", "abc");
    type("wb", "0.5");
    calc.chooseItem("maxSizeIndex", 2);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "请键入一个数。");
    EXPECT_EQ(prompter.messages[0].kind, Message::Kind::Framework);
    EXPECT_EQ(prompter.messages[0].focusBox, "assumedMass");
    EXPECT_EQ(text("waterContent"), "217.5") << "the slump before the bad box was read";
    EXPECT_EQ(text("sandRatio"), "40") << "the ratio after it was not";
    EXPECT_EQ(text("assumedMass"), "2400");
    EXPECT_EQ(text("wb"), "0.6");
}

// The trailing zero of 1.50 shows that the text was left alone and not written again from a
// number.
TEST_F(DesignFormFixture, BoxesWithoutEventsKeepWhatIsTyped) {
    for (const char* name : {"wb", "waterContent", "sandRatio", "assumedMass"}) {
        typeAndLeave(name, "1.50");
        EXPECT_EQ(text(name), "1.50") << name;
    }
    EXPECT_TRUE(prompter.messages.empty());
}

// The typed 0.5 is a stale ratio that the refresh must replace, although gammaC itself has not
// changed.
TEST_F(DesignFormFixture, LeavingTheGammaCBoxRunsARatioRefresh) {
    type("wb", "0.5");
    calc.leaveBox("gammaC"); // read-only, but it can hold the focus
    EXPECT_EQ(text("wb"), "0.6");
    EXPECT_EQ(text("gammaC"), "1.16");
}

// The events run on one form, so pebble still holds when C60 is chosen: 24.16 / (69 + 3.14) =
// 0.33, out of range, which gives the one message. The slump of 300 then adds its own at the end
// of the list.
TEST(DesignForm, VolumeFormHasTheSameEvents) {
    CalculatorRig<VolumeMethodCalculator> volume;
    volume.calc.chooseItem("aggregateType", 1);
    volume.expectTexts({{"waterContent", "180"}, {"wb", "0.58"}, {"sandRatio", "33.3"}});
    volume.calc.chooseItem("gradeIndex", 10);
    EXPECT_FALSE(volume.enabled("sigma"));
    EXPECT_EQ(volume.prompter.messages.size(), 1u);
    volume.calc.clickRadio("cementByGrade", false);
    EXPECT_TRUE(volume.enabled("fce"));
    EXPECT_EQ(volume.text("gammaC"), "1");
    volume.typeAndLeave("slump", "300");
    EXPECT_EQ(volume.messages().back(), kSlumpMessage);
    EXPECT_EQ(volume.text("slump"), "300");
}

} // namespace
