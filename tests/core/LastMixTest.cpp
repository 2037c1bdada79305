// SPDX-License-Identifier: GPL-3.0-or-later
// "取上次配合比(&I)": the mix line's parser, and every calculator that starts from a mix
// taking its boxes from the document's last mix line.
#include "core/adjust/BatchCalculator.h"
#include "core/adjust/LabCorrectCalculator.h"
#include "core/adjust/ReducerMassCalculator.h"
#include "core/adjust/ReducerVolumeCalculator.h"
#include "core/adjust/SiteMixCalculator.h"
#include "core/checks/ComplianceCheckCalculator.h"
#include "core/report/ReportText.h"
#include "core/trial/TrialMixCalculator.h"

#include "support/CalculatorFixture.h"
#include "support/WorkedReports.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace quarrion;

// The parser findLastMixLine is run first, over a table of document texts, and then lastMix on
// each calculator that fills its boxes from a mix. Those runs go through expectTakesLastMix, which
// builds one rig over a document holding a mix line and a second over plain text, and compares box
// texts, messages and the document. The worked reports and the expected box texts below are shared
// by the cases. The last tests go one step further and calculate from the boxes that lastMix
// filled.
const char* const kNames = "水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水";

// Only the cases that expect an admixture name `materials`. Where `masses` is empty the test stops
// at the missing result, so `materials` is not compared there.
struct ParseCase {
    std::string what;
    std::string text;
    std::optional<std::vector<double>> masses; // nothing: no mix line
    Admixture materials = Admixture::Without;
};

TEST(LastMixLine, ReadsTheLastLineThatIsAMixLine) {
    const std::string names = kNames;
    // The row of two joined reports expects the batch report's masses because that report comes
    // second. In the row with "x" the last line has the names but an unreadable mass, so the
    // search has to go back to 1 to 6 on the line before it. Five or seven masses after the six
    // names make no mix line at all.
    const std::vector<ParseCase> cases = {
        {"design report: masses and ratios", kMassWorkedReport, {{325, 0, 0, 714.4, 1165.6, 195}}},
        {"reducer report: the admixture",
         kReducerMassWorkedReport,
         {{313.4, 90, 99, 669.4, 1243.2, 175.5, 7.5}},
         Admixture::With},
        {"lab correction: its lead", kLabCorrectWorkedReport, {{296, 78.3, 80, 618.4, 1206.9, 195}}},
        {"symbols before the masses",
         "　　" + names + " ＝Mco∶Mfo∶Mko∶Mso∶Mgo∶Mwo＝1.0∶2.0∶3.0∶4.0∶5.0∶6.0\r\n",
         {{1, 2, 3, 4, 5, 6}}},
        {"the last of two",
         std::string(kMassWorkedReport) + kBatchWorkedReport,
         {{103.6, 27.4, 28, 216.4, 422.4, 68.3, 1.8}},
         Admixture::With},
        {"the last line without a line end", names + " ＝1∶2∶3∶4∶5∶6", {{1, 2, 3, 4, 5, 6}}},
        {"a line that no longer reads is passed over",
         names + " ＝1∶2∶3∶4∶5∶6\r\n" + names + " ＝1∶2∶x∶4∶5∶6\r\n",
         {{1, 2, 3, 4, 5, 6}}},
        {"too few masses", names + " ＝1∶2∶3∶4∶5\r\n", std::nullopt},
        {"too many masses", names + " ＝1∶2∶3∶4∶5∶6∶7\r\n", std::nullopt},
        {"the names without \" ＝\"", "材料：" + names + "\r\n", std::nullopt},
        {"an empty document", "", std::nullopt},
        {"a document of other reports", "——————————混凝土强度标准差——————————\r\n", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto printed = findLastMixLine(c.text);
        // ASSERT leaves the whole test on a mismatch, so `printed` and `c.masses` are either both
        // set or both empty from here on, and neither is dereferenced while empty.
        ASSERT_EQ(printed.has_value(), c.masses.has_value());
        if (!printed)
            continue;
        EXPECT_EQ(printed->materials, c.materials);
        const std::vector<double>& expected = *c.masses;
        // There are seven places, six materials and then the admixture. A case listing six masses
        // therefore also requires 0 in the last place: the design report expects masses[6] to be
        // 0, the reducer report 7.5.
        for (std::size_t i = 0; i < 7; ++i)
            EXPECT_DOUBLE_EQ(printed->masses[i], i < expected.size() ? expected[i] : 0) << i;
    }
}

// The mix boxes show `texts` after lastMix over `documentText`; false and the message
// "文档中没有配合比。" with nothing changed over a document without a mix line.
template <class Calc> void expectTakesLastMix(const std::string& documentText, const BoxTexts& texts) {
    // The template parameter picks the calculator and the document is given to the rig at
    // construction, so one body serves every kind of form.
    CalculatorRig<Calc> rig(documentText);
    EXPECT_TRUE(rig.calc.lastMix());
    EXPECT_TRUE(rig.messages().empty());
    rig.expectTexts(texts);
    EXPECT_EQ(rig.document.text(), documentText) << "the document is only read";

    CalculatorRig<Calc> without("说明文字\r\n");
    // The texts are taken before the call, so the check holds whatever the form's initial values
    // are, and a box filled before the refusal would show up as a difference.
    const BoxTexts before = without.boxTexts();
    EXPECT_FALSE(without.calc.lastMix());
    EXPECT_EQ(without.messages(), std::vector<std::string>{kNoMixInDocumentMessage});
    EXPECT_EQ(without.boxTexts(), before);
}

// Box texts carry no trailing zeros: a mass that a report prints as 90.0 stands in its box as 90.
const BoxTexts kDesignMix = {{"cement", "325"}, {"flyAsh", "0"},     {"slag", "0"},
                             {"sand", "714.4"}, {"stone", "1165.6"}, {"water", "195"}};
// The report's seventh mass, 7.5 of admixture, is left out here; the batch case adds it.
const BoxTexts kReducerMix = {{"cement", "313.4"}, {"flyAsh", "90"},    {"slag", "99"},
                              {"sand", "669.4"},   {"stone", "1243.2"}, {"water", "175.5"}};
const BoxTexts kLabMix = {{"cement", "296"}, {"flyAsh", "78.3"},  {"slag", "80"},
                          {"sand", "618.4"}, {"stone", "1206.9"}, {"water", "195"}};

// Each case sits in its own block so that its trace ends with it and a failure names only the case
// it belongs to.
TEST(LastMix, EveryCalculatorThatStartsFromAMix) {
    {
        SCOPED_TRACE("check from a design report");
        expectTakesLastMix<ComplianceCheckCalculator>(kMassWorkedReport, kDesignMix);
    }
    {
        SCOPED_TRACE("check from a reducer report: the six materials");
        expectTakesLastMix<ComplianceCheckCalculator>(kReducerMassWorkedReport, kReducerMix);
    }
    {
        SCOPED_TRACE("reducer, mass method, from a lab correction");
        expectTakesLastMix<ReducerMassCalculator>(kLabCorrectWorkedReport, kLabMix);
    }
    {
        SCOPED_TRACE("reducer, volume method, from a design report");
        expectTakesLastMix<ReducerVolumeCalculator>(kMassWorkedReport, kDesignMix);
    }
    {
        SCOPED_TRACE("construction mix from a lab correction");
        expectTakesLastMix<SiteMixCalculator>(kLabCorrectWorkedReport, kLabMix);
    }
    {
        SCOPED_TRACE("lab correction from a reducer report");
        // The volume method's report differs from kReducerMix in sand and stone alone, 680.5 and
        // 1263.7 against 669.4 and 1243.2, so its texts are written out.
        expectTakesLastMix<LabCorrectCalculator>(kReducerVolumeWorkedReport, {{"cement", "313.4"},
                                                                              {"flyAsh", "90"},
                                                                              {"slag", "99"},
                                                                              {"sand", "680.5"},
                                                                              {"stone", "1263.7"},
                                                                              {"water", "175.5"}});
    }
    {
        SCOPED_TRACE("batch from a reducer report: with its admixture");
        // A copy is extended, since the shared constant is used by other cases without the
        // admixture.
        BoxTexts withAdmixture = kReducerMix;
        withAdmixture.emplace_back("admixture", "7.5");
        expectTakesLastMix<BatchCalculator>(kReducerMassWorkedReport, withAdmixture);
    }
    {
        SCOPED_TRACE("batch from a design report: no admixture");
        BoxTexts noAdmixture = kDesignMix;
        // The box is expected to show 0, the value the parser gives the seventh place when the
        // line has six masses.
        noAdmixture.emplace_back("admixture", "0");
        expectTakesLastMix<BatchCalculator>(kMassWorkedReport, noAdmixture);
    }
}

// The boxes it fills are read by the next calculation as if typed.
TEST(LastMix, TheNextCheckReadsTheTakenMix) {
    CalculatorRig<ComplianceCheckCalculator> rig(kReducerMassWorkedReport);
    ASSERT_TRUE(rig.calc.lastMix());
    ASSERT_TRUE(rig.calculate());
    // The binder is cement, fly ash and slag, 502.4 kg; the report's 7.5 kg of admixture is no
    // part of it.
    EXPECT_DOUBLE_EQ(rig.calc.binder(), 313.4 + 90.0 + 99.0);
    EXPECT_TRUE(
        rig.reportHas("水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水 ＝313.4∶90.0∶99.0∶669.4∶1243.2∶175.5\r\n"));
}

// The trial mixes take the trial mix's proportions from the mix, not its masses.
TEST(LastMix, TheTrialMixTakesTheMixsProportions) {
    {
        // Binder is 325 kg, so W/B is 195 / 325 = 0.6. Sand's share is 714.4 / (714.4 + 1165.6) =
        // 38 %, and the four masses above 0 add up to 2400 kg.
        SCOPED_TRACE("from a design report");
        expectTakesLastMix<TrialMixCalculator>(kMassWorkedReport, {{"wb", "0.6"},
                                                                   {"waterContent", "195"},
                                                                   {"betaF", "0"},
                                                                   {"betaK", "0"},
                                                                   {"sandRatio", "38"},
                                                                   {"assumedMass", "2400"},
                                                                   {"admixtureDosage", "0"}});
    }
    {
        // Water gives 175.5 / 502.4 = 0.349, shown as 0.35, and the admixture 7.5 / 502.4 = 1.49
        // %. The assumed mass is 502.4 + 1912.6 + 175.5 = 2590.5, shown as 2591; counting the
        // admixture would have made it 2598.
        SCOPED_TRACE("from a reducer report: the admixture's share of the binder");
        // Binder 313.4 + 90 + 99 = 502.4 kg; 669.4 / 1912.6 is 34.9994 %.
        expectTakesLastMix<TrialMixCalculator>(kReducerMassWorkedReport, {{"wb", "0.35"},
                                                                          {"waterContent", "175.5"},
                                                                          {"betaF", "17.9"},
                                                                          {"betaK", "19.7"},
                                                                          {"sandRatio", "35"},
                                                                          {"assumedMass", "2591"},
                                                                          {"admixtureDosage", "1.49"}});
    }
    {
        SCOPED_TRACE("a mix without binder is refused with nothing changed");
        // This line has six readable masses, so it is found as a mix. The refusal is about its
        // binder of 0, by which the water-binder ratio and the shares would be divided, and it has
        // its own message.
        CalculatorRig<TrialMixCalculator> rig(std::string("　　") + kNames +
                                              " ＝0.0∶0.0∶0.0∶700.0∶1100.0∶195.0\r\n");
        const BoxTexts before = rig.boxTexts();
        EXPECT_FALSE(rig.calc.lastMix());
        EXPECT_EQ(rig.messages(), std::vector<std::string>{kTrialLastMixUnusableMessage});
        EXPECT_EQ(rig.boxTexts(), before);
    }
    {
        SCOPED_TRACE("the trial mixes then run on what it took");
        CalculatorRig<TrialMixCalculator> rig(kMassWorkedReport);
        ASSERT_TRUE(rig.calc.lastMix());
        ASSERT_TRUE(rig.calc.trial());
        EXPECT_TRUE(rig.messages().empty());
    }
}

} // namespace
