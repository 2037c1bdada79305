// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/adjust/BatchCalculator.h"

#include "support/CalculatorFixture.h"
#include "support/StopsWithNothingChanged.h"
#include "support/WorkedReports.h"

#include <gtest/gtest.h>

namespace {

using namespace quarrion;

using BatchFixture = CalculatorFixture<BatchCalculator>;

// Reads the form before any calculation. The inputs already hold a full mix and a volume, and the
// mix boxes stand at 0. The tests below type just the boxes they change and rely on these values
// for the rest.
TEST_F(BatchFixture, OpensWithItsDefaults) {
    expectTexts({{"cement", "296"},
                 {"flyAsh", "78.3"},
                 {"slag", "80"},
                 {"sand", "618.4"},
                 {"stone", "1206.9"},
                 {"water", "195"},
                 {"admixture", "5"},
                 {"volume", "0.35"},
                 {"mix.cement", "0"},
                 {"mix.admixture", "0"}});
    EXPECT_EQ(calc.findBox("mix.sand")->role, BoxRole::Result);
}

// A result is the mass times the volume, rounded to one decimal: 296 × 0.35 = 103.6 and 1206.9 ×
// 0.35 = 422.415, shown as 422.4.
TEST_F(BatchFixture, WorkedExampleByteForByte) {
    ASSERT_TRUE(calculate());
    EXPECT_EQ(document.text(), kBatchWorkedReport);
    EXPECT_TRUE(prompter.messages.empty());
    // Halves go up: 195 × 0.35 = 68.25 gives 68.3 and 5 × 0.35 = 1.75 gives 1.8.
    expectTexts({{"mix.cement", "103.6"},
                 {"mix.flyAsh", "27.4"},
                 {"mix.slag", "28"},
                 {"mix.sand", "216.4"},
                 {"mix.stone", "422.4"},
                 {"mix.water", "68.3"},
                 {"mix.admixture", "1.8"}});
}

TEST_F(BatchFixture, TwoReportsInARowWithABlankLineBetween) {
    ASSERT_TRUE(calculate());
    ASSERT_TRUE(calculate());
    EXPECT_EQ(document.text(), std::string(kBatchWorkedReport) + kBatchWorkedReport);
    // The blank line needs no separator: the first report ends with a line break and the second
    // begins with one.
    EXPECT_TRUE(reportHas("1.8\r\n\r\n———"));
}

TEST_F(BatchFixture, AppendsAfterTheExistingText) {
    document.text() = "我的笔记";
    ASSERT_TRUE(calculate());
    EXPECT_EQ(document.text(), std::string("我的笔记") + kBatchWorkedReport);
}

// Zero is a valid volume. The report keeps its fixed decimals (0.000 and 0.0), while a result box
// drops them and shows 0.
TEST_F(BatchFixture, VolumeZeroGivesZeroBatch) {
    type("volume", "0");
    ASSERT_TRUE(calculate());
    EXPECT_TRUE(reportHas("　　拌和数量＝0.000（m3）\r\n"));
    EXPECT_TRUE(reportHas("＝0.0∶0.0∶0.0∶0.0∶0.0∶0.0∶0.0\r\n"));
    EXPECT_EQ(text("mix.stone"), "0");
}

TEST_F(BatchFixture, VolumeOneRoundsTheMixToOneDecimal) {
    type("cement", "296.25");
    type("volume", "1");
    ASSERT_TRUE(calculate());
    const std::string expected =
        "\r\n"
        "——————————投料量计算——————————\r\n"
        "一、配合比（每立方米混凝土材料质量比kg）：\r\n"
        "　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水∶减水剂 ＝296.3∶78.3∶80.0∶618.4∶1206.9∶195.0∶5.0\r\n"
        "二、拌和数量：\r\n"
        "　　拌和数量＝1.000（m3）\r\n"
        "三、投料配合比（每拌和数量混凝土材料质量比kg）\r\n"
        "　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水∶减水剂 ＝296.3∶78.3∶80.0∶618.4∶1206.9∶195.0∶5.0\r\n";
    EXPECT_EQ(document.text(), expected);
    EXPECT_EQ(text("mix.cement"), "296.3");
    // Rounding to 296.3 applies to the report and the results; the typed 296.25 stays in its box.
    EXPECT_EQ(text("cement"), "296.25");
}

TEST_F(BatchFixture, InputsAreShownReformatted) {
    type("cement", " 296.00 ");
    ASSERT_TRUE(calculate());
    EXPECT_EQ(text("cement"), "296");
}

TEST_F(BatchFixture, NegativeInputStopsWithNothingChanged) {
    const Stop stop("数据输入有误，请注意。", {{"mix.cement", "0"}});
    // One negative box at a time, so no input can hide behind another one's check.
    for (const char* name : {"cement", "flyAsh", "slag", "sand", "stone", "water", "admixture", "volume"})
        expectStopsWithNothingChanged<BatchCalculator>({{name, "-0.1"}}, stop);
}

TEST_F(BatchFixture, ZeroPassesTheCheck) {
    type("cement", "0");
    EXPECT_TRUE(calculate());
    EXPECT_EQ(text("mix.cement"), "0");
}

TEST_F(BatchFixture, NotANumberStopsTheStepAtThatBox) {
    ASSERT_TRUE(calculate());
    const std::string before = document.text();
    // Cement is valid and comes before the bad box. If values were stored as they are read, the
    // mix would hold 100 here instead of 296.
    type("cement", "100");
    type("sand", "abc");
    EXPECT_FALSE(calculate());
    EXPECT_EQ(document.text(), before);
    ASSERT_EQ(prompter.messages.size(), 1u);
    EXPECT_EQ(prompter.messages[0].text, "请键入一个数。");
    EXPECT_EQ(prompter.messages[0].kind, Message::Kind::Framework);
    EXPECT_EQ(prompter.messages[0].focusBox, "sand");
    EXPECT_EQ(calc.mix().cement, 296) << "no field changed";
    EXPECT_EQ(text("sand"), "abc");
    // Still the first run's result; 100 × 0.35 would show 35.
    EXPECT_EQ(text("mix.cement"), "103.6");
}

TEST_F(BatchFixture, BatchIsComputedFromTheEnteredValue) {
    // 78.3 * 0.35 is just below 27.405 and 195 * 0.35 is exactly 68.25.
    ASSERT_TRUE(calculate());
    // The comparison is exact, so the expected value is built as whole tenths times 0.1; a literal
    // 27.4 could differ in the last bit.
    EXPECT_EQ(calc.batch().flyAsh, 274.0 * 0.1);
    EXPECT_EQ(calc.batch().water, 683.0 * 0.1);
}

} // namespace
