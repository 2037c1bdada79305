// SPDX-License-Identifier: GPL-3.0-or-later
// The cost per m³ of each mix-producing calculator's mix, worked by hand: material=ID
// steps on a real library file choose materials that bring only a price (so that the
// worked mix stays as it is), and the report gains the line of the materials and the
// cost line after its last mix line, byte for byte. A material with a mass and no price
// leaves the line out; the JSON gives the cost, its shares and the kinds without a price.
#include "core/library/SqliteMaterialStore.h"
#include "support/InProcessCli.h"
#include "support/LibraryFixture.h"
#include "support/WorkedReports.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace quarrion;

// Prices in 元/t: cement 420, fly ash 200, slag 180, sand 90, stone 80, reducer 6500;
// ids 1 to 6 in that order, and 7 a stone without a price.
struct CostCli : LibraryFolder {
    void SetUp() override {
        LibraryFolder::SetUp();
        auto store = openStore(path());
        const struct {
            MaterialKind kind;
            const char* name;
            std::optional<double> price;
        } materials[] = {
            {MaterialKind::Cement, "水泥甲", 420},
            {MaterialKind::FlyAsh, "粉煤灰乙", 200},
            {MaterialKind::Slag, "矿渣粉丙", 180},
            {MaterialKind::Sand, "砂丁", 90},
            {MaterialKind::Stone, "石子戊", 80},
            {MaterialKind::Reducer, "减水剂己", 6500},
            {MaterialKind::Stone, "石子无价", std::nullopt},
        };
        for (const auto& m : materials) {
            Material material;
            material.kind = m.kind;
            material.name = m.name;
            material.price = m.price;
            ASSERT_TRUE(store->add(material).ok());
        }
    }

    CliRun calc(const std::vector<std::string>& steps, bool json = false) {
        std::vector<std::string> args = {"--library", path()};
        if (json)
            args.push_back("--json");
        args.insert(args.end(), steps.begin(), steps.end());
        return run(args);
    }
};

constexpr const char* kFive =
    "　　原材料：水泥 水泥甲；粉煤灰 粉煤灰乙；矿渣粉 矿渣粉丙；砂 砂丁；石子 石子戊\r\n";
constexpr const char* kSix =
    "　　原材料：水泥 水泥甲；粉煤灰 粉煤灰乙；矿渣粉 矿渣粉丙；砂 砂丁；石子 石子戊；减水剂 减水剂己\r\n";

// `report` with `line` put before the first line that begins with `before` (after the
// last line for none).
std::string inserted(std::string report, const std::string& line, const std::string& before = {}) {
    if (before.empty())
        return report + line;
    const auto at = report.find("\r\n" + before);
    EXPECT_NE(at, std::string::npos) << before;
    return report.insert(at + 2, line);
}

// The worked report with the materials' line and the cost line where the calculator puts them.
std::string costed(const char* worked, const char* materials, const std::string& materialsBefore,
                   const std::string& cost, const std::string& costBefore = {}) {
    return inserted(inserted(worked, materials, materialsBefore), cost, costBefore);
}

TEST_F(CostCli, EachCalculatorCostsItsMixAfterItsLastMixLine) {
    const std::vector<std::string> five = {"material=1", "material=2", "material=3", "material=4",
                                           "material=5"};
    std::vector<std::string> six = five;
    six.push_back("material=6");
    const auto steps = [](std::vector<std::string> head, const std::vector<std::string>& tail) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    const struct {
        const char* name;
        std::vector<std::string> steps;
        std::string expected;
    } cases[] = {
        // 325.0 × 420 / 1000 = 136.5; 714.4 × 90 / 1000 = 64.296; 1165.6 × 80 / 1000 =
        // 93.248; 294.044 in all. Fly ash and slag have no mass and are left out.
        {"mass", steps({"mass"}, five),
         costed(kMassWorkedReport, kFive, "二、",
                "　　材料成本：水泥 136.5元，砂 64.3元，石子 93.2元，合计 294.0元/m³\r\n", "四、")},
        // 697.9 × 90 / 1000 = 62.811; 1138.7 × 80 / 1000 = 91.096; 290.407 in all.
        {"volume", steps({"volume"}, five),
         costed(kVolumeWorkedReport, kFive, "二、",
                "　　材料成本：水泥 136.5元，砂 62.8元，石子 91.1元，合计 290.4元/m³\r\n", "四、")},
        // 313.4 × 420 = 131.628, 90.0 × 200 = 18.0, 99.0 × 180 = 17.82, 669.4 × 90 =
        // 60.246, 1243.2 × 80 = 99.456, 7.5 × 6500 = 48.75 (each / 1000): 375.9 in all.
        {"reducer-mass", steps({"reducer-mass"}, six),
         costed(kReducerMassWorkedReport, kSix, "三、",
                "　　材料成本：水泥 131.6元，粉煤灰 18.0元，矿渣粉 17.8元，砂 60.2元，石子 99.5元，"
                "减水剂 48.8元，合计 375.9元/m³\r\n",
                "\r\n")},
        // 680.5 × 90 = 61.245, 1263.7 × 80 = 101.096, 4.7 × 6500 = 30.55: 360.335.
        {"reducer-volume", steps({"reducer-volume"}, six),
         costed(kReducerVolumeWorkedReport, kSix, "三、",
                "　　材料成本：水泥 131.6元，粉煤灰 18.0元，矿渣粉 17.8元，砂 61.2元，石子 101.1元，"
                "减水剂 30.6元，合计 360.3元/m³\r\n",
                "\r\n")},
        // The construction mix: 296.0 × 420 = 124.32, 79.9 × 200 = 15.98, 81.2 × 180 =
        // 14.616, 633.9 × 90 = 57.051, 1219.0 × 80 = 97.52: 309.487.
        {"site-mix", steps({"site-mix"}, five),
         costed(kSiteMixWorkedReport, kFive, "三、",
                "　　材料成本：水泥 124.3元，粉煤灰 16.0元，矿渣粉 14.6元，砂 57.1元，石子 97.5元，"
                "合计 309.5元/m³\r\n")},
        // The mix after the correction (here the mix itself): 78.3 × 200 = 15.66, 80.0 ×
        // 180 = 14.4, 618.4 × 90 = 55.656, 1206.9 × 80 = 96.552: 306.588.
        {"lab-correct", steps({"lab-correct"}, five),
         costed(kLabCorrectWorkedReport, kFive, "　　混凝土表观密度计算值",
                "　　材料成本：水泥 124.3元，粉煤灰 15.7元，矿渣粉 14.4元，砂 55.7元，石子 96.6元，"
                "合计 306.6元/m³\r\n")},
        // The settled mix and its admixture, 0.0 kg here: 328.8 × 420 = 138.096, 639.7 ×
        // 90 = 57.573, 1260.4 × 80 = 100.832: 296.501.
        {"trial",
         steps({"trial", "wb=0.53", "waterContent=171", "sandRatio=34", "wbStep=0.03", "strength1=28.6",
                "strength2=26.8", "strength3=21.5", "fcuo=26.6"},
               six),
         costed(kTrialAdjustWorkedReport, kSix, "二、",
                "　　材料成本：水泥 138.1元，砂 57.6元，石子 100.8元，合计 296.5元/m³\r\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = calc(c.steps);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, c.expected);
    }
}

// The series gives each grade's cost at the end of its line.
TEST_F(CostCli, TheSeriesCostsEachGrade) {
    const CliRun r =
        calc({"series", "fromGradeIndex=4", "toGradeIndex=5", "flyAshDosageIndex=3", "slagDosageIndex=3",
              "material=1", "material=2", "material=3", "material=4", "material=5"});
    EXPECT_EQ(r.code, 0) << r.err;
    // C30: 252.8 × 420 = 106.176, 54.2 × 200 = 10.84, 54.2 × 180 = 9.756, 663.8 × 90 =
    // 59.742, 1180.1 × 80 = 94.408: 280.922. C35: 284.4 × 420 = 119.448, 60.9 × 200 =
    // 12.18, 60.9 × 180 = 10.962, 611.6 × 90 = 55.044, 1187.2 × 80 = 94.976: 292.61.
    EXPECT_EQ(r.out,
              "\r\n"
              "——————————系列配合比设计（质量法）——————————\r\n"
              "一、设计要求：\r\n"
              "　　水泥强度等级 fce,g＝42.5（MPa）\r\n"
              "　　粗骨料类型：碎石\r\n"
              "　　粗骨料最大粒径：20（mm）\r\n"
              "　　细骨料类型：中砂\r\n"
              "　　坍落度：42（mm）\r\n"
              "　　粉煤灰级别：Ⅰ级粉煤灰\r\n"
              "　　粉煤灰掺量 βf＝15.0（%）\r\n"
              "　　粒化高炉矿渣粉级别：S75级矿渣粉\r\n"
              "　　粒化高炉矿渣粉掺量 βk＝15.0（%）\r\n" +
                  std::string(kFive) +
                  "二、各强度等级配合比（每立方米混凝土材料用量）：\r\n"
                  "　　每立方米混凝土的假定质量 Mcp＝2400.0（kg）\r\n"
                  "　　C30：σ＝5.0，fcu,o＝38.2，W/B＝0.54，用水量＝195.0，胶凝材料＝361.1，水泥＝252.8，"
                  "粉煤灰＝54.2，矿渣粉＝54.2，砂率＝36.0%，砂＝663.8，石子＝1180.1（kg），"
                  "材料成本＝280.9元/m³\r\n"
                  "　　C35：σ＝5.0，fcu,o＝43.2，W/B＝0.48，用水量＝195.0，胶凝材料＝406.3，水泥＝284.4，"
                  "粉煤灰＝60.9，矿渣粉＝60.9，砂率＝34.0%，砂＝611.6，石子＝1187.2（kg），"
                  "材料成本＝292.6元/m³\r\n"
                  "计算结果：共计算2个强度等级的配合比。\r\n");

    const CliRun json = calc(
        {"series", "fromGradeIndex=4", "toGradeIndex=4", "material=1", "material=4", "material=5"}, true);
    // 325.0 × 420 / 1000 + 714.4 × 90 / 1000 + 1165.6 × 80 / 1000 = 294.044.
    EXPECT_NE(json.out.find("\"notes\": [], \"cost\": 294, \"costMissing\": []}"), std::string::npos)
        << json.out;
}

// A material with a mass and no price, or a kind not chosen, leaves the cost out: the
// report has the materials' line only, and the JSON names the kinds.
TEST_F(CostCli, AMissingPriceLeavesTheCostOut) {
    const CliRun unpriced = calc({"mass", "material=1", "material=4", "material=7"});
    EXPECT_EQ(unpriced.out,
              inserted(kMassWorkedReport, "　　原材料：水泥 水泥甲；砂 砂丁；石子 石子无价\r\n", "二、"));
    const CliRun unchosen = calc({"mass", "material=1", "material=4"}, true);
    EXPECT_EQ(unchosen.out.find("材料成本"), std::string::npos);
    EXPECT_NE(unchosen.out.find("\"cost\": null, \"costShares\": [{\"kind\": \"cement\", \"cost\": 136.5}, "
                                "{\"kind\": \"sand\", \"cost\": 64.3}], \"costMissing\": [\"stone\"]}}\n"),
              std::string::npos)
        << unchosen.out;
}

TEST_F(CostCli, JsonGivesTheCostWithOneDecimalAndItsShares) {
    const CliRun r = calc(
        {"reducer-mass", "material=1", "material=2", "material=3", "material=4", "material=5", "material=6"},
        true);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("\"cost\": 375.9, \"costShares\": [{\"kind\": \"cement\", \"cost\": 131.6}, "
                         "{\"kind\": \"flyAsh\", \"cost\": 18}, {\"kind\": \"slag\", \"cost\": 17.8}, "
                         "{\"kind\": \"sand\", \"cost\": 60.2}, {\"kind\": \"stone\", \"cost\": 99.5}, "
                         "{\"kind\": \"reducer\", \"cost\": 48.8}], \"costMissing\": []}}\n"),
              std::string::npos)
        << r.out;
    // Without a calculation that printed a mix there is no cost and nothing is missing.
    const CliRun refused = calc({"reducer-mass", "cement=0", "flyAsh=0", "slag=0"}, true);
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.out.find("\"cost\": null, \"costShares\": [], \"costMissing\": []}}\n"),
              std::string::npos)
        << refused.out;
}

// A saved mix is costed at today's prices and at those in force on its date: the cement
// was 420 元/t from 2026-01-10 and is 450 元/t from 2026-03-01.
TEST_F(LibraryFolder, TheRegisterCostsAMixTodayAndOnItsDate) {
    const std::string library = path("history.sqlite3");
    {
        std::string day = "2026-01-10";
        SqliteMaterialStore::Options options;
        options.today = [&day] { return day; };
        auto store = openStore(library, options);
        for (const auto& [kind, name, price] :
             {std::tuple{MaterialKind::Cement, "水泥甲", 420.0}, std::tuple{MaterialKind::Sand, "砂丁", 90.0},
              std::tuple{MaterialKind::Stone, "石子戊", 80.0}}) {
            Material m;
            m.kind = kind;
            m.name = name;
            m.price = price;
            ASSERT_TRUE(store->add(m).ok());
        }
        day = "2026-03-01";
        Material cement = store->find(1).value;
        cement.price = 450;
        ASSERT_TRUE(store->update(cement).ok());
    }
    const std::string document = path("mass.txt");
    ASSERT_EQ(run({"--document", document, "mass"}).code, 0);
    const auto mixes = [&](std::vector<std::string> args, bool json = false) {
        args.insert(args.begin(), {"--library", library, "--document", document});
        if (json)
            args.insert(args.begin(), "--json");
        args.insert(args.begin() + (json ? 5 : 4), "mixes");
        return run(args);
    };
    ASSERT_EQ(mixes({"save", "number=PB-1", "grade=30", "date=2026-02-15", "material=1", "material=2",
                     "material=3"})
                  .code,
              0);

    // On 2026-02-15: 325.0 × 420 / 1000 + 714.4 × 90 / 1000 + 1165.6 × 80 / 1000 = 294.044;
    // today 325.0 × 450 / 1000 = 146.25 for the cement: 303.794.
    const CliRun listed = mixes({"list"}, true);
    EXPECT_NE(listed.out.find("\"materials\": [1, 2, 3], \"cost\": 303.8, \"costAtDate\": 294}"),
              std::string::npos)
        << listed.out;
    const CliRun table = mixes({"list"});
    EXPECT_NE(table.out.find("\t状态\t成本(现价)\t成本(当日价)\n"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("\t试配\t303.8\t294.0\n"), std::string::npos) << table.out;
    const CliRun shown = mixes({"show", "PB-1"});
    EXPECT_NE(shown.out.find("原材料：水泥 编号1“水泥甲”；砂 编号2“砂丁”；石子 编号3“石子戊”\n"
                             "材料成本（现价）：303.8元/m³\n"
                             "材料成本（配合比日期单价）：294.0元/m³\n"),
              std::string::npos)
        << shown.out;
    EXPECT_NE(mixes({"show", "PB-1"}, true).out.find("\"cost\": 303.8, \"costAtDate\": 294, \"report\""),
              std::string::npos);
}

} // namespace
