// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/InProcessCli.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using quarrion::CliRun;
using quarrion::run;

// Run without steps, so the form's defaults are calculated. Cement is 195 / 0.6 = 325; sand and
// stone share 2400 - 325 - 195 = 1880, of which 38 % is 714.4 of sand, leaving 1165.6 of stone.
TEST(DesignCli, MassWorkedExampleAsJson) {
    const CliRun r = run({"--json", "mass"});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("\"messages\": [],"), std::string::npos);
    EXPECT_NE(r.out.find("　　　砂用量 Mso＝（Mso＋Mgo）×βs＝714.4（kg）\\r\\n"
                         "　　　石子用量 Mgo＝（Mso＋Mgo）－Mso＝1165.6（kg）\\r\\n"),
              std::string::npos);
    EXPECT_NE(r.out.find("＝2400.0（kg/m3）\\r\\n\",\n"), std::string::npos);
    // The inputs are matched as one run of text, so their order and the values the form derives,
    // such as wb and waterContent, are checked together with the boxes.
    EXPECT_NE(
        r.out.find(
            " \"inputs\": {\"gradeIndex\": 4, \"slump\": 42, \"flyAshGradeIndex\": 0, "
            "\"flyAshDosageIndex\": 0, \"aggregateType\": 0, \"maxSizeIndex\": 2, \"slagGradeIndex\": 0, "
            "\"slagDosageIndex\": 0, \"statisticsIndex\": 0, \"sigma\": 5, \"binderIndex\": 0, "
            "\"fb\": 49.300000000000004, \"cementByGrade\": true, \"cementGradeIndex\": 1, "
            "\"fce\": 49.300000000000004, \"assumedMass\": 2400, \"sandTypeIndex\": 1, \"sandRatio\": 38, "
            "\"gammaC\": 1.16, \"wb\": 0.6, \"waterContent\": 195},\n"),
        std::string::npos)
        << r.out;
    EXPECT_NE(
        r.out.find(
            " \"results\": {\"mix\": {\"cement\": 325, \"flyAsh\": 0, \"slag\": 0, \"sand\": 714.4, "
            "\"stone\": 1165.6, \"water\": 195}, \"ratios\": {\"cement\": 1, \"flyAsh\": 0, \"slag\": 0, "),
        std::string::npos);
}

// Here the aggregates fill what is left of one cubic metre: 1 - 325/3100 - 195/1000 - 0.01 of air
// = 0.690. At 38 % sand with densities 2600 and 2700 that holds 697.9 of sand and 1138.7 of stone.
// Adding cement and water gives 2356.6.
TEST(DesignCli, VolumeWorkedExampleAsJson) {
    const CliRun r = run({"--json", "volume"});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("\"messages\": [],"), std::string::npos);
    EXPECT_NE(r.out.find("＝325.0∶0.0∶0.0∶697.9∶1138.7∶195.0＝1∶0.00∶0.00∶2.15∶3.50∶0.60\\r\\n"
                         "四、混凝土表观密度计算值＝水泥＋粉煤灰＋粒化高炉矿渣粉＋砂＋石子＋水＝2356.6（kg/"
                         "m3）\\r\\n\",\n"),
              std::string::npos);
    EXPECT_NE(
        r.out.find("\"gammaC\": 1.16, \"rhoC\": 3100, \"rhoW\": 1000, \"rhoF\": 2400, \"rhoK\": 2900, "
                   "\"rhoS\": 2600, \"rhoG\": 2700, \"sandTypeIndex\": 1, \"sandRatio\": 38, \"wb\": 0.6, "
                   "\"waterContent\": 195, \"air\": 1}"),
        std::string::npos);
}

// A step does more than store a value: it sets off the same refresh as in the dialog, which can
// rewrite other boxes and show messages before anything is calculated.
TEST(DesignCli, StepsReplayTheFormsEvents) {
    const CliRun pebble = run({"--json", "mass", "aggregateType=1"});
    EXPECT_EQ(pebble.code, 0);
    for (const char* input : {"\"waterContent\": 180", "\"wb\": 0.58", "\"sandRatio\": 33.3"})
        EXPECT_NE(pebble.out.find(input), std::string::npos) << input;

    const CliRun c60 = run({"mass", "gradeIndex=10"});
    EXPECT_EQ(c60.code, 0);
    // This message is a warning: the calculation goes on and the code is 0. The slump message
    // below stops it, with code 1 and no report.
    const std::string range = "提示：混凝土水胶比应控制在0.40～0.70 范围内，现计算出的水胶比超出此范围内。\n";
    EXPECT_EQ(c60.err, range + range) << "once for the refresh, once for the calculation";

    const CliRun slump = run({"volume", "slump=5"});
    EXPECT_EQ(slump.code, 1);
    EXPECT_EQ(slump.err,
              "提示：坍落度数值范围：10～260mm，请改正。\n提示：坍落度数值范围：10～260mm，请改正。\n");
    EXPECT_EQ(slump.out, "");
}

// Each of these steps must be refused with code 2 and named in the message. The refused step is
// last in its list, which is why back() is what the message is searched for.
TEST(DesignCli, StepsTheDialogWouldNotAllow) {
    const std::vector<std::vector<std::string>> cases = {
        {"mass", "gammaC=1"},      // read-only
        {"mass", "sigma=3"},       // disabled without statistics
        {"mass", "fce=40"},        // disabled while the cement is given by grade
        {"mass", "gradeIndex=19"}, // no such item
        {"mass", "mix.sand=1"},    // a result
        {"volume", "assumedMass=2400"},
        {"mass", "rhoC=3000"},
        {"mass", "cementByGrade=2"},
    };
    for (const auto& args : cases) {
        const CliRun r = run(args);
        EXPECT_EQ(r.code, 2) << args.back();
        EXPECT_NE(r.err.find(args.back()), std::string::npos) << args.back();
    }
    // Steps run in order, so the radio button frees the fce box before the next step types into
    // it. Without it, the same step is refused above.
    EXPECT_EQ(run({"mass", "cementByGrade=0", "fce=40"}).code, 0);
    EXPECT_EQ(run({"mass", "gradeIndex=10", "sigma=3"}).code, 2) << "C60 greys σ";
}

TEST(DesignCli, HelpListsTheFormWithItsLabels) {
    const CliRun mass = run({"mass", "--help"});
    EXPECT_EQ(mass.code, 0);
    // Each line holds the box's name, its starting value and its label. A box that can't be typed
    // into at the start carries (disabled) or (read-only), and a radio button lists what 1 and 0
    // mean.
    for (const char* line :
         {"  gradeIndex=4    混凝土设计强度MPa\n", "  sigma=5    砼强度标准差MPa (disabled)\n",
          "  gammaC=1.16    水泥强度富余系数 (read-only)\n", "  assumedMass=2400    砼假定质量kg/m3\n",
          "  cementByGrade=1    1 水泥强度等级MPa, 0 实测水泥强度MPa\n"})
        EXPECT_NE(mass.out.find(line), std::string::npos) << line;
    const CliRun volume = run({"volume", "--help"});
    EXPECT_NE(volume.out.find("  rhoS=2600    砂表观密度kg/m3\n"), std::string::npos);
    EXPECT_NE(volume.out.find("  air=1    砼含气量α%\n"), std::string::npos);
    EXPECT_NE(run({"--help"}).out.find("  mass "), std::string::npos);
}

} // namespace
