// SPDX-License-Identifier: GPL-3.0-or-later
// The mix notice: every cell of the form for a saved mix with its materials, moisture
// tests and a mixer load (the construction mix and the batch as their calculators print
// them), the blanks and "/" of a mix the register knows less of, and the inputs a person
// types, accepted and refused.
#include "core/library/MixNotice.h"

#include "core/report/ReportText.h"
#include "support/FormRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace quarrion;

// The masses go in through setPrintedMasses, in the order cement, fly ash, slag, sand, stone,
// water, water reducer; carried says whether the mix has a water reducer at all. A refusal is
// reported with EXPECT because ASSERT returns without a value and so cannot stand in a function
// that has a result.
SavedMix savedMix(const MixProportion& masses, Admixture carried) {
    SavedMix mix;
    mix.number = "PB-2026-031";
    mix.project = "某某市第一中学教学楼工程";
    mix.part = "三层梁板";
    mix.grade = 30;
    mix.slump = 180;
    mix.method = "质量法";
    mix.date = "2026-05-18";
    EXPECT_TRUE(setPrintedMasses(mix, PrintedMix{masses, carried}).ok());
    return mix;
}

// Takes its strings by value and moves them into the material. The place of origin is left unset,
// so a test that needs one adds it afterwards.
Material material(MaterialKind kind, std::string name, std::string type, std::string grade, std::string maker,
                  std::string lot) {
    Material m;
    m.kind = kind;
    m.name = std::move(name);
    m.type = std::move(type);
    m.grade = std::move(grade);
    m.maker = std::move(maker);
    m.lot = std::move(lot);
    return m;
}

// A list of pairs rather than a map, because a name may come more than once and the order counts:
// each moisture entry adds another group, and the form prints the groups in the order typed. A
// refused entry fails the calling test, but the ones after it are still applied.
MixNoticeInputs inputsOf(const std::vector<std::pair<std::string, std::string>>& typed) {
    MixNoticeInputs inputs;
    for (const auto& [name, text] : typed)
        EXPECT_TRUE(setMixNoticeInput(inputs, name, text).ok()) << name << "=" << text;
    return inputs;
}

// site-mix with ωs 2.5 and ωg 1.0 gives 296.0∶78.3∶80.0∶633.9∶1219.0∶167.5; with ωs 4.2 and
// ωg 0.5 296.0∶78.3∶80.0∶644.4∶1212.9∶163.0; batch volume=0.35 of the first gives
// 103.6∶27.4∶28.0∶221.9∶426.7∶58.6∶1.7.
TEST(MixNotice, ASavedMixWithItsMaterialsMoistureAndBatchCellByCell) {
    // The form's ratios follow from these masses. The binder is 296 + 78.3 + 80 = 454.3, so W/B is
    // 195 / 454.3 = 0.43, and the sand ratio is 618.4 / 1825.3 = 33.9 %. In the row of ratios to
    // cement the water reducer has three decimals, 4.8 / 296 = 0.016, where the others have two.
    const SavedMix mix = savedMix({296, 78.3, 80, 618.4, 1206.9, 195, 4.8}, Admixture::With);
    // Given out of the form's order, and with none for slag or water reducer. The form has to put
    // them in its own order and still keep an empty row for those two, since the mix contains
    // both.
    std::vector<Material> materials = {
        material(MaterialKind::Stone, "5-25 碎石", "碎石", "", "东山石场", "G-0412"),
        material(MaterialKind::Cement, "海螺 P·O 42.5", "P·O", "42.5", "安徽海螺水泥", "C2605-11"),
        material(MaterialKind::FlyAsh, "华能Ⅱ级灰", "", "Ⅱ", "华能电厂", ""),
        material(MaterialKind::Sand, "赣江中砂", "中砂", "", "", ""),
    };
    // The sand, last in the list, has no maker, so the form's maker column shows this place of
    // origin instead.
    materials.back().source = "赣江";
    // The lower-case p8 and the bare 100 are printed as P8 and F100, and the space after the comma
    // in the second moisture is accepted. One volume with two moistures gives a batch row after
    // each moisture row.
    const MixNoticeInputs inputs = inputsOf({{"lab", "某某建设工程质量检测中心"},
                                             {"impermeability", "p8"},
                                             {"frost", "100"},
                                             {"moisture", "2.5,1.0"},
                                             {"moisture", "4.2, 0.5"},
                                             {"volume", "0.35"}});
    const FormLayout form = mixNotice(mix, materials, inputs);
    EXPECT_EQ(form.title, "混凝土配合比通知单");
    EXPECT_TRUE(form.pageHeader.empty());
    // Batches are worked from the printed figures per cubic metre, not from unrounded ones: stone
    // is 0.35 × 1219.0 = 426.65, printed 426.7, while the unrounded 1218.969 would give 426.6. The
    // water of the second batch shows the same, 0.35 × 163.0 = 57.05 and so 57.1.
    const std::vector<std::string> expected = {
        "试验单位|某某建设工程质量检测中心",
        "配合比编号|PB-2026-031|设计日期|2026-05-18",
        "工程名称|某某市第一中学教学楼工程",
        "使用部位|三层梁板|强度等级|C30",
        "抗渗等级|P8|抗冻等级|F100",
        "坍落度（mm）|180|设计方法|质量法",
        "原材料|名称|生产厂家（产地）|品种规格|批号",
        "水泥|海螺 P·O 42.5|安徽海螺水泥|P·O 42.5|C2605-11",
        "粉煤灰|华能Ⅱ级灰|华能电厂|Ⅱ|",
        "矿渣粉||||",
        "砂|赣江中砂|赣江|中砂|",
        "石子|5-25 碎石|东山石场|碎石|G-0412",
        "减水剂||||",
        "试验室配合比",
        "材料|水泥|粉煤灰|矿渣粉|砂|石子|水|减水剂",
        "用量（kg/m³）|296.0|78.3|80.0|618.4|1206.9|195.0|4.8",
        "质量比|1|0.26|0.27|2.09|4.08|0.66|0.016",
        "水胶比|0.43|砂率（%）|33.9",
        "施工配合比（砂、石含水率为现场实测值；每立方米及每盘用量，kg）",
        "含水率 / 拌和量|水泥|粉煤灰|矿渣粉|砂|石子|水|减水剂",
        "砂2.5%，石1.0%|296.0|78.3|80.0|633.9|1219.0|167.5|4.8",
        "每盘0.350 m³|103.6|27.4|28.0|221.9|426.7|58.6|1.7",
        "砂4.2%，石0.5%|296.0|78.3|80.0|644.4|1212.9|163.0|4.8",
        "每盘0.350 m³|103.6|27.4|28.0|225.5|424.5|57.1|1.7",
        "注意事项|施工时应根据砂、石含水率调整配合比。",
        "备注|",
        "试验：||审核：||批准：||日期：|年　月　日",
    };
    EXPECT_EQ(cellRows(form), expected);
}

// A mix without a water reducer, slump, lab or grades: "/" where the mix has no such
// material or grade, blanks to fill in by hand; no construction table without moisture
// or mixer; a mixer without moisture takes one load of the mix itself.
TEST(MixNotice, WhatTheMixDoesNotSay) {
    // Fly ash and slag weigh nothing, so their rows drop out of the materials table, while the
    // mass table keeps their columns and prints 0.0. The water reducer is marked as absent, which
    // prints "/" there instead of a zero.
    SavedMix mix = savedMix({350, 0, 0, 650, 1200, 180, 0}, Admixture::Without);
    mix.slump.reset();
    mix.notes = "夏季施工";
    const std::vector<std::string> plain = cellRows(mixNotice(mix, {}, {}));
    const std::vector<std::string> expected = {
        "试验单位|",
        "配合比编号|PB-2026-031|设计日期|2026-05-18",
        "工程名称|某某市第一中学教学楼工程",
        "使用部位|三层梁板|强度等级|C30",
        "抗渗等级|/|抗冻等级|/",
        "坍落度（mm）||设计方法|质量法",
        "原材料|名称|生产厂家（产地）|品种规格|批号",
        "水泥||||",
        "砂||||",
        "石子||||",
        "试验室配合比",
        "材料|水泥|粉煤灰|矿渣粉|砂|石子|水|减水剂",
        "用量（kg/m³）|350.0|0.0|0.0|650.0|1200.0|180.0|/",
        "质量比|1|0.00|0.00|1.86|3.43|0.51|/",
        "水胶比|0.51|砂率（%）|35.1",
        "注意事项|施工时应根据砂、石含水率调整配合比。",
        "备注|夏季施工",
        "试验：||审核：||批准：||日期：|年　月　日",
    };
    EXPECT_EQ(plain, expected);

    // With no moisture typed there is no row per cubic metre, and the load is 1.5 times the
    // laboratory masses: 350 × 1.5 = 525.0 for cement.
    const std::vector<std::string> batched = cellRows(mixNotice(mix, {}, inputsOf({{"volume", "1.5"}})));
    const std::vector<std::string> site = {
        "施工配合比（砂、石含水率为现场实测值；每立方米及每盘用量，kg）",
        "含水率 / 拌和量|水泥|粉煤灰|矿渣粉|砂|石子|水|减水剂",
        "每盘1.500 m³|525.0|0.0|0.0|975.0|1800.0|270.0|/",
    };
    // ASSERT stops the test here if the form is too short for the slice below, which would read
    // past its end. Rows 0 to 14 run down to the W/B line, so the construction table belongs at 15
    // to 17, ahead of the notes.
    ASSERT_EQ(batched.size(), plain.size() + site.size());
    EXPECT_EQ(std::vector<std::string>(batched.begin() + 15, batched.begin() + 18), site);
}

// A mix of fly ash and slag without cement has no mass ratio to cement.
TEST(MixNotice, NoRatioWithoutCement) {
    // All 400 kg of binder are fly ash and slag. Dividing by a cement mass of 0 gives no usable
    // figure, so the whole ratio row is "/", the cement's own 1 included.
    const SavedMix mix = savedMix({0, 200, 200, 650, 1200, 180, 0}, Admixture::Without);
    const std::vector<std::string> rows = cellRows(mixNotice(mix, {}, {}));
    EXPECT_NE(std::find(rows.begin(), rows.end(), "质量比|/|/|/|/|/|/|/"), rows.end());
}

TEST(MixNotice, TypedInputs) {
    const struct {
        const char* name;
        const char* text;
        bool ok;
        const char* message;
    } cases[] = {
        {"impermeability", "P12", true, ""},
        {"impermeability", " 6 ", true, ""},
        {"impermeability", "", true, ""},
        {"impermeability", "P0", false, "抗渗等级“P0”应写作P6、P8、P10、P12等。"},
        {"impermeability", "F8", false, "抗渗等级“F8”应写作P6、P8、P10、P12等。"},
        {"impermeability", "P8.5", false, "抗渗等级“P8.5”应写作P6、P8、P10、P12等。"},
        {"frost", "f150", true, ""},
        {"frost", "F", false, "抗冻等级“F”应写作F50、F100、F150等。"},
        {"moisture", "0,0", true, ""},
        {"moisture", "3", false, "含水率“3”应写作“砂,石”（%，0～100，如2.5,1.0）。"},
        {"moisture", "-1,2", false, "含水率“-1,2”应写作“砂,石”（%，0～100，如2.5,1.0）。"},
        {"moisture", "2,101", false, "含水率“2,101”应写作“砂,石”（%，0～100，如2.5,1.0）。"},
        {"moisture", "2,x", false, "含水率“2,x”应写作“砂,石”（%，0～100，如2.5,1.0）。"},
        {"volume", "0", false, "搅拌机容量“0”应大于0，至多100 m³。"},
        {"volume", "100.5", false, "搅拌机容量“100.5”应大于0，至多100 m³。"},
        {"volume", "nan", false, "搅拌机容量“nan”应大于0，至多100 m³。"},
        {"lab", "  检测中心 ", true, ""},
        {"lab", "a\tb", false, ""},
        {"mixer", "1", false, "通知单没有“mixer”一项。"},
    };
    // Each case starts from empty inputs, so whatever is set after a refusal must have come from
    // the refused text itself.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.text);
        MixNoticeInputs inputs;
        const StoreStatus status = setMixNoticeInput(inputs, c.name, c.text);
        EXPECT_EQ(status.ok(), c.ok);
        if (!c.ok) {
            // The status names the input that was refused, even one the notice does not know, such
            // as mixer. An empty message in the table leaves the wording unchecked, as for the tab
            // in lab.
            EXPECT_EQ(status.field, c.name);
            if (*c.message) {
                EXPECT_EQ(status.message, c.message);
            }
            // The three texts joined are empty only if each one is, so a refused value must not
            // have been stored under any of them.
            EXPECT_EQ(inputs.impermeability + inputs.frost + inputs.lab, "");
            EXPECT_TRUE(inputs.moisture.empty());
            EXPECT_FALSE(inputs.mixerVolume);
        }
    }
    // What was accepted is stored in one normal form: outer spaces go, and a bare 6 gains its P.
    MixNoticeInputs inputs = inputsOf({{"impermeability", " 6 "}, {"lab", "  检测中心 "}});
    EXPECT_EQ(inputs.impermeability, "P6");
    EXPECT_EQ(inputs.lab, "检测中心");
    // Groups are counted, not compared, so three equal ones take up all three places.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(setMixNoticeInput(inputs, "moisture", "1,1").ok());
    // The fourth group is refused without disturbing the three already held.
    const StoreStatus fourth = setMixNoticeInput(inputs, "moisture", "1,1");
    EXPECT_EQ(fourth.message, "含水率最多输入三组。");
    EXPECT_EQ(inputs.moisture.size(), 3U);
}

} // namespace
