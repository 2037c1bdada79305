// SPDX-License-Identifier: GPL-3.0-or-later
// The strength evaluation record: every cell of the form, in order, as the report
// prints its figures, for each method; none without an evaluation; and the project and
// part, which the report names only when they are typed.
#include "core/stats/StrengthEvaluationRecord.h"
#include "core/stats/StrengthEvaluationCalculator.h"

#include "support/CalculatorFixture.h"
#include "support/FormRows.h"
#include "support/WorkedReports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace quarrion;
using Calc = StrengthEvaluationCalculator;

std::vector<std::string> evaluated(CalculatorRig<Calc>& rig, const std::string& values) {
    rig.type("values", values);
    EXPECT_TRUE(rig.calc.paste());
    EXPECT_TRUE(rig.calculate());
    const std::optional<FormLayout> record = strengthEvaluationRecord(rig.calc);
    EXPECT_TRUE(record);
    return record ? cellRows(*record) : std::vector<std::string>{};
}

TEST(StrengthEvaluationRecord, TheWorkedLotCellByCell) {
    CalculatorRig<Calc> rig;
    rig.type("project", "某某市第一中学教学楼工程");
    rig.type("part", "三层梁板");
    EXPECT_EQ(evaluated(rig, kEvaluateWorkedStrengths),
              (std::vector<std::string>{
                  "工程名称|某某市第一中学教学楼工程",
                  "结构部位|三层梁板|强度等级|C30",
                  "评定依据|GB/T 50107-2010《混凝土强度检验评定标准》",
                  "试件强度 fcu,i（MPa）",
                  "1～10|35.2|36.1|33.8|31.2|38.0|34.5|36.6|35.0|33.3|37.1",
                  "11～20|32.4|36.0||||||||",
                  "评定方法|统计方法（标准差未知）",
                  "试件组数 n|12|强度平均值 mfcu（MPa）|34.9",
                  "强度标准差 Sfcu（MPa）|2.00|强度最小值 fcu,min（MPa）|31.2",
                  "合格评定系数 λ1|1.15|合格评定系数 λ2|0.90",
                  "合格评定系数 λ3|/|合格评定系数 λ4|/",
                  "检验期标准差 σ0（MPa）|/|评定取用标准差（MPa）|2.50",
                  "评定条件|限值（MPa）|实际值（MPa）|结论",
                  "mfcu ≥ fcu,k＋λ1×Sfcu|32.88|34.9|满足",
                  "fcu,min ≥ λ2×fcu,k|27.00|31.2|满足",
                  "评定结论|合格",
                  "试验：||审核：||批准：||日期：|年　月　日",
              }));
}

// The rows that differ with the method: the grade, the statistics, the coefficients
// and σ0, the checks and the verdict.
TEST(StrengthEvaluationRecord, EachMethodShowsItsOwnFigures) {
    const struct {
        const char* what;
        BoxTexts typed;
        int gradeIndex;
        int methodIndex;
        std::string values;
        std::vector<std::string> rows; // from 评定方法 to the verdict
    } cases[] = {
        {"σ known, σ0 below 2.5 taken as 2.5, failing its mean",
         {{"sigma0", "1.8"}},
         4,
         Calc::KnownSigma,
         "30 28.5 31",
         {"评定方法|统计方法（标准差已知）", "试件组数 n|3|强度平均值 mfcu（MPa）|29.8",
          "强度标准差 Sfcu（MPa）|1.26|强度最小值 fcu,min（MPa）|28.5", "合格评定系数 λ1|/|合格评定系数 λ2|/",
          "合格评定系数 λ3|/|合格评定系数 λ4|/", "检验期标准差 σ0（MPa）|1.80|评定取用标准差（MPa）|2.50",
          "评定条件|限值（MPa）|实际值（MPa）|结论", "mfcu ≥ fcu,k＋0.7σ0|31.75|29.8|不满足",
          "fcu,min ≥ fcu,k－0.7σ0|28.25|28.5|满足", "fcu,min ≥ 0.90fcu,k|27.00|28.5|满足",
          "评定结论|不合格"}},
        {"non-statistical, C20, one group: no Sfcu",
         {},
         2,
         Calc::Automatic,
         "24.1",
         {"评定方法|非统计方法", "试件组数 n|1|强度平均值 mfcu（MPa）|24.1",
          "强度标准差 Sfcu（MPa）|/|强度最小值 fcu,min（MPa）|24.1", "合格评定系数 λ1|/|合格评定系数 λ2|/",
          "合格评定系数 λ3|1.15|合格评定系数 λ4|0.95", "检验期标准差 σ0（MPa）|/|评定取用标准差（MPa）|/",
          "评定条件|限值（MPa）|实际值（MPa）|结论", "mfcu ≥ λ3×fcu,k|23.00|24.1|满足",
          "fcu,min ≥ λ4×fcu,k|19.00|24.1|满足", "评定结论|合格"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CalculatorRig<Calc> rig;
        rig.calc.chooseItem("gradeIndex", c.gradeIndex);
        rig.calc.chooseItem("methodIndex", c.methodIndex);
        rig.type(c.typed);
        const std::vector<std::string> rows = evaluated(rig, c.values);
        ASSERT_GE(rows.size(), 5 + c.rows.size());
        EXPECT_EQ(rows[1], "结构部位||强度等级|C" + std::to_string(10 + 5 * c.gradeIndex));
        const auto first = std::find(rows.begin(), rows.end(), c.rows.front());
        ASSERT_NE(first, rows.end());
        EXPECT_EQ(std::vector<std::string>(first, first + static_cast<std::ptrdiff_t>(c.rows.size())),
                  c.rows);
    }
}

// The grade the lot was evaluated for, even after another is chosen; ten strengths a
// row to the last, which is filled with blanks.
TEST(StrengthEvaluationRecord, TheLotAsEvaluated) {
    CalculatorRig<Calc> rig;
    std::string values;
    for (int i = 1; i <= 25; ++i)
        values += std::to_string(30 + i % 7) + ".25 ";
    const std::vector<std::string> rows = evaluated(rig, values);
    ASSERT_GE(rows.size(), 7u);
    EXPECT_EQ(rows[4], "1～10|31.3|32.3|33.3|34.3|35.3|36.3|30.3|31.3|32.3|33.3");
    EXPECT_EQ(rows[5], "11～20|34.3|35.3|36.3|30.3|31.3|32.3|33.3|34.3|35.3|36.3");
    EXPECT_EQ(rows[6], "21～30|30.3|31.3|32.3|33.3|34.3|||||");
    rig.calc.chooseItem("gradeIndex", 6);
    const std::optional<FormLayout> record = strengthEvaluationRecord(rig.calc);
    ASSERT_TRUE(record);
    EXPECT_EQ(cellRows(*record)[1], "结构部位||强度等级|C30");
}

TEST(StrengthEvaluationRecord, NoneWithoutAnEvaluationOfTheList) {
    CalculatorRig<Calc> rig;
    EXPECT_FALSE(strengthEvaluationRecord(rig.calc)) << "nothing evaluated";
    rig.calculate(); // refused: no strengths
    EXPECT_FALSE(strengthEvaluationRecord(rig.calc)) << "a refused evaluation";
    rig.type("values", "30 31 32");
    ASSERT_TRUE(rig.calc.paste());
    ASSERT_TRUE(rig.calculate());
    EXPECT_TRUE(strengthEvaluationRecord(rig.calc));
    rig.type("strength", "33");
    ASSERT_TRUE(rig.calc.add());
    EXPECT_FALSE(strengthEvaluationRecord(rig.calc)) << "the list changed since";
}

// Typed, the project and part stand in the report's lot, one line each; a line break or
// tab typed into them is a space, and blanks at either end go. Empty or blank, the
// report is the one it always was.
TEST(StrengthEvaluationRecord, TheReportNamesTheProjectAndPartWhenTyped) {
    const std::string worked = kEvaluateWorkedReport;
    const std::string lot = "二、检验批：\r\n";
    const auto withLines = [&](const std::string& lines) {
        std::string report = worked;
        report.insert(report.find(lot) + lot.size(), lines);
        return report;
    };
    const struct {
        const char* what;
        std::string project, part;
        std::string report;
        std::string recordProject;
    } cases[] = {
        {"neither", "", "", worked, ""},
        {"only blanks", " 　\t", "  ", worked, ""},
        {"both", "教学楼工程", "三层梁板",
         withLines("　　工程名称：教学楼工程\r\n　　结构部位：三层梁板\r\n"), "教学楼工程"},
        {"only the part", "", "基础", withLines("　　结构部位：基础\r\n"), ""},
        {"a line break and blanks at the ends", "　 一期\r\n二标段 ", "",
         withLines("　　工程名称：一期  二标段\r\n"), "一期  二标段"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CalculatorRig<Calc> rig;
        rig.type("project", c.project);
        rig.type("part", c.part);
        const std::vector<std::string> rows = evaluated(rig, kEvaluateWorkedStrengths);
        EXPECT_EQ(rig.document.text(), c.report);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows[0], "工程名称|" + c.recordProject);
    }
}

} // namespace
