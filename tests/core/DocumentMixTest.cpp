// SPDX-License-Identifier: GPL-3.0-or-later
// The register and the document: the last mix line of each mix-producing calculator's
// report taken with its report, and a saved mix put back that every calculator's
// "取上次配合比" takes again with the same figures.
#include "core/library/DocumentMix.h"
#include "core/adjust/BatchCalculator.h"
#include "core/adjust/SiteMixCalculator.h"
#include "core/report/NumberText.h"

#include "support/CalculatorFixture.h"
#include "support/WorkedReports.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace quarrion;

// Each case puts one report between other text and checks that the search returns exactly that
// report, with the figures of its last mix line. The found mix is then taken into an empty record
// and into a partly filled one.
TEST(DocumentMix, TakesTheLastMixLineWithTheReportThatPrintedIt) {
    const std::string note = "工程：滨江花园3号楼\r\n";
    const struct {
        const char* what;
        // Several cases put a report with its own mix line here, so a search that stopped at the
        // first line would return the wrong mix.
        std::string before;
        std::string report;
        // Where this is a report without a mix line, the search has to go back past it to the one
        // before.
        std::string after;
        std::string method;
        // An empty optional is an expectation too: the report gives no grade, so none may be
        // reported. The same holds for the slump.
        std::optional<double> grade;
        std::optional<double> slump;
    } cases[] = {
        {"mass method, a report without a mix line after it", note, kMassWorkedReport, kEvaluateWorkedReport,
         "质量法", 30, 42},
        {"volume method", kMassWorkedReport, kVolumeWorkedReport, "", "体积法", 30, 42},
        {"reducer, mass method", note, kReducerMassWorkedReport, "", "掺减水剂（质量法）", {}, {}},
        {"reducer, volume method",
         kLabCorrectWorkedReport,
         kReducerVolumeWorkedReport,
         kEvaluateWorkedReport,
         "掺减水剂（体积法）",
         {},
         {}},
        {"construction mix", "", kSiteMixWorkedReport, "", "施工配合比", {}, {}},
        {"laboratory correction", note, kLabCorrectWorkedReport, "", "试验室配合比校正", {}, {}},
        {"trial mixes: the last of the three", note, kTrialMixWorkedReport, "", "试配", {}, {}},
        {"trial adjustment", kTrialMixWorkedReport, kTrialAdjustWorkedReport, "", "试配调整", {}, {}},
        {"compliance check: its grade", note, kCheckOpeningReport, "", "", 30, {}},
        {"the series prints no mix line: the design before it", note, kMassWorkedReport, kSeriesWorkedReport,
         "质量法", 30, 42},
        {"a line typed without a report",
         "",
         "水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 ＝300∶0∶0∶700∶1200∶180\r\n",
         "备注\r\n",
         "",
         {},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = c.before + c.report + c.after;
        const auto found = lastDocumentMix(text);
        // This has to stop the test, since the lines below dereference the result.
        ASSERT_TRUE(found);
        // The note before a report and the report after it must both be left out. For the line
        // typed without a report, the mix line alone is expected, without the 备注 that follows it.
        EXPECT_EQ(found->report, c.report);
        // The expected masses are read from the report alone, so surrounding text must not change
        // them. With the trial mixes this means the third line, not the first.
        EXPECT_EQ(found->printed.masses, findLastMixLine(c.report)->masses);
        EXPECT_EQ(found->printed.materials, findLastMixLine(c.report)->materials);
        EXPECT_EQ(found->method, c.method);
        EXPECT_EQ(found->grade, c.grade);
        EXPECT_EQ(found->slump, c.slump);
        EXPECT_FALSE(found->perBatch);

        SavedMix mix;
        ASSERT_TRUE(takeDocumentMix(mix, *found).ok());
        EXPECT_EQ(mix.report, c.report);
        EXPECT_EQ(mix.method, c.method);
        // What a person gave stays.
        SavedMix given;
        given.method = "自定";
        // In the mass method case the document says 质量法 and 30, so 自定 and 35 survive only if
        // fields already filled are not overwritten.
        given.grade = 35;
        ASSERT_TRUE(takeDocumentMix(given, *found).ok());
        EXPECT_EQ(given.method, "自定");
        EXPECT_EQ(given.grade, 35);
    }
    // Text typed after a report, before the next one, is taken with it.
    const std::string typed = std::string(kSiteMixWorkedReport) + "\r\n（以上为施工配合比）\r\n";
    // The evaluation report marks where the typed text ends. It has no mix line, so the result is
    // still the construction mix.
    EXPECT_EQ(lastDocumentMix(typed + kEvaluateWorkedReport)->report, typed);
}

TEST(DocumentMix, NoMixLineOrOneMixerLoadsIsNoMixToSave) {
    EXPECT_FALSE(lastDocumentMix(""));
    EXPECT_FALSE(lastDocumentMix(kSeriesWorkedReport));
    EXPECT_FALSE(lastDocumentMix(kEvaluateWorkedReport));

    // The batch line comes last and is returned as it is, marked per batch. The search does not
    // fall back to the usable mass method mix before it, so the refusal is left to
    // takeDocumentMix.
    const auto batch = lastDocumentMix(std::string(kMassWorkedReport) + kBatchWorkedReport);
    ASSERT_TRUE(batch);
    EXPECT_TRUE(batch->perBatch);
    EXPECT_EQ(batch->report, kBatchWorkedReport);
    SavedMix mix;
    const StoreStatus refused = takeDocumentMix(mix, *batch);
    EXPECT_FALSE(refused.ok());
    EXPECT_EQ(refused.message,
              "文档中最后的配合比是投料量（一盘混凝土的材料用量），不是每立方米混凝土的配合比，"
              "不能存入配合比台账。");
    // A refusal must leave the record as it was, here still equal to a new one.
    EXPECT_EQ(mix, SavedMix{});

    // A line without binder gives no W/B: refused, nothing taken.
    const auto empty = lastDocumentMix("水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 ＝0∶0∶0∶700∶1200∶180\r\n");
    // The line is found although its binder is 0+0+0. Only taking it fails, as 180 of water cannot
    // be divided by zero binder.
    ASSERT_TRUE(empty);
    EXPECT_EQ(takeDocumentMix(mix, *empty).message, "配合比的胶凝材料用量为0，不能计算水胶比。");
    EXPECT_EQ(mix, SavedMix{});
}

// The worked reducer mix as it was saved: every field of the record given.
SavedMix savedReducerMix() {
    SavedMix m;
    m.number = "PB-2026-031";
    m.project = "滨江花园3号楼";
    m.part = "基础筏板";
    m.grade = 40;
    m.slump = 180;
    m.method = "掺减水剂（质量法）";
    m.designer = "王工";
    m.date = "2026-05-18";
    m.status = MixStatus::Confirmed;
    // The report expected below has no line for the notes, so printing them would break the
    // comparison.
    m.notes = "不打印的备注";
    // EXPECT is used because ASSERT needs a function that returns void, and this one returns the
    // record.
    EXPECT_TRUE(setPrintedMasses(m, *findLastMixLine(kReducerMassWorkedReport)).ok());
    return m;
}

TEST(DocumentMix, ASavedMixPutBackIsTakenAgainWithTheSameFigures) {
    const SavedMix mix = savedReducerMix();
    ReportText report;
    composeSavedMixReport(report, mix);
    // The derived figures follow from the masses: W/B is 175.5/(313.4+90.0+99.0)＝0.35, and the
    // sand ratio is 669.4/(669.4+1243.2)＝35.0%. The ratios divide by the cement, with three
    // decimals for the reducer: 7.5/313.4＝0.024.
    EXPECT_EQ(report.text(), "\r\n"
                             "——————————配合比台账——————————\r\n"
                             "一、配合比信息：\r\n"
                             "　　配合比编号：PB-2026-031\r\n"
                             "　　工程名称：滨江花园3号楼\r\n"
                             "　　使用部位：基础筏板\r\n"
                             "　　混凝土强度等级：C40\r\n"
                             "　　坍落度：180（mm）\r\n"
                             "　　设计方法：掺减水剂（质量法）\r\n"
                             "　　设计人：王工\r\n"
                             "　　日期：2026-05-18\r\n"
                             "　　状态：确认\r\n"
                             "二、配合比（每立方米混凝土材料质量比）：\r\n"
                             "　　水胶比 W/B＝0.35\r\n"
                             "　　砂率 βs＝35.0（%）\r\n"
                             "　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水∶减水剂 ＝"
                             "313.4∶90.0∶99.0∶669.4∶1243.2∶175.5∶7.5＝1∶0.29∶0.32∶2.14∶3.97∶0.56∶0.024\r\n");

    // Only what was given is printed; the line without the water reducer is the design's.
    SavedMix bare;
    bare.number = "PB-2026-032";
    bare.grade = 30;
    ASSERT_TRUE(setPrintedMasses(bare, *findLastMixLine(kMassWorkedReport)).ok());
    ReportText bareReport;
    composeSavedMixReport(bareReport, bare);
    // The status is printed though it was never set here, so a new record starts as 试配. W/B is
    // 195/325＝0.60.
    EXPECT_EQ(bareReport.text(), "\r\n"
                                 "——————————配合比台账——————————\r\n"
                                 "一、配合比信息：\r\n"
                                 "　　配合比编号：PB-2026-032\r\n"
                                 "　　混凝土强度等级：C30\r\n"
                                 "　　状态：试配\r\n"
                                 "二、配合比（每立方米混凝土材料质量比）：\r\n"
                                 "　　水胶比 W/B＝0.60\r\n"
                                 "　　砂率 βs＝38.0（%）\r\n"
                                 "　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 ＝"
                                 "325.0∶0.0∶0.0∶714.4∶1165.6∶195.0＝1∶0.00∶0.00∶2.20∶3.59∶0.60\r\n");

    // Taken again from the document: the same masses, and the record's grade, slump
    // and method, so that it can be saved again under another number.
    const std::string document = std::string(kSiteMixWorkedReport) + report.text();
    // The construction report in front has a mix line of its own, so the saved mix is found only
    // because it stands last.
    const auto again = lastDocumentMix(document);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->report, report.text());
    // The masses compare exactly because they were first taken from a printed line, so printing
    // them again to one decimal loses nothing.
    EXPECT_EQ(again->printed.masses, mix.masses);
    EXPECT_EQ(again->printed.materials, Admixture::With);
    // Grade and slump come back as numbers from the printed C40 and 180（mm）.
    EXPECT_EQ(again->grade, 40);
    EXPECT_EQ(again->slump, 180);
    EXPECT_EQ(again->method, "掺减水剂（质量法）");

    // Every calculator's 取上次配合比 reads it: the six materials, and the admixture too.
    CalculatorRig<BatchCalculator> batch(document);
    ASSERT_TRUE(batch.calc.lastMix());
    // The fields drop a trailing zero: 90.0 in the report becomes 90 here.
    batch.expectTexts({{"cement", "313.4"},
                       {"flyAsh", "90"},
                       {"slag", "99"},
                       {"sand", "669.4"},
                       {"stone", "1243.2"},
                       {"water", "175.5"},
                       {"admixture", "7.5"}});
    // The reducer report comes first with 313.4 of cement, so 325 in the field shows that the
    // later, saved mix was read.
    CalculatorRig<SiteMixCalculator> site(std::string(kReducerMassWorkedReport) + bareReport.text());
    ASSERT_TRUE(site.calc.lastMix());
    site.expectTexts({{"cement", "325"},
                      {"flyAsh", "0"},
                      {"slag", "0"},
                      {"sand", "714.4"},
                      {"stone", "1165.6"},
                      {"water", "195"}});
}

} // namespace
