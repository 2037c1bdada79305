#include "Cli.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using quarrion::cli::runCli;

struct CliRun {
    int code;
    std::string out;
    std::string err;
};

CliRun run(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int code = runCli(args, out, err);
    return {code, out.str(), err.str()};
}

// The document as a JSON string: a report holds no quote, backslash or control
// character other than its line ends.
std::string jsonText(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out + "\"";
}

const char* const kMassReport =
    "\r\n"
    "——————————掺减水剂混凝土配合比设计（质量法）——————————\r\n"
    "一、基准混凝土配合比（每立方米混凝土材料质量比）：\r\n"
    "　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 ＝Mco∶Mfo∶Mko∶Mso∶Mgo∶Mwo＝"
    "348.2∶100.0∶110.0∶649.9∶1206.9∶195.0\r\n"
    "二、计算参数：\r\n"
    "　　减水剂减水率 μ＝10.0（%）\r\n"
    "　　减水剂掺量 ξ＝1.5（%）\r\n"
    "三、计算配合比：\r\n"
    "　　1.未掺减水剂的配合比参数：\r\n"
    "　　　胶凝材料用量 Mbo＝Mco＋Mfo＋Mko＝558.2（kg）\r\n"
    "　　　水胶比 W/B＝Mwo／Mbo＝0.35\r\n"
    "　　　粉煤灰掺量 βf＝Mfo／Mbo＝17.9（%）\r\n"
    "　　　粒化高炉矿渣粉掺量 βk＝Mko／Mbo＝19.7（%）\r\n"
    "　　　砂率 βs＝Mso／（Mso＋Mgo）＝35.0（%）\r\n"
    "　　2.掺减水剂配合比：\r\n"
    "　　　用水量 Mw＝Mwo×（1－μ）＝175.5（kg）\r\n"
    "　　　减少用水量 Mw1＝Mwo－Mw＝19.5（kg）\r\n"
    "　　　胶凝材料用量 Mb＝Mw／(W/B)＝502.4（kg）\r\n"
    "　　　减少胶凝材料量 Mbo1＝Mbo－Mb＝55.8（kg）\r\n"
    "　　　粉煤灰用量 Mf＝Mb×βf＝90.0（kg）\r\n"
    "　　　粒化高炉矿渣粉用量 Mk＝Mb×βk＝99.0（kg）\r\n"
    "　　　水泥用量 Mc＝Mb－Mf－Mk＝313.4（kg）\r\n"
    "　　　砂用量 Ms＝Mso＋Mbo1×βs＝669.4（kg）\r\n"
    "　　　石子用量 Mg＝Mgo＋Mb1×（1－βs）＝1243.2（kg）\r\n"
    "　　　减水剂掺量＝Mb×ξ＝7.5（kg）\r\n"
    "四、混凝土配合比（每立方米混凝土材料质量比）：\r\n"
    "　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水∶减水剂 ＝"
    "313.4∶90.0∶99.0∶669.4∶1243.2∶175.5∶7.5＝1∶0.29∶0.32∶2.14∶3.97∶0.56∶0.024\r\n"
    "\r\n";

const char* const kVolumeReport =
    "\r\n"
    "——————————掺减水剂混凝土配合比设计（体积法）——————————\r\n"
    "一、基准混凝土配合比（每立方米混凝土材料质量比）：\r\n"
    "　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 ＝Mco∶Mfo∶Mko∶Mso∶Mgo∶Mwo＝"
    "348.2∶100.0∶110.0∶640.9∶1190.2∶195.0\r\n"
    "二、计算参数：\r\n"
    "　　减水剂减水率 μ＝10.0（%）\r\n"
    "　　减水剂掺量 ξ＝1.5（%）\r\n"
    "三、计算配合比：\r\n"
    "　　1.未掺减水剂的配合比参数：\r\n"
    "　　　胶凝材料用量 Mbo＝Mco＋Mfo＋Mko＝558.2（kg）\r\n"
    "　　　水胶比 W/B＝Mwo／Mbo＝0.35\r\n"
    "　　　粉煤灰掺量 βf＝Mfo／Mbo＝17.9（%）\r\n"
    "　　　粒化高炉矿渣粉掺量 βk＝Mko／Mbo＝19.7（%）\r\n"
    "　　　砂率 βs＝Mso／（Mso＋Mgo）＝35.0（%）\r\n"
    "　　2.掺减水剂配合比：\r\n"
    "　　　用水量 Mw＝Mwo×（1－μ）＝175.5（kg）\r\n"
    "　　　减少用水量 Mw1＝Mwo－Mw＝19.5（kg）\r\n"
    "　　　胶凝材料用量 Mb＝Mw／(W/B)＝502.4（kg）\r\n"
    "　　　减少胶凝材料量 Mbo1＝Mbo－Mb＝55.8（kg）\r\n"
    "　　　粉煤灰用量 Mf＝Mb×βf＝90.0（kg）\r\n"
    "　　　减少粉煤灰用量 Mf1＝Mfo－Mf＝10.0（kg）\r\n"
    "　　　粒化高炉矿渣粉用量 Mk＝Mb×βk＝99.0（kg）\r\n"
    "　　　减少粒化高炉矿渣粉用量 Mk1＝Mko－Mk＝11.0（kg）\r\n"
    "　　　水泥用量 Mc＝Mb－Mf－Mk＝313.4（kg）\r\n"
    "　　　减少水泥用量 Mc1＝Mco－Mc＝34.8（kg）\r\n"
    "　　　减水剂掺量＝Mb×ξ＝7.5（kg）\r\n"
    "　　　　　　　水泥表观密度 ρc＝3100（kg/m3）\r\n"
    "　　　　　　粉煤灰表观密度 ρf＝1500（kg/m3）\r\n"
    "　　粒化高炉矿渣粉表观密度 ρk＝2300（kg/m3）\r\n"
    "　　　　　　　　砂表观密度 ρs＝2650（kg/m3）\r\n"
    "　　　　　　　石料表观密度 ρg＝2700（kg/m3）\r\n"
    "　　　　　　　　水表观密度 ρw＝1000（kg/m3）\r\n"
    "　　　　体积法公式 Mc1／ρc＋Mf1／ρf＋Mk1／ρk＋Mw1／ρw＝Ms1／ρs＋Mg1／ρg\r\n"
    "　　　　砂率公式 βs＝Ms1／（Ms1＋Mg1）\r\n"
    "　　　　两公式联立方程，求解得：\r\n"
    "　　砂用量 Ms＝Mso＋Ms1＝680.5（kg）\r\n"
    "　　石子用量 Mg＝Mgo＋Mg1＝1263.7（kg）\r\n"
    "　　减水剂用量＝Mc×ξ＝4.7（kg）\r\n"
    "四、混凝土配合比（每立方米混凝土材料质量比）：\r\n"
    "　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水∶减水剂 ＝"
    "313.4∶90.0∶99.0∶680.5∶1263.7∶175.5∶4.7＝1∶0.29∶0.32∶2.17∶4.03∶0.56∶0.015\r\n"
    "\r\n";

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(ReducerCli, MassWorkedExampleAsJson) {
    const CliRun r = run({"--json", "reducer-mass"});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.err.empty());
    const std::string head = "{\"calculator\": \"reducer-mass\",\n \"document\": " + jsonText(kMassReport) +
                             ",\n \"messages\": [],\n"
                             " \"inputs\": {\"cement\": 348.2, \"flyAsh\": 100, \"slag\": 110, \"sand\": 649.9, "
                             "\"stone\": 1206.9, \"water\": 195, \"mu\": 10, \"xi\": 1.5},\n";
    EXPECT_EQ(r.out.substr(0, head.size()), head);
    for (const char* field : {"\"stone\": 1243.2,", "\"water\": 175.5,", "\"admixture\": 7.5}",
                              "\"ratios\": {\"cement\": 1,"})
        EXPECT_TRUE(has(r.out, field)) << field;
}

TEST(ReducerCli, VolumeWorkedExampleAsJson) {
    const CliRun r = run({"--json", "reducer-volume"});
    EXPECT_EQ(r.code, 0);
    const std::string head = "{\"calculator\": \"reducer-volume\",\n \"document\": " + jsonText(kVolumeReport) +
                             ",\n \"messages\": [],\n"
                             " \"inputs\": {\"cement\": 348.2, \"flyAsh\": 100, \"slag\": 110, \"sand\": 640.9, "
                             "\"stone\": 1190.2, \"water\": 195, \"mu\": 10, \"xi\": 1.5, \"rhoC\": 3100, "
                             "\"rhoF\": 1500, \"rhoK\": 2300, \"rhoS\": 2650, \"rhoG\": 2700, \"rhoW\": 1000},\n";
    EXPECT_EQ(r.out.substr(0, head.size()), head);
    for (const char* field : {"\"stone\": 1263.7,", "\"water\": 175.5,", "\"admixture\": 4.7}",
                              "\"ratios\": {\"cement\": 1,"})
        EXPECT_TRUE(has(r.out, field)) << field;
}

TEST(ReducerCli, StepsAndStops) {
    const CliRun water = run({"--json", "reducer-volume", "mu=12.3"});
    EXPECT_EQ(water.code, 0);
    EXPECT_TRUE(has(water.out, "\"water\": 171.015,"));

    const CliRun noAdmixture = run({"--json", "reducer-mass", "xi=0"});
    EXPECT_EQ(noAdmixture.code, 0);
    EXPECT_TRUE(has(noAdmixture.out, "\"mu\": 0, \"xi\": 0}"));

    const struct {
        std::vector<std::string> args;
        const char* stderrLine;
    } stops[] = {
        {{"reducer-volume", "flyAsh=-1"}, "提示：数据输入有误，请注意。\n"},
        {{"reducer-mass", "mu=100"}, "提示：掺减水剂后的水泥用量为零，无法计算配合比，请注意。\n"},
        {{"reducer-volume", "rhoG=0"}, "提示：石料表观密度不能为零，请注意。\n"},
    };
    for (const auto& s : stops) {
        const CliRun r = run(s.args);
        EXPECT_EQ(r.code, 1) << s.args.back();
        EXPECT_EQ(r.out, "") << s.args.back();
        EXPECT_EQ(r.err, s.stderrLine);
    }
    EXPECT_EQ(run({"reducer-mass", "ratios.cement=1"}).code, 2) << "a result box is not a step";
}

TEST(ReducerCli, HelpListsTheBoxesWithTheirDefaults) {
    const CliRun mass = run({"reducer-mass", "--help"});
    EXPECT_EQ(mass.code, 0);
    for (const char* line : {"  sand=649.9    砂\n", "  mu=10    减水剂减水率 %\n", "  xi=1.5    减水剂掺量 %\n"})
        EXPECT_TRUE(has(mass.out, line)) << line;
    const CliRun volume = run({"reducer-volume", "--help"});
    for (const char* line : {"  sand=640.9    砂\n", "  stone=1190.2    石子\n", "  rhoK=2300    粒化高炉矿渣粉密度kg/m3\n"})
        EXPECT_TRUE(has(volume.out, line)) << line;
    EXPECT_TRUE(has(run({"--help"}).out, "reducer-volume"));
}

} // namespace
