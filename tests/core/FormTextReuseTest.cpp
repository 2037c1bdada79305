// SPDX-License-Identifier: GPL-3.0-or-later
// A form writes a box's text only when its value changed and reads a text it wrote
// as it read then: whatever else changed the text, the digits or the way the value is
// named, the box shows and reads what it would have without that shortcut. And a
// calculation over a document that keeps no reports gives the same figures and the
// same refusals, composing no text.
#include "core/form/Document.h"
#include "core/form/ReportCalculator.h"
#include "core/report/ReportText.h"

#include "support/CalculatorFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace quarrion;

class RatioCalculator : public ReportCalculator {
public:
    RatioCalculator(Prompter& p, ReportDocument& d) : ReportCalculator(p, d) {
        addBox("a", a, BoxRole::Input);
        addBox("b", b, BoxRole::Input).hasLeaveEvent = true;
        addBox("named", named, BoxRole::Result).valueNames = {"无", "有"};
        addBox("q", q, BoxRole::Result);
    }
    std::string_view name() const override { return "ratio"; }
    std::string_view title() const override { return "比"; }

    double a = 1, b = 3, named = 1, q = 0;
    int reads = 0;

    using Form::readForm;
    using Form::writeForm;
    Box& boxNamed(std::string_view name) { return box(name); }

protected:
    bool checkInputs() override { return true; }
    void composeReport(ReportText& r) override {
        q = a / b;
        r.valueLine("　　比＝", q, 3);
    }
    void onLeave(std::string_view) override {
        readFormPartly();
        a = a / 3; // a value whose text does not read back as itself
        writeForm();
    }
};

using TextReuse = CalculatorFixture<RatioCalculator>;

TEST_F(TextReuse, TextsFollowEveryChange) {
    // The initial texts read as themselves.
    calc.writeForm();
    EXPECT_EQ(text("named"), "有") << "a value's name set after the box was added";
    // A text written over directly reads as it now says.
    calc.boxNamed("a").text = "7";
    ASSERT_TRUE(calc.readForm());
    EXPECT_EQ(calc.a, 7);
    calc.writeForm();
    EXPECT_EQ(text("a"), "7");
    // A value that does not read back as itself: its text is written, and read as it reads.
    typeAndLeave("b", "3");
    EXPECT_EQ(text("a"), "2.33333333333333");
    const double shown = calc.a;
    ASSERT_TRUE(calc.readForm());
    EXPECT_EQ(calc.a, 2.33333333333333);
    EXPECT_NE(calc.a, shown);
    // The same value again, its text typed over with another: the value's text comes back.
    calc.a = 5;
    calc.writeForm();
    calc.setText("a", "6");
    calc.writeForm();
    EXPECT_EQ(text("a"), "5");
    // Fewer digits after a write: the text has them.
    calc.a = 1.0 / 7;
    calc.writeForm();
    EXPECT_EQ(text("a"), "0.142857142857143");
    calc.boxNamed("a").significantDigits = 4;
    calc.writeForm();
    EXPECT_EQ(text("a"), "0.1429");
    // Typed text that is not a number is read and refused as ever.
    calc.setText("a", "x");
    EXPECT_FALSE(calc.readForm());
}

TEST(FiguresOnlyDocument, SameFiguresNoText) {
    RecordingPrompter shown, quiet;
    StringDocument kept;
    FiguresOnlyDocument unread;
    RatioCalculator read(shown, kept), unseen(quiet, unread);
    ASSERT_TRUE(read.calculate());
    ASSERT_TRUE(unseen.calculate());
    EXPECT_EQ(unseen.q, read.q);
    EXPECT_EQ(kept.text(), "　　比＝0.333\r\n");
    EXPECT_EQ(unread.wholeText(), "");
    // The result's text is left as it was: nobody reads it, and its field holds the result.
    EXPECT_EQ(read.findBox("q")->text, "0.333333333333333");
    EXPECT_EQ(unseen.findBox("q")->text, "0");

    // A figure that is not finite is refused alike.
    read.b = 0;
    read.boxNamed("b").text = "0";
    unseen.boxNamed("b").text = "0";
    read.a = 0;
    read.boxNamed("a").text = "0";
    unseen.boxNamed("a").text = "0";
    EXPECT_FALSE(read.calculate());
    EXPECT_FALSE(unseen.calculate());
    EXPECT_EQ(shown.texts(), quiet.texts());
    EXPECT_EQ(quiet.texts(), std::vector<std::string>{kNoResultMessage});
}

} // namespace
