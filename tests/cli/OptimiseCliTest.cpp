// SPDX-License-Identifier: GPL-3.0-or-later
// quarrion-calc optimise: every candidate of its grid is what quarrion-calc mass and then
// quarrion-calc check (its lastMix taking the mass report's mix line) give for it, run
// in-process through the command line's own calculator table and step runner; its JSON,
// its exit codes, its prices from the library, and its mix line taken by lastMix.
#include "cli/Calculators.h"
#include "cli/StepRunner.h"
#include "core/checks/ComplianceCheckCalculator.h"
#include "core/design/LeastCostCalculator.h"
#include "core/design/MassMethodCalculator.h"
#include "core/form/Document.h"
#include "core/form/Prompter.h"
#include "core/mix/MixCost.h"
#include "core/report/ReportText.h"
#include "core/rules/DesignRules.h"
#include "support/InProcessCli.h"
#include "support/LibraryFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace quarrion;

// A least-cost design's settings as steps: those the mass-method dialog has too, those
// the check has too (under the check's names), and the grade.
struct Setting {
    const char* name;
    std::vector<std::string> design;
    std::vector<std::string> check;
    int gradeIndex;
};

const Setting kSettings[] = {
    {"C30 in class 一", {"slump=42"}, {"environmentIndex=1"}, 4},
    {"C40 in class 二b, pumped, impermeable P8",
     {"slump=180"},
     {"environmentIndex=3", "impermeabilityIndex=2", "pumpedIndex=1"},
     6},
};

// A calculator of the command line's table, run on its steps as quarrion-calc runs it.
struct CalculatorRun {
    RecordingPrompter prompter;
    StringDocument document;
    std::unique_ptr<Form> form;
    bool done = false;

    CalculatorRun(const std::string& name, const std::vector<std::string>& steps, std::string text = {})
        : document(std::move(text)) {
        const cli::CalculatorEntry* entry = cli::findCalculator(name);
        form = entry->make(prompter, document);
        done = cli::runSteps(*form, entry->steps, steps);
    }
};

std::vector<std::string> plus(std::vector<std::string> steps, const std::vector<std::string>& more) {
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

TEST(OptimiseCli, EveryCandidateIsTheMassDesignAndTheCheckOfItsMix) {
    for (const Setting& setting : kSettings) {
        SCOPED_TRACE(setting.name);
        const std::string grade = "gradeIndex=" + std::to_string(setting.gradeIndex);
        CalculatorRun optimise("optimise", plus(plus(setting.design, setting.check), {grade}));
        ASSERT_TRUE(optimise.done) << ::testing::PrintToString(optimise.prompter.texts());
        const auto& calc = dynamic_cast<const LeastCostCalculator&>(*optimise.form);
        const MixPrices prices = {420, 200, 250, 90, 80, 0, std::nullopt};

        ASSERT_EQ(calc.rows().size(), 99u);
        int feasible = 0;
        std::vector<std::pair<double, double>> seen;
        for (const LeastCostRow& row : calc.rows()) {
            SCOPED_TRACE("βf " + std::to_string(row.flyAsh) + ", βk " + std::to_string(row.slag));
            seen.emplace_back(row.flyAsh, row.slag);
            const int i = static_cast<int>(row.flyAsh / 5);
            const int j = static_cast<int>(row.slag / 5);
            CalculatorRun mass("mass", plus(setting.design, {"flyAshDosageIndex=" + std::to_string(i),
                                                             "slagDosageIndex=" + std::to_string(j), grade}));
            ASSERT_EQ(row.refused, !mass.done);
            if (row.refused)
                continue;
            const auto& design = dynamic_cast<const MassMethodCalculator&>(*mass.form);
            EXPECT_EQ(row.wb, design.params().wb);
            EXPECT_EQ(row.binder, design.binder());
            const MixProportion mix = row.mix();
            for (std::size_t m = 0; m < materialCount(Admixture::Without); ++m)
                EXPECT_EQ(mix[m], design.mix()[m]) << MixProportion::kNames[m];
            // Its notes: the design's messages, but the ratio range warnings shown before the
            // grade was chosen (about the form's first grade, not this one).
            const std::vector<std::string> messages = mass.prompter.texts();
            for (const auto& note : row.notes)
                EXPECT_NE(std::find(messages.begin(), messages.end(), note), messages.end()) << note;
            for (const auto& message : messages) {
                if (message == kWaterBinderRangeMessage)
                    continue;
                EXPECT_NE(std::find(row.notes.begin(), row.notes.end(), message), row.notes.end()) << message;
            }

            const auto printed = findLastMixLine(mass.document.text());
            ASSERT_TRUE(printed);
            EXPECT_EQ(row.cost, mixCost(printed->masses, Admixture::Without, prices).total);

            CalculatorRun check("check", plus(plus({grade}, setting.check), {"lastMix", "calculate"}),
                                mass.document.text());
            ASSERT_TRUE(check.done) << ::testing::PrintToString(check.prompter.texts());
            std::vector<std::string> failures;
            for (const auto& c : dynamic_cast<const ComplianceCheckCalculator&>(*check.form).rows())
                if (!c.pass)
                    failures.push_back(c.id);
            EXPECT_EQ(row.failures, failures);
            EXPECT_EQ(row.feasible, failures.empty());
            feasible += row.feasible ? 1 : 0;
        }
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end()) << "each dosage pair once";
        // Both settings have candidates on either side of the code's limits.
        EXPECT_GT(feasible, 0);
        EXPECT_LT(feasible, 99);

        ASSERT_TRUE(calc.best());
        EXPECT_TRUE(calc.rows()[*calc.best()].feasible);
        for (std::size_t k = 0; k < *calc.best(); ++k)
            EXPECT_FALSE(calc.rows()[k].feasible);
        const auto plain = std::find_if(calc.rows().begin(), calc.rows().end(),
                                        [](const LeastCostRow& r) { return r.flyAsh == 0 && r.slag == 0; });
        ASSERT_NE(plain, calc.rows().end());
        ASSERT_TRUE(calc.plainCost());
        EXPECT_EQ(*calc.plainCost(), plain->cost);
    }
}

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(OptimiseCli, JsonResultsAndExitCodes) {
    const CliRun done = run({"--json", "optimise"});
    EXPECT_EQ(done.code, 0) << done.err;
    EXPECT_TRUE(has(done.out, "\"messages\": [],")) << "the candidates' messages are their notes";
    EXPECT_TRUE(
        has(done.out, " \"results\": {\"rows\": [{\"flyAsh\": 10, \"slag\": 25, \"wb\": 0.54, \"binder\": "));
    EXPECT_TRUE(has(done.out, ", \"cost\": 282.519, \"feasible\": true, \"failures\": [], \"notes\": []}, "));
    EXPECT_TRUE(has(done.out, "], \"best\": 0, \"plainCost\": 294.044}}\n")) << done.out;

    // C15 in class 三b: no candidate meets the class's lowest grade.
    const CliRun none = run({"--json", "optimise", "gradeIndex=1", "environmentIndex=5"});
    EXPECT_EQ(none.code, 1);
    EXPECT_TRUE(has(none.out, "\"messages\": [\"在给定条件下没有满足规范要求的配合比。\"],"));
    EXPECT_TRUE(has(none.out, "\"feasible\": false, \"failures\": [\"maxWb\", \"minGrade\"]")) << none.out;
    EXPECT_TRUE(has(none.out, "\"best\": null, \"plainCost\": ")) << none.out;
    EXPECT_FALSE(has(none.out, "\"feasible\": true"));

    const CliRun refused = run({"optimise", "priceStone=0"});
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.out.empty());
    EXPECT_TRUE(has(refused.err, "数据输入有误，请改正。")) << refused.err;

    // A design every candidate refuses: the plain mix too, so its cost is null.
    const CliRun zero = run({"--json", "optimise", "cementByGrade=0", "fce=0"});
    EXPECT_EQ(zero.code, 1);
    EXPECT_TRUE(has(zero.out, "\"best\": null, \"plainCost\": null}}")) << zero.out;
}

TEST(OptimiseCli, TheChosenMixIsTheLastMix) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("quarrion-optimise-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string doc = (dir / "mix.txt").string();
    ASSERT_EQ(run({"--document", doc, "optimise"}).code, 0);
    const CliRun check = run({"--json", "--document", doc, "check", "lastMix"});
    EXPECT_EQ(check.code, 0);
    EXPECT_TRUE(has(check.out, "\"cement\": 234.7, \"flyAsh\": 36.1, \"slag\": 90.3, \"sand\": 663.8, "
                               "\"stone\": 1180.1, \"water\": 195"))
        << check.out;
    std::filesystem::remove_all(dir);
}

struct OptimiseLibrary : LibraryFolder {};

TEST_F(OptimiseLibrary, PricesComeFromTheChosenMaterials) {
    auto store = openStore(path());
    Material cement = sampleCement("海螺P·O42.5");
    cement.price = 455;
    Material flyAsh;
    flyAsh.kind = MaterialKind::FlyAsh;
    flyAsh.name = "华能Ⅱ级灰";
    flyAsh.grade = "Ⅱ";
    flyAsh.price = 160;
    Material sand;
    sand.kind = MaterialKind::Sand;
    sand.name = "河砂";
    sand.type = "中砂";
    sand.price = 95.5;
    Material stone;
    stone.kind = MaterialKind::Stone;
    stone.name = "碎石5-40";
    stone.type = "碎石";
    stone.maxSize = 40;
    stone.price = 88;
    for (const Material& m : {cement, flyAsh, sand, stone}) {
        const auto added = store->add(m);
        ASSERT_TRUE(added.ok()) << m.name << ": " << added.status.message;
    }
    store.reset();

    const CliRun r = run(
        {"--json", "--library", path(), "optimise", "material=1", "material=2", "material=3", "material=4"});
    EXPECT_EQ(r.code, 0) << r.err;
    // The cement by its measured strength, the Ⅱ grade fly ash, the 40 mm stone in the
    // design's list and in the check's, and the four prices; the slag keeps its price.
    EXPECT_TRUE(has(r.out, "\"flyAshGradeIndex\": 1, ")) << r.out;
    EXPECT_TRUE(has(r.out, "\"cementByGrade\": false, ")) << r.out;
    EXPECT_TRUE(has(r.out, "\"fce\": 48.2, ")) << r.out;
    EXPECT_TRUE(has(r.out, "\"maxSizeIndex\": 4, ")) << r.out;
    EXPECT_TRUE(has(r.out, "\"checkMaxSizeIndex\": 2, ")) << r.out;
    EXPECT_TRUE(has(r.out,
                    "\"priceCement\": 455, \"priceFlyAsh\": 160, \"priceSlag\": 250, \"priceSand\": 95.5, "
                    "\"priceStone\": 88, \"priceWater\": 0}"))
        << r.out;
    EXPECT_TRUE(has(r.out, "　　原材料：水泥 海螺P·O42.5")) << r.out;
}

} // namespace
