// SPDX-License-Identifier: GPL-3.0-or-later
// quarrion-calc materials: each verb in-process, its text and JSON, its refusals and
// usage errors, the library files it must leave alone, and runs of the real program,
// two of them at once on one library.
#include "core/library/SqliteMaterialStore.h"
#include "support/CalcProgram.h"
#include "support/InProcessCli.h"
#include "support/LibraryFixture.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

namespace {

using namespace quarrion;

// Runs the materials commands in this process and checks exit code, standard output and standard
// error, mostly as whole strings. Calls within a test share state through the library file at
// path(), so material numbers follow from the order of the adds: the first is 1, the next 2. Exit
// code 1 stands for a refusal and 2 for a usage or file error, and the tests hold the two apart.
// The last two tests spawn the real program instead, where waiting for each process and keeping
// its output files apart also matter.
struct MaterialsCli : LibraryFolder {
    // quarrion-calc --library FILE [--json] materials ARGS…
    CliRun materials(const std::vector<std::string>& args, bool json = false) const {
        // The options go ahead of the command word, so a test passes just the verb and its
        // arguments. With json set the line reads --library FILE --json materials VERB, and
        // without it the --json word is simply missing.
        std::vector<std::string> all = {"--library", path()};
        if (json)
            all.push_back("--json");
        all.push_back("materials");
        all.insert(all.end(), args.begin(), args.end());
        return run(all);
    }
    // In a new library these become 1 cement, 2 sand and 3 stone, and the tests rely on those
    // numbers. A failing ASSERT leaves this helper alone; the calling test runs on, so later
    // failures there may stem from here.
    void addSamples() const {
        ASSERT_EQ(materials({"add", "kind=cement", "name=P·O 42.5 海螺", "grade=42.5", "type=P.O", "fce=48.2",
                             "density=3100", "price=420", "lot=2026-11"})
                      .code,
                  0);
        // The name comes before the kind here, so field order must not matter. The short type 中 is
        // read back as 中砂 in the lists, just as the cement's P.O becomes P·O.
        ASSERT_EQ(
            materials({"add", "name=河砂", "kind=sand", "type=中", "fineness=2.6", "moisture=3.5"}).code, 0);
        ASSERT_EQ(
            materials({"add", "kind=stone", "name=碎石 5-20", "type=碎石", "maxSize=20", "density=2700"})
                .code,
            0);
    }
};

TEST_F(MaterialsCli, AddListShowInText) {
    const CliRun added = materials({"add", "kind=cement", "name=P·O 42.5 海螺", "grade=42.5", "type=P.O",
                                    "fce=48.2", "density=3100", "price=420", "lot=2026-11"});
    EXPECT_EQ(added.code, 0) << added.err;
    EXPECT_EQ(added.out, "已添加：编号1，水泥“P·O 42.5 海螺”。\n");
    EXPECT_EQ(added.err, "");
    ASSERT_EQ(materials({"add", "name=河砂", "kind=sand", "type=中", "fineness=2.6", "moisture=3.5"}).code,
              0);
    ASSERT_EQ(
        materials({"add", "kind=stone", "name=碎石 5-20", "type=碎石", "maxSize=20", "density=2700"}).code,
        0);
    // Archiving hides nothing from a plain list: the sand stays in row 2 below, with 已归档 in its
    // last column.
    ASSERT_EQ(materials({"archive", "2"}).out, "已归档：编号2，砂“河砂”。\n");

    // The last column is empty for a material in use, so those rows end in a tab before the line
    // break. Fields without a value are left out of the fourth column altogether: the sand has no
    // density or price, and neither is mentioned.
    EXPECT_EQ(materials({"list"}).out,
              "编号\t种类\t名称\t主要指标\t状态\n"
              "1\t水泥\tP·O 42.5 海螺\tP·O 42.5，实测强度48.2 MPa，密度3100 kg/m³，单价420 元/t\t\n"
              "2\t砂\t河砂\t中砂，细度模数2.6，含水率3.5%\t已归档\n"
              "3\t石子\t碎石 5-20\t碎石，最大粒径20 mm，表观密度2700 kg/m³\t\n");
    // The kind may be given by its Chinese name as well as by its key. The header is still
    // printed, and the stone keeps its number 3 rather than being renumbered within the filtered
    // list.
    EXPECT_EQ(
        materials({"list", "石子"}).out,
        "编号\t种类\t名称\t主要指标\t状态\n3\t石子\t碎石 5-20\t碎石，最大粒径20 mm，表观密度2700 kg/m³\t\n");

    // The price goes from 420 to 455.5, and the old one must survive as history: the last line
    // that show prints has both, oldest first, each with the day it was set. Both were set during
    // this test, hence the same date twice.
    ASSERT_EQ(materials({"edit", "1", "price=455.5", "maker=海螺水泥"}).out,
              "已修改：编号1，水泥“P·O 42.5 海螺”。\n");
    const std::string today = localToday();
    const CliRun shown = materials({"show", "1"});
    EXPECT_EQ(shown.code, 0);
    // Only fields with a value get a line. The maker is there because the edit filled it, while
    // the date and notes, never given, have none.
    EXPECT_EQ(shown.out, "编号：1\n"
                         "种类：水泥\n"
                         "名称：P·O 42.5 海螺\n"
                         "强度等级：42.5\n"
                         "品种：P·O\n"
                         "实测28 d抗压强度：48.2 MPa\n"
                         "密度：3100 kg/m³\n"
                         "生产厂家：海螺水泥\n"
                         "批号：2026-11\n"
                         "单价：455.5 元/t\n"
                         "状态：使用中\n"
                         "单价记录：" +
                             today + " 420 元/t；" + today + " 455.5 元/t\n");
}

TEST_F(MaterialsCli, JsonGivesTheFieldsOfEachKind) {
    // An empty list is written on one line as [], a different layout from the one with rows below,
    // so it is checked on its own before anything is added.
    EXPECT_EQ(materials({"list"}, true).out, "{\"materials\": [],\n \"messages\": []}\n");
    addSamples();
    // Each kind has its own set of keys: cement has fce and lot, sand has fineness and zone, stone
    // has maxSize and grading. A field without a value appears as null instead of being dropped.
    // The cement grade is a string, "42.5", while fce is a number, 48.2.
    EXPECT_EQ(
        materials({"list"}, true).out,
        "{\"materials\": [\n"
        "  {\"id\": 1, \"kind\": \"cement\", \"name\": \"P·O 42.5 海螺\", \"grade\": \"42.5\", \"type\": "
        "\"P·O\", "
        "\"fce\": 48.2, \"density\": 3100, \"maker\": null, \"lot\": \"2026-11\", \"price\": 420, \"date\": "
        "null, "
        "\"notes\": null, \"archived\": false},\n"
        "  {\"id\": 2, \"kind\": \"sand\", \"name\": \"河砂\", \"type\": \"中砂\", \"fineness\": 2.6, "
        "\"density\": null, \"moisture\": 3.5, \"source\": null, \"zone\": null, \"price\": null, \"date\": "
        "null, "
        "\"notes\": null, \"archived\": false},\n"
        "  {\"id\": 3, \"kind\": \"stone\", \"name\": \"碎石 5-20\", \"type\": \"碎石\", \"maxSize\": 20, "
        "\"density\": 2700, \"moisture\": null, \"source\": null, \"grading\": null, \"price\": null, "
        "\"date\": null, \"notes\": null, \"archived\": false}\n"
        " ],\n"
        " \"messages\": []}\n");

    // The stone as it should stand after the edit: moisture and notes filled, the rest as
    // addSamples left it. Edit and show are both compared with this one text, so the two verbs
    // must describe a material identically.
    const std::string stone =
        "{\"id\": 3, \"kind\": \"stone\", \"name\": \"碎石 5-20\", \"type\": \"碎石\", "
        "\"maxSize\": 20, \"density\": 2700, \"moisture\": 0.8, \"source\": null, "
        "\"grading\": null, \"price\": null, \"date\": null, \"notes\": \"含泥量0.5%\", "
        "\"archived\": false}";
    EXPECT_EQ(materials({"edit", "3", "moisture=0.8", "notes=含泥量0.5%"}, true).out,
              "{\"material\": " + stone + ",\n \"messages\": []}\n");
    // The stone was given no price, so its history is an empty list, still present as a key. The
    // cement below has one entry, from the 420 it was added with.
    EXPECT_EQ(materials({"show", "3"}, true).out,
              "{\"material\": " + stone + ",\n \"prices\": [],\n \"messages\": []}\n");
    EXPECT_NE(materials({"show", "1"}, true)
                  .out.find("\"prices\": [{\"since\": \"" + localToday() + "\", \"price\": 420}]"),
              std::string::npos);
    EXPECT_EQ(materials({"remove", "3"}, true).out, "{\"removed\": 3,\n \"messages\": []}\n");
}

TEST_F(MaterialsCli, EditClearsAFieldWithAnEmptyValueAndTakesOneOutOfTheArchive) {
    addSamples();
    ASSERT_EQ(materials({"archive", "1"}).code, 0);
    // Blanks around the name are trimmed, but the one inside it stays: the stored name is “P·O
    // 42.5 新”. All three changes travel in one command, which matters for the revision below.
    ASSERT_EQ(materials({"edit", "1", "lot=", "archived=0", "name=  P·O 42.5 新  "}).code, 0);
    // The store is read directly because the revision is not among the fields the commands print.
    auto store = openStore(path());
    const Material m = store->find(1).value;
    EXPECT_EQ(m.name, "P·O 42.5 新");
    EXPECT_EQ(m.lot, "");
    EXPECT_FALSE(m.archived);
    // Three commands have written this material: add, archive and edit. The edit changed three
    // fields yet counts once, so the revision is 3 and not 5.
    EXPECT_EQ(m.revision, 3);
}

// A refusal says why in Chinese (on standard error, or in the JSON's messages), exits 1
// and leaves the library as it was.
TEST_F(MaterialsCli, RefusalsSayWhyAndChangeNothing) {
    // The cases need number 1 to exist, for the duplicate name and the change of kind, and number
    // 9 to be absent.
    addSamples();
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The values sit just or plainly outside their rules: 101 letters against a limit of 100, a
    // density of 26500 against 5000. No case may rely on an earlier one, since each must leave the
    // library unchanged.
    const std::vector<Case> cases = {
        {{"add", "kind=cement", "name=P·O 42.5 海螺"}, "水泥中已有名为“P·O 42.5 海螺”的材料（编号1）。"},
        {{"add", "kind=sand", "name=海砂", "density=26500"}, "表观密度应在500～5000 kg/m³之间。"},
        {{"add", "kind=sand", "name=海砂", "fce=40"}, "砂没有“实测强度”一项。"},
        {{"add", "kind=water", "name=自来水"}, "种类“water”不是cement、flyAsh、slag、sand、stone或reducer。"},
        {{"add", "kind=cement", "name="}, "名称不能为空。"},
        {{"add", "kind=flyAsh", "name=灰", "grade=Ⅲ"}, "粉煤灰的级别应为Ⅰ或Ⅱ。"},
        {{"add", "kind=cement", "name=a", "price=-3"}, "单价不能为负数。"},
        {{"add", "kind=cement", "name=" + std::string(101, 'x')}, "名称不能超过100个字符。"},
        {{"edit", "1", "kind=slag"}, "材料的种类不能修改。"},
        {{"edit", "9", "price=1"}, "原材料库中没有编号为9的材料。"},
        {{"show", "9"}, "原材料库中没有编号为9的材料。"},
        {{"archive", "9"}, "原材料库中没有编号为9的材料。"},
        {{"remove", "9"}, "原材料库中没有编号为9的材料。"},
    };
    for (const auto& c : cases) {
        // Read afresh for each case, so a failure points at the command that wrote. The comparison
        // at the end of the loop covers both the text run and the JSON run.
        const std::string before = readBytes(path());
        const CliRun plain = materials(c.args);
        EXPECT_EQ(plain.code, 1) << c.args[0] << " " << c.message;
        EXPECT_EQ(plain.out, "");
        EXPECT_EQ(plain.err, "提示：" + c.message + "\n");
        const CliRun json = materials(c.args, true);
        // With --json the reason moves to standard output and loses its 提示 prefix, and standard
        // error stays empty. The exit code is still 1, so a script can tell a refusal without
        // parsing anything.
        EXPECT_EQ(json.code, 1);
        EXPECT_EQ(json.out, "{\"messages\": [\"" + c.message + "\"]}\n");
        EXPECT_EQ(json.err, "");
        EXPECT_EQ(readBytes(path()), before) << c.message;
    }
}

// Nothing is added first, so the library file does not exist when the cases start and its absence
// afterwards can be checked.
TEST_F(MaterialsCli, UsageErrorsExitTwoWithoutOpeningTheLibrary) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // What counts as usage depends on the place. An unknown kind is a usage error after list but a
    // refusal in kind=water for add; '0' and '-2' are not material numbers at all, whereas 9 is a
    // proper one that is merely not found. A missing kind is a usage error, but an empty name a
    // refusal.
    const std::vector<Case> cases = {
        {{}, "materials needs a verb: list, show, add, edit, archive, remove, import or export"},
        {{"frob"},
         "materials: unknown verb 'frob' (list, show, add, edit, archive, remove, import or export)"},
        {{"list", "water"},
         "materials list: unknown kind 'water' (cement, flyAsh, slag, sand, stone or reducer)"},
        {{"list", "sand", "stone"}, "usage: materials list [KIND]"},
        {{"show"}, "usage: materials show ID"},
        {{"show", "x1"}, "materials show: 'x1' is not a material number"},
        {{"remove", "0"}, "materials remove: '0' is not a material number"},
        {{"archive", "-2"}, "materials archive: '-2' is not a material number"},
        {{"add", "name=a"}, "usage: materials add kind=KIND name=NAME [FIELD=VALUE ...]"},
        {{"add", "kind=cement", "name=a", "colour=red"},
         "materials add: unknown field 'colour' (see quarrion-calc materials --help)"},
        {{"add", "kind=cement", "name=a", "price"}, "materials add: 'price' is not FIELD=VALUE"},
        {{"edit", "1"}, "usage: materials edit ID FIELD=VALUE ..."},
        {{"import"}, "usage: materials import FILE"},
        {{"export", "a.csv", "b.csv"}, "usage: materials export FILE"},
    };
    for (const auto& c : cases) {
        const CliRun r = materials(c.args);
        EXPECT_EQ(r.code, 2) << c.error;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "quarrion-calc: " + c.error + "\nTry 'quarrion-calc --help'.\n");
    }
    EXPECT_FALSE(std::filesystem::exists(path()));
    // --library takes the next word as its file, here "materials", which leaves "list" standing
    // where the command should be. The two forms below, an empty value and no value at all, share
    // one message.
    EXPECT_EQ(run({"--library", "materials", "list"}).code, 2);
    EXPECT_EQ(run({"--library=", "materials", "list"}).err,
              "quarrion-calc: --library needs a file name\nTry 'quarrion-calc --help'.\n");
    EXPECT_EQ(run({"--library"}).err,
              "quarrion-calc: --library needs a file name\nTry 'quarrion-calc --help'.\n");
}

TEST_F(MaterialsCli, ImportAndExportCsvFiles) {
    addSamples();
    // The export lies in the test's folder beside the library, and this one file serves three
    // imports: into an empty library, into the same one again, and back into the library it came
    // from.
    const CliRun exported = materials({"export", path("all.csv")});
    EXPECT_EQ(exported.code, 0) << exported.err;
    EXPECT_EQ(exported.out, "已将3种材料导出到文件“" + path("all.csv") + "”。\n");

    // Into a library of its own: the same list.
    const auto other = [&](const std::vector<std::string>& args) {
        // The same command line as materials() builds, but on a second library, so imported
        // materials can be compared with the originals side by side.
        std::vector<std::string> all = {"--library", path("other.sqlite3"), "materials"};
        all.insert(all.end(), args.begin(), args.end());
        return run(all);
    };
    const CliRun imported = other({"import", path("all.csv")});
    EXPECT_EQ(imported.code, 0) << imported.err;
    EXPECT_EQ(imported.out, "已从文件“" + path("all.csv") + "”导入3种材料。\n");
    // The new library numbers its materials itself, so equal lists also mean the rows were
    // exported and imported in number order.
    EXPECT_EQ(other({"list"}).out, materials({"list"}).out);

    // A bad row imports nothing; a second import of the same file clashes on its first row.
    writeBytes(path("bad.csv"), "kind,name,moisture\r\nsand,机制砂,4\r\nsand,海砂,40\r\n");
    const CliRun bad = other({"import", path("bad.csv")});
    EXPECT_EQ(bad.code, 1);
    EXPECT_EQ(bad.err, "提示：文件第3行：含水率应在0～30%之间。未导入任何材料，请改正。\n");
    const CliRun again = other({"import", path("all.csv")});
    EXPECT_EQ(again.code, 1);
    EXPECT_EQ(again.err,
              "提示：文件第2行：水泥中已有名为“P·O 42.5 海螺”的材料（编号1）。未导入任何材料，请改正。\n");
    EXPECT_EQ(other({"list"}).out, materials({"list"}).out);

    // A file that cannot be read gives 2, unlike a readable one with bad rows, which gives 1. Only
    // the start of the message is compared; the reason after the colon is left open.
    const CliRun missing = other({"import", path("none.csv")});
    EXPECT_EQ(missing.code, 2);
    EXPECT_EQ(missing.err.rfind("quarrion-calc: 无法读取文件“" + path("none.csv") + "”：", 0), 0u)
        << missing.err;
    // A folder stands where the export file should go, so the write fails as a file error.
    EXPECT_EQ(materials({"export", dir.string()}).code, 2);
    EXPECT_EQ(materials({"import", path("all.csv")}, true).out,
              "{\"messages\": [\"文件第2行：水泥中已有名为“P·O 42.5 "
              "海螺”的材料（编号1）。未导入任何材料，请改正。\"]}\n");
}

TEST_F(MaterialsCli, ALibraryThatIsNoneIsLeftAloneAndNamed) {
    // Plain text in place of a database. Both a reading and a writing command are tried on it
    // before its bytes are compared.
    writeBytes(path(), "这不是数据库\n");
    const CliRun r = materials({"list"});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "quarrion-calc: 文件“" + path() +
                         "”不是原材料库（不是 SQLite 数据库）。原材料库暂不可用，该文件未作任何改动。\n");
    EXPECT_EQ(materials({"add", "kind=sand", "name=a"}).code, 2);
    EXPECT_EQ(readBytes(path()), "这不是数据库\n");
}

TEST_F(MaterialsCli, ANewerLibraryIsReadButNotChanged) {
    addSamples();
    // Taken from the last entry of the schema, so the test keeps working when a migration is added
    // to the program.
    const int latest = librarySchema().back().version;
    {
        // One migration beyond the program's latest is applied by opening the library with it,
        // which leaves a file in the format of a later program. The samples went in before, so
        // there is something to list.
        SqliteMaterialStore::Options newer;
        newer.migrations.push_back({latest + 1, "CREATE TABLE notice (id INTEGER PRIMARY KEY);"});
        ASSERT_TRUE(openStore(path(), newer));
    }
    // Read after the extra migration, so the comparison at the end covers only what the commands
    // below do.
    const std::string before = readBytes(path());
    const std::string why = "原材料库“" + path() + "”由较新版本的程序建立（格式第" +
                            std::to_string(latest + 1) + "版，本程序为第" + std::to_string(latest) +
                            "版），只能查看，不能修改。";
    // Reading succeeds with exit code 0 even though a notice goes to standard error. The failed
    // add further down gives the same sentence, but with exit code 1.
    const CliRun listed = materials({"list", "cement"});
    EXPECT_EQ(listed.code, 0);
    EXPECT_EQ(listed.err, "提示：" + why + "\n");
    EXPECT_NE(listed.out.find("P·O 42.5 海螺"), std::string::npos);
    EXPECT_EQ(materials({"list", "cement"}, true).out.rfind("{\"materials\": [", 0), 0u);
    const CliRun added = materials({"add", "kind=sand", "name=海砂"});
    EXPECT_EQ(added.code, 1);
    EXPECT_EQ(added.err, "提示：" + why + "\n");
    EXPECT_EQ(readBytes(path()), before);
}

TEST_F(MaterialsCli, TheDefaultLibraryIsInTheUsersDataFolder) {
    const std::string data = (dir / "data").string();
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    // No --library here, so the place comes from XDG_DATA_HOME. The run happens in this process
    // and sees its environment; the variable is removed straight afterwards so that later tests do
    // not inherit it.
    const CliRun r = run({"materials", "add", "kind=slag", "name=S95 矿粉", "grade=S95"});
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(r.code, 0) << r.err;
    // The test creates neither the data folder nor quarrion inside it, so the program has to make
    // the whole path.
    EXPECT_TRUE(std::filesystem::exists(data + "/quarrion/library.sqlite3"));
}

TEST(MaterialsHelp, TheHelpNamesTheCommandsKindsAndFields) {
    const CliRun help = run({"--help"});
    EXPECT_NE(help.out.find("  --library FILE    the material library"), std::string::npos);
    EXPECT_NE(help.out.find("  materials import FILE       add every material of a CSV file, or none\n"),
              std::string::npos);
    // The library commands come before the calculators, which are the last lines.
    EXPECT_LT(help.out.find("materials list"), help.out.find("Calculators:"));
    const CliRun materials = run({"materials", "--help"});
    EXPECT_EQ(materials.code, 0);
    // Parts are looked for rather than the full text, so help can grow. The leading line breaks
    // tie each heading to the start of a line and to the entry that follows it.
    for (const char* part :
         {"\nVerbs:\n  list [KIND]", "\nKinds:\n  cement            水泥: grade type fce density",
          "\nFields:\n  name", "  maxSize           maximum size, mm: 10, 16, 20, 31.5 or 40\n"})
        EXPECT_NE(materials.out.find(part), std::string::npos) << part;
}

// The real program: its exit codes and output, and two of it adding to one library at once.
struct MaterialsProgram : LibraryFolder {
    // Waits for the program to end before reading its output. Each call reuses the files out and
    // err, so calls must follow one another; programs running side by side need file names of
    // their own.
    Program calc(const std::vector<std::string>& args) const {
        Program p;
        p.code = exitCodeOf(spawnCalc(args, path("out"), path("err")));
        p.out = readBytes(path("out"));
        p.err = readBytes(path("err"));
        return p;
    }
};

// The steps build on each other: the reducer added first is number 1, the refused edit must leave
// it in place, and the removal then still finds it. The final 'one' fails as a number, whatever
// the library holds.
TEST_F(MaterialsProgram, RunsEachVerbWithItsExitCode) {
    const std::string lib = path();
    Program p =
        calc({"--library", lib, "materials", "add", "kind=reducer", "name=PCA-1", "rate=25", "solid=20"});
    EXPECT_EQ(p.code, 0) << p.err;
    EXPECT_EQ(p.out, "已添加：编号1，减水剂“PCA-1”。\n");
    p = calc({"--library", lib, "--json", "materials", "list", "reducer"});
    EXPECT_EQ(p.code, 0);
    EXPECT_EQ(
        p.out,
        "{\"materials\": [\n  {\"id\": 1, \"kind\": \"reducer\", \"name\": \"PCA-1\", \"type\": null, "
        "\"rate\": 25, \"solid\": 20, \"dosage\": null, \"maker\": null, \"lot\": null, \"price\": null, "
        "\"date\": null, \"notes\": null, \"archived\": false}\n ],\n \"messages\": []}\n");
    p = calc({"--library", lib, "materials", "edit", "1", "rate=80"});
    EXPECT_EQ(p.code, 1);
    EXPECT_EQ(p.err, "提示：减水率应在0～60%之间。\n");
    p = calc({"--library", lib, "materials", "remove", "1"});
    EXPECT_EQ(p.code, 0);
    EXPECT_EQ(p.out, "已删除：编号1，减水剂“PCA-1”。\n");
    p = calc({"--library", lib, "materials", "show", "one"});
    EXPECT_EQ(p.code, 2);
}

TEST_F(MaterialsProgram, TwoRunningAtOnceLoseNoMaterial) {
    const std::string lib = path();
    // Two sides of 40 adds make 80 materials in the end.
    constexpr int kEach = 40;
    std::vector<int> failures(2, 0);
    // Each side runs its programs one after the other, the two sides at once.
    std::vector<pid_t> sides;
    for (int side = 0; side < 2; ++side) {
        // Each side is a copy of the test process that starts its programs itself. A copy must
        // leave through _exit, otherwise it would go on into the rest of the test run, and its
        // result can reach the parent only as an exit code.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int failed = 0;
            for (int i = 0; i < kEach; ++i) {
                // Side and index, such as 1-39, make both the material names and the output files
                // distinct. Without that, an add could be refused as a duplicate name, or two
                // programs would write to one file.
                const std::string tag = std::to_string(side) + "-" + std::to_string(i);
                const pid_t pid =
                    spawnCalc({"--library", lib, "materials", "add", "kind=sand", "name=砂" + tag},
                              path("out" + tag), path("err" + tag));
                if (exitCodeOf(pid) != 0)
                    ++failed;
            }
            ::_exit(failed == 0 ? 0 : 1);
        }
        sides.push_back(child);
    }
    // Waiting starts only after both sides have been forked; waiting inside the loop above would
    // run them in turn.
    for (pid_t side : sides)
        EXPECT_EQ(exitCodeOf(side), 0);
    auto store = openStore(lib);
    MaterialQuery sand;
    sand.kind = MaterialKind::Sand;
    // Exit codes show that each add reported success; the count of 80 shows that no reported
    // material was lost.
    EXPECT_EQ(store->list(sand).value.size(), 2u * kEach);
}

} // namespace
