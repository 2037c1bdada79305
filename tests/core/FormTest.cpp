// SPDX-License-Identifier: GPL-3.0-or-later
// The form model that every calculator is: reading and writing the form, and the
// calculate step's guards.
#include "core/form/Document.h"
#include "core/form/ReportCalculator.h"
#include "core/report/ReportText.h"

#include "support/CalculatorFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace quarrion;

// A calculator with two inputs and their quotient, reported; its events record how
// the form was read.
class QuotientCalculator : public ReportCalculator {
public:
    QuotientCalculator(Prompter& p, ReportDocument& d) : ReportCalculator(p, d) {
        addBox("a", a, BoxRole::Input);
        addBox("b", b, BoxRole::Input).hasLeaveEvent = true;
        addBox("c", c, BoxRole::Input);
        addBox("q", q, BoxRole::Result);
        addBox("s", s, BoxRole::Input).singlePrecision = true;
        box("s").significantDigits = 6;
    }
    std::string_view name() const override { return "quotient"; }
    std::string_view title() const override { return "商"; }

    double a = 6, b = 3, c = 1, q = 0, s = 0;
    bool refuse = false;
    bool readOk = true;

protected:
    bool checkInputs() override { return true; }
    std::optional<std::string> refusal() override {
        if (refuse)
            return std::string("除数不能为零，请注意。");
        return std::nullopt;
    }
    void composeReport(ReportText& r) override {
        r.appendTitle("商");
        q = a / b;
        r.appendNumber(q, 2);
        r.endLine();
    }
    void onLeave(std::string_view) override {
        readOk = readFormPartly();
        c = a + b;
        writeForm();
    }
};

using FormFixture = CalculatorFixture<QuotientCalculator>;

TEST_F(FormFixture, BoxesShowTheirFieldsAsFifteenSignificantDigits) {
    EXPECT_EQ(calc.findBox("a")->text, "6");
    EXPECT_EQ(calc.findBox("q")->text, "0");
    calc.setText("b", "7");
    ASSERT_TRUE(calc.calculate());
    EXPECT_EQ(calc.findBox("q")->text, "0.857142857142857");
    EXPECT_EQ(document.text(), "\r\n——————————商——————————\r\n0.86\r\n");
}

TEST_F(FormFixture, EventsReadTheFormAsTheFrameworkDoes) {
    // The fields before the bad box take their new values; that box and the later
    // ones keep theirs; writing the form then puts the old value back into the bad box.
    calc.setText("a", "10");
    calc.setText("b", "x");
    calc.setText("c", "99");
    calc.leaveBox("b");
    EXPECT_FALSE(calc.readOk);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "请键入一个数。");
    EXPECT_EQ(prompter.messages[0].focusBox, "b");
    EXPECT_EQ(calc.a, 10);
    EXPECT_EQ(calc.c, 13);
    EXPECT_EQ(calc.findBox("b")->text, "3");
}

TEST_F(FormFixture, RefusalStopsBeforeAnythingIsAppended) {
    calc.refuse = true;
    EXPECT_FALSE(calc.calculate());
    EXPECT_EQ(document.text(), "");
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].caption(), "提示");
}

TEST_F(FormFixture, ANumberThatIsNotFiniteIsNeverCommitted) {
    document.text() = "before";
    calc.setText("b", "0");
    EXPECT_FALSE(calc.calculate());
    EXPECT_EQ(document.text(), "before");
    EXPECT_EQ(calc.q, 0) << "the result field is put back";
    EXPECT_EQ(calc.findBox("q")->text, "0");
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, kNoResultMessage);
}

TEST_F(FormFixture, AStoppedStepLeavesResultFieldsExactlyAsTheyWere) {
    calc.setText("b", "7");
    ASSERT_TRUE(calc.calculate());
    const double exact = calc.q; // 0.8571428571428571, shown as 15 digits
    calc.setText("a", "junk");
    EXPECT_FALSE(calc.calculate());
    EXPECT_EQ(calc.q, exact);
    calc.refuse = true;
    calc.setText("a", "6");
    EXPECT_FALSE(calc.calculate());
    EXPECT_EQ(calc.q, exact);
}

TEST_F(FormFixture, SinglePrecisionBoxesHoldAFloat) {
    calc.setText("s", "35.6");
    ASSERT_TRUE(calc.calculate());
    EXPECT_EQ(calc.s, static_cast<double>(35.6f));
    EXPECT_EQ(calc.findBox("s")->text, "35.6");
    calc.setText("s", "1e39"); // beyond a float
    EXPECT_FALSE(calc.calculate());
    EXPECT_EQ(prompter.messages.back().text, "请键入一个数。");
}

} // namespace
