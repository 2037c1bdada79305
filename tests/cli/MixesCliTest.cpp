// SPDX-License-Identifier: GPL-3.0-or-later
// quarrion-calc mixes: saving the last mix of each mix-producing calculator's report from
// a document file, putting it into another where every calculator's lastMix takes it,
// each verb's text and JSON, the refusals and usage errors, and two real programs saving
// one number at once.
#include "core/document/DocumentCodec.h"
#include "core/document/DocumentFile.h"
#include "core/library/SqliteMaterialStore.h"
#include "core/report/ReportText.h"
#include "support/CalcProgram.h"
#include "support/InProcessCli.h"
#include "support/JsonText.h"
#include "support/LibraryFixture.h"
#include "support/NotesOfSize.h"
#include "support/WorkedReports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

using namespace quarrion;

// Follows a mix from a calculator's report in a document file, through save into the library, and
// back out by list, show and insert into another document, where lastMix reads it. Most runs are
// in this process and share state through two kinds of file: the library at path() and the
// documents. A save needs a document whose last mix is per cubic metre, and materials must be in
// the library before a mix can name them. Refusals give exit code 1, usage and file errors 2. The
// last test spawns real programs to race on one number.
struct MixesCli : LibraryFolder {
    // quarrion-calc --library FILE [--document DOC] [--json] mixes ARGS…
    CliRun mixes(const std::vector<std::string>& args, const std::string& document = {},
                 bool json = false) const {
        // Options go ahead of the command word. An empty document name means no --document at all,
        // which the tests use on purpose: save then finds no mix, and insert prints its report.
        std::vector<std::string> all = {"--library", path()};
        if (!document.empty())
            all.insert(all.end(), {"--document", document});
        if (json)
            all.push_back("--json");
        all.push_back("mixes");
        all.insert(all.end(), args.begin(), args.end());
        return run(all);
    }
    // A document file holding the mass-method worked report.
    std::string massDocument(const std::string& name = "mass.txt") const {
        // The check is an EXPECT because a function that returns a value cannot use ASSERT. Give
        // different names when one test needs several documents, as a second calculation on the
        // same name works on the same file.
        const std::string doc = path(name);
        EXPECT_EQ(run({"--document", doc, "mass"}).code, 0);
        return doc;
    }
};

// A number of the --json output's "inputs".
double inputOf(const std::string& out, const std::string& name) {
    // Looks for the name after "inputs", so the same key earlier in the output is passed over. The
    // number starts after the name, its two quotes, the colon and a space: for "stone": 1165.6
    // that is 5 + 4 = 9 characters on.
    const auto inputs = out.find("\"inputs\": {");
    const auto at = out.find("\"" + name + "\": ", inputs);
    // A missing name is reported as a failure here and -1 is returned, so the caller's comparison
    // has a value to work with and the test can go on.
    if (inputs == std::string::npos || at == std::string::npos) {
        ADD_FAILURE() << "no input " << name;
        return -1;
    }
    return std::strtod(out.c_str() + at + name.size() + 4, nullptr);
}

// The first list is taken by value and extended, so the caller's own list stays as it is and can
// be used for several cases.
std::vector<std::string> joined(std::vector<std::string> head, const std::vector<std::string>& more) {
    head.insert(head.end(), more.begin(), more.end());
    return head;
}

TEST_F(MixesCli, SavesTheLastMixOfEachCalculatorsReportAndPutsItBackForLastMix) {
    // These and the strengths below are joined with "trial" and "adjust" into one calculation,
    // since the adjustment needs the trial's inputs as well as its results.
    const std::vector<std::string> trialMix = {"wb=0.53", "waterContent=171", "sandRatio=34", "wbStep=0.03",
                                               "sandStep=1"};
    const std::vector<std::string> strengths = {"strength1=28.6", "strength2=26.8", "strength3=21.5",
                                                "fcuo=26.6"};
    // The first two cases give no grade, as their reports carry it; the others have to name it,
    // written either C40 or 40. The method is normally taken from the report, and the last case
    // shows that a given method replaces it.
    const struct {
        const char* what;
        std::vector<std::string> calculation;
        const char* report;
        std::vector<std::string> fields; // besides the number
        const char* method;
    } cases[] = {
        {"mass method: grade and slump from the report", {"mass"}, kMassWorkedReport, {}, "质量法"},
        {"volume method", {"volume"}, kVolumeWorkedReport, {}, "体积法"},
        {"reducer, mass method",
         {"reducer-mass"},
         kReducerMassWorkedReport,
         {"grade=C40"},
         "掺减水剂（质量法）"},
        {"reducer, volume method",
         {"reducer-volume"},
         kReducerVolumeWorkedReport,
         {"grade=40"},
         "掺减水剂（体积法）"},
        {"construction mix", {"site-mix"}, kSiteMixWorkedReport, {"grade=30", "slump=180"}, "施工配合比"},
        {"laboratory correction", {"lab-correct"}, kLabCorrectWorkedReport, {"grade=30"}, "试验室配合比校正"},
        {"trial adjustment",
         joined(joined({"trial"}, trialMix), joined(strengths, {"adjust"})),
         kTrialAdjustWorkedReport,
         {"grade=20", "method=试配调整（二次）"},
         "试配调整（二次）"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string number = "PB-2026-" + std::to_string(++n);
        // Each case has a document of its own, so the last mix in it can only come from that
        // case's calculation.
        const std::string doc = path("design" + std::to_string(n) + ".txt");
        ASSERT_EQ(run(joined({"--document", doc}, c.calculation)).code, 0);
        const CliRun saved = mixes(joined({"save", "number=" + number, "project=滨江花园"}, c.fields), doc);
        ASSERT_EQ(saved.code, 0) << saved.err;
        EXPECT_EQ(saved.err, "");

        // The expected figures are read from the worked report text, not from what was saved, so
        // an error in saving cannot hide in both sides of the comparison.
        const PrintedMix printed = *findLastMixLine(c.report);
        // Declared outside the block so that the copy outlives the store, which is closed at the
        // end of it before the next command opens the library.
        SavedMix mix;
        {
            auto store = openStore(path());
            mix = store->findMix(number).value;
        }
        EXPECT_EQ(mix.masses, printed.masses);
        EXPECT_EQ(mix.carried, printed.materials);
        EXPECT_EQ(mix.report, c.report);
        EXPECT_EQ(mix.method, c.method);
        EXPECT_EQ(mix.project, "滨江花园");
        EXPECT_TRUE(mix.grade.has_value());

        // Put into another document, every calculator's lastMix takes the same figures.
        const std::string site = path("site" + std::to_string(n) + ".txt");
        ASSERT_EQ(mixes({"insert", number}, site).code, 0);
        // batch reads all seven masses from the inserted report, so each one is compared by its
        // name in MixProportion::kNames.
        const CliRun batch = run({"--json", "--document", site, "batch", "lastMix"});
        ASSERT_EQ(batch.code, 0) << batch.err;
        for (std::size_t i = 0; i < 7; ++i)
            EXPECT_EQ(inputOf(batch.out, std::string(MixProportion::kNames[i])), printed.masses[i])
                << MixProportion::kNames[i];
        // A second document is needed because the batch run above worked on the first one, and a
        // batch leaves a mixer load as the last mix there, not the mix per cubic metre.
        const std::string checked = path("checked" + std::to_string(n) + ".txt");
        ASSERT_EQ(mixes({"insert", number}, checked).code, 0);
        const CliRun check = run({"--json", "--document", checked, "check", "lastMix"});
        EXPECT_EQ(inputOf(check.out, "cement"), printed.masses.cement);
        EXPECT_EQ(inputOf(check.out, "water"), printed.masses.water);
    }
}

// Two different refusals: the series report has no mix at all, while the batch report has one, but
// for a single mixer load. Saving the latter would put load masses where masses per cubic metre
// belong.
TEST_F(MixesCli, TheSeriesAndTheBatchGiveNoMixPerCubicMetreToSave) {
    const std::string series = path("series.txt");
    ASSERT_EQ(run({"--document", series, "series"}).code, 0);
    const CliRun none = mixes({"save", "number=PB-1", "grade=30"}, series);
    EXPECT_EQ(none.code, 1);
    EXPECT_EQ(none.err, "提示：文档中没有配合比。\n");
    // Leaving out --document is treated like a document without a mix: the same message, and not a
    // usage error.
    EXPECT_EQ(mixes({"save", "number=PB-1", "grade=30"}).err, "提示：文档中没有配合比。\n")
        << "no --document";

    const std::string batch = path("batch.txt");
    ASSERT_EQ(run({"--document", batch, "batch"}).code, 0);
    const CliRun load = mixes({"save", "number=PB-1", "grade=30"}, batch);
    EXPECT_EQ(load.code, 1);
    EXPECT_EQ(load.err,
              "提示：文档中最后的配合比是投料量（一盘混凝土的材料用量），不是每立方米混凝土的配合比，"
              "不能存入配合比台账。\n");
    EXPECT_EQ(mixes({"list"}).out.find("PB-1"), std::string::npos);
}

TEST_F(MixesCli, EachVerbInTextAndJson) {
    ASSERT_EQ(
        run({"--library", path(), "materials", "add", "kind=cement", "name=P·O 42.5 海螺", "grade=42.5"})
            .code,
        0);
    ASSERT_EQ(
        run({"--library", path(), "materials", "add", "kind=stone", "name=碎石 5-25", "type=碎石"}).code, 0);
    const std::string doc = massDocument();
    // The material field may be repeated, and each one takes a name or a number. Here the cement
    // is found by name and the stone by its number 2. Grade and slump are not given, so the C30
    // and 42 shown later come from the report.
    const CliRun saved =
        mixes({"save", "number=PB-2026-031", "project=滨江花园3号楼", "part=基础筏板", "designer=王工",
               "date=2026-05-18", "notes=首批", "material=P·O 42.5 海螺", "material=2"},
              doc);
    EXPECT_EQ(saved.code, 0) << saved.err;
    // The ratios are the masses over the cement's 325: 714.4 / 325 = 2.198, printed 2.20; 1165.6 /
    // 325 = 3.586, printed 3.59; 195 / 325 = 0.60.
    EXPECT_EQ(saved.out, "已存入配合比台账：编号“PB-2026-031”，水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 ＝"
                         "325.0∶0.0∶0.0∶714.4∶1165.6∶195.0＝1∶0.00∶0.00∶2.20∶3.59∶0.60。\n");
    // Archived only after the mix was saved with it. The mix keeps the stone, and show marks it
    // 已归档.
    ASSERT_EQ(run({"--library", path(), "materials", "archive", "2"}).code, 0);
    const CliRun status = mixes({"status", "PB-2026-031", "确认"});
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(status.out, "配合比“PB-2026-031”的状态为确认。\n");
    // The status is also accepted in English and means the same: the list below still shows 确认.
    // Setting a status the mix already has is not refused.
    EXPECT_EQ(mixes({"status", "PB-2026-031", "confirmed"}).code, 0);

    // The admixture and both cost columns are empty, not 0, as none of them is known. The sand
    // ratio is 714.4 / (714.4 + 1165.6) = 0.38, printed 38.0.
    EXPECT_EQ(
        mixes({"list"}).out,
        "编号\t工程名称\t使用部位\t强度等级\t坍落度\t设计方法\t水\t水泥\t粉煤灰\t矿渣粉\t砂\t石子\t减水剂\t水"
        "胶比"
        "\t砂率\t日期\t设计人\t状态\t成本(现价)\t成本(当日价)\n"
        "PB-2026-031\t滨江花园3号楼\t基础筏板\tC30\t42\t质量法\t195.0\t325.0\t0.0\t0.0\t714.4\t1165.6\t\t0.60"
        "\t38.0\t2026-05-18\t王工\t确认\t\t\n");
    // Neither cost can be worked out without prices, so the missing ones are named. Sand is among
    // them although the mix has no sand from the library; fly ash and slag, with a mass of 0, are
    // not asked for.
    EXPECT_EQ(mixes({"show", "PB-2026-031"}).out,
              std::string("编号：PB-2026-031\n"
                          "工程名称：滨江花园3号楼\n"
                          "使用部位：基础筏板\n"
                          "强度等级：C30\n"
                          "坍落度：42 mm\n"
                          "设计方法：质量法\n"
                          "配合比：水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 ＝325.0∶0.0∶0.0∶714.4∶1165.6∶195.0＝"
                          "1∶0.00∶0.00∶2.20∶3.59∶0.60\n"
                          "水胶比：0.60\n"
                          "砂率：38.0%\n"
                          "原材料：水泥 编号1“P·O 42.5 海螺”；石子 编号2“碎石 5-25”（已归档）\n"
                          "材料成本（现价）：不详（缺少单价：水泥、砂、石子）\n"
                          "材料成本（配合比日期单价）：不详（缺少单价：水泥、砂、石子）\n"
                          "日期：2026-05-18\n"
                          "设计人：王工\n"
                          "状态：确认\n"
                          "备注：首批\n"
                          "来源报告：\n") +
                  kMassWorkedReport);

    // Left without its closing brace, because show adds the report to the same object, while list
    // and insert close it at once. One text thus serves all three verbs.
    const std::string object =
        "{\"number\": \"PB-2026-031\", \"project\": \"滨江花园3号楼\", \"part\": \"基础筏板\", \"grade\": "
        "30, "
        "\"slump\": 42, \"method\": \"质量法\", \"designer\": \"王工\", \"date\": \"2026-05-18\", "
        "\"status\": \"确认\", \"notes\": \"首批\", \"water\": 195, \"cement\": 325, \"flyAsh\": 0, "
        "\"slag\": 0, \"sand\": 714.4, \"stone\": 1165.6, \"admixture\": null, \"wb\": 0.6, "
        "\"sandRatio\": 38, \"materials\": [1, 2], \"cost\": null, \"costAtDate\": null";
    // The filter 滨江 matches part of the project name 滨江花园3号楼. 城南 matches nothing and gives an
    // empty list, not a refusal.
    EXPECT_EQ(mixes({"list", "滨江"}, {}, true).out,
              "{\"mixes\": [\n  " + object + "}\n ],\n \"messages\": []}\n");
    EXPECT_EQ(mixes({"list", "城南"}, {}, true).out, "{\"mixes\": [],\n \"messages\": []}\n");
    EXPECT_EQ(mixes({"show", "PB-2026-031"}, {}, true).out,
              "{\"mix\": " + object + ", \"report\": " + jsonText(kMassWorkedReport) +
                  "},\n \"messages\": []}\n");

    // Without --document the inserted report is printed; with --json it is the document.
    const CliRun inserted = mixes({"insert", "PB-2026-031"});
    EXPECT_EQ(inserted.code, 0);
    // rfind with position 0 tests that the output starts with this text. Inserted reports use CRLF
    // line ends, unlike the plain output of the other verbs.
    EXPECT_EQ(
        inserted.out.rfind(
            "\r\n——————————配合比台账——————————\r\n一、配合比信息：\r\n　　配合比编号：PB-2026-031\r\n", 0),
        0u)
        << inserted.out;
    // The document text must equal what the plain run printed; insert does not change the saved
    // mix, so a second run gives the same report.
    EXPECT_EQ(mixes({"insert", "PB-2026-031"}, {}, true).out, "{\"document\": " + jsonText(inserted.out) +
                                                                  ",\n \"mix\": " + object +
                                                                  "},\n \"messages\": []}\n");
}

TEST_F(MixesCli, RefusalsSayWhyAndChangeNothing) {
    const std::string doc = massDocument();
    ASSERT_EQ(mixes({"save", "number=PB-1"}, doc).code, 0);
    ASSERT_EQ(run({"--library", path(), "materials", "add", "kind=sand", "name=河砂"}).code, 0);
    // One name may be used in two kinds. That makes 河砂 ambiguous for a mix, and the refusal below
    // lists both numbers to choose from.
    ASSERT_EQ(run({"--library", path(), "materials", "add", "kind=stone", "name=河砂"}).code, 0);
    // Both files are read once the setup is done and compared after all the cases, so neither a
    // refused save or status nor a refused insert may leave a trace in them.
    const std::string library = readBytes(path());
    const std::string document = readBytes(doc);
    // PB-1 exists and PB-9 does not. C33 is within C10 to C100 but not on a step of 5, so it fails
    // by the step and not by the range.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"save", "number=PB-1"},
         "配合比台账中已有编号为“PB-1”的配合比，不能重复保存；修改后的配合比请用新的编号保存。"},
        {{"save", "number=PB-2", "grade=C33"},
         "强度等级应为C10～C100中的一级（fcu,k为10～100 MPa，每级5 MPa）。"},
        {{"save", "number=PB-2", "grade=高"}, "强度等级“高”不是数字。"},
        {{"save", "number=PB-2", "status=作废"}, "状态应为试配、确认或停用。"},
        {{"save", "number=PB-2", "material=9"}, "原材料库中没有编号为9的材料。"},
        {{"save", "number=PB-2", "material=海砂"}, "原材料库中没有名为“海砂”的材料。"},
        {{"save", "number=PB-2", "material=河砂"},
         "原材料库中名为“河砂”的材料不止一种（编号1、2），请用编号指定。"},
        {{"show", "PB-9"}, "配合比台账中没有编号为“PB-9”的配合比。"},
        {{"insert", "PB-9"}, "配合比台账中没有编号为“PB-9”的配合比。"},
        {{"status", "PB-1", "作废"}, "状态“作废”应为试配、确认或停用。"},
        {{"status", "PB-9", "停用"}, "配合比台账中没有编号为“PB-9”的配合比。"},
    };
    for (const auto& c : cases) {
        const CliRun r = mixes(c.args, doc);
        EXPECT_EQ(r.code, 1) << c.args[0] << " " << c.args[1];
        EXPECT_EQ(r.err, "提示：" + c.message + "\n") << c.args[0] << " " << c.args[1];
        EXPECT_EQ(r.out, "");
        // The same refusal again as JSON: the reason alone, without the 提示 prefix. The repeat is
        // possible because the first run changed nothing.
        EXPECT_EQ(mixes(c.args, doc, true).out, "{\"messages\": [\"" + c.message + "\"]}\n");
    }
    EXPECT_EQ(readBytes(path()), library);
    EXPECT_EQ(readBytes(doc), document);

    // A material a saved mix uses is not removed.
    ASSERT_EQ(mixes({"save", "number=PB-3", "material=1"}, doc).code, 0);
    const CliRun removed = run({"--library", path(), "materials", "remove", "1"});
    EXPECT_EQ(removed.code, 1);
    EXPECT_EQ(removed.err,
              "提示：“河砂”已被保存的配合比使用，不能删除；可以将其归档，归档后不再出现在选用列表中。\n");
}

TEST_F(MixesCli, UsageErrorsExitTwoWithoutOpeningTheLibrary) {
    // Covers a missing verb, an unknown one, a save without a number, an unknown field, a word
    // without '=', and too few or too many arguments. Only the closing hint is checked, not each
    // message.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {},
             {"delete", "PB-1"},
             {"save", "project=滨江"},
             {"save", "number=PB-1", "colour=红"},
             {"save", "number=PB-1", "grade"},
             {"show"},
             {"insert", "PB-1", "PB-2"},
             {"status", "PB-1"},
             {"list", "a", "b"},
         }) {
        const CliRun r = mixes(args);
        EXPECT_EQ(r.code, 2) << (args.empty() ? "" : args[0]);
        EXPECT_NE(r.err.find("Try 'quarrion-calc --help'."), std::string::npos) << r.err;
    }
    // No library file was there to begin with, and none may have been created by these command
    // lines.
    EXPECT_FALSE(std::filesystem::exists(path()));
    const CliRun help = mixes({"--help"});
    EXPECT_EQ(help.code, 0);
    for (const char* part : {"\nVerbs:\n  list [FILTER]", "\nFields:\n  number", "\nStatuses:\n  trial"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
    EXPECT_NE(run({"--help"}).out.find("  mixes insert NUMBER"), std::string::npos);
}

TEST_F(MixesCli, InsertGoesThroughTheDocumentPathOfACalculation) {
    const std::string doc = massDocument();
    ASSERT_EQ(mixes({"save", "number=PB-1", "part=梁板"}, doc).code, 0);

    // The file's bytes stay as they were, with the report's after them, in its code page.
    const std::string target = path("target.txt");
    const DocumentFormat gb18030{};
    // The text is encoded the way the program stores a document, so that the bytes can be compared
    // with the start of the file after the insert.
    const std::string before = encodeDocument("说明：第一段\r\n", gb18030);
    writeBytes(target, before);
    ASSERT_EQ(mixes({"insert", "PB-1"}, target).code, 0);
    const std::string after = readBytes(target);
    EXPECT_EQ(after.substr(0, before.size()), before);
    // Running a calculation on the target shows that the new text is readable as a document:
    // lastMix finds the stone's mass. The line breaks appear as escapes in the JSON, hence the
    // doubled backslashes in the search below.
    const CliRun text = run({"--json", "--document", target, "site-mix", "lastMix"});
    EXPECT_EQ(inputOf(text.out, "stone"), 1165.6);
    EXPECT_NE(text.out.find("　　使用部位：梁板\\r\\n"), std::string::npos);

    // A file the report would take past the size the program opens is left alone.
    const std::string full = path("full.txt");
    // The notes end 100 bytes below the limit, so the file itself can still be opened, but the
    // report, longer than that, would take it over.
    writeBytes(full, encodeDocument(notesOfSize(kMaxDocumentBytes - 100, gb18030), gb18030));
    const std::string fullBefore = readBytes(full);
    const CliRun refused = mixes({"insert", "PB-1"}, full);
    // A full document is a refusal, exit code 1, with the same message constant the document code
    // uses. A folder in place of a document, below, is a file error and gives 2.
    EXPECT_EQ(refused.code, 1);
    EXPECT_EQ(refused.err, std::string("提示：") + kDocumentFileFullMessage + "\n");
    EXPECT_EQ(readBytes(full), fullBefore);

    // A document that cannot be read is a file error.
    EXPECT_EQ(mixes({"insert", "PB-1"}, dir.string()).code, 2);
    EXPECT_EQ(mixes({"save", "number=PB-2"}, dir.string()).code, 2);
}

// Two real programs saving the same number at once: one saves it, the other says why not.
TEST_F(MixesCli, OfTwoProgramsSavingOneNumberOneWins) {
    const std::string doc = massDocument();
    // Creates the library first, so the programs compete over saving the number and not over
    // setting up the file.
    ASSERT_TRUE(openStore(path()));
    for (int round = 0; round < 5; ++round) {
        const std::string number = "PB-" + std::to_string(round);
        std::vector<pid_t> pids;
        for (int side = 0; side < 2; ++side) {
            const std::string tag = std::to_string(round) + "-" + std::to_string(side);
            // Both programs are started before either is waited for. The tag, such as 3-1 for
            // round 3 and side 1, keeps their output files apart.
            pids.push_back(spawnCalc({"--library", path(), "--document", doc, "mixes", "save",
                                      "number=" + number, "designer=" + tag},
                                     path("out" + tag), path("err" + tag)));
        }
        std::vector<int> codes;
        for (pid_t pid : pids)
            codes.push_back(exitCodeOf(pid));
        // Either side may win, so the codes are sorted and compared as 0 and 1 in that order.
        std::sort(codes.begin(), codes.end());
        EXPECT_EQ(codes, (std::vector<int>{0, 1})) << round;
        for (int side = 0; side < 2; ++side) {
            const std::string err =
                readBytes(path("err" + std::to_string(round) + "-" + std::to_string(side)));
            // The winner writes nothing to standard error. The loser must name the duplicate
            // number; a message about a busy or locked library would fail here.
            EXPECT_TRUE(err.empty() ||
                        err == "提示：配合比台账中已有编号为“" + number +
                                   "”的配合比，不能重复保存；修改后的配合比请用新的编号保存。\n")
                << err;
        }
    }
    auto store = openStore(path());
    // Five rounds with one winner each leave five mixes, so no losing save got in and no winning
    // one was lost.
    EXPECT_EQ(store->listMixes({}).value.size(), 5u);
}

} // namespace
