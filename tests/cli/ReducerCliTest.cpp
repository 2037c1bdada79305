// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/InProcessCli.h"
#include "support/JsonText.h"
#include "support/WorkedReports.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using quarrion::CliRun;
using quarrion::jsonText;
using quarrion::kReducerMassWorkedReport;
using quarrion::kReducerVolumeWorkedReport;
using quarrion::run;

// Checks the mass and volume calculators for a mix with a water reducer. Run without steps, they
// work on their default boxes, so the first two tests compare the report and the inputs exactly
// and then look for selected results. The later tests change single boxes, to see full precision,
// linked boxes and refusals, and read the defaults again from the help.
bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(ReducerCli, MassWorkedExampleAsJson) {
    const CliRun r = run({"--json", "reducer-mass"});
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.err.empty());
    const std::string head =
        "{\"calculator\": \"reducer-mass\",\n \"document\": " + jsonText(kReducerMassWorkedReport) +
        ",\n \"messages\": [],\n"
        " \"inputs\": {\"cement\": 348.2, \"flyAsh\": 100, \"slag\": 110, \"sand\": 649.9, "
        "\"stone\": 1206.9, \"water\": 195, \"mu\": 10, \"xi\": 1.5},\n";
    EXPECT_EQ(r.out.substr(0, head.size()), head);
    // The fragments cannot match the inputs by mistake, since stone and water have other values
    // there. Water is 195 × 0.9 = 175.5, and the admixture agrees with 1.5 % of the reduced
    // binder: 558.2 × 0.9 × 0.015 = 7.54, shown as 7.5.
    for (const char* field :
         {"\"stone\": 1243.2,", "\"water\": 175.5,", "\"admixture\": 7.5}", "\"ratios\": {\"cement\": 1,"})
        EXPECT_TRUE(has(r.out, field)) << field;
}

TEST(ReducerCli, VolumeWorkedExampleAsJson) {
    const CliRun r = run({"--json", "reducer-volume"});
    EXPECT_EQ(r.code, 0);
    const std::string head =
        "{\"calculator\": \"reducer-volume\",\n \"document\": " + jsonText(kReducerVolumeWorkedReport) +
        ",\n \"messages\": [],\n"
        " \"inputs\": {\"cement\": 348.2, \"flyAsh\": 100, \"slag\": 110, \"sand\": 640.9, "
        "\"stone\": 1190.2, \"water\": 195, \"mu\": 10, \"xi\": 1.5, \"rhoC\": 3100, "
        "\"rhoF\": 1500, \"rhoK\": 2300, \"rhoS\": 2650, \"rhoG\": 2700, \"rhoW\": 1000},\n";
    EXPECT_EQ(r.out.substr(0, head.size()), head);
    // The admixture of 4.7 agrees with 1.5 % of the reduced cement alone, 348.2 × 0.9 × 0.015 =
    // 4.70, so the mass example's figure cannot be reused here.
    for (const char* field :
         {"\"stone\": 1263.7,", "\"water\": 175.5,", "\"admixture\": 4.7}", "\"ratios\": {\"cement\": 1,"})
        EXPECT_TRUE(has(r.out, field)) << field;
}

TEST(ReducerCli, StepsAndStops) {
    // 195 × (1 − 0.123) = 171.015, so the water is not rounded to one decimal.
    const CliRun water = run({"--json", "reducer-volume", "mu=12.3"});
    EXPECT_EQ(water.code, 0);
    EXPECT_TRUE(has(water.out, "\"water\": 171.015,"));

    // Setting xi to 0 also takes mu from its default of 10 to 0: without admixture there is no
    // water reduction.
    const CliRun noAdmixture = run({"--json", "reducer-mass", "xi=0"});
    EXPECT_EQ(noAdmixture.code, 0);
    EXPECT_TRUE(has(noAdmixture.out, "\"mu\": 0, \"xi\": 0}"));

    // One step per case breaks a different rule: a negative amount, a reduction of 100 % that
    // leaves no cement to divide the ratios by, and a density of zero. Each must exit with 1,
    // print its own message and leave the output empty.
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
    // Code 2 and not 1: the step itself is unacceptable, so it is a usage error and not a refused
    // calculation.
    EXPECT_EQ(run({"reducer-mass", "ratios.cement=1"}).code, 2) << "a result box is not a step";
}

TEST(ReducerCli, HelpListsTheBoxesWithTheirDefaults) {
    const CliRun mass = run({"reducer-mass", "--help"});
    EXPECT_EQ(mass.code, 0);
    // Sand is 649.9 here and 640.9 in the volume calculator, so defaults mixed up between the two
    // would show.
    for (const char* line :
         {"  sand=649.9    砂\n", "  mu=10    减水剂减水率 %\n", "  xi=1.5    减水剂掺量 %\n"})
        EXPECT_TRUE(has(mass.out, line)) << line;
    const CliRun volume = run({"reducer-volume", "--help"});
    for (const char* line :
         {"  sand=640.9    砂\n", "  stone=1190.2    石子\n", "  rhoK=2300    粒化高炉矿渣粉密度kg/m3\n"})
        EXPECT_TRUE(has(volume.out, line)) << line;
    EXPECT_TRUE(has(run({"--help"}).out, "reducer-volume"));
}

} // namespace
