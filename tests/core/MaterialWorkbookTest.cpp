// SPDX-License-Identifier: GPL-3.0-or-later
// The material library's workbook, read back by openpyxl: a sheet per kind asked for,
// the kind's fields as columns with their units, figures as numbers with the decimals
// the most precise of the column needs, and empty cells where a field is not given.
#include "core/export/MaterialWorkbook.h"
#include "support/LibraryFixture.h"
#include "support/WorkbookReader.h"

#include <gtest/gtest.h>

namespace {

using namespace quarrion;

Material make(MaterialId id, MaterialKind kind, const char* name) {
    Material m;
    m.id = id;
    m.kind = kind;
    m.name = name;
    return m;
}

std::vector<Material> lab() {
    Material cement = make(3, MaterialKind::Cement, "海螺 P·O 42.5");
    cement.grade = "42.5";
    cement.type = "P·O";
    cement.fce = 48.25;
    cement.density = 3100;
    cement.price = 420;
    cement.maker = "海螺水泥";
    cement.lot = "2026-11";
    cement.date = "2026-11-02";
    Material old = make(1, MaterialKind::Cement, "旧水泥");
    old.fce = 45;
    old.notes = "=1+1";
    old.archived = true;
    Material sand = make(7, MaterialKind::Sand, "河砂");
    sand.type = "中砂";
    sand.fineness = 2.6;
    sand.moisture = 3.5;
    return {cement, sand, old};
}

using MaterialWorkbook = LibraryFolder; // a folder of its own for the workbook

TEST_F(MaterialWorkbook, ASheetPerKindAskedForWithTheKindsFields) {
    const MaterialKind kinds[] = {MaterialKind::Cement, MaterialKind::Sand};
    const Workbook book = materialsWorkbook(lab(), "2026-12-01", kinds);
    const std::string path = this->path("materials.xlsx");
    const WorkbookWriteResult written = writeWorkbook(path, book);
    ASSERT_TRUE(written.ok) << written.reason;
    EXPECT_EQ(readWorkbook(path), R"(sheets 水泥, 砂
sheet 水泥
frozen A3
widths A=6 B=16 C=10 D=6 E=23 F=14 G=10 H=9 I=12 J=12 K=6 L=8
A1 s 原材料库　日期：2026-12-01
A2 s 编号
B2 s 名称
C2 s 强度等级
D2 s 品种
E2 s 实测28 d抗压强度(MPa)
F2 s 密度(kg/m³)
G2 s 生产厂家
H2 s 批号
I2 s 单价(元/t)
J2 s 日期
K2 s 备注
L2 s 已归档
A3 n 3 0
B3 s 海螺 P·O 42.5
C3 s 42.5
D3 s P·O
E3 n 48.25 0.00
F3 n 3100 0
G3 s 海螺水泥
H3 s 2026-11
I3 n 420 0
J3 s 2026-11-02
A4 n 1 0
B4 s 旧水泥
E4 n 45 0.00
K4 s =1+1
L4 s 是
sheet 砂
frozen A3
widths A=6 B=6 C=6 D=10 E=18 F=11 G=6 H=8 I=12 J=6 K=6 L=8
A1 s 原材料库　日期：2026-12-01
A2 s 编号
B2 s 名称
C2 s 种类
D2 s 细度模数
E2 s 表观密度(kg/m³)
F2 s 含水率(%)
G2 s 产地
H2 s 级配区
I2 s 单价(元/t)
J2 s 日期
K2 s 备注
L2 s 已归档
A3 n 7 0
B3 s 河砂
C3 s 中砂
D3 n 2.6 0.0
F3 n 3.5 0.0
)");
}

// A kind with no material keeps its sheet, titles only; the default is every kind.
TEST_F(MaterialWorkbook, EveryKindHasItsSheetEvenWhenEmpty) {
    const Workbook book = materialsWorkbook({}, "2026-12-01");
    ASSERT_EQ(book.sheets.size(), kMaterialKinds.size());
    const char* names[] = {"水泥", "粉煤灰", "矿渣粉", "砂", "石子", "减水剂"};
    for (std::size_t i = 0; i < book.sheets.size(); ++i) {
        EXPECT_EQ(book.sheets[i].name, names[i]);
        ASSERT_EQ(book.sheets[i].tables.size(), 1u);
        EXPECT_TRUE(book.sheets[i].tables[0].rows.empty());
        EXPECT_EQ(book.sheets[i].tables[0].columns.front().title, "编号");
    }
}

} // namespace
