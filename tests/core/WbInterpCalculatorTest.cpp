// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/stats/WbInterpCalculator.h"

#include "support/CalculatorFixture.h"
#include "support/StopsWithNothingChanged.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace quarrion;

// Pins how a water-binder ratio is interpolated between two trial mixes, from the text typed into
// the boxes to the shown result and the stored double. The tests after the first turn five raw
// strings into named box texts, type them into a calculator and calculate, then read back the
// return value, the messages and the result. Accepted inputs give a straight-line value cut, not
// rounded, to thousandths. Refused ones show which message wins and that an earlier result
// survives.
struct Inputs {
    const char* strength1;
    const char* wb1;
    const char* strength2;
    const char* wb2;
    const char* required;
};

// Values stay text so that spaces, trailing zeros and non-numbers reach the calculator as typed. A
// row of five strings is matched to Inputs by position, strength before ratio for each mix.
BoxTexts typed(const Inputs& in) {
    return {{"strength1", in.strength1},
            {"wb1", in.wb1},
            {"strength2", in.strength2},
            {"wb2", in.wb2},
            {"requiredStrength", in.required}};
}

using WbInterp = CalculatorFixture<WbInterpCalculator>;

TEST_F(WbInterp, OpensWithEveryBoxAtZeroAndRefusesThat) {
    for (const char* name : {"strength1", "wb1", "strength2", "wb2", "requiredStrength", "wbResult"})
        EXPECT_EQ(text(name), "0") << name;
    EXPECT_EQ(calc.findBox("wbResult")->role, BoxRole::Result);
    EXPECT_FALSE(calculate());
    EXPECT_EQ(messages(), std::vector<std::string>{"混凝土强度和水胶比数值应大于零。"});
}

// First row worked through: (35.33 - 30) / (40 - 30) = 0.533 of the way from 0.50 down to 0.40 is
// 0.4467, which is shown as 0.446 where rounding would give 0.447.
TEST_F(WbInterp, InterpolatesAndCutsToThreeDecimals) {
    struct Case {
        const char* what;
        Inputs in;
        const char* shown;
        // EXPECT_EQ compares doubles exactly, so the expectation is a whole number of thousandths
        // times 0.001; a plain decimal literal could differ in the last bit.
        double value;
    };
    const std::vector<Case> cases = {
        {"just under 0.447 is cut to 0.446", {"30", "0.50", "40", "0.40", "35.33"}, "0.446", 446 * 0.001},
        {"the test mixes in the other order", {"40", "0.40", "30", "0.50", "35.33"}, "0.446", 446 * 0.001},
        {"just above 0.473", {"25.5", "0.55", "38.2", "0.42", "33"}, "0.473", 473 * 0.001},
        {"at the lower strength", {"30", "0.50", "40", "0.40", "30"}, "0.5", 0.5},
        {"at the upper strength", {"30", "0.50", "40", "0.40", "40"}, "0.4", 400 * 0.001},
        {"at either end, reversed", {"40", "0.40", "30", "0.50", "30"}, "0.5", 0.5},
        {"a rising ratio", {"30", "0.40", "40", "0.50", "35.33"}, "0.453", 453 * 0.001},
    };
    for (const auto& c : cases) {
        CalculatorRig<WbInterpCalculator> rig;
        rig.type(typed(c.in));
        ASSERT_TRUE(rig.calculate()) << c.what;
        EXPECT_TRUE(rig.prompter.messages.empty()) << c.what;
        EXPECT_EQ(rig.text("wbResult"), c.shown) << c.what;
        EXPECT_EQ(rig.calc.wbResult(), c.value) << c.what;
    }
}

TEST_F(WbInterp, RefusalsKeepTheTypedTextAndTheLastResult) {
    const char* const positive = "混凝土强度和水胶比数值应大于零。";
    const char* const between = "要求混凝土配制强度应在已知两个试配的混凝土强度之间。";
    const char* const equal = "两个试配的混凝土强度不应相等，请注意。";
    struct Case {
        const char* what;
        Inputs in;
        const char* message;
    };
    // Two rows carry two faults at once to fix the order of the checks: with ratio 2 at 0 and 50
    // above both strengths the zero is reported, and with both strengths at 35 and 0 required it
    // is the zero again.
    const std::vector<Case> cases = {
        {"below both", {"30", "0.50", "40", "0.40", "29.9"}, between},
        {"above both", {"30", "0.50", "40", "0.40", "40.1"}, between},
        {"below both, reversed", {"40", "0.40", "30", "0.50", "29.9"}, between},
        {"strength 1 zero", {"0", "0.50", "40", "0.40", "35"}, positive},
        {"ratio 1 zero", {"30", "0", "40", "0.40", "35"}, positive},
        {"strength 2 zero", {"30", "0.50", "0", "0.40", "35"}, positive},
        {"ratio 2 zero", {"30", "0.50", "40", "0", "35"}, positive},
        {"required zero", {"30", "0.50", "40", "0.40", "0"}, positive},
        {"negative", {"30", "-0.5", "40", "0.40", "35"}, positive},
        {"zero comes before the range", {"30", "0.50", "40", "0", "50"}, positive},
        {"equal strengths", {"35", "0.50", "35", "0.40", "35"}, equal},
        {"equal strengths, the zero first", {"35", "0.50", "35", "0.40", "0"}, positive},
    };
    // A first calculation gives 0.446; the refused one keeps it.
    const RigStep<WbInterpCalculator> firstCalculation = [](CalculatorRig<WbInterpCalculator>& rig) {
        rig.type(typed({"30", "0.50", "40", "0.40", "35.33"}));
        ASSERT_TRUE(rig.calculate());
        EXPECT_TRUE(rig.prompter.messages.empty());
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectStopsWithNothingChanged<WbInterpCalculator>(
            typed(c.in), Stop(c.message, {{"wbResult", "0.446"}}), firstCalculation,
            [](const CalculatorRig<WbInterpCalculator>& rig) {
                EXPECT_EQ(rig.calc.wbResult(), 446 * 0.001);
            });
    }
}

TEST_F(WbInterp, InputsAreShownReformatted) {
    type(typed({" 30.0", "0.50", "40", "0.400", "35.330"}));
    ASSERT_TRUE(calculate());
    expectTexts({{"strength1", "30"}, {"wb1", "0.5"}, {"wb2", "0.4"}, {"requiredStrength", "35.33"}});
}

TEST_F(WbInterp, NotANumberStopsTheStep) {
    type(typed({"30", "0.50", "40", "0.40", "35.33"}));
    ASSERT_TRUE(calculate());
    // The last character is the letter o, so the text looks like 0.40 but does not parse.
    type("wb2", "0.4o");
    EXPECT_FALSE(calculate());
    // ASSERT, because the lines below index the first message.
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "请键入一个数。");
    EXPECT_EQ(prompter.messages[0].kind, Message::Kind::Framework);
    EXPECT_EQ(prompter.messages[0].focusBox, "wb2");
    EXPECT_EQ(calc.wbResult(), 446 * 0.001);
    EXPECT_EQ(calc.findBox("wb2")->text, "0.4o");
}

} // namespace
