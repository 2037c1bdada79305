// SPDX-License-Identifier: GPL-3.0-or-later
// Absurd figures: the newer calculators refuse an input outside its plausible range
// with their input message, compare what they print without overflowing, and no report
// prints a nought with a sign.
#include "core/adjust/ReducerVolumeCalculator.h"
#include "core/checks/ComplianceCheckCalculator.h"
#include "core/design/DesignForm.h"
#include "core/design/SeriesDesignCalculator.h"
#include "core/report/NumberText.h"
#include "core/stats/StrengthEvaluationCalculator.h"
#include "core/trial/TrialMixCalculator.h"
#include "support/CalculatorFixture.h"
#include "support/StopsWithNothingChanged.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace quarrion;

// formatFigure is expected to match formatFixed except where every printed digit is zero, and
// there the minus sign goes. The choice depends on the rounded text, not on the value: -0.04 at
// one decimal rounds to nought and reads "0.0", while -0.05, whose double lies just beyond the
// tie, rounds to -0.1 and keeps its sign.
TEST(FormatFigure, NoughtHasNoSign) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {-0.0, 1, "0.0"},
        {-0.04, 1, "0.0"},
        {-1e-13, 1, "0.0"},
        {-0.004, 2, "0.00"},
        {-0.0004, 3, "0.000"},
        {-0.4, 0, "0"},
        {-1e-300, 3, "0.000"},
        // a figure that does not print as nought keeps its sign
        {-0.05, 1, "-0.1"},
        {-0.005, 2, "-0.01"},
        {-0.0005, 3, "-0.001"},
        {-5, 1, "-5.0"},
        {-0.5, 0, "-1"},
        {-2.25, 1, "-2.3"},
        {-100.04, 1, "-100.0"},
        // the rest as formatFixed
        {0.0, 1, "0.0"},
        {2.25, 1, "2.3"},
        {0.35, 3, "0.350"},
        {-inf, 1, "-inf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatFigure(c.value, c.decimals), c.text) << c.value << " with " << c.decimals;
}

// Covers three ways of reaching a negative zero: a typed "-0", a zero with an exponent, and
// "-1e-400", which is too small for a double and underflows to zero yet is still accepted.
TEST(ParseBox, ANoughtReadsWithoutItsSign) {
    for (const char* text : {"-0", "-0.0", " -0 ", "-0e5", "-1e-400", "+0"}) {
        // Starts at 7 so that a parse which succeeds without writing its result is caught.
        double value = 7;
        ASSERT_TRUE(parseBox(text, value)) << text;
        EXPECT_EQ(value, 0) << text;
        // The comparison above cannot tell the zeros apart, since -0.0 == 0.0 holds for doubles;
        // only the sign bit shows the difference.
        EXPECT_FALSE(std::signbit(value)) << text;
    }
    // Only a nought loses its sign; other negative numbers must come through unchanged.
    double value = 0;
    ASSERT_TRUE(parseBox("-0.1", value));
    EXPECT_EQ(value, -0.1);
}

// ---- the ranges

struct RangeCase {
    // Label for SCOPED_TRACE, so a failure inside the shared helper names its case.
    const char* what;
    // Box names with the texts typed into them, as a user would enter them.
    BoxTexts typed;
};

TEST(PlausibleRanges, TheComplianceCheckRefusesAbsurdFigures) {
    const std::vector<RangeCase> cases = {
        {"water 3.1e19", {{"water", "3.1e19"}}},
        {"water 1e308 in mass concrete", {{"water", "1e308"}}},
        {"air content 1e19", {{"airContent", "1e19"}}},
        {"cement above 10,000 kg", {{"cement", "10000.1"}}},
        {"fly ash above 10,000 kg", {{"flyAsh", "10000.1"}}},
        {"slag above 10,000 kg", {{"slag", "10000.1"}}},
        {"sand above 10,000 kg", {{"sand", "10000.1"}}},
        {"stone above 10,000 kg", {{"stone", "10000.1"}}},
        {"chloride above 10 %", {{"chloride", "10.001"}}},
        {"air content above 30 %", {{"airContent", "30.1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectStopsWithNothingChanged<ComplianceCheckCalculator>(
            c.typed, Stop(kComplianceInputErrorMessage), [](CalculatorRig<ComplianceCheckCalculator>& rig) {
                // Both lists are set for every case, so that the cases differ in their typed
                // figures alone.
                rig.calc.chooseItem("massConcreteIndex", 1);
                rig.calc.chooseItem("airEntrainedIndex", 1);
            });
    }
}

// The limits are inclusive: 10000, 10 and 30 are accepted here, while 10000.1, 10.001 and 30.1 are
// refused in the test above.
TEST(PlausibleRanges, TheComplianceCheckTakesTheEndsOfItsRanges) {
    CalculatorRig<ComplianceCheckCalculator> rig;
    rig.type({{"cement", "10000"}, {"water", "10000"}, {"chloride", "10"}, {"airContent", "30"}});
    ASSERT_TRUE(rig.calculate());
    // Matching through the line break pins the whole end of the line, the number of decimals
    // included.
    EXPECT_TRUE(rig.reportHas("　　氯离子含量＝10.000（%）\r\n"));
    EXPECT_TRUE(rig.reportHas("　　含气量＝30.0（%）\r\n"));
}

TEST(PlausibleRanges, AHugeWaterBinderRatioFailsItsLimit) {
    // A binder of next to nothing gives a W/B of 10^304: far beyond a count of
    // hundredths in 64 bits, which read it as passing.
    CalculatorRig<ComplianceCheckCalculator> rig;
    rig.calc.chooseItem("massConcreteIndex", 1);
    // Both figures lie within the accepted ranges, so the calculation runs and the limits
    // themselves must cope. 10000 / 1e-300 is 1e304, or 1e306 hundredths, against a 64-bit maximum
    // of about 9.2e18.
    rig.type({{"cement", "1e-300"}, {"water", "10000"}});
    ASSERT_TRUE(rig.calculate());
    ASSERT_FALSE(rig.calc.rows().empty());
    for (const char* id : {"maxWb", "mass.wb", "mass.water"}) {
        const auto row = std::find_if(rig.calc.rows().begin(), rig.calc.rows().end(),
                                      [id](const ComplianceRow& r) { return r.id == id; });
        // Has to be an ASSERT: the next line dereferences the iterator, which is undefined at
        // end().
        ASSERT_NE(row, rig.calc.rows().end()) << id;
        EXPECT_FALSE(row->pass) << id;
    }
    // The overall verdict must agree with the failed rows, so the wording that everything is
    // satisfied may not appear.
    EXPECT_FALSE(rig.reportHas("全部满足"));
}

TEST(PlausibleRanges, TheTrialMixesRefuseAbsurdFigures) {
    // Figures the trial mixes themselves use. Each must be refused both by trial() and by the full
    // calculation.
    const std::vector<RangeCase> trialCases = {
        {"W/B above 2", {{"wb", "2.01"}}},
        {"water above 10,000 kg", {{"waterContent", "10001"}}},
        {"fly ash above 100 %", {{"betaF", "100.1"}}},
        {"slag above 100 %", {{"betaK", "1e19"}}},
        {"sand ratio above 100 %", {{"sandRatio", "101"}}},
        {"assumed mass above 10,000 kg", {{"assumedMass", "1e19"}}},
        {"admixture above 100 %", {{"admixtureDosage", "101"}}},
        {"W/B step above 2", {{"wbStep", "2.5"}}},
        {"sand step above 100 %", {{"sandStep", "101"}}},
    };
    // Test results, used only in the later adjustment. The full calculation refuses them, but
    // trial() must still succeed with them in the boxes.
    const std::vector<RangeCase> adjustCases = {
        {"a strength above 500 MPa", {{"strength1", "500.1"}}},
        {"another strength", {{"strength3", "1e9"}}},
        {"fcu,o above 500 MPa", {{"fcuo", "1e19"}}},
        {"measured density above 10,000 kg/m3", {{"measuredDensity", "10001"}}},
    };
    // A complete set of valid inputs, so that the one absurd figure is the only reason to stop.
    const BoxTexts worked = {{"wb", "0.53"},        {"waterContent", "171"}, {"sandRatio", "34"},
                             {"wbStep", "0.03"},    {"strength1", "28.6"},   {"strength2", "26.8"},
                             {"strength3", "21.5"}, {"fcuo", "26.6"}};
    const auto prepare = [&worked](CalculatorRig<TrialMixCalculator>& rig) { rig.type(worked); };
    // Passed as the last argument below to press trial() in place of the helper's default action.
    const RigPress<TrialMixCalculator> trial = [](CalculatorRig<TrialMixCalculator>& rig) {
        return rig.calc.trial();
    };
    for (const auto& c : trialCases) {
        SCOPED_TRACE(c.what);
        expectStopsWithNothingChanged<TrialMixCalculator>(c.typed, Stop(kTrialInputMessage), prepare, {},
                                                          trial);
        expectStopsWithNothingChanged<TrialMixCalculator>(c.typed, Stop(kTrialInputMessage), prepare);
    }
    for (const auto& c : adjustCases) {
        SCOPED_TRACE(c.what);
        expectStopsWithNothingChanged<TrialMixCalculator>(c.typed, Stop(kTrialInputMessage), prepare);
        // The trial mixes do not use the test results.
        CalculatorRig<TrialMixCalculator> rig;
        prepare(rig);
        // Typed after the worked figures so that it replaces them: strength1 goes from 28.6 to
        // 500.1. In the other order the valid value would win and the check would prove nothing.
        rig.type(c.typed);
        EXPECT_TRUE(rig.calc.trial());
    }
}

TEST(PlausibleRanges, TheStrengthEvaluationRefusesAbsurdFigures) {
    using Calc = StrengthEvaluationCalculator;
    const struct {
        const char* what;
        int methodIndex;
        const char* sigma0;
        const char* values;
    } cases[] = {
        {"a strength above 500 MPa", 3, "4", "30 500.01 31"},
        {"a strength of 1e9 among ten", 0, "4", "30 31 32 33 34 35 36 37 38 1e9"},
        {"σ0 above 500 MPa", 1, "500.1", "30 31 32"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectStopsWithNothingChanged<Calc>({}, Stop(kStrengthInputMessage), [&c](CalculatorRig<Calc>& rig) {
            rig.calc.chooseItem("methodIndex", c.methodIndex);
            rig.type("sigma0", c.sigma0);
            rig.type("values", c.values);
            // Pasting must accept the absurd values, so that the refusal is the calculation's own.
            // A failed ASSERT here leaves only this lambda, not the test.
            ASSERT_TRUE(rig.calc.paste());
        });
    }
    // The ends: 500 MPa, and σ0 500 MPa where σ is known.
    CalculatorRig<Calc> rig;
    rig.calc.chooseItem("methodIndex", 1);
    rig.type("sigma0", "500");
    // Equal to the limit in both boxes, under the same method that refuses a σ0 of 500.1 above.
    rig.type("values", "500 500 500");
    ASSERT_TRUE(rig.calc.paste());
    EXPECT_TRUE(rig.calculate());
}

TEST(PlausibleRanges, TheSeriesRefusesAbsurdSettings) {
    using Calc = SeriesDesignCalculator;
    const struct {
        const char* what;
        const char* list; // a list chosen first to enable the box, or none
        int item;
        BoxTexts typed;
    } cases[] = {
        {"slump above 300 mm", nullptr, 0, {{"slump", "301"}}},
        {"σ above 500 MPa", "statisticsIndex", 1, {{"sigma", "1e19"}}},
        {"σ negative", "statisticsIndex", 1, {{"sigma", "-1"}}},
        {"fb above 500 MPa", "binderIndex", 1, {{"fb", "500.1"}}},
        {"assumed mass above 10,000 kg", nullptr, 0, {{"assumedMass", "1e308"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectStopsWithNothingChanged<Calc>(c.typed, Stop(kDesignInputMessage),
                                            [&c](CalculatorRig<Calc>& rig) {
                                                // A null list means the box needs no selection to be
                                                // enabled.
                                                if (c.list)
                                                    rig.calc.chooseItem(c.list, c.item);
                                                rig.calc.chooseItem("fromGradeIndex", 4);
                                                rig.calc.chooseItem("toGradeIndex", 5);
                                            });
    }
    // The measured cement strength, once its radio makes the box count.
    expectStopsWithNothingChanged<Calc>(
        {{"fce", "501"}}, Stop(kDesignInputMessage),
        [](CalculatorRig<Calc>& rig) { rig.calc.clickRadio("cementByGrade", false); });
    // A disabled box is not used and not checked.
    CalculatorRig<Calc> rig;
    // The same text is refused above once statisticsIndex is 1; here that list keeps its default.
    rig.type("sigma", "1e19");
    rig.calc.chooseItem("fromGradeIndex", 4);
    rig.calc.chooseItem("toGradeIndex", 4);
    EXPECT_TRUE(rig.calculate());
}

// ---- noughts

TEST(NoughtInReports, ReadsWithoutASign) {
    // With no water reduction the cement saved is 348.2 less a hair more than 348.2.
    CalculatorRig<ReducerVolumeCalculator> rig;
    rig.type({{"mu", "0"}, {"xi", "-0"}});
    ASSERT_TRUE(rig.calculate());
    // The tiny negative difference would read "-0.0" through formatFixed, which keeps the sign of
    // a value rounding to nought.
    EXPECT_EQ(rig.reportLine("　　　减少水泥用量 Mc1"), "　　　减少水泥用量 Mc1＝Mco－Mc＝0.0（kg）");
    EXPECT_EQ(rig.reportLine("　　减水剂掺量 ξ"), "　　减水剂掺量 ξ＝0.0（%）");
    // The box is rewritten too: the typed "-0" comes back as "0".
    EXPECT_EQ(rig.text("xi"), "0");
    // Searches the whole report for a signed nought. The minus in the formula is a full-width
    // character, so it does not match.
    EXPECT_EQ(rig.document.text().find("-0."), std::string::npos) << rig.document.text();
}

TEST(NoughtInReports, TheComplianceRowsAndTheSeriesTable) {
    CalculatorRig<ComplianceCheckCalculator> check;
    check.type({{"flyAsh", "-0"}, {"chloride", "-0"}});
    ASSERT_TRUE(check.calculate());
    // Shorter than the "-0." searched for above, so it also catches a nought without decimals. It
    // would equally match a hyphen before any 0, as in a date like 2026-05, should the report ever
    // print one.
    EXPECT_EQ(check.document.text().find("-0"), std::string::npos) << check.document.text();

    SeriesRow row;
    row.grade = 30;
    // A residue such as subtraction leaves behind, set directly because seriesRowTexts needs only
    // a row and no calculation.
    row.mix.slag = -1e-13;
    // The cell is picked by position, so a column added before the slag shifts this index.
    EXPECT_EQ(seriesRowTexts(row)[8], "0.0");
}

} // namespace
