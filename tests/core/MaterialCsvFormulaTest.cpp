// SPDX-License-Identifier: GPL-3.0-or-later
// A library's CSV file opened in a spreadsheet runs no cell as a formula: a text that
// starts like one is written with an apostrophe before it, and reads back without it,
// so that export and import give every text back as it was; figures stay as they are.
#include "core/library/MaterialCsv.h"
#include "support/LibraryFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace quarrion;

// The cells of the CSV text's rows after the header (no quoted line breaks in these).
std::vector<std::vector<std::string>> rowsOf(const std::string& csv) {
    std::vector<std::vector<std::string>> rows;
    std::size_t at = csv.find("\r\n") + 2;
    while (at < csv.size()) {
        const std::size_t end = csv.find("\r\n", at);
        std::vector<std::string> cells;
        std::string cell;
        bool quoted = false;
        for (std::size_t i = at; i < end; ++i) {
            const char c = csv[i];
            if (c == '"')
                quoted = !quoted;
            if (c == ',' && !quoted) {
                cells.push_back(cell);
                cell.clear();
            } else {
                cell += c;
            }
        }
        cells.push_back(cell);
        rows.push_back(cells);
        at = end + 2;
    }
    return rows;
}

Material reducerNamed(const std::string& name, const std::string& text) {
    Material m;
    m.kind = MaterialKind::Reducer;
    m.name = name;
    m.type = text;
    m.maker = text;
    m.lot = text;
    m.notes = text;
    m.rate = 25;
    m.price = 4500;
    return m;
}

// What a spreadsheet would run, and texts near them that it would not.
const char* const kTexts[] = {
    "=HYPERLINK(\"http://example.com\",\"详情\")",
    "+86 138 0000 0000",
    "-2+3",
    "@SUM(A1:A9)",
    "'=1+1",   // an apostrophe of its own before a formula
    "''@x",    // two of them
    "'聚羧酸", // an apostrophe before a plain text: written as it is
    "a=b",     // a sign within a text
    "'",       // an apostrophe alone
};

TEST(MaterialsCsvFormulas, ATextThatStartsLikeAFormulaIsWrittenAsAText) {
    std::vector<Material> materials;
    for (const char* text : kTexts)
        materials.push_back(reducerNamed(text, text));
    const std::string csv = materialsCsv(materials);
    const auto rows = rowsOf(csv);
    ASSERT_EQ(rows.size(), std::size(kTexts));
    for (const auto& cells : rows)
        for (const std::string& cell : cells) {
            // The cell as a spreadsheet reads it, its quotes taken away.
            std::string value = cell;
            if (!value.empty() && value.front() == '"')
                value = value.substr(1, value.size() - 2);
            const bool formula =
                !value.empty() && std::string_view("=+-@\t\r").find(value.front()) != std::string_view::npos;
            EXPECT_FALSE(formula) << cell;
        }
    // The bytes of the first two rows: the apostrophe before the texts, none before the figures.
    EXPECT_NE(csv.find("\r\n0,reducer,\"'=HYPERLINK(\"\"http://example.com\"\",\"\"详情\"\")\",,"
                       "\"'=HYPERLINK(\"\"http://example.com\"\",\"\"详情\"\")\",,,,,,25,,,"),
              std::string::npos)
        << csv;
    EXPECT_NE(csv.find("\r\n0,reducer,'+86 138 0000 0000,,'+86 138 0000 0000,,,,,,25,,,'+86 138 0000 0000,"
                       "'+86 138 0000 0000,,,,4500,,'+86 138 0000 0000,0\r\n"),
              std::string::npos)
        << csv;
    EXPECT_NE(csv.find("\r\n0,reducer,''=1+1,"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\r\n0,reducer,'''@x,"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\r\n0,reducer,'聚羧酸,"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\r\n0,reducer,a=b,"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\r\n0,reducer,',"), std::string::npos) << csv;
}

TEST(MaterialsCsvFormulas, ExportThenImportGivesEveryTextBack) {
    std::vector<Material> materials;
    for (const char* text : kTexts)
        materials.push_back(reducerNamed(text, text));
    Material sand;
    sand.kind = MaterialKind::Sand;
    sand.name = "-机制砂";
    sand.source = "=产地";
    sand.zone = "+Ⅱ区";
    sand.moisture = 0;
    materials.push_back(sand);
    const auto read = readMaterialsCsv(materialsCsv(materials));
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.materials, materials);
}

// A file a spreadsheet wrote, its texts marked with the apostrophe as this program
// marks them: the one apostrophe before a formula's sign goes, any other stays.
TEST(MaterialsCsvFormulas, ImportTakesAwayTheApostropheBeforeAFormulasSignOnly) {
    const std::string csv = "kind,name,maker,notes,price\r\n"
                            "reducer,'=甲,'@乙,''-丙,12\r\n"
                            "reducer,'丁,'',a'=b,\r\n";
    const auto read = readMaterialsCsv(csv);
    ASSERT_TRUE(read.ok()) << read.error;
    ASSERT_EQ(read.materials.size(), 2u);
    EXPECT_EQ(read.materials[0].name, "=甲");
    EXPECT_EQ(read.materials[0].maker, "@乙");
    EXPECT_EQ(read.materials[0].notes, "'-丙");
    EXPECT_EQ(read.materials[0].price, 12);
    EXPECT_EQ(read.materials[1].name, "'丁");
    EXPECT_EQ(read.materials[1].maker, "''");
    EXPECT_EQ(read.materials[1].notes, "a'=b");
    // A figure is a number: an apostrophe before it is no figure.
    EXPECT_FALSE(readMaterialsCsv("kind,name,price\r\nreducer,戊,'-5\r\n").ok());
}

} // namespace
