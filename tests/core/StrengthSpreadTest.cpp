// SPDX-License-Identifier: GPL-3.0-or-later
// The standard deviation of a list of strengths, by two passes: right where the sum of
// squares loses it (values far larger than their spread), and the same figures as the
// one-pass formula of the sums for every ordinary lot, so that no box and no report
// changes.
#include "core/stats/StdDevCalculator.h"
#include "core/stats/StrengthEvaluationCalculator.h"
#include "core/stats/StrengthList.h"

#include "core/report/NumberText.h"
#include "core/report/RoundTo.h"
#include "support/CalculatorFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using namespace quarrion;

StrengthList listOf(const std::vector<double>& values) {
    StrengthList list;
    for (double v : values)
        list.add(v);
    return list;
}

TEST(StrengthSpread, KeepsItsDigitsForValuesFarLargerThanTheirSpread) {
    // 0, 0.5, …, 14.5 on their own and 1e9 above: the same spread, 0.5 × √77.5.
    std::vector<double> offsets, far;
    for (int k = 0; k < 30; ++k) {
        offsets.push_back(0.5 * k);
        far.push_back(1e9 + 0.5 * k);
    }
    EXPECT_EQ(RoundTo(listOf(offsets).sampleStandardDeviation(), 2), 4.4);
    EXPECT_EQ(RoundTo(listOf(far).sampleStandardDeviation(), 2), 4.4);
    EXPECT_NEAR(listOf(far).sampleStandardDeviation(), 0.5 * std::sqrt(77.5), 1e-12);
}

TEST(StrengthSpread, TheEdges) {
    EXPECT_EQ(listOf({}).sampleStandardDeviation(), 0);
    EXPECT_EQ(listOf({35.2}).sampleStandardDeviation(), 0);
    EXPECT_LT(listOf(std::vector<double>(40, 0.1)).sampleStandardDeviation(), 1e-15) << "equal values";
    EXPECT_EQ(listOf({30, 40}).sampleStandardDeviation(), std::sqrt(50.0));
    EXPECT_FALSE(std::isfinite(listOf({1e300, -1e300, 1e300}).sampleStandardDeviation()));
}

// Today's one-pass formulas, as the two calculators computed σ and Sfcu before.
double stdDevOfSums(double sum, double sumOfSquares, double n) {
    const double radicand = (sumOfSquares - sum * sum / n) / (n - 1);
    return radicand > 0 ? std::sqrt(radicand) : 0;
}
double evaluationSfcu(const std::vector<double>& f) {
    const auto n = static_cast<double>(f.size());
    double sum = 0, sumOfSquares = 0;
    for (double v : f) {
        sum += v;
        sumOfSquares += v * v;
    }
    const double m = sum / n;
    const double radicand = (sumOfSquares - n * (m * m)) / (n - 1);
    return radicand > 0 ? std::sqrt(radicand) : 0;
}

// The std-dev dialog: single-precision strengths of up to two decimals, 30 to 200 of
// them, some deleted again; the σ box after "计算标准差(&B)" against the one-pass formula
// on the dialog's running sums.
TEST(StrengthSpread, TheStdDevBoxShowsWhatTheSumsGave) {
    std::mt19937 random(20240501);
    int lots = 0;
    for (int lot = 0; lot < 1000; ++lot) {
        RecordingPrompter prompter;
        StdDevCalculator calc(prompter);
        const int n = std::uniform_int_distribution(30, 200)(random);
        const double centre = std::uniform_real_distribution(15.0, 80.0)(random);
        const double spread = lot % 5 == 0 ? 0.02 : std::uniform_real_distribution(0.5, 9.0)(random);
        std::normal_distribution<double> strength(centre, spread);
        const int decimals = lot % 3; // 35, 35.2, 35.27
        for (int i = 0; i < n + 5; ++i) {
            const double typed =
                std::round(strength(random) * std::pow(10, decimals)) / std::pow(10, decimals);
            calc.setText("strength", formatBox(std::max(typed, 0.01), 15));
            ASSERT_TRUE(calc.add());
        }
        for (int i = 0; i < 5; ++i) { // and deleted again, as the sums then carry what they rounded
            calc.selectRow(std::uniform_int_distribution(0, calc.rowCount() - 1)(random));
            calc.deleteSelected();
        }
        ASSERT_TRUE(calc.calculate());
        const double before = RoundTo(stdDevOfSums(calc.sum(), calc.sumOfSquares(), calc.rowCount()), 2);
        ASSERT_EQ(calc.stdDev(), before) << "lot " << lot;
        ASSERT_EQ(calc.findBox("stdDev")->text, formatBox(before, 15));
        ++lots;
    }
    EXPECT_EQ(lots, 1000);
}

// The evaluation: strengths of one decimal (and some of more), 1 to 120 groups; Sfcu
// to 0.01 against today's formula, and the whole report the same.
TEST(StrengthSpread, TheEvaluationGivesTheSfcuTodaysFormulaGave) {
    std::mt19937 random(50107);
    for (int lot = 0; lot < 1000; ++lot) {
        CalculatorRig<StrengthEvaluationCalculator> rig;
        const int n = std::uniform_int_distribution(1, 120)(random);
        std::normal_distribution<double> strength(
            std::uniform_real_distribution(20.0, 70.0)(random),
            lot % 7 == 0 ? 0.03 : std::uniform_real_distribution(0.5, 8.0)(random));
        const double scale = lot % 4 == 0 ? 100 : 10;
        std::vector<double> values;
        for (int i = 0; i < n; ++i) {
            values.push_back(std::max(std::round(strength(random) * scale) / scale, 0.1));
            rig.calc.strengths().add(values.back());
        }
        rig.calc.chooseItem("methodIndex", 3); // every lot size: Sfcu is printed from 2 groups
        ASSERT_TRUE(rig.calculate()) << "lot " << lot;
        if (n < 2)
            continue;
        char line[64];
        std::snprintf(line, sizeof line, "%.2f", RoundTo(evaluationSfcu(values), 2));
        ASSERT_EQ(rig.reportLine("　　强度标准差 Sfcu＝"),
                  std::string("　　强度标准差 Sfcu＝") + line + "（MPa）")
            << "lot " << lot;
    }
}

} // namespace
