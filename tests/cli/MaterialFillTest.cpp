// SPDX-License-Identifier: GPL-3.0-or-later
// Every calculator that takes figures from the material library, filled from a real
// library file three ways: through fillFromMaterials (the chooser's OK), through the
// command line's material= steps, and by typing the same figures. The form ends the
// same (texts, enabled states, chosen items, radio buttons) and so does the report,
// which after a choice has the line of the materials too.
#include "core/library/MaterialFill.h"
#include "cli/Calculators.h"
#include "cli/StepRunner.h"
#include "core/form/Document.h"
#include "core/form/Form.h"
#include "core/form/Prompter.h"
#include "support/InProcessCli.h"
#include "support/LibraryFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace quarrion;

// The materials of the library, by their ids 1 to 7.
std::vector<Material> libraryMaterials() {
    Material measured = sampleCement("海螺P·O42.5");
    Material graded;
    graded.kind = MaterialKind::Cement;
    graded.name = "P·O 52.5 散装";
    graded.grade = "52.5";
    graded.type = "P·O";
    graded.density = 3050;
    Material flyAsh;
    flyAsh.kind = MaterialKind::FlyAsh;
    flyAsh.name = "华能Ⅰ级灰";
    flyAsh.grade = "Ⅰ";
    flyAsh.density = 2250;
    flyAsh.moisture = 1.2;
    Material slag;
    slag.kind = MaterialKind::Slag;
    slag.name = "首钢S105";
    slag.grade = "S105";
    slag.density = 2850;
    slag.moisture = 0.6;
    Material sand;
    sand.kind = MaterialKind::Sand;
    sand.name = "赣江粗砂";
    sand.type = "粗砂";
    sand.fineness = 3.2;
    sand.density = 2630;
    sand.moisture = 4.1;
    Material stone;
    stone.kind = MaterialKind::Stone;
    stone.name = "卵石5-40";
    stone.type = "卵石";
    stone.maxSize = 40;
    stone.density = 2680;
    stone.moisture = 0.7;
    Material reducer;
    reducer.kind = MaterialKind::Reducer;
    reducer.name = "聚羧酸PCA";
    reducer.type = "聚羧酸";
    reducer.rate = 25;
    reducer.solid = 20;
    reducer.dosage = 1.2;
    return {measured, graded, flyAsh, slag, sand, stone, reducer};
}

struct FillCase {
    const char* calculator;
    std::vector<MaterialId> chosen;
    // What a person types for the same figures, in the dialog's tab order.
    std::vector<std::string> typed;
    // The report's line that follows the line of the materials.
    const char* lineAfter;
};

const FillCase kCases[] = {
    {"mass",
     {1, 3, 4, 5, 6},
     {"flyAshGradeIndex=0", "aggregateType=1", "maxSizeIndex=4", "slagGradeIndex=2", "cementByGrade=0",
      "fce=48.2", "sandTypeIndex=2"},
     "二、计算配合比："},
    {"mass", {2, 5}, {"cementByGrade=1", "cementGradeIndex=2", "sandTypeIndex=2"}, "二、计算配合比："},
    {"volume",
     {1, 3, 4, 5, 6},
     {"flyAshGradeIndex=0", "aggregateType=1", "maxSizeIndex=4", "slagGradeIndex=2", "cementByGrade=0",
      "fce=48.2", "rhoC=3100", "rhoF=2250", "rhoK=2850", "rhoS=2630", "rhoG=2680", "sandTypeIndex=2"},
     "二、计算配合比："},
    {"series",
     {2, 3, 4, 5, 6},
     {"flyAshGradeIndex=0", "aggregateType=1", "maxSizeIndex=4", "slagGradeIndex=2", "cementByGrade=1",
      "cementGradeIndex=2", "sandTypeIndex=2"},
     "二、各强度等级配合比（每立方米混凝土材料用量）："},
    {"reducer-mass", {7}, {"mu=25"}, "三、计算配合比："},
    {"reducer-volume",
     {1, 3, 4, 5, 6, 7},
     {"mu=25", "rhoC=3100", "rhoF=2250", "rhoK=2850", "rhoS=2630", "rhoG=2680"},
     "三、计算配合比："},
    {"site-mix",
     {3, 4, 5, 6},
     {"omegaF=1.2", "omegaK=0.6", "omegaS=4.1", "omegaG=0.7"},
     "三、计算施工配合比："},
    {"check", {1, 6}, {"cementTypeIndex=1", "maxSizeIndex=2"}, "二、配合比（每立方米混凝土材料质量比）："},
    {"optimise",
     {1, 3, 4, 5, 6},
     {"flyAshGradeIndex=0", "aggregateType=1", "maxSizeIndex=4", "slagGradeIndex=2", "cementByGrade=0",
      "fce=48.2", "sandTypeIndex=2", "cementTypeIndex=1", "checkMaxSizeIndex=2", "priceCement=420"},
     "二、核查条件："},
};

// What the form shows, one line a control.
std::string formState(const Form& form) {
    std::ostringstream out;
    for (const auto& b : form.boxes())
        out << b.name << "=" << b.text << (b.enabled ? "" : " (disabled)") << "\n";
    for (const auto& l : form.lists())
        out << l.name << "=" << l.index << (l.enabled ? "" : " (disabled)") << "\n";
    for (const auto& r : form.radios())
        out << r.name << "=" << r.first << (r.enabled ? "" : " (disabled)") << "\n";
    return out.str();
}

// The text without its line of the materials; `line` is that line ("" without one).
std::string withoutMaterialsLine(const std::string& text, std::string* line = nullptr) {
    const auto start = text.find("　　原材料：");
    if (start == std::string::npos)
        return text;
    const auto end = text.find("\r\n", start);
    if (line)
        *line = text.substr(start, end - start);
    return text.substr(0, start) + text.substr(end + 2);
}

struct MaterialFill : LibraryFolder {
    std::unique_ptr<SqliteMaterialStore> store;

    void SetUp() override {
        LibraryFolder::SetUp();
        store = openStore(path());
        for (const auto& m : libraryMaterials())
            ASSERT_TRUE(store->add(m).ok());
    }

    std::vector<Material> materials(const std::vector<MaterialId>& ids) const {
        std::vector<Material> out;
        for (const MaterialId id : ids)
            out.push_back(store->find(id).value);
        return out;
    }

    // A fresh calculator with its prompter and document.
    struct Run {
        RecordingPrompter prompter;
        StringDocument document;
        std::unique_ptr<Form> form;
        explicit Run(const cli::CalculatorEntry& entry) : form(entry.make(prompter, document)) {}
    };
};

TEST_F(MaterialFill, EveryCalculatorFillsAsTyped) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.calculator);
        const cli::CalculatorEntry* entry = cli::findCalculator(c.calculator);
        ASSERT_NE(entry, nullptr);

        Run typed(*entry);
        std::vector<std::string> steps = c.typed;
        steps.push_back("calculate");
        cli::runSteps(*typed.form, entry->steps, steps);
        EXPECT_NE(formState(*typed.form), formState(*Run(*entry).form)) << "the figures are the defaults";

        Run filled(*entry);
        fillFromMaterials(*filled.form, materials(c.chosen));
        filled.form->calculate();

        Run stepped(*entry);
        std::vector<std::string> materialSteps;
        for (const MaterialId id : c.chosen)
            materialSteps.push_back("material=" + std::to_string(id));
        materialSteps.push_back("calculate");
        cli::StepContext context;
        context.library = [this]() -> MaterialStore& { return *store; };
        cli::runSteps(*stepped.form, entry->steps, materialSteps, context);

        EXPECT_EQ(formState(*filled.form), formState(*typed.form));
        EXPECT_EQ(formState(*stepped.form), formState(*typed.form));
        EXPECT_EQ(filled.prompter.texts(), typed.prompter.texts());

        std::string line;
        EXPECT_EQ(withoutMaterialsLine(filled.document.text(), &line), typed.document.text());
        EXPECT_EQ(line, materialsReportLine(materials(c.chosen)));
        EXPECT_NE(filled.document.text().find(line + "\r\n" + c.lineAfter + "\r\n"), std::string::npos)
            << filled.document.text();
        EXPECT_EQ(stepped.document.text(), filled.document.text());

        std::vector<MaterialKind> kinds;
        for (const auto& m : filled.form->chosenMaterials())
            kinds.push_back(m.kind);
        std::vector<MaterialKind> expected;
        for (const auto& m : materials(c.chosen))
            expected.push_back(m.kind);
        EXPECT_EQ(kinds, expected);
    }
}

// The command line itself, on the library file: the same JSON as typing, but for the
// line of the materials in the document, the materials listed between the inputs and
// the results (which a run that chose none does not have) and the cost the prices give
// (CostCliTest).
TEST_F(MaterialFill, MaterialStepsOnTheCommandLine) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.calculator);
        std::vector<std::string> typedArgs = {"--json", c.calculator};
        typedArgs.insert(typedArgs.end(), c.typed.begin(), c.typed.end());
        const CliRun typed = run(typedArgs);

        std::vector<std::string> args = {"--library", path(), "--json", c.calculator};
        for (const MaterialId id : c.chosen)
            args.push_back("material=" + std::to_string(id));
        const CliRun chosen = run(args);
        EXPECT_EQ(chosen.code, typed.code) << chosen.err;
        EXPECT_EQ(chosen.err, typed.err);
        const auto start = chosen.out.find("　　原材料：");
        ASSERT_NE(start, std::string::npos);
        const auto end = chosen.out.find("\\r\\n", start);
        const auto uncosted = [](std::string json) {
            if (const auto cost = json.find(", \"cost\": "); cost != std::string::npos)
                json.erase(cost, json.rfind("}}") - cost);
            return json;
        };
        std::string listed = " \"materials\": [";
        for (const Material& m : materials(c.chosen))
            listed += std::string(listed.back() == '[' ? "" : ", ") + "{\"id\": " + std::to_string(m.id) +
                      ", \"kind\": \"" + std::string(kindId(m.kind)) + "\", \"name\": \"" + m.name + "\"}";
        listed += "],\n";
        const auto at = chosen.out.find(listed);
        ASSERT_NE(at, std::string::npos) << chosen.out;
        EXPECT_EQ(typed.out.find("\"materials\""), std::string::npos);
        std::string without = chosen.out;
        without.erase(at, listed.size());
        EXPECT_EQ(uncosted(without.substr(0, start) + without.substr(end + 4)), uncosted(typed.out));
    }
}

TEST_F(MaterialFill, ReportLineNamesEachKindWithItsFigures) {
    EXPECT_EQ(
        materialsReportLine(materials({1, 3, 4, 5, 6, 7})),
        "　　原材料：水泥 海螺P·O42.5（P·O 42.5，实测强度48.2MPa）；粉煤灰 华能Ⅰ级灰（Ⅰ级）；"
        "矿渣粉 首钢S105（S105级）；砂 赣江粗砂（粗砂，细度模数3.2）；石子 卵石5-40（卵石，最大粒径40mm）；"
        "减水剂 聚羧酸PCA（聚羧酸，减水率25%）");
    Material bare;
    bare.kind = MaterialKind::Sand;
    bare.name = "机制砂";
    EXPECT_EQ(materialsReportLine({bare}), "　　原材料：砂 机制砂");
    EXPECT_EQ(materialsReportLine({}), "");
}

// The chooser's OK with "（不使用）" in every list: nothing typed, nothing remembered, and
// the report byte for byte today's.
TEST_F(MaterialFill, NothingChosenLeavesTheFormAndReportAsTheyWere) {
    for (const auto& entry : cli::calculators()) {
        SCOPED_TRACE(entry.name);
        Run plain(entry);
        Run chosen(entry);
        fillFromMaterials(*chosen.form, {});
        EXPECT_EQ(formState(*chosen.form), formState(*plain.form));
        EXPECT_TRUE(chosen.form->chosenMaterials().empty());
        plain.form->calculate();
        chosen.form->calculate();
        EXPECT_EQ(chosen.document.text(), plain.document.text());
    }
}

TEST_F(MaterialFill, KindsOfEachCalculator) {
    using K = MaterialKind;
    const std::pair<const char*, std::vector<MaterialKind>> expected[] = {
        {"mass", {K::Cement, K::FlyAsh, K::Slag, K::Sand, K::Stone}},
        {"volume", {K::Cement, K::FlyAsh, K::Slag, K::Sand, K::Stone}},
        {"series", {K::Cement, K::FlyAsh, K::Slag, K::Sand, K::Stone}},
        {"optimise", {K::Cement, K::FlyAsh, K::Slag, K::Sand, K::Stone}},
        // The kinds whose prices cost the mix, where no box takes their figures.
        {"reducer-mass", {K::Cement, K::FlyAsh, K::Slag, K::Sand, K::Stone, K::Reducer}},
        {"reducer-volume", {K::Cement, K::FlyAsh, K::Slag, K::Sand, K::Stone, K::Reducer}},
        {"site-mix", {K::Cement, K::FlyAsh, K::Slag, K::Sand, K::Stone}},
        {"batch", {}},
        {"lab-correct", {K::Cement, K::FlyAsh, K::Slag, K::Sand, K::Stone}},
        {"std-dev", {}},
        {"wb-interp", {}},
        {"trial", {K::Cement, K::FlyAsh, K::Slag, K::Sand, K::Stone, K::Reducer}},
        {"check", {K::Cement, K::Stone}},
        {"evaluate", {}},
    };
    for (const auto& [name, kinds] : expected) {
        const cli::CalculatorEntry* entry = cli::findCalculator(name);
        ASSERT_NE(entry, nullptr) << name;
        Run r(*entry);
        EXPECT_EQ(materialKindsOf(*r.form), kinds) << name;
    }
}

// A figure a list has no item for leaves the list as it was; a material chosen again
// replaces the one of its kind, and the later choice counts.
TEST_F(MaterialFill, FiguresTheFormCannotTakeAndChoicesReplaced) {
    Material stone = store->find(6).value;
    stone.maxSize = 31.5;
    Run check(*cli::findCalculator("check"));
    fillFromMaterials(*check.form, {stone});
    EXPECT_EQ(check.form->findList("maxSizeIndex")->index, 0);
    ASSERT_EQ(check.form->chosenMaterials().size(), 1u);

    Run mass(*cli::findCalculator("mass"));
    cli::StepContext context;
    context.library = [this]() -> MaterialStore& { return *store; };
    cli::runSteps(*mass.form, cli::findCalculator("mass")->steps, {"material=1", "material=2", "calculate"},
                  context);
    ASSERT_EQ(mass.form->chosenMaterials().size(), 1u);
    EXPECT_EQ(mass.form->chosenMaterials().front().id, 2);
    EXPECT_TRUE(mass.form->findRadio("cementByGrade")->first);
    EXPECT_EQ(mass.form->findList("cementGradeIndex")->index, 2);
}

TEST_F(MaterialFill, MaterialStepRefusals) {
    Material archived = libraryMaterials()[0];
    archived.name = "旧水泥";
    const MaterialId oldId = store->add(archived).value.id;
    ASSERT_TRUE(store->setArchived(oldId, true).ok());
    Material twin = libraryMaterials()[4];
    twin.kind = MaterialKind::Stone;
    twin.name = "华能Ⅰ级灰"; // a stone of the fly ash's name
    twin.type.clear();
    twin.fineness.reset();
    ASSERT_TRUE(store->add(twin).ok());

    const struct {
        std::vector<std::string> args;
        std::string error;
    } cases[] = {
        {{"mass", "material=99"}, "step 'material=99': the library has no material 99"},
        {{"mass", "material=" + std::to_string(oldId)},
         "step 'material=8': material 8 水泥“旧水泥” is archived"},
        {{"mass", "material=旧水泥"},
         "step 'material=旧水泥': the library has no material named '旧水泥' (that is not archived)"},
        {{"mass", "material=华能Ⅰ级灰"},
         "step 'material=华能Ⅰ级灰': '华能Ⅰ级灰' names 2 materials (3 粉煤灰“华能Ⅰ级灰”, 9 石子“华能Ⅰ级灰”): "
         "give its ID"},
        {{"mass", "material=7"},
         "step 'material=7': mass takes no reducer (cement, flyAsh, slag, sand, stone)"},
        {{"mass", "material="},
         "step 'material=': material takes a material's ID or name (quarrion-calc materials list)"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--library", path()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const CliRun r = run(args);
        EXPECT_EQ(r.code, 2) << c.error;
        EXPECT_EQ(r.err, "quarrion-calc: " + c.error + "\nTry 'quarrion-calc --help'.\n");
        EXPECT_EQ(r.out, "");
    }
    // By its name, when one material has it.
    EXPECT_EQ(run({"--library", path(), "reducer-mass", "material=聚羧酸PCA"}).code, 0);
}

// A library that is no SQLite file is named and left as it was; the run stops with 2.
TEST_F(MaterialFill, LibraryThatCannotBeOpened) {
    const std::string file = path("notes.sqlite3");
    writeBytes(file, "not a database\n");
    const CliRun r = run({"--library", file, "mass", "material=1"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(file), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(readBytes(file), "not a database\n");
    // A run without material= never opens it.
    EXPECT_EQ(run({"--library", file, "mass"}).code, 0);
}

} // namespace
