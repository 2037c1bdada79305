// SPDX-License-Identifier: GPL-3.0-or-later
// What a person may type into a material's fields, how the lists' items are written,
// and the checks before a material is stored.
#include "core/library/MaterialCheck.h"

#include <gtest/gtest.h>

namespace {

using namespace quarrion;

// Text typed into a material's field is followed from setFieldText through checkMaterial to what
// valueText writes back, one table row at a time. A row ends either in the stored text or in a
// refusal that names the field. The tests after the table cover what it does not reach: a value
// set on the material directly, the name, the order of each kind's fields and the line of figures
// that sums a material up.
struct Typed {
    const char* what;
    MaterialKind kind;
    const char* field;
    std::string text;
    std::string stored;  // the value as stored ("" for an absent number)
    std::string refusal; // "" when taken: setFieldText's, else checkMaterial's
};

// The fixture holds no state; it only hands each test its row through GetParam.
class MaterialFieldTyped : public ::testing::TestWithParam<Typed> {};

TEST_P(MaterialFieldTyped, IsStoredAsTheListsWriteItOrRefused) {
    const Typed& c = GetParam();
    Material m;
    m.kind = c.kind;
    m.name = "样品";
    // The lookup goes by name alone, without the kind, so it also finds a field that the row's
    // kind does not have. The refusal of such a field has to come from the later steps.
    const MaterialField* field = findMaterialField(c.field);
    ASSERT_NE(field, nullptr);
    // checkMaterial runs only on a text that was taken, so the status of a first refusal is kept
    // and not replaced by the second check's.
    StoreStatus status = setFieldText(m, *field, c.text);
    if (status.ok())
        status = checkMaterial(m);
    EXPECT_EQ(status.message, c.refusal);
    // The stored text is compared only for a row that is taken. For a refused one `stored` goes
    // unused, and the status must name the field instead.
    if (c.refusal.empty())
        EXPECT_EQ(valueText(m, *field), c.stored);
    else
        EXPECT_EQ(status.field, c.field);
}

using K = MaterialKind;
// Limits are tested on both sides: densities of 500 and 5000 are taken, 499.9 and 5000.1 refused;
// a maker of 100 characters is taken, 101 refused. Accepted spellings come back in the list's
// form, so " 52.50级 " loses its blanks, suffix and trailing zero and becomes 52.5. An empty text
// clears a number, and is taken even for a field the kind lacks. Notes may hold line breaks and
// tabs, while a lot number may not hold a line break. 29 February passes for 2024, a leap year,
// and fails for 2026.
const Typed kTyped[] = {
    {"cement grade", K::Cement, "grade", "42.5", "42.5", ""},
    {"cement grade with trailing zero and 级", K::Cement, "grade", " 52.50级 ", "52.5", ""},
    {"cement grade not in the list", K::Cement, "grade", "62.5", "", "水泥的强度等级应为32.5、42.5或52.5。"},
    {"cement type as listed", K::Cement, "type", "P·O", "P·O", ""},
    {"cement type with a full stop", K::Cement, "type", "p.o", "P·O", ""},
    {"cement type with a Roman numeral", K::Cement, "type", "P·Ⅱ", "P·II", ""},
    {"cement type slag", K::Cement, "type", "P.S.A", "P·S·A", ""},
    {"cement type unknown", K::Cement, "type", "P·X", "",
     "水泥的品种应为P·I、P·II、P·O、P·S·A、P·S·B、P·S、P·P、P·F或P·C。"},
    {"fly ash grade Ⅱ", K::FlyAsh, "grade", "Ⅱ", "Ⅱ", ""},
    {"fly ash grade in Latin letters", K::FlyAsh, "grade", "ii", "Ⅱ", ""},
    {"fly ash grade as the form's item", K::FlyAsh, "grade", "Ⅰ级粉煤灰", "Ⅰ", ""},
    {"fly ash grade Ⅲ", K::FlyAsh, "grade", "Ⅲ", "", "粉煤灰的级别应为Ⅰ或Ⅱ。"},
    {"slag grade", K::Slag, "grade", "s95", "S95", ""},
    {"slag grade as the form's item", K::Slag, "grade", "S105级矿渣粉", "S105", ""},
    {"slag grade unknown", K::Slag, "grade", "S85", "", "矿渣粉的级别应为S75、S95或S105。"},
    {"sand type short", K::Sand, "type", "中", "中砂", ""},
    {"sand type as the form's item", K::Sand, "type", "粗砂Mx3.1-3.7", "粗砂", ""},
    {"sand type unknown", K::Sand, "type", "特细砂", "", "砂的种类应为细砂、中砂或粗砂。"},
    {"stone type", K::Stone, "type", "卵石", "卵石", ""},
    {"stone type short", K::Stone, "type", "碎", "碎石", ""},
    {"reducer type is its own words", K::Reducer, "type", "聚羧酸高性能减水剂", "聚羧酸高性能减水剂", ""},
    {"maximum size 31.5", K::Stone, "maxSize", "31.5", "31.5", ""},
    {"maximum size not in the list", K::Stone, "maxSize", "25", "", "最大粒径应为10、16、20、31.5或40 mm。"},
    {"density at its least", K::Sand, "density", "500", "500", ""},
    {"density at its most", K::Cement, "density", "5e3", "5000", ""},
    {"density below", K::FlyAsh, "density", "499.9", "", "表观密度应在500～5000 kg/m³之间。"},
    {"cement density above", K::Cement, "density", "5000.1", "", "密度应在500～5000 kg/m³之间。"},
    {"density not a number", K::Stone, "density", "2,700", "", "表观密度“2,700”不是数字。"},
    {"density nan", K::Stone, "density", "nan", "", "表观密度“nan”不是数字。"},
    {"moisture 0", K::Sand, "moisture", "0", "0", ""},
    {"moisture 30", K::Stone, "moisture", "30", "30", ""},
    {"moisture negative", K::Sand, "moisture", "-0.5", "", "含水率应在0～30%之间。"},
    {"moisture above", K::Slag, "moisture", "31", "", "含水率应在0～30%之间。"},
    {"fce above 0", K::Cement, "fce", "0.1", "0.1", ""},
    {"fce 0", K::Cement, "fce", "0", "", "实测28 d抗压强度应大于0且不超过100 MPa。"},
    {"fineness", K::Sand, "fineness", "2.6", "2.6", ""},
    {"fineness below", K::Sand, "fineness", "0.6", "", "细度模数应在0.7～4.0之间。"},
    {"rate", K::Reducer, "rate", "25", "25", ""},
    {"rate above", K::Reducer, "rate", "61", "", "减水率应在0～60%之间。"},
    {"solid above", K::Reducer, "solid", "100.5", "", "固含量应在0～100%之间。"},
    {"dosage above", K::Reducer, "dosage", "12", "", "掺量应在0～10%之间。"},
    {"price 0", K::Stone, "price", "0", "0", ""},
    {"price with decimals", K::Cement, "price", "455.5", "455.5", ""},
    {"price negative", K::Cement, "price", "-1", "", "单价不能为负数。"},
    {"empty clears a number", K::Cement, "price", "  ", "", ""},
    {"date", K::Cement, "date", "2026-02-28", "2026-02-28", ""},
    {"date of a leap day", K::Cement, "date", "2024-02-29", "2024-02-29", ""},
    {"date that is not one", K::Cement, "date", "2026-02-29", "",
     "日期应为有效的日期，写作YYYY-MM-DD（如2026-05-18）。"},
    {"date written otherwise", K::Cement, "date", "2026/05/18", "",
     "日期应为有效的日期，写作YYYY-MM-DD（如2026-05-18）。"},
    {"maker at its longest", K::Cement, "maker", std::string(100, 'm'), std::string(100, 'm'), ""},
    {"maker too long", K::Cement, "maker", std::string(101, 'm'), "", "生产厂家不能超过100个字符。"},
    {"lot with a line break", K::FlyAsh, "lot", "a\nb", "", "批号不能含有换行符或控制字符。"},
    {"notes keep their lines", K::Sand, "notes", "第一行\n第二行\t备注", "第一行\n第二行\t备注", ""},
    {"notes with an escape", K::Sand, "notes", "a\x1B[2Jb", "", "备注不能含有控制字符。"},
    {"notes too long", K::Sand, "notes", std::string(2001, 'n'), "", "备注不能超过2000个字符。"},
    {"a field the kind does not have", K::Cement, "fineness", "2.6", "", "水泥没有“细度模数”一项。"},
    {"a field the kind does not have, empty", K::Cement, "fineness", "", "", ""},
    {"moisture of a cement", K::Cement, "moisture", "1", "", "水泥没有“含水率”一项。"},
};

// Makes one test of each row; without an instantiation the parameterized test above would have no
// rows to run on.
INSTANTIATE_TEST_SUITE_P(Fields, MaterialFieldTyped, ::testing::ValuesIn(kTyped));

TEST(MaterialCheck, AFieldTheKindDoesNotHaveIsRefusedWhenStored) {
    Material m;
    m.kind = MaterialKind::Reducer;
    m.name = "减水剂";
    // The density is assigned to the member, passing by setFieldText, so checkMaterial has to
    // notice by itself that a reducer has no such field.
    m.density = 1100;
    EXPECT_EQ(checkMaterial(m).message, "减水剂没有“表观密度”一项。");
    EXPECT_EQ(checkMaterial(m).field, "density");
}

TEST(MaterialCheck, TheNameIsTypedWithoutItsBlanks) {
    Material m;
    // The leading spaces and the trailing tab go, while the blanks inside the name stay.
    setNameText(m, "  P·O 42.5 海螺\t");
    EXPECT_EQ(m.name, "P·O 42.5 海螺");
    // A material with nothing but a name passes: fields left empty are not refused.
    EXPECT_TRUE(checkMaterial(m).ok());
}

TEST(MaterialFields, EachKindHasItsOwnFieldsThenPriceDateAndNotes) {
    // Joins the names with single spaces, so one string comparison covers which fields a kind has
    // and their order.
    const auto names = [](MaterialKind kind) {
        std::string out;
        for (const auto* f : fieldsOf(kind))
            out += std::string(out.empty() ? "" : " ") + std::string(f->name);
        return out;
    };
    EXPECT_EQ(names(MaterialKind::Cement), "grade type fce density maker lot price date notes");
    EXPECT_EQ(names(MaterialKind::FlyAsh), "grade density moisture maker lot price date notes");
    EXPECT_EQ(names(MaterialKind::Slag), "grade density moisture maker lot price date notes");
    EXPECT_EQ(names(MaterialKind::Sand), "type fineness density moisture source zone price date notes");
    EXPECT_EQ(names(MaterialKind::Stone), "type maxSize density moisture source grading price date notes");
    EXPECT_EQ(names(MaterialKind::Reducer), "type rate solid dosage maker lot price date notes");
    // An id and a title must both lead back to their kind, so kindNamed accepts either form.
    for (MaterialKind kind : kMaterialKinds) {
        EXPECT_EQ(kindNamed(kindId(kind)), kind);
        EXPECT_EQ(kindNamed(kindTitle(kind)), kind);
    }
    EXPECT_FALSE(kindNamed("water"));
}

TEST(MaterialFields, TheFiguresAChooserShows) {
    Material cement;
    cement.kind = MaterialKind::Cement;
    cement.type = "P·O";
    cement.grade = "42.5";
    cement.fce = 48.2;
    cement.density = 3100;
    cement.price = 420;
    // Type comes before grade here, the reverse of the cement's field order, and the two are
    // joined by a blank without labels. The figures after them carry a label and a unit.
    EXPECT_EQ(materialFigures(cement), "P·O 42.5，实测强度48.2 MPa，密度3100 kg/m³，单价420 元/t");
    Material stone;
    stone.kind = MaterialKind::Stone;
    stone.type = "碎石";
    stone.maxSize = 31.5;
    stone.moisture = 0.8;
    // Fields without a value, here density and price, are skipped together with their separator.
    EXPECT_EQ(materialFigures(stone), "碎石，最大粒径31.5 mm，含水率0.8%");
    Material flyAsh;
    flyAsh.kind = MaterialKind::FlyAsh;
    flyAsh.grade = "Ⅱ";
    // The grade is held as the bare numeral; the suffix 级 is added in the writing.
    EXPECT_EQ(materialFigures(flyAsh), "Ⅱ级");
    Material reducer;
    reducer.kind = MaterialKind::Reducer;
    reducer.rate = 25;
    reducer.dosage = 1.2;
    EXPECT_EQ(materialFigures(reducer), "减水率25%，掺量1.2%");
    // With no value set there is nothing to write, not even a unit or a separator.
    EXPECT_EQ(materialFigures(Material{}), "");
}

} // namespace
