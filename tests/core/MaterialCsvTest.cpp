// SPDX-License-Identifier: GPL-3.0-or-later
// The library's CSV files: what export writes, what import reads (UTF-8, GB18030,
// quoted cells), and a bad row, which imports nothing and names its line.
#include "core/library/MaterialCsv.h"
#include "core/document/TextCodec.h"
#include "support/LibraryFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace quarrion;

// Checks the CSV text in memory first, then through files and a real store. The same two materials
// run through several tests: their exact bytes are compared, the text is parsed back, and later
// they go from one store through a file into another. A table of faulty texts drives one
// parameterised test of the parser. The last tests open a store in a folder of their own, where
// importing and exporting also depend on the library: a name it already holds, or a target that is
// one of its own files.
const std::string kHeader =
    "id,kind,name,grade,type,fce,fineness,maxSize,density,moisture,rate,solid,dosage,maker,"
    "lot,source,zone,grading,price,date,notes,archived\r\n";

// Between them the two give the writer a comma and quotes in a name, a line break in the notes, an
// archived row and many fields not given. The ids 1 and 2 are those an empty library gives when
// they are added in this order; the export test on a store relies on that.
std::vector<Material> someMaterials() {
    Material cement = sampleCement("P·O 42.5 海螺");
    cement.id = 1;
    Material sand;
    sand.id = 2;
    sand.kind = MaterialKind::Sand;
    sand.name = "河砂, \"赣江\"";
    sand.type = "中砂";
    sand.fineness = 2.6;
    sand.moisture = 3.5;
    sand.notes = "两行\n备注";
    sand.archived = true;
    return {cement, sand};
}

TEST(MaterialsCsv, ExportWritesUtf8WithItsMarkAndQuotesWhereNeeded) {
    // A quote within a quoted cell is doubled, rows end in \r\n while the break inside the notes
    // stays a bare \n, and a figure not given is an empty cell, not a 0.
    const std::string expected =
        "\xEF\xBB\xBF" + kHeader +
        "1,cement,P·O 42.5 海螺,42.5,P·O,48.2,,,3100,,,,,海螺水泥,2026-11,,,,420,2026-05-18,,0\r\n"
        "2,sand,\"河砂, \"\"赣江\"\"\",,中砂,,2.6,,,3.5,,,,,,,,,,,\"两行\n备注\",1\r\n";
    EXPECT_EQ(materialsCsv(someMaterials()), expected);
}

TEST(MaterialsCsv, ImportReadsWhatExportWrote) {
    const auto read = readMaterialsCsv(materialsCsv(someMaterials()));
    ASSERT_TRUE(read.ok()) << read.error;
    auto expected = someMaterials();
    for (auto& m : expected)
        m.id = 0; // a library gives its own numbers
    EXPECT_EQ(read.materials, expected);
    EXPECT_EQ(read.lines, (std::vector<std::size_t>{2, 3}));
}

TEST(MaterialsCsv, ImportReadsASpreadsheetsGb18030FileInAnyOrderOfColumns) {
    // Spaces around a heading are ignored, as in " maxSize ". A kind goes by its id or its Chinese
    // name (stone, 石子), and a loosely typed type is brought to one spelling: 碎 gives 碎石, p.o gives
    // P·O.
    const std::string text = "name,kind,density,type, maxSize ,notes\r\n"
                             "“碎石”5-20,石子,2700,碎,20,\r\n"
                             "\r\n"
                             "卵石甲,stone,,卵石,,\"两行\r\n备注\"\r\n"
                             "水泥甲,cement,,p.o,,\r\n";
    const auto read = readMaterialsCsv(encodeGb18030(text));
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.materials.size(), 3u);
    EXPECT_EQ(read.materials[0].name, "“碎石”5-20");
    EXPECT_EQ(read.materials[0].kind, MaterialKind::Stone);
    EXPECT_EQ(read.materials[0].type, "碎石");
    EXPECT_EQ(read.materials[0].maxSize, 20);
    EXPECT_EQ(read.materials[0].density, 2700);
    EXPECT_EQ(read.materials[1].notes, "两行\n备注");
    EXPECT_EQ(read.materials[2].type, "P·O");
    // A blank line counts as a line; a cell over two lines starts on the first.
    EXPECT_EQ(read.lines, (std::vector<std::size_t>{2, 4, 6}));
}

// The message is compared in full, so a change to the parser's wording has to be made here too.
struct BadFile {
    const char* what;
    std::string text;
    std::string error;
};

class MaterialsCsvBad : public ::testing::TestWithParam<BadFile> {};

// Some files hold a good row before the bad one, such as sand a at 2650 before sand b at 26500, so
// the empty list shows that rows already read are dropped as well.
TEST_P(MaterialsCsvBad, ImportsNothingAndNamesTheLine) {
    const auto read = readMaterialsCsv(GetParam().text);
    EXPECT_EQ(read.error, GetParam().error);
    EXPECT_TRUE(read.materials.empty());
}

const BadFile kBadFiles[] = {
    {"no header", "\r\n\r\n", "文件中没有标题行（kind,name,…）。"},
    {"an unknown column", "kind,name,colour\r\ncement,a,red\r\n",
     "文件第1行：没有名为“colour”的列（列名见 kind、name、grade、type、fce……）。未导入任何材料，请改正。"},
    {"a column twice", "kind,name,price,price\r\n", "文件第1行：列“price”重复。未导入任何材料，请改正。"},
    {"no name column", "kind,price\r\ncement,1\r\n",
     "文件第1行：标题行缺少“name”列。未导入任何材料，请改正。"},
    {"an unknown kind", "kind,name\r\ncement,a\r\nwater,b\r\n",
     "文件第3行：种类应为cement、flyAsh、slag、sand、stone或reducer（或水泥、粉煤灰、矿渣粉、砂、石子、减水剂"
     "）。"
     "未导入任何材料，请改正。"},
    {"a figure out of range", "kind,name,density\r\nsand,a,2650\r\nsand,b,26500\r\n",
     "文件第3行：表观密度应在500～5000 kg/m³之间。未导入任何材料，请改正。"},
    {"not a number", "kind,name,price\ncement,a,四百\n",
     "文件第2行：单价“四百”不是数字。未导入任何材料，请改正。"},
    {"a field of another kind", "kind,name,fce\r\nsand,a,40\r\n",
     "文件第2行：砂没有“实测强度”一项。未导入任何材料，请改正。"},
    {"no name", "kind,name\r\ncement,\r\n", "文件第2行：名称不能为空。未导入任何材料，请改正。"},
    {"two rows of one name", "kind,name\r\ncement,a\r\nsand,a\r\ncement,a\r\n",
     "文件第4行：与第2行同为水泥“a”，名称在同一种类中不能重复。未导入任何材料，请改正。"},
    {"more cells than columns", "kind,name\r\ncement,a,b\r\n",
     "文件第2行：数值比标题行的列多。未导入任何材料，请改正。"},
    {"archived not 0 or 1", "kind,name,archived\r\ncement,a,yes\r\n",
     "文件第2行：archived（归档）应为0或1。未导入任何材料，请改正。"},
    {"a quote left open", "kind,name\r\ncement,a\r\ncement,\"b\r\nc\r\n",
     "文件第3行：引号没有配对。未导入任何材料，请改正。"},
    {"a byte that does not decode", "kind,name\r\ncement,\xFF\xFF\r\n",
     "文件第2行：名称含有无效的字符（不是UTF-8文本）。未导入任何材料，请改正。"},
};

INSTANTIATE_TEST_SUITE_P(Files, MaterialsCsvBad, ::testing::ValuesIn(kBadFiles));

struct MaterialsFile : LibraryFolder {};

TEST_F(MaterialsFile, AnImportIsWholeOrNothing) {
    auto store = openStore(path());
    ASSERT_TRUE(store->add(sampleCement("P·O 42.5")).ok());
    const std::string good = path("good.csv"), clash = path("clash.csv");
    writeBytes(good, "kind,name,price\r\nsand,河砂,80\r\nstone,碎石,95\r\n");
    // Its rows pass the file's own checks; the library refuses the third.
    writeBytes(clash, "kind,name\r\nsand,机制砂\r\ncement,P·O 42.5\r\n");

    const auto refused = importMaterialsFile(*store, clash);
    EXPECT_EQ(refused.result, MaterialsFileOutcome::Result::Refused);
    EXPECT_EQ(refused.message,
              "文件第3行：水泥中已有名为“P·O 42.5”的材料（编号1）。未导入任何材料，请改正。");
    MaterialQuery all;
    all.withArchived = true;
    EXPECT_EQ(store->list(all).value.size(), 1u);

    const auto imported = importMaterialsFile(*store, good);
    ASSERT_TRUE(imported.ok()) << imported.message;
    EXPECT_EQ(imported.count, 2u);
    EXPECT_EQ(store->findByName(MaterialKind::Stone, "碎石").value.price, 95);

    const auto missing = importMaterialsFile(*store, path("none.csv"));
    EXPECT_EQ(missing.result, MaterialsFileOutcome::Result::FileError);
    // rfind from position 0 tests for a prefix only; the reason after the colon is left open.
    EXPECT_EQ(missing.message.rfind("无法读取文件“" + path("none.csv") + "”：", 0), 0u) << missing.message;
}

TEST_F(MaterialsFile, AnExportHoldsEveryMaterialAndReadsBackTheSame) {
    auto store = openStore(path());
    for (auto m : someMaterials())
        ASSERT_TRUE(store->add(m).ok());
    const auto exported = exportMaterialsFile(*store, path("out.csv"));
    ASSERT_TRUE(exported.ok()) << exported.message;
    EXPECT_EQ(exported.count, 2u);
    // Equal bytes need the store to have numbered the materials 1 and 2, and the archived sand to
    // be exported too.
    EXPECT_EQ(readBytes(path("out.csv")), materialsCsv(someMaterials()));

    // Into an empty library it gives the same materials.
    auto other = openStore(path("other.sqlite3"));
    ASSERT_TRUE(importMaterialsFile(*other, path("out.csv")).ok());
    MaterialQuery all;
    all.withArchived = true;
    EXPECT_EQ(other->list(all).value, store->list(all).value);

    // A folder cannot be written as a file, which is a file error and not a refusal.
    const auto folder = exportMaterialsFile(*store, dir.string());
    EXPECT_EQ(folder.result, MaterialsFileOutcome::Result::FileError);
}

// The link has another name but leads to the same file, so comparing path texts would not catch
// it. SQLite keeps its write-ahead log under the "-wal" name, and writing over that could lose
// changes or damage the library. The message repeats the target as given, not the file it leads
// to.
TEST_F(MaterialsFile, AnExportNeverWritesOverTheLibrary) {
    auto store = openStore(path());
    ASSERT_TRUE(store->add(sampleCement("P·O 42.5")).ok());
    std::filesystem::create_symlink(path(), path("link.sqlite3"));
    const std::string before = readBytes(path());
    for (const std::string& target : {path(), path("link.sqlite3"), path() + "-wal"}) {
        const auto refused = exportMaterialsFile(*store, target);
        EXPECT_EQ(refused.result, MaterialsFileOutcome::Result::Refused) << target;
        EXPECT_EQ(refused.message, "导出的文件不能是原材料库本身的文件（“" + target + "”）。");
    }
    EXPECT_EQ(readBytes(path()), before);
    EXPECT_TRUE(store->find(1).ok());
}

} // namespace
