// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/stats/StdDevCalculator.h"

#include "support/CalculatorFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace quarrion;

struct StdDevFixture : CalculatorFixture<StdDevCalculator> {
    // Types a strength and presses "<< 添加(&A)".
    bool add(const std::string& value) {
        type("strength", value);
        return calc.add();
    }
    // Leaves 2 × pairs rows with the last b on top, as row 0. The helper returns void because
    // ASSERT_TRUE needs that; a failure ends the helper, not the test that called it.
    void addAlternating(int pairs, const char* a, const char* b) {
        for (int i = 0; i < pairs; ++i) {
            ASSERT_TRUE(add(a));
            ASSERT_TRUE(add(b));
        }
    }
};

TEST_F(StdDevFixture, OpensEmptyWithEveryBoxAtZero) {
    for (const char* name : {"strength", "rowCount", "stdDev"})
        EXPECT_EQ(text(name), "0") << name;
    EXPECT_TRUE(calc.rows().empty());
    EXPECT_EQ(calc.selectedRow(), -1);
    // The strength is read in single precision, which decides both the value that enters the sums
    // and the comparison with the upper limit.
    EXPECT_TRUE(calc.findBox("strength")->singlePrecision);
    EXPECT_EQ(calc.findBox("stdDev")->role, BoxRole::Result);
    EXPECT_EQ(calc.findBox("rowCount")->label, "混凝土强度试件组数");
}

// The texts are right-aligned to five places, so 9.5 gets a leading blank, while 500.00 needs six
// and simply grows. Rounding may also add a digit, as 99.999 becomes 100.00.
TEST_F(StdDevFixture, RowTextsAreFivePlacesWithTwoDecimalsNewestOnTop) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"35.6", "35.60"},  {"9.5", " 9.50"},    {"500", "500.00"},
        {"0.125", " 0.13"}, // an exact tie rounds away from zero
        {"1e-3", " 0.00"},  {"12.345", "12.35"}, {"99.999", "100.00"},
    };
    std::vector<std::string> expectedTopFirst;
    for (auto& [typed, row] : cases) {
        ASSERT_TRUE(add(typed)) << typed;
        // Inserting at the front mirrors the list, in which a new row goes to index 0 and pushes
        // the older ones down.
        expectedTopFirst.insert(expectedTopFirst.begin(), row);
    }
    EXPECT_EQ(calc.rows(), expectedTopFirst);
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(StdDevFixture, AddingShowsZeroAndTheCountAndKeepsTheSingleValue) {
    ASSERT_TRUE(add("35.6"));
    EXPECT_EQ(text("strength"), "0");
    EXPECT_EQ(text("rowCount"), "1");
    // The sum holds the float widened to double, about 35.5999985, and not the double 35.6. The
    // squares are formed from the same widened value, so the two sums stay consistent.
    EXPECT_EQ(calc.sum(), static_cast<double>(35.6f));
    EXPECT_EQ(calc.sumOfSquares(), static_cast<double>(35.6f) * static_cast<double>(35.6f));
}

// There are two kinds of refusal. Text that is no number or lies outside 0 to 500 brings a
// framework message that names the box to focus. Zero lies within that range and is turned down
// separately, with an information message.
TEST_F(StdDevFixture, StrengthsThatAreNotAddedLeaveEverythingAsItWas) {
    struct Refusal {
        const char* typed;
        const char* message;
        Message::Kind kind;
    };
    const std::vector<Refusal> cases = {
        {"500.01", "“请填入一个在0和500之间的数字。”", Message::Kind::Framework},
        {"-1", "“请填入一个在0和500之间的数字。”", Message::Kind::Framework},
        {"1e6", "“请填入一个在0和500之间的数字。”", Message::Kind::Framework},
        {"abc", "请键入一个数。", Message::Kind::Framework},
        {"", "请键入一个数。", Message::Kind::Framework},
        {"0", "砼试件强度应大于零。", Message::Kind::Information},
    };
    // One accepted row gives the list, the sum and the count values that a refused entry could
    // disturb.
    ASSERT_TRUE(add("30"));
    for (const auto& c : cases) {
        // Clearing first makes the count of one below refer to this entry alone.
        prompter.messages.clear();
        EXPECT_FALSE(add(c.typed)) << c.typed;
        ASSERT_EQ(prompter.messages.size(), 1u) << c.typed;
        EXPECT_EQ(prompter.messages[0].text, c.message) << c.typed;
        EXPECT_EQ(prompter.messages[0].kind, c.kind) << c.typed;
        if (c.kind == Message::Kind::Framework) {
            EXPECT_EQ(prompter.messages[0].focusBox, "strength") << c.typed;
        }
        EXPECT_EQ(calc.rows(), std::vector<std::string>{"30.00"}) << c.typed;
        EXPECT_EQ(calc.sum(), 30) << c.typed;
        EXPECT_EQ(text("strength"), c.typed) << "the box keeps what was typed";
        EXPECT_EQ(text("rowCount"), "1") << c.typed;
    }
    EXPECT_EQ(calc.strength(), 0) << "a refused number does not become the strength";
}

// The limit belongs to the range, and it is compared after conversion to single precision.
// Neighbouring floats near 500 lie about 0.00003 apart, so an excess of 0.00001 disappears, while
// the 500.01 refused above does not.
TEST_F(StdDevFixture, TheEndsOfTheRange) {
    ASSERT_TRUE(add("500"));
    // 500.00001 is 500 in single precision.
    ASSERT_TRUE(add("500.00001"));
    EXPECT_EQ(calc.rows(), (std::vector<std::string>{"500.00", "500.00"}));
}

TEST_F(StdDevFixture, FewerThanThirtyRowsAreRefused) {
    // Even i gives 30 and odd i gives 40, so 29 rows hold fifteen 30s and fourteen 40s. The 40
    // added after the refusal completes fifteen of each.
    for (int i = 0; i < 29; ++i)
        ASSERT_TRUE(add(i % 2 ? "40" : "30"));
    EXPECT_FALSE(calculate());
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "规范要求砼试件强度数据不少于30组。");
    EXPECT_EQ(prompter.messages[0].caption(), "提示");
    // The refusal leaves the result box at its opening value.
    EXPECT_EQ(text("stdDev"), "0");
    ASSERT_TRUE(add("40"));
    EXPECT_TRUE(calculate());
    EXPECT_EQ(text("stdDev"), "5.09");
}

// The running sums are enough for this: Σf = 1050 and Σf² = 37500, so Σf² − (Σf)²/30 = 37500 −
// 36750 = 750. The result is kept as a whole number of hundredths times 0.01, hence the exact
// comparison with 509 * 0.01.
TEST_F(StdDevFixture, SampleStandardDeviationOfThirtyAndForty) {
    addAlternating(15, "30", "40");
    ASSERT_TRUE(calculate());
    // sqrt(750 / 29) = 5.0854...; the population deviation would be 5.
    EXPECT_EQ(calc.stdDev(), 509 * 0.01);
    EXPECT_EQ(text("stdDev"), "5.09");
    EXPECT_EQ(text("rowCount"), "30");
    EXPECT_TRUE(prompter.messages.empty());
}

TEST_F(StdDevFixture, EqualStrengthsGiveZeroEvenWhenRoundingGoesBelowIt) {
    // For 33 rows of 3.9 the sum of squares comes out a little below sum * sum / n.
    for (int i = 0; i < 33; ++i)
        ASSERT_TRUE(add("3.9"));
    // This checks the premise of the test. If the difference were not negative here, the zero
    // expected below would no longer exercise the case.
    ASSERT_LT(calc.sumOfSquares() - calc.sum() * calc.sum() / 33, 0);
    ASSERT_TRUE(calculate());
    // The square root of a negative number is NaN, so the tiny negative difference has to count as
    // zero.
    EXPECT_EQ(calc.stdDev(), 0);
    EXPECT_EQ(text("stdDev"), "0");
}

TEST_F(StdDevFixture, DeletingTheSelectedRow) {
    addAlternating(15, "30", "40");
    ASSERT_TRUE(calculate());
    // Row 0 is the row added last, a 40.
    calc.selectRow(0);
    calc.deleteSelected();
    EXPECT_EQ(calc.rows().size(), 29u);
    EXPECT_EQ(text("rowCount"), "29");
    // Only the count follows a deletion at once. With 29 rows left no new σ could be calculated
    // anyway, so the old one stays in the box.
    EXPECT_EQ(text("stdDev"), "5.09") << "σ waits for the next calculation";
    EXPECT_EQ(calc.selectedRow(), -1);
    // The deleted 40 has left the running sum: 450 + 560 = 1010.
    EXPECT_EQ(calc.sum(), 15 * 30 + 14 * 40);
    ASSERT_TRUE(add("40"));
    ASSERT_TRUE(calculate());
    EXPECT_EQ(calc.stdDev(), 509 * 0.01) << "deleting and adding again gives the same σ";
}

// The row reads 33.34 but stands for 33.337. Subtracting the shown text would leave a sum near
// 9.497 in place of 9.5, and such errors would build up with further deletions.
TEST_F(StdDevFixture, DeletionSubtractsTheExactValueNotTheRowText) {
    ASSERT_TRUE(add("33.337"));
    ASSERT_TRUE(add("9.5"));
    // The older entry has moved down to index 1, below the 9.5.
    calc.selectRow(1);
    calc.deleteSelected();
    EXPECT_EQ(calc.rows(), std::vector<std::string>{" 9.50"});
    EXPECT_EQ(calc.sum(), 9.5);
    EXPECT_EQ(calc.sumOfSquares(), 9.5 * 9.5);
}

// Deleting with nothing selected is harmless to the list but still rewrites the form, so a
// strength that was typed and not added is lost.
TEST_F(StdDevFixture, DeleteWithoutASelectionOnlyShowsTheCount) {
    ASSERT_TRUE(add("30"));
    type("strength", "45");
    calc.selectRow(-1);
    calc.deleteSelected();
    EXPECT_EQ(calc.rows().size(), 1u);
    EXPECT_EQ(text("rowCount"), "1");
    EXPECT_EQ(text("strength"), "0") << "the form is written, not read";
    // An index past the end is turned into no selection, which keeps a later deletion from
    // reaching outside the list.
    calc.selectRow(1);
    EXPECT_EQ(calc.selectedRow(), -1) << "there is no row 1";
}

// The selection follows the row and not the index. Without the shift from 0 to 1, the deletion
// would remove the new 40 in place of the chosen 30.
TEST_F(StdDevFixture, TheSelectionStaysOnItsRowWhenARowIsAddedAbove) {
    ASSERT_TRUE(add("30"));
    calc.selectRow(0);
    ASSERT_TRUE(add("40"));
    EXPECT_EQ(calc.selectedRow(), 1);
    calc.deleteSelected();
    EXPECT_EQ(calc.rows(), std::vector<std::string>{"40.00"});
}

// Calculation works from the rows already added, so text that is no number in the entry box
// neither stops it nor brings a message. The form is written afterwards, which replaces that text
// with 0.
TEST_F(StdDevFixture, CalculateDoesNotReadTheStrengthBox) {
    addAlternating(15, "30", "40");
    calc.setText("strength", "abc");
    ASSERT_TRUE(calc.calculate());
    EXPECT_TRUE(prompter.messages.empty());
    EXPECT_EQ(text("strength"), "0");
}

TEST_F(StdDevFixture, TheRowsAreAFurtherResult) {
    ASSERT_TRUE(add("35.6"));
    ASSERT_TRUE(add("9.5"));
    const auto extra = calc.extraResults();
    ASSERT_EQ(extra.size(), 1u);
    EXPECT_EQ(extra[0].name, "rows");
    // std::get throws when the value holds another type, so this fixes the type as well as the
    // order, newest first.
    EXPECT_EQ(std::get<std::vector<std::string>>(extra[0].value),
              (std::vector<std::string>{" 9.50", "35.60"}));
}

} // namespace
