// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/InProcessCli.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using quarrion::CliRun;
using quarrion::run;

// The text of member `name` of the first object after `scope` in a JSON text, as written
// (a number in its shortest exact form, null, true, false).
std::string member(const std::string& json, const std::string& scope, const std::string& name) {
    const auto from = json.find(scope);
    if (from == std::string::npos)
        return "(no " + scope + ")";
    const auto at = json.find("\"" + name + "\": ", from);
    if (at == std::string::npos)
        return "(no " + name + ")";
    const auto begin = at + name.size() + 4;
    return json.substr(begin, json.find_first_of(",}", begin) - begin);
}

// The rows of a series' JSON results, each object's text from "{" to "}".
std::vector<std::string> rowObjects(const std::string& json) {
    std::vector<std::string> rows;
    auto at = json.find("\"rows\": [");
    while (at != std::string::npos) {
        const auto begin = json.find('{', at);
        const auto end = json.find('}', begin);
        if (begin == std::string::npos || end == std::string::npos)
            break;
        rows.push_back(json.substr(begin, end - begin + 1));
        at = json.compare(end + 1, 2, ", ") == 0 ? end + 1 : std::string::npos;
    }
    return rows;
}

// The initial settings as a person puts them into the mass-method dialog, in its tab order.
const std::vector<std::string> kMassSteps = {
    "--json",
    "mass",
    "slump=42",
    "flyAshGradeIndex=0",
    "flyAshDosageIndex=0",
    "aggregateType=0",
    "maxSizeIndex=2",
    "slagGradeIndex=0",
    "slagDosageIndex=0",
    "statisticsIndex=0",
    "binderIndex=0",
    "cementByGrade=1",
    "cementGradeIndex=1",
    "assumedMass=2400",
    "sandTypeIndex=1",
};

TEST(SeriesCli, EachRowIsTheMassCalculatorsForItsGrade) {
    const CliRun series = run({"--json", "series"});
    ASSERT_EQ(series.code, 0) << series.err;
    EXPECT_NE(series.out.find("\"messages\": [],"), std::string::npos) << "the grades' messages are notes";
    const auto rows = rowObjects(series.out);
    ASSERT_EQ(rows.size(), 10u) << series.out;
    for (int g = 1; g <= 10; ++g) {
        SCOPED_TRACE("gradeIndex=" + std::to_string(g));
        auto args = kMassSteps;
        args.push_back("gradeIndex=" + std::to_string(g));
        const CliRun mass = run(args);
        ASSERT_EQ(mass.code, 0);
        const std::string& row = rows[static_cast<std::size_t>(g - 1)];
        EXPECT_EQ(member(row, "{", "grade"), std::to_string(10 + 5 * g));
        // C60 and above take fcu,o = 1.15 fcu,k: the row has no σ.
        EXPECT_EQ(member(row, "{", "sigma"), g <= 9 ? member(mass.out, "\"inputs\"", "sigma") : "null");
        for (const char* input : {"wb", "waterContent", "sandRatio"})
            EXPECT_EQ(member(row, "{", input), member(mass.out, "\"inputs\"", input)) << input;
        for (const char* material : {"cement", "flyAsh", "slag", "sand", "stone"})
            EXPECT_EQ(member(row, "{", material), member(mass.out, "\"mix\"", material)) << material;
        EXPECT_EQ(member(row, "{", "refused"), "false");
    }
    EXPECT_NE(
        rows[0].find("\"notes\": [\"混凝土水胶比应控制在0.40～0.70 范围内，现计算出的水胶比超出此范围内。\", "
                     "\"请注意，胶凝材料用量少于最小用量 250 kg/m3。\"], \"cost\""),
        std::string::npos)
        << rows[0];
    EXPECT_NE(rows[4].find("\"notes\": [], \"cost\""), std::string::npos) << rows[4];
    // Without materials from the library no grade's cost is known.
    EXPECT_NE(rows[4].find("\"cost\": null, \"costMissing\": [\"cement\", \"sand\", \"stone\"]}"),
              std::string::npos)
        << rows[4];
}

// The boxes the design's rules fill (σ, fb, fce, γc) hold, after the same steps, what the
// mass calculator's hold, and each grade is designed with them.
TEST(SeriesCli, TheRulesFilledBoxesAreTheMassCalculatorsAfterTheSameSteps) {
    const std::vector<std::vector<std::string>> cases = {
        {"flyAshDosageIndex=5", "maxSizeIndex=0", "binderIndex=1"},
        {"cementGradeIndex=2", "cementByGrade=0", "slagDosageIndex=3"},
        {"cementByGrade=0", "fce=44", "flyAshDosageIndex=2", "binderIndex=1"},
    };
    for (const auto& steps : cases) {
        SCOPED_TRACE(steps.front());
        std::vector<std::string> seriesArgs = {"--json", "series"};
        std::vector<std::string> massArgs = {"--json", "mass"};
        seriesArgs.insert(seriesArgs.end(), steps.begin(), steps.end());
        massArgs.insert(massArgs.end(), steps.begin(), steps.end());
        seriesArgs.insert(seriesArgs.end(), {"fromGradeIndex=1", "toGradeIndex=1"});
        massArgs.push_back("gradeIndex=1");
        const CliRun series = run(seriesArgs);
        const CliRun mass = run(massArgs);
        ASSERT_EQ(series.code, 0) << series.err;
        ASSERT_EQ(mass.code, 0) << mass.err;
        // σ is the grade's own (the series form has no grade): its row has it.
        for (const char* box : {"fb", "fce", "gammaC"})
            EXPECT_EQ(member(series.out, "\"inputs\"", box), member(mass.out, "\"inputs\"", box)) << box;
        const auto rows = rowObjects(series.out);
        ASSERT_EQ(rows.size(), 1u);
        for (const char* input : {"sigma", "wb"})
            EXPECT_EQ(member(rows[0], "{", input), member(mass.out, "\"inputs\"", input)) << input;
        for (const char* material : {"cement", "flyAsh", "slag", "sand", "stone"})
            EXPECT_EQ(member(rows[0], "{", material), member(mass.out, "\"mix\"", material)) << material;
    }
    // The example of the fault: the box's initial 49.3 gave W/B 0.97.
    const CliRun issue = run({"--json", "series", "flyAshDosageIndex=5", "maxSizeIndex=0", "binderIndex=1",
                              "fromGradeIndex=1", "toGradeIndex=1"});
    EXPECT_EQ(member(rowObjects(issue.out).at(0), "{", "wb"), "0.81");
}

TEST(SeriesCli, ExitCodes) {
    // The series ran: 0, even when every grade was refused (each row says why).
    const CliRun refused = run({"--json", "series", "binderIndex=1", "fb=0", "toGradeIndex=2"});
    EXPECT_EQ(refused.code, 0);
    const auto rows = rowObjects(refused.out);
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& row : rows) {
        EXPECT_EQ(member(row, "{", "refused"), "true");
        EXPECT_EQ(member(row, "{", "cement"), "null");
        EXPECT_NE(row.find("\"水胶比不能为0，请改正。\"]"), std::string::npos) << row;
    }

    const CliRun plain = run({"series", "fromGradeIndex=4", "toGradeIndex=4"});
    EXPECT_EQ(plain.code, 0);
    EXPECT_TRUE(plain.err.empty()) << plain.err;
    EXPECT_NE(plain.out.find(
                  "　　C30：σ＝5.0，fcu,o＝38.2，W/B＝0.60，用水量＝195.0，胶凝材料＝325.0，水泥＝325.0，"
                  "粉煤灰＝0.0，矿渣粉＝0.0，砂率＝38.0%，砂＝714.4，石子＝1165.6（kg）\r\n"),
              std::string::npos);

    // The series itself refused: 1, its message on standard error, no report.
    const CliRun reversed = run({"series", "fromGradeIndex=5", "toGradeIndex=4"});
    EXPECT_EQ(reversed.code, 1);
    EXPECT_EQ(reversed.err, "提示：起始强度等级不应高于终止强度等级，请改正。\n");
    EXPECT_TRUE(reversed.out.empty());

    // A box the design dialog has read-only or each grade fills is no step here.
    for (const char* step : {"wb=0.5", "gradeIndex=3", "sigma=4", "gammaC=1"}) {
        SCOPED_TRACE(step);
        EXPECT_EQ(run({"series", step}).code, 2);
    }
}

} // namespace

namespace {

// The series has no result box: its help names the rows, as its JSON has them.
TEST(SeriesCli, ItsHelpNamesTheRows) {
    const CliRun help = run({"series", "--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("\nresults: rows\n"), std::string::npos) << help.out;
}

} // namespace
