// SPDX-License-Identifier: GPL-3.0-or-later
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

// Runs the calculator's command line in process and pins what a script calling it depends on: the
// exit code, standard output and standard error, which `run` returns together for one argument
// list. The tests cover arguments that cannot be accepted (code 2), the help and version texts
// (code 0), and calculations that succeed (0) or are stopped by an input check (1). Some compare
// the whole output and others look for a fragment, so a change of wording can break one and pass
// the other. No run here names a document, so each starts from an empty text and no test depends
// on the order of the others.
TEST(Cli, UsageErrors) {
    // One mistake per row: no arguments, an unknown calculator, an unknown option before a valid
    // calculator, an option without its value, an unknown box, a dotted name that is no box, a
    // bare word that is no command, and a step that belongs to other calculators (`add` is for
    // std-dev and evaluate).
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
        // The label guards against the empty row, since `back()` on an empty vector is undefined.
        EXPECT_EQ(r.code, 2) << (args.empty() ? "(none)" : args.back());
        // A refused command line leaves standard output empty, even where the calculator itself
        // was valid, so the bad step is found before a report is printed.
        EXPECT_TRUE(r.out.empty());
        EXPECT_NE(r.err.find("quarrion-calc: "), std::string::npos);
    }
    // The loop checks only the prefix, so this checks that the whole offending step, name and
    // value, is echoed to the user.
    EXPECT_NE(run({"batch", "mix.cement=1"}).err.find("mix.cement=1"), std::string::npos)
        << "the message names the step";
}

TEST(Cli, HelpListsCalculatorsAndBoxes) {
    const CliRun all = run({"--help"});
    EXPECT_EQ(all.code, 0);
    EXPECT_NE(all.out.find("batch"), std::string::npos);
    // `--help` is accepted after a calculator's name, unlike `--version`, and then describes that
    // calculator alone.
    const CliRun batch = run({"batch", "--help"});
    EXPECT_EQ(batch.code, 0);
    // The boxes are listed with their starting values. These two are the same defaults that the
    // JSON test sees under "inputs" when no step is given, so changing a default means changing
    // both tests and the worked report.
    EXPECT_NE(batch.out.find("volume=0.35"), std::string::npos);
    EXPECT_NE(batch.out.find("cement=296"), std::string::npos);
}

// Compares the general help byte for byte, so a new calculator, step or option, or merely
// different spacing, has to be entered here too.
TEST(Cli, HelpTextsAreTheContract) {
    const CliRun all = run({"--help"});
    EXPECT_EQ(all.code, 0);
    // Adjacent literals are joined by the compiler, and only "\n" ends a printed line. The
    // `material=` entry is split over several literals but prints its list of calculators, up to
    // "check)", on one line.
    EXPECT_EQ(
        all.out,
        "usage: quarrion-calc [--document FILE] [--library FILE] [--json] [--xlsx FILE]\n"
        "                     [--form-pdf FILE] CALCULATOR [STEP ...]\n"
        "       quarrion-calc [--library FILE] [--json] [--xlsx FILE] materials VERB [ARG ...]\n"
        "       quarrion-calc [--library FILE] [--document FILE] [--json] [--xlsx FILE]\n"
        "                     [--form-pdf FILE] mixes VERB [ARG ...]\n"
        "       quarrion-calc --help\n"
        "       quarrion-calc --version\n"
        "       quarrion-calc CALCULATOR --help\n"
        "       quarrion-calc materials --help\n"
        "       quarrion-calc mixes --help\n"
        "\n"
        "Runs one of the concrete mix calculators without a window, with the same\n"
        "calculator code as the program's dialogs.\n"
        "\n"
        "Steps, run left to right as a person would in the dialog:\n"
        "  NAME=VALUE        type VALUE into a box and leave it, or choose item VALUE of a list\n"
        "                    (0 = first item), or click a radio button (1 = first, 0 = second)\n"
        "  calculate         press the calculate button (one runs at the end if no step does)\n"
        "  material=ID|NAME  (mass, volume, series, optimise, reducer-mass, reducer-volume, site-mix, "
        "lab-correct, trial, "
        "check)\n"
        "                    fill the boxes from a library material, as 选用材料(&M)... does\n"
        "  optimise          (optimise) design the least-cost mix (the same as calculate)\n"
        "  lastMix           (reducer-mass, reducer-volume, site-mix, batch, lab-correct, trial, check)\n"
        "                    fill the mix boxes from the document's last mix line\n"
        "  add=VALUE         (std-dev, evaluate) add a strength\n"
        "  delete[=ROW]      (std-dev, evaluate) delete row ROW (0 = top), or press delete with no row\n"
        "  trial             (trial) compute the three trial mixes\n"
        "  adjust            (trial) fit the strength line and adjust the mix (= calculate)\n"
        "  check             (check) check the mix (the same as calculate)\n"
        "  paste             (evaluate) add every number typed into the values box\n"
        "  column=N          (evaluate) the column the next import=FILE reads (1 = first, all = every "
        "value)\n"
        "  import=FILE       (evaluate) add the strengths of a text or CSV file's column (see column=N)\n"
        "  clear             (evaluate) remove every strength from the list\n"
        "  evaluate          (evaluate) evaluate the lot (as calculate)\n"
        "\n"
        "Options:\n"
        "  --document FILE   start from FILE's text and write the result back to it\n"
        "  --json            print one JSON object: document, messages, inputs, the materials\n"
        "                    that material= steps chose (where any did), results\n"
        "  --form-pdf FILE   after the run, write its printed form to FILE as PDF (evaluate:\n"
        "                    the strength evaluation record; mixes notice: the mix notice);\n"
        "                    none when the run was refused\n"
        "  --library FILE    the material library (default\n"
        "                    $XDG_DATA_HOME/quarrion/library.sqlite3), created when missing\n"
        "  --xlsx FILE       after the run, write the calculator's tables to FILE as an Excel\n"
        "                    workbook (series, optimise, check, evaluate, trial; the lists of\n"
        "                    mixes list and materials list); none when it is refused\n"
        "  --help            print this text and end\n"
        "  --version         print the version and the licence, and end\n"
        "\n"
        "Exit codes: 0 done, 1 the last calculation was stopped by a check or would take\n"
        "FILE past the size the program can open (or a library change was refused, or the\n"
        "run left no form for --form-pdf to print), 2 usage error or a document, library,\n"
        "workbook or file (the PDF of --form-pdf too) that could not be read or written.\n"
        "\n"
        "The material library and the mix register (quarrion-calc materials --help and\n"
        "quarrion-calc mixes --help for their fields):\n"
        "  materials list [KIND]       list the materials (of one kind), archived ones marked\n"
        "  materials show ID           one material: its fields and its history of prices\n"
        "  materials add kind=KIND name=NAME [FIELD=VALUE ...]\n"
        "                              add a material\n"
        "  materials edit ID FIELD=VALUE ...\n"
        "                              change its fields (FIELD= clears one)\n"
        "  materials archive ID        hide it from the choosers, keeping it for the saved mixes\n"
        "  materials remove ID         delete it (refused while a saved mix uses it)\n"
        "  materials import FILE       add every material of a CSV file, or none\n"
        "  materials export FILE       write every material to a CSV file (UTF-8)\n"
        "  mixes list [FILTER]         list the saved mixes (those whose number, project or part\n"
        "                              holds FILTER)\n"
        "  mixes show NUMBER           one saved mix: its record, masses, materials and report\n"
        "  mixes save number=NUMBER [FIELD=VALUE ...] [material=ID|NAME ...]\n"
        "                              save the last mix line of --document FILE in the register\n"
        "  mixes status NUMBER STATUS  set a saved mix's status: 试配, 确认 or 停用\n"
        "  mixes insert NUMBER         append a saved mix to --document FILE, its mix line as the\n"
        "                              reports print it (for lastMix)\n"
        "  mixes notice [NUMBER] [STEP ...]\n"
        "                              the mix notice (配合比通知单) of a saved mix, or of the last\n"
        "                              mix line of --document FILE; --form-pdf FILE writes it as a PDF\n"
        "\n"
        "Calculators:\n"
        "  mass            mix design, mass method (计算普通混凝土配合比(质量法))\n"
        "  volume          mix design, volume method (计算普通混凝土配合比(体积法))\n"
        "  series          series design, a mass-method mix per grade (系列配合比设计)\n"
        "  optimise        least-cost design over the fly ash and slag dosages (经济配合比设计)\n"
        "  reducer-mass    water-reducer mix, mass method (掺减水剂配合比计算(质量法))\n"
        "  reducer-volume  water-reducer mix, volume method (掺减水剂配合比计算(体积法))\n"
        "  site-mix        construction mix (施工配合比计算)\n"
        "  batch           batch quantities (投料量计算)\n"
        "  lab-correct     laboratory mix correction (校正试验室配合比)\n"
        "  std-dev         strength standard deviation (计算混凝土强度标准差)\n"
        "  wb-interp       water-binder ratio by interpolation (计算混凝土配制强度对应的水胶比(插值法))\n"
        "  trial           trial mixes and the strength-binder/water line (试配与调整)\n"
        "  check           compliance check of a mix (配合比规范核查)\n"
        "  evaluate        strength evaluation of a lot (混凝土强度检验评定)\n");
    EXPECT_TRUE(all.err.empty());
    // The short form `-h` gives the same text. The unknown calculator after it would otherwise end
    // in code 2, and `--json` does not turn the help into an object.
    EXPECT_EQ(run({"--json", "-h", "nosuch"}).out, all.out) << "--help answers at once";

    const CliRun stdDev = run({"std-dev", "--help"});
    EXPECT_EQ(stdDev.code, 0);
    // A calculator's own help has its title, its boxes with their starting values, the extra steps
    // it takes, and last the names of its results.
    EXPECT_EQ(stdDev.out,
              "quarrion-calc std-dev — 计算混凝土强度标准差\n"
              "\n"
              "  strength=0    输入试件强度 MPa\n"
              "  add=VALUE    type VALUE into the strength box and press << 添加(&A)\n"
              "  delete[=ROW]    select row ROW (0 = top) and press >> 删除(&D); alone: no row selected\n"
              "\n"
              "results: rowCount, stdDev, rows\n");
}

// The version is the project's, from CMake; --version answers at once, as --help does.
TEST(Cli, VersionNamesTheProjectsVersionAndLicense) {
    // The version macro must expand to a string literal, because it is joined to its neighbours at
    // compile time.
    const std::string expected = "quarrion-calc " QUARRION_PROJECT_VERSION "\n"
                                 "License GPL-3.0-or-later: GNU GPL version 3 or later "
                                 "<https://www.gnu.org/licenses/gpl-3.0.html>.\n"
                                 "This is free software: you are free to change and redistribute it.\n"
                                 "There is NO WARRANTY, to the extent permitted by law.\n";
    // The first element spells out its type because the loop deduces the list's element type from
    // it; a nested braced list alone gives nothing to deduce from. The second row shows that an
    // option before `--version` and an unknown name after it change nothing.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--version"}, {"--json", "--version", "nosuch"}}) {
        const CliRun r = run(args);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.out, expected);
        EXPECT_TRUE(r.err.empty());
    }
    EXPECT_EQ(run({"batch", "--version"}).code, 2) << "after the calculator it is a step";
}

TEST(Cli, PlainOutputIsTheDocumentAndMessagesGoToStandardError) {
    // There is no `calculate` step, so the one that runs at the end produces the report.
    const CliRun ok = run({"batch", "volume=1"});
    EXPECT_EQ(ok.code, 0);
    // The report opens with a blank line, and its line ends are "\r\n" on standard output too.
    EXPECT_EQ(ok.out.substr(0, 2), "\r\n");
    EXPECT_NE(ok.out.find("　　拌和数量＝1.000（m3）\r\n"), std::string::npos);
    EXPECT_TRUE(ok.err.empty());

    // A negative volume parses as a valid step, so this is no usage error: the calculation refuses
    // it, which gives code 1 instead of 2 and appends nothing to the document.
    const CliRun stopped = run({"batch", "volume=-1"});
    EXPECT_EQ(stopped.code, 1);
    EXPECT_EQ(stopped.out, "");
    EXPECT_EQ(stopped.err, "提示：数据输入有误，请注意。\n");
}

TEST(Cli, LastCalculateDecidesTheExitCode) {
    // The first calculation succeeds with the default volume and the second is refused, so the run
    // ends with 1 although a report was made.
    EXPECT_EQ(run({"batch", "calculate", "volume=-1", "calculate"}).code, 1);
    // The reverse order: the refusal comes first and volume 2 then succeeds. The code is 0, yet
    // the earlier message stays on standard error.
    const CliRun r = run({"batch", "volume=-1", "calculate", "volume=2", "calculate"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "提示：数据输入有误，请注意。\n");
    // The first and last positions of the heading differ as soon as it is printed twice, which
    // would mean that the refused calculation had left a report as well.
    EXPECT_EQ(r.out.find("投料量计算"), r.out.rfind("投料量计算")) << "one report only";
}

TEST(Cli, JsonCarriesDocumentMessagesInputsAndResults) {
    const CliRun r = run({"--json", "batch"});
    EXPECT_EQ(r.code, 0);
    // The results are each mass times 0.35, rounded to one decimal: 618.4 × 0.35 = 216.44 gives
    // 216.4, and 195 × 0.35 = 68.25 gives 68.3. They are printed with the double's full digits, so
    // cement, 296 × 0.35 = 103.6, appears as 103.60000000000001. `jsonText` supplies the quotes
    // around the document.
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

    // A refusal still prints the object and still ends with code 1. Its message stands in the
    // array without the "提示：" that standard error puts before it, and the document stays an empty
    // string.
    const CliRun stopped = run({"--json", "batch", "volume=-1"});
    EXPECT_EQ(stopped.code, 1);
    EXPECT_NE(stopped.out.find("\"messages\": [\"数据输入有误，请注意。\"]"), std::string::npos);
    EXPECT_NE(stopped.out.find("\"document\": \"\""), std::string::npos);
}

} // namespace
