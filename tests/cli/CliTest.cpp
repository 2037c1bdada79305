#include "support/InProcessCli.h"
#include "support/JsonText.h"
#include "support/WorkedReports.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using quarrion::CliRun;
using quarrion::jsonText;
using quarrion::kBatchWorkedReport;
using quarrion::run;

TEST(Cli, UsageErrors) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"nosuch"},
        {"--bogus", "batch"},
        {"--document"},
        {"batch", "nosuch=1"},
        {"batch", "mix.cement=1"},
        {"batch", "cement"},
        {"batch", "add=5"},
    };
    for (const auto& args : cases) {
        const CliRun r = run(args);
        EXPECT_EQ(r.code, 2) << (args.empty() ? "(none)" : args.back());
        EXPECT_TRUE(r.out.empty());
        EXPECT_NE(r.err.find("quarrion-calc: "), std::string::npos);
    }
    EXPECT_NE(run({"batch", "mix.cement=1"}).err.find("mix.cement=1"), std::string::npos)
        << "the message names the step";
}

TEST(Cli, HelpListsCalculatorsAndBoxes) {
    const CliRun all = run({"--help"});
    EXPECT_EQ(all.code, 0);
    EXPECT_NE(all.out.find("batch"), std::string::npos);
    const CliRun batch = run({"batch", "--help"});
    EXPECT_EQ(batch.code, 0);
    EXPECT_NE(batch.out.find("volume=0.35"), std::string::npos);
    EXPECT_NE(batch.out.find("cement=296"), std::string::npos);
}

TEST(Cli, PlainOutputIsTheDocumentAndMessagesGoToStandardError) {
    const CliRun ok = run({"batch", "volume=1"});
    EXPECT_EQ(ok.code, 0);
    EXPECT_EQ(ok.out.substr(0, 2), "\r\n");
    EXPECT_NE(ok.out.find("　　拌和数量＝1.000（m3）\r\n"), std::string::npos);
    EXPECT_TRUE(ok.err.empty());

    const CliRun stopped = run({"batch", "volume=-1"});
    EXPECT_EQ(stopped.code, 1);
    EXPECT_EQ(stopped.out, "");
    EXPECT_EQ(stopped.err, "提示：数据输入有误，请注意。\n");
}

TEST(Cli, LastCalculateDecidesTheExitCode) {
    EXPECT_EQ(run({"batch", "calculate", "volume=-1", "calculate"}).code, 1);
    const CliRun r = run({"batch", "volume=-1", "calculate", "volume=2", "calculate"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "提示：数据输入有误，请注意。\n");
    EXPECT_EQ(r.out.find("投料量计算"), r.out.rfind("投料量计算")) << "one report only";
}

TEST(Cli, JsonCarriesDocumentMessagesInputsAndResults) {
    const CliRun r = run({"--json", "batch"});
    EXPECT_EQ(r.code, 0);
    const std::string expected =
        "{\"calculator\": \"batch\",\n \"document\": " + jsonText(kBatchWorkedReport) +
        ",\n \"messages\": [],\n"
        " \"inputs\": {\"cement\": 296, \"flyAsh\": 78.3, \"slag\": 80, \"sand\": 618.4, \"stone\": 1206.9, "
        "\"water\": 195, \"admixture\": 5, \"volume\": 0.35},\n"
        " \"results\": {\"mix\": {\"cement\": 103.60000000000001, \"flyAsh\": 27.400000000000002, \"slag\": "
        "28, "
        "\"sand\": 216.4, \"stone\": 422.40000000000003, \"water\": 68.3, \"admixture\": 1.8}}}\n";
    EXPECT_EQ(r.out, expected);
    EXPECT_TRUE(r.err.empty()) << "with --json messages are only in the object";

    const CliRun stopped = run({"--json", "batch", "volume=-1"});
    EXPECT_EQ(stopped.code, 1);
    EXPECT_NE(stopped.out.find("\"messages\": [\"数据输入有误，请注意。\"]"), std::string::npos);
    EXPECT_NE(stopped.out.find("\"document\": \"\""), std::string::npos);
}

} // namespace
