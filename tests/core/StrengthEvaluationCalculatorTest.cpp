// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/stats/StrengthEvaluationCalculator.h"

#include "support/CalculatorFixture.h"
#include "support/StopsWithNothingChanged.h"
#include "support/WorkedReports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace quarrion;
using Calc = StrengthEvaluationCalculator;

// Pastes the strengths, separated by blanks, into the values box.
void pasteAll(CalculatorRig<Calc>& rig, const std::vector<std::string>& values) {
    std::string text;
    // A blank goes in front of a value once text holds something, so 35.0, 33.0 and 34.0 become
    // "35.0 33.0 34.0" with none at the start.
    for (const auto& v : values)
        text += (text.empty() ? "" : " ") + v;
    rig.type("values", text);
    // ASSERT_TRUE returns from this helper alone, and the caller runs on after a refused paste. In
    // HandWorkedCases the evaluation of the empty list would then fail too, so the first failure,
    // which prints the text, is the one to read.
    ASSERT_TRUE(rig.calc.paste()) << text;
}

// Builds a lot of pattern.size() × times + more.size() strengths with a spread that is easy to
// work out. Seven turns of 30 and 40 plus one 35 give n = 15: the mean stays 35, the 35 adds
// nothing to the squares, and S = sqrt(14×25/14) = 5.00 exactly.
std::vector<std::string> repeated(const std::vector<std::string>& pattern, int times,
                                  const std::vector<std::string>& more = {}) {
    std::vector<std::string> out;
    for (int i = 0; i < times; ++i)
        out.insert(out.end(), pattern.begin(), pattern.end());
    out.insert(out.end(), more.begin(), more.end());
    return out;
}

// Compared with the calculator's LimitCheck at the same position, so the order within a row
// matters: the mean first, then the minimum. σ known alone has a third check, "min2", which holds
// the minimum against a share of fcu,k as well as against fcu,k − 0.7σ0.
struct ExpectedCheck {
    const char* id;
    double limit;
    double actual;
    bool pass;
};

// One row is the input and everything expected of it. methodIndex is what is chosen and method is
// what comes out; they differ when the choice is 0 (自动), which takes σ unknown from ten groups on
// and the non-statistical method below that.
struct EvaluationCase {
    const char* what;
    int gradeIndex; // 2 C20, 3 C25, 4 C30, 9 C55, 10 C60
    // Follows the order of the method list: 0 自动, 1 σ known, 2 σ unknown, 3 non-statistical.
    int methodIndex;
    // Typed only when methodIndex is σ known; in the other rows the "4" is never entered.
    const char* sigma0;
    std::vector<std::string> values;
    // What the evaluation gives.
    Calc::Method method;
    // sd is the S the checks took, so a small S shows as 2.50 under σ unknown, and it is 0 for a
    // single group. S comes from the unrounded mean: 30, 30 and 17.5 have m = 25.833 and S = 7.22,
    // while the rounded 25.8 would give 7.39.
    double mean, sd, min;
    // λ1 to λ4 at indices 0 to 3. A method leaves the factors it does not use at 0: σ unknown
    // fills the first two, non-statistical the last two, σ known none.
    std::array<double, 4> lambdas;
    std::vector<ExpectedCheck> checks;
    // True only if every check of the row passes; one failed limit is enough to fail the lot.
    bool pass;
};

// Worked by hand: m = Σf/n, S = sqrt((Σf² − n·m²)/(n − 1)), mfcu to 0.1, Sfcu to 0.01,
// fcu,min to 0.1, every limit to 0.01.
const std::vector<EvaluationCase>& evaluationCases() {
    using M = Calc::Method;
    // The rows are filled by position, so a change in the order of EvaluationCase's members has to
    // be made in every row as well. The lot sizes stand on both sides of each step: 9 and 10 for
    // the method 自动 takes, 14 and 15 for λ1 1.15 to 1.05 and λ2 0.90 to 0.85, 19 and 20 for λ1
    // 1.05 to 0.95 with λ2 unchanged. The list is static because the function returns a reference
    // to it.
    static const std::vector<EvaluationCase> cases = {
        // σ known: 30 + 0.7×4 = 32.80, 30 − 2.8 = 27.20, 0.90×30 = 27.00.
        {"σ known, C30",
         4,
         1,
         "4.0",
         {"35.0", "33.0", "34.0"},
         M::KnownSigma,
         34.0,
         1.00,
         33.0,
         {0, 0, 0, 0},
         {{"mean", 32.80, 34.0, true}, {"min", 27.20, 33.0, true}, {"min2", 27.00, 33.0, true}},
         true},
        // σ0 1.8 is taken as 2.5: 30 + 1.75 = 31.75 > 29.8.
        {"σ known, σ0 below 2.5",
         4,
         1,
         "1.8",
         {"30.0", "28.5", "31.0"},
         M::KnownSigma,
         29.8,
         1.26,
         28.5,
         {0, 0, 0, 0},
         {{"mean", 31.75, 29.8, false}, {"min", 28.25, 28.5, true}, {"min2", 27.00, 28.5, true}},
         false},
        // C20: the floor is 0.85×20 = 17.00 (0.90 would give 18.00 and fail).
        {"σ known, C20 takes 0.85",
         2,
         1,
         "6",
         {"30", "30", "17.5"},
         M::KnownSigma,
         25.8,
         7.22,
         17.5,
         {0, 0, 0, 0},
         {{"mean", 24.20, 25.8, true}, {"min", 15.80, 17.5, true}, {"min2", 17.00, 17.5, true}},
         true},
        // C25: the floor is 0.90×25 = 22.50 (0.85 would give 21.25 and pass).
        {"σ known, C25 takes 0.90",
         3,
         1,
         "6",
         {"35", "35.5", "22.0"},
         M::KnownSigma,
         30.8,
         7.65,
         22.0,
         {0, 0, 0, 0},
         {{"mean", 29.20, 30.8, true}, {"min", 20.80, 22.0, true}, {"min2", 22.50, 22.0, false}},
         false},
        // 0.90×30 is 27.000000000000004 as a double; rounded to 27.00 it meets fcu,min 27.0.
        {"σ known, fcu,min exactly on 0.90 fcu,k",
         4,
         1,
         "5",
         {"37", "38", "27.0"},
         M::KnownSigma,
         34.0,
         6.08,
         27.0,
         {0, 0, 0, 0},
         {{"mean", 33.50, 34.0, true}, {"min", 26.50, 27.0, true}, {"min2", 27.00, 27.0, true}},
         true},
        // σ unknown, 30 and 40 by turns; C25, λ1 and λ2 by n.
        {"n = 10: λ1 1.15, λ2 0.90",
         3,
         0,
         "4",
         repeated({"30", "40"}, 5),
         M::UnknownSigma,
         35.0,
         5.27,
         30.0,
         {1.15, 0.90, 0, 0},
         {{"mean", 31.06, 35.0, true}, {"min", 22.50, 30.0, true}},
         true},
        {"n = 14: λ1 1.15, λ2 0.90",
         3,
         0,
         "4",
         repeated({"30", "40"}, 7),
         M::UnknownSigma,
         35.0,
         5.19,
         30.0,
         {1.15, 0.90, 0, 0},
         {{"mean", 30.97, 35.0, true}, {"min", 22.50, 30.0, true}},
         true},
        {"n = 15: λ1 1.05, λ2 0.85",
         3,
         2,
         "4",
         repeated({"30", "40"}, 7, {"35"}),
         M::UnknownSigma,
         35.0,
         5.00,
         30.0,
         {1.05, 0.85, 0, 0},
         {{"mean", 30.25, 35.0, true}, {"min", 21.25, 30.0, true}},
         true},
        {"n = 19: λ1 1.05, λ2 0.85",
         3,
         0,
         "4",
         repeated({"30", "40"}, 9, {"35"}),
         M::UnknownSigma,
         35.0,
         5.00,
         30.0,
         {1.05, 0.85, 0, 0},
         {{"mean", 30.25, 35.0, true}, {"min", 21.25, 30.0, true}},
         true},
        {"n = 20: λ1 0.95, λ2 0.85",
         3,
         0,
         "4",
         repeated({"30", "40"}, 10),
         M::UnknownSigma,
         35.0,
         5.13,
         30.0,
         {0.95, 0.85, 0, 0},
         {{"mean", 29.87, 35.0, true}, {"min", 21.25, 30.0, true}},
         true},
        // Sfcu 2.00 is taken as 2.5: 30 + 1.15×2.5 = 32.875, to 32.88; sd is the 2.5 used.
        {"σ unknown, Sfcu below 2.5",
         4,
         0,
         "4",
         {"35.2", "36.1", "33.8", "31.2", "38.0", "34.5", "36.6", "35.0", "33.3", "37.1", "32.4", "36.0"},
         M::UnknownSigma,
         34.9,
         2.50,
         31.2,
         {1.15, 0.90, 0, 0},
         {{"mean", 32.88, 34.9, true}, {"min", 27.00, 31.2, true}},
         true},
        // σ unknown failing its floor: 0.90×30 = 27.00 > 26.9.
        {"σ unknown, fcu,min below λ2 fcu,k",
         4,
         0,
         "4",
         repeated({"36", "38"}, 5, {"26.9"}),
         M::UnknownSigma,
         36.1,
         3.21,
         26.9,
         {1.15, 0.90, 0, 0},
         {{"mean", 33.69, 36.1, true}, {"min", 27.00, 26.9, false}},
         false},
        // Non-statistical: C55 takes λ3 1.15 (63.25), C60 1.10 (66.00, exactly the mean).
        {"non-statistical, C55",
         9,
         0,
         "4",
         {"65", "66", "64"},
         M::NonStatistical,
         65.0,
         1.00,
         64.0,
         {0, 0, 1.15, 0.95},
         {{"mean", 63.25, 65.0, true}, {"min", 52.25, 64.0, true}},
         true},
        {"non-statistical, C60, the limit on the mean",
         10,
         0,
         "4",
         {"66", "67", "65"},
         M::NonStatistical,
         66.0,
         1.00,
         65.0,
         {0, 0, 1.10, 0.95},
         {{"mean", 66.00, 66.0, true}, {"min", 57.00, 65.0, true}},
         true},
        {"non-statistical, C55 with the C60 figures",
         9,
         3,
         "4",
         {"63", "64", "62"},
         M::NonStatistical,
         63.0,
         1.00,
         62.0,
         {0, 0, 1.15, 0.95},
         {{"mean", 63.25, 63.0, false}, {"min", 52.25, 62.0, true}},
         false},
        {"non-statistical, one group: no S",
         4,
         3,
         "4",
         {"34.6"},
         M::NonStatistical,
         34.6,
         0,
         34.6,
         {0, 0, 1.15, 0.95},
         {{"mean", 34.50, 34.6, true}, {"min", 28.50, 34.6, true}},
         true},
        {"自动 with nine groups is non-statistical",
         4,
         0,
         "4",
         repeated({"34", "36", "35"}, 3),
         M::NonStatistical,
         35.0,
         0.87,
         34.0,
         {0, 0, 1.15, 0.95},
         {{"mean", 34.50, 35.0, true}, {"min", 28.50, 34.0, true}},
         true},
    };
    return cases;
}

TEST(StrengthEvaluation, HandWorkedCases) {
    // An ASSERT that fails in this loop ends the whole test, so the cases after it do not run; the
    // trace names the case that stopped it.
    for (const auto& c : evaluationCases()) {
        SCOPED_TRACE(c.what);
        // A new rig for each case, because a paste adds to the list and strengths of an earlier
        // case would otherwise count in this one.
        CalculatorRig<Calc> rig;
        rig.calc.chooseItem("gradeIndex", c.gradeIndex);
        rig.calc.chooseItem("methodIndex", c.methodIndex);
        // The σ0 box is enabled under σ known alone, so the method is chosen before σ0 is typed.
        if (c.methodIndex == Calc::KnownSigma)
            rig.typeAndLeave("sigma0", c.sigma0);
        pasteAll(rig, c.values);
        ASSERT_TRUE(rig.calculate()) << ::testing::PrintToString(rig.messages());
        EXPECT_TRUE(rig.messages().empty());
        const Calc& calc = rig.calc;
        EXPECT_EQ(calc.method(), c.method);
        EXPECT_EQ(calc.count(), static_cast<int>(c.values.size()));
        // The tolerance covers only the binary form of a decimal number. Results come out already
        // rounded, so an unrounded limit of 32.875 in place of 32.88 is off by 0.005 and fails.
        EXPECT_NEAR(calc.mean(), c.mean, 1e-9);
        EXPECT_NEAR(calc.sd(), c.sd, 1e-9);
        EXPECT_NEAR(calc.min(), c.min, 1e-9);
        // lambda() counts from 1 and the array from 0. The factors are table values and not
        // computed ones, so they are compared exactly.
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(calc.lambda(k), c.lambdas[static_cast<std::size_t>(k - 1)]) << "λ" << k;
        // Has to stop the test on a mismatch, since the loop below indexes the calculator's checks
        // by the expected count.
        ASSERT_EQ(calc.checks().size(), c.checks.size());
        for (std::size_t i = 0; i < c.checks.size(); ++i) {
            const LimitCheck& got = calc.checks()[i];
            const ExpectedCheck& want = c.checks[i];
            EXPECT_EQ(got.id, want.id);
            EXPECT_NEAR(got.limit, want.limit, 1e-9) << want.id;
            EXPECT_NEAR(got.actual, want.actual, 1e-9) << want.id;
            EXPECT_EQ(got.pass, want.pass) << want.id;
        }
        EXPECT_EQ(calc.pass(), c.pass);
        // The sentence is matched from before the colon because 不合格 contains 合格; a search for the
        // verdict alone would find a pass in a failing report.
        EXPECT_TRUE(rig.reportHas(c.pass ? "该检验批混凝土强度评定为：合格。\r\n"
                                         : "该检验批混凝土强度评定为：不合格。\r\n"));
    }
}

using EvaluateFixture = CalculatorFixture<Calc>;

TEST_F(EvaluateFixture, OpensAtC30AutomaticWithSigma0Disabled) {
    // The tables of this file choose grades by index, which rests on the list starting at C10 and
    // rising by 5: C30 is (30 − 10)/5 = 4 and C60 is 10. A grade put in or taken out would shift
    // those cases.
    EXPECT_EQ(index("gradeIndex"), 4);
    EXPECT_EQ(calc.findList("gradeIndex")->items.front(), "C10");
    EXPECT_EQ(calc.findList("gradeIndex")->items.back(), "C100");
    EXPECT_EQ(
        calc.findList("methodIndex")->items,
        (std::vector<std::string>{"自动", "统计方法（标准差已知）", "统计方法（标准差未知）", "非统计方法"}));
    EXPECT_EQ(index("methodIndex"), 0);
    EXPECT_EQ(text("sigma0"), "4");
    EXPECT_FALSE(enabled("sigma0"));
    EXPECT_EQ(text("values"), "");
    EXPECT_TRUE(calc.rows().empty());
    // Goes through σ known and on to the methods after it, so the box is seen to be disabled again
    // as well as enabled.
    for (int method = 0; method < 4; ++method) {
        calc.chooseItem("methodIndex", method);
        EXPECT_EQ(enabled("sigma0"), method == Calc::KnownSigma) << method;
    }
}

TEST_F(EvaluateFixture, TheWorkedReportByteForByte) {
    type("values", kEvaluateWorkedStrengths);
    ASSERT_TRUE(calc.paste());
    ASSERT_TRUE(calculate());
    EXPECT_EQ(document.text(), kEvaluateWorkedReport);
    // The boxes drop trailing zeros (0.9, 2.5), unlike the two decimals of the report's limits. sd
    // and lotSd differ here because the lot's own S of 2.00 was raised to 2.5 for the checks. The
    // values box is empty since the paste went in.
    EXPECT_EQ(boxTexts(), (BoxTexts{{"project", ""},
                                    {"part", ""},
                                    {"sigma0", "4"},
                                    {"strength", "0"},
                                    {"values", ""},
                                    {"n", "12"},
                                    {"mean", "34.9"},
                                    {"sd", "2.5"},
                                    {"lotSd", "2"},
                                    {"min", "31.2"},
                                    {"method", "统计方法（标准差未知）"},
                                    {"lambda1", "1.15"},
                                    {"lambda2", "0.9"},
                                    {"lambda3", "0"},
                                    {"lambda4", "0"}}));
}

TEST_F(EvaluateFixture, ReportLinesOfTheOtherMethods) {
    calc.chooseItem("methodIndex", Calc::KnownSigma);
    // Below 2.5, so the report has to show both the σ0 typed and the one taken. The limits follow
    // from the latter: 30 + 0.7×2.5 = 31.75 and 30 − 1.75 = 28.25.
    typeAndLeave("sigma0", "1.8");
    type("values", "30.0 28.5 31.0");
    ASSERT_TRUE(calc.paste());
    ASSERT_TRUE(calculate());
    EXPECT_EQ(reportLine("四、"), "四、评定方法：统计方法（标准差已知）");
    EXPECT_EQ(reportLine("　　检验期"), "　　检验期标准差 σ0＝1.80（MPa），小于2.5MPa，取 σ0＝2.50（MPa）");
    EXPECT_EQ(reportLine("　　mfcu"), "　　mfcu＝29.8（MPa）＜ fcu,k＋0.7σ0＝31.75（MPa），不满足");
    EXPECT_EQ(reportLine("　　fcu,min"), "　　fcu,min＝28.5（MPa）≥ fcu,k－0.7σ0＝28.25（MPa），满足");
    // Two lines of a σ known report start with fcu,min, and reportLine gave the first of them, so
    // the second is looked for by its full text.
    EXPECT_TRUE(reportHas("　　fcu,min＝28.5（MPa）≥ 0.90fcu,k＝27.00（MPa），满足\r\n"));

    // A separate calculator, so that the list and report above play no part. One strength under 自动
    // goes to the non-statistical method, and C20 gives the limits 1.15×20 = 23.00 and 0.95×20 =
    // 19.00.
    CalculatorRig<Calc> one;
    one.calc.chooseItem("gradeIndex", 2);
    one.type("values", "21.05");
    ASSERT_TRUE(one.calc.paste());
    ASSERT_TRUE(one.calculate());
    EXPECT_EQ(one.reportLine("　　试件组数"), "　　试件组数 n＝1");
    EXPECT_EQ(one.reportLine("　　21"), "　　21.1") << "one decimal, half away from zero";
    EXPECT_FALSE(one.reportHas("Sfcu")) << "one group has no standard deviation";
    EXPECT_EQ(one.reportLine("　　合格"), "　　合格评定系数 λ3＝1.15，λ4＝0.95");
    EXPECT_EQ(one.reportLine("　　mfcu"), "　　mfcu＝21.1（MPa）＜ λ3×fcu,k＝23.00（MPa），不满足");
    EXPECT_EQ(one.reportLine("　　fcu,min"), "　　fcu,min＝21.1（MPa）≥ λ4×fcu,k＝19.00（MPa），满足");
}

TEST_F(EvaluateFixture, ValuesPrintTenToALineInTheOrderEntered) {
    // 21 values fill two lines and start a third, which shows that a line ends without a separator
    // and that the next section follows directly. The list box shows the newest value on top, so a
    // report written from its rows would begin with 21.0.
    type("values", "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21");
    ASSERT_TRUE(calc.paste());
    ASSERT_TRUE(calculate());
    EXPECT_TRUE(reportHas("　　试件强度（MPa）：\r\n"
                          "　　1.0，2.0，3.0，4.0，5.0，6.0，7.0，8.0，9.0，10.0\r\n"
                          "　　11.0，12.0，13.0，14.0，15.0，16.0，17.0，18.0，19.0，20.0\r\n"
                          "　　21.0\r\n三、"));
}

// Each refusal with the strengths that bring it, in the order the checks come: a
// second reason is not looked at once the first one stops the evaluation. A list that
// can be evaluated is first, by 自动, and the refused method leaves those results; a
// list that cannot replaces an evaluated one, whose results went with it.
TEST(StrengthEvaluationRefusals, StopWithNothingChanged) {
    struct Refusal {
        const char* what;
        int methodIndex;
        const char* sigma0;
        const char* values; // pasted; "" adds none
        const char* message;
        bool evaluable; // 自动 evaluates the list (non-statistically)
    };
    // Rows with two reasons fix the order of the checks: an empty list comes before a bad σ0, a
    // bad strength before the number of groups, and the number of groups before σ0. So four groups
    // with σ0 0 are refused for the four groups. 1e200 can be pasted as a number, though its
    // square is beyond a double.
    const std::vector<Refusal> cases = {
        {"no values", 0, "4", "", "请先输入强度值。", false},
        {"no values, σ known", 1, "0", "", "请先输入强度值。", false},
        {"a zero", 0, "4", "30 0 31", "数据输入有误，请改正。", false},
        {"a negative value before the lot of three", 1, "4", "30 -1 31 32", "数据输入有误，请改正。", false},
        {"σ known with four groups", 1, "4", "30 31 32 33",
         "标准差已知方案的一个检验批应为连续的3组试件，请改正。", true},
        {"σ known with four groups and σ0 0", 1, "0", "30 31 32 33",
         "标准差已知方案的一个检验批应为连续的3组试件，请改正。", true},
        {"σ known with σ0 0", 1, "0", "30 31 32", "数据输入有误，请改正。", true},
        {"σ known with σ0 negative", 1, "-2", "30 31 32", "数据输入有误，请改正。", true},
        {"σ unknown with nine groups", 2, "4", "30 31 32 33 34 35 36 37 38",
         "样本容量少于10组，应采用非统计方法评定，请改正。", true},
        {"strengths above 500 MPa", 3, "4", "1e200 1e200", "数据输入有误，请改正。", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::istringstream words(c.values);
        // The box n shows a count, so the words are counted here: "30 31 32 33" gives "4". The
        // empty braces make the default stream iterator, which marks the end of the input. Only
        // the evaluable rows use n.
        const auto n = std::to_string(std::distance(std::istream_iterator<std::string>(words), {}));
        // The first evaluation runs before the method is chosen, hence under 自动. Choosing a method
        // afterwards leaves the results standing, so they are there for the refused evaluation to
        // disturb.
        const auto prepare = [&c](CalculatorRig<Calc>& rig) {
            // A first evaluation, whose results the refused one leaves alone.
            rig.type("values", c.evaluable ? c.values : "30 32 34");
            ASSERT_TRUE(rig.calc.paste());
            ASSERT_TRUE(rig.calculate());
            // The list is cleared first because a paste adds to what is there; 30, 32 and 34 would
            // otherwise stay in the lot. For the rows without values the paste of an empty box
            // succeeds and leaves the list empty.
            if (!c.evaluable) {
                rig.calc.clear();
                rig.type("values", c.values);
                ASSERT_TRUE(rig.calc.paste());
            }
            rig.calc.chooseItem("methodIndex", c.methodIndex);
            rig.type("sigma0", c.sigma0);
        };
        // The evaluable lists have three to nine groups, so 自动 took the non-statistical method
        // with its two checks. After a changed list the method is back at Automatic and there are
        // no checks.
        const auto resultsUnchanged = [&c](CalculatorRig<Calc>& rig) {
            EXPECT_EQ(rig.calc.method(), c.evaluable ? Calc::NonStatistical : Calc::Automatic);
            EXPECT_EQ(rig.calc.checks().size(), c.evaluable ? 2u : 0u);
        };
        // λ3 is 1.15 because the grade stays at C30. In the other branch n is 0 even when
        // strengths are listed: it belongs to the last evaluation and not to the list.
        const BoxTexts results = c.evaluable
                                     ? BoxTexts{{"n", n}, {"method", "非统计方法"}, {"lambda3", "1.15"}}
                                     : BoxTexts{{"n", "0"}, {"mean", "0"}, {"min", "0"}, {"method", ""}};
        expectStopsWithNothingChanged<Calc>({}, Stop(c.message, results), prepare, resultsUnchanged);
    }
}

// The lot's own Sfcu, the S the checks took (2.5 at least, for σ unknown alone) and σ0
// as taken (for σ known alone).
TEST(StrengthEvaluation, TheLotsOwnSAndWhatTheChecksTook) {
    struct Case {
        const char* what;
        int methodIndex;
        const char* sigma0;
        const char* values;
        // lotSd comes from the list, sd is what the checks took, and the two part only when σ
        // unknown raises a small S. σ known raises σ0 instead: with σ0 1.8 both stay at 1.26 and
        // sigma0Used is 2.5.
        double lotSd, sd, sigma0Used;
        const char* method;
    };
    const std::vector<Case> cases = {
        {"σ unknown, Sfcu 2.00 taken as 2.5", 0, "4", kEvaluateWorkedStrengths, 2.00, 2.50, 0,
         "统计方法（标准差未知）"},
        {"σ unknown, Sfcu 5.27 as it is", 0, "4", "30 40 30 40 30 40 30 40 30 40", 5.27, 5.27, 0,
         "统计方法（标准差未知）"},
        {"non-statistical keeps a small S", 3, "4", "65 66 64", 1.00, 1.00, 0, "非统计方法"},
        {"σ known, σ0 1.8 taken as 2.5", 1, "1.8", "30.0 28.5 31.0", 1.26, 1.26, 2.5,
         "统计方法（标准差已知）"},
        {"σ known, σ0 4 as it is", 1, "4", "35 33 34", 1.00, 1.00, 4, "统计方法（标准差已知）"},
        {"one group has no S", 3, "4", "34.6", 0, 0, 0, "非统计方法"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CalculatorRig<Calc> rig;
        rig.calc.chooseItem("methodIndex", c.methodIndex);
        // Typed under every method, so the expected sigma0Used of 0 shows that σ unknown and
        // non-statistical ignore a σ0 of 4.
        rig.type("sigma0", c.sigma0);
        rig.type("values", c.values);
        ASSERT_TRUE(rig.calc.paste());
        ASSERT_TRUE(rig.calculate()) << ::testing::PrintToString(rig.messages());
        EXPECT_NEAR(rig.calc.lotSd(), c.lotSd, 1e-9);
        EXPECT_NEAR(rig.calc.sd(), c.sd, 1e-9);
        EXPECT_NEAR(rig.calc.sigma0Used(), c.sigma0Used, 1e-9);
        EXPECT_EQ(rig.text("method"), c.method);
    }
}

// Any change of the list clears the results, which were another list's; what leaves the
// list as it was leaves them too.
TEST(StrengthEvaluation, AChangedListClearsTheResults) {
    struct Change {
        const char* what;
        // Returns nothing: some of the changes are meant to be refused, and what counts is the
        // state left behind, not the result of add(), paste() or import().
        std::function<void(CalculatorRig<Calc>&)> make;
        bool clears;
    };
    // The rows that do not clear are refused or empty operations, which leave the list alone, and
    // a change of method, which does not touch it.
    const std::vector<Change> changes = {
        {"an addition", [](auto& rig) { rig.type("strength", "35"), rig.calc.add(); }, true},
        {"a paste", [](auto& rig) { rig.type("values", "35 36"), rig.calc.paste(); }, true},
        {"an import", [](auto& rig) { rig.calc.import(StrengthTable("35.5\n"), 0); }, true},
        {"a deletion", [](auto& rig) { rig.calc.selectRow(1), rig.calc.deleteSelected(); }, true},
        {"clearing", [](auto& rig) { rig.calc.clear(); }, true},
        {"a strength that is no number", [](auto& rig) { rig.type("strength", "3x"), rig.calc.add(); },
         false},
        {"a paste with a word that is no number",
         [](auto& rig) { rig.type("values", "35 x"), rig.calc.paste(); }, false},
        {"an import of no strengths", [](auto& rig) { rig.calc.import(StrengthTable("无\n"), 0); }, false},
        {"deleting with no row selected",
         [](auto& rig) { rig.calc.selectRow(-1), rig.calc.deleteSelected(); }, false},
        {"another method", [](auto& rig) { rig.calc.chooseItem("methodIndex", 3); }, false},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        CalculatorRig<Calc> rig;
        rig.type("values", kEvaluateWorkedStrengths);
        ASSERT_TRUE(rig.calc.paste());
        ASSERT_TRUE(rig.calculate());
        // Taken before the change, to compare with afterwards.
        const BoxTexts evaluated = rig.boxTexts();
        change.make(rig);
        if (change.clears) {
            // λ3 and λ4 are left out, as σ unknown had them at 0 already and they could not show a
            // clearing.
            rig.expectTexts({{"n", "0"},
                             {"mean", "0"},
                             {"sd", "0"},
                             {"lotSd", "0"},
                             {"min", "0"},
                             {"method", ""},
                             {"lambda1", "0"},
                             {"lambda2", "0"}});
            EXPECT_TRUE(rig.calc.checks().empty());
            EXPECT_FALSE(rig.calc.pass());
            EXPECT_EQ(rig.calc.method(), Calc::Automatic);
        } else {
            // Only result boxes are compared, since the change itself may alter an input box such
            // as strength. A name added here must be a box of the rig, because the entry found is
            // used without a check for the end.
            for (const char* box : {"n", "mean", "sd", "lotSd", "min", "method", "lambda1", "lambda2"})
                EXPECT_EQ(rig.text(box), std::find_if(evaluated.begin(), evaluated.end(),
                                                      [box](const auto& e) { return e.first == box; })
                                             ->second)
                    << box;
            EXPECT_EQ(rig.calc.checks().size(), 2u);
            EXPECT_TRUE(rig.calc.pass());
        }
    }
}

TEST_F(EvaluateFixture, AddDeleteAndClearTheList) {
    type("strength", "35.6");
    ASSERT_TRUE(calc.add());
    type("strength", "9.5");
    ASSERT_TRUE(calc.add());
    // Newest first, with two decimals and padded to five characters so that the decimal points
    // line up. Row 1 is therefore the strength added first, and deleting it below has to remove
    // 35.60 and not 9.50.
    EXPECT_EQ(calc.rows(), (std::vector<std::string>{" 9.50", "35.60"}));
    EXPECT_EQ(text("strength"), "0");
    type("strength", "x");
    EXPECT_FALSE(calc.add());
    EXPECT_EQ(messages(), std::vector<std::string>{"请键入一个数。"});
    EXPECT_EQ(calc.rows().size(), 2u);
    calc.selectRow(1);
    calc.deleteSelected();
    EXPECT_EQ(calc.rows(), std::vector<std::string>{" 9.50"});
    type("values", "30 31");
    ASSERT_TRUE(calc.paste());
    // Gives clear() a selection to drop; −1 stands for no row.
    calc.selectRow(0);
    calc.clear();
    EXPECT_TRUE(calc.rows().empty());
    EXPECT_EQ(calc.selectedRow(), -1);
}

TEST_F(EvaluateFixture, PasteTakesEverySeparatorAndAllOrNone) {
    // Tab, comma, semicolon, both line ends, blanks and the full-width comma, semicolon and space.
    // Separators in a row, such as a blank before a full-width comma, count as one, and those at
    // the end add no value.
    type("values", "30.5\t31,32;33\r\n34\n 35 ，36；37　38  ");
    ASSERT_TRUE(calc.paste());
    EXPECT_EQ(calc.strengths().valuesInOrder(), (std::vector<double>{30.5, 31, 32, 33, 34, 35, 36, 37, 38}));
    EXPECT_EQ(calc.rows().front(), "38.00") << "the last pasted is on top";
    EXPECT_EQ(text("values"), "") << "a paste that went in empties the box";

    // strtod alone would take nan and 0x10 as numbers and turn 1e999 into infinity, so these words
    // test for plain finite decimals. Most rows start with a good 40, which must not be added
    // either. The empty place in "40,,abc;41" is passed over, and the message names abc.
    const std::vector<std::pair<const char*, const char*>> bad = {
        {"40 41 4l 42", "4l"}, {"40,,abc;41", "abc"}, {"nan", "nan"},
        {"40 0x10", "0x10"},   {"40 1e999", "1e999"}, {"40 ４１", "４１"},
    };
    for (const auto& [typed, word] : bad) {
        // Messages pile up in the prompter, so they are emptied for the comparison to see this
        // paste's alone.
        prompter.messages.clear();
        type("values", typed);
        EXPECT_FALSE(calc.paste()) << typed;
        EXPECT_EQ(messages(), std::vector<std::string>{"粘贴的数据中“" + std::string(word) +
                                                       "”不是数字，未添加任何强度值，请改正。"})
            << typed;
        EXPECT_EQ(calc.rows().size(), 9u) << typed << ": none added";
        EXPECT_EQ(text("values"), typed) << "the box keeps what was pasted";
    }
    prompter.messages.clear();
    type("values", " \r\n ");
    EXPECT_TRUE(calc.paste()) << "nothing to add is no error";
    EXPECT_EQ(calc.rows().size(), 9u);
    EXPECT_TRUE(prompter.messages.empty());
}

// The import reads the column the header names, not the first number of each line
// (the file's serial numbers); the rest of the import is StrengthImportTest's.
TEST_F(EvaluateFixture, ImportTakesTheColumnTheHeaderNames) {
    // The lines differ on purpose: a byte order mark, quoted fields, a line one field short, an
    // empty line, semicolons for commas, blanks around a number and both line ends. None of them
    // may shift or drop a strength.
    const StrengthTable table("\xEF\xBB\xBF"
                              "编号,成型日期,强度MPa,备注\r\n"
                              "1,2024-05-01,35.2,28d\r\n"
                              "\"2\",\"2024-05-02\",\"36.4\"\r\n"
                              "\r\n"
                              "3;2024-05-03;33.1\n"
                              "4,2024-05-04, 34.0 ,\n");
    // Columns count from 0 here and from 1 in the message, so column 2 is reported as 第3列.
    ASSERT_EQ(table.strengthColumn(), 2);
    EXPECT_EQ(calc.import(table, 2), 4u);
    EXPECT_EQ(calc.strengths().valuesInOrder(), (std::vector<double>{35.2, 36.4, 33.1, 34.0}));
    EXPECT_EQ(messages(), std::vector<std::string>{"已从文件第3列“强度MPa”导入4个强度值。"});
    prompter.messages.clear();
    // A header with no lines under it imports nothing: the message names no column and the four
    // strengths already listed stay.
    EXPECT_EQ(calc.import(StrengthTable("强度\n"), 0), 0u);
    EXPECT_EQ(messages(), std::vector<std::string>{"已从文件导入0个强度值。"});
    EXPECT_EQ(calc.rows().size(), 4u);
}

TEST_F(EvaluateFixture, TheFurtherResults) {
    type("values", "30 32 34");
    ASSERT_TRUE(calc.paste());
    ASSERT_TRUE(calculate());
    const auto extra = calc.extraResults();
    // The entries are read by position, and std::get throws if one holds another type, so both the
    // order and the types are part of what is tested.
    ASSERT_EQ(extra.size(), 3u);
    EXPECT_EQ(extra[0].name, "rows");
    EXPECT_EQ(std::get<std::vector<std::string>>(extra[0].value),
              (std::vector<std::string>{"34.00", "32.00", "30.00"}));
    EXPECT_EQ(extra[1].name, "checks");
    EXPECT_EQ(std::get<std::vector<ResultObject>>(extra[1].value).size(), 2u);
    EXPECT_EQ(extra[2].name, "pass");
    EXPECT_EQ(std::get<bool>(extra[2].value), false) << "32.0 is below 1.15 × 30 = 34.50";
}

} // namespace
