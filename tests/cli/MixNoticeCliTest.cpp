// SPDX-License-Identifier: GPL-3.0-or-later
// quarrion-calc mixes notice: the notice of a saved mix with its library materials and
// of the document's last mix, as text and JSON; the refusals and usage errors, which
// draw nothing; a --form-pdf file that would go over the library. The PDF itself is read
// back in the desktop program's tests (MixNoticePdfTest), which have the tools module.
#include "support/InProcessCli.h"
#include "support/LibraryFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace quarrion;

struct MixNoticeCli : LibraryFolder {
    // quarrion-calc --library FILE [OPTION ...] mixes ARGS…
    CliRun mixes(const std::vector<std::string>& args, const std::vector<std::string>& options = {}) const {
        std::vector<std::string> all = {"--library", path()};
        all.insert(all.end(), options.begin(), options.end());
        all.push_back("mixes");
        all.insert(all.end(), args.begin(), args.end());
        return run(all);
    }
    // The mass-method worked mix in a document, a cement and a sand in the library, and
    // the mix saved with both as PB-2026-031.
    void SetUp() override {
        LibraryFolder::SetUp();
        document = path("mass.txt");
        ASSERT_EQ(run({"--document", document, "mass"}).code, 0);
        ASSERT_EQ(run({"--library", path(), "materials", "add", "kind=cement", "name=海螺 P·O 42.5",
                       "grade=42.5", "type=P·O", "maker=安徽海螺水泥", "lot=C2605-11"})
                      .code,
                  0);
        ASSERT_EQ(run({"--library", path(), "materials", "add", "kind=sand", "name=河砂", "type=中砂",
                       "source=赣江"})
                      .code,
                  0);
        ASSERT_EQ(mixes({"save", "number=PB-2026-031", "project=某某市第一中学教学楼工程", "part=三层梁板",
                         "material=1", "material=河砂", "date=2026-05-18", "notes=夏季施工"},
                        {"--document", document})
                      .code,
                  0);
    }
    std::string document;
};

// 714.4 × 1.025 = 732.26, 1165.6 × 1.01 = 1177.256, 195 − 17.86 − 11.656 = 165.484;
// 1.5 × 732.3 = 1098.45 and 1.5 × 165.5 = 248.25, rounded half away from zero.
TEST_F(MixNoticeCli, ASavedMixWholeWithItsMaterialsMoistureAndMixer) {
    const CliRun r = mixes({"notice", "PB-2026-031", "lab=某某建设工程质量检测中心", "impermeability=P8",
                            "frost=f150", "moisture=2.5,1.0", "moisture=4.2,0.5", "volume=1.5"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "混凝土配合比通知单\n"
                     "试验单位\t某某建设工程质量检测中心\n"
                     "配合比编号\tPB-2026-031\t设计日期\t2026-05-18\n"
                     "工程名称\t某某市第一中学教学楼工程\n"
                     "使用部位\t三层梁板\t强度等级\tC30\n"
                     "抗渗等级\tP8\t抗冻等级\tF150\n"
                     "坍落度（mm）\t42\t设计方法\t质量法\n"
                     "原材料\t名称\t生产厂家（产地）\t品种规格\t批号\n"
                     "水泥\t海螺 P·O 42.5\t安徽海螺水泥\tP·O 42.5\tC2605-11\n"
                     "砂\t河砂\t赣江\t中砂\t\n"
                     "石子\t\t\t\t\n"
                     "试验室配合比\n"
                     "材料\t水泥\t粉煤灰\t矿渣粉\t砂\t石子\t水\t减水剂\n"
                     "用量（kg/m³）\t325.0\t0.0\t0.0\t714.4\t1165.6\t195.0\t/\n"
                     "质量比\t1\t0.00\t0.00\t2.20\t3.59\t0.60\t/\n"
                     "水胶比\t0.60\t砂率（%）\t38.0\n"
                     "施工配合比（砂、石含水率为现场实测值；每立方米及每盘用量，kg）\n"
                     "含水率 / 拌和量\t水泥\t粉煤灰\t矿渣粉\t砂\t石子\t水\t减水剂\n"
                     "砂2.5%，石1.0%\t325.0\t0.0\t0.0\t732.3\t1177.3\t165.5\t/\n"
                     "每盘1.500 m³\t487.5\t0.0\t0.0\t1098.5\t1766.0\t248.3\t/\n"
                     "砂4.2%，石0.5%\t325.0\t0.0\t0.0\t744.4\t1171.4\t159.2\t/\n"
                     "每盘1.500 m³\t487.5\t0.0\t0.0\t1116.6\t1757.1\t238.8\t/\n"
                     "注意事项\t施工时应根据砂、石含水率调整配合比。\n"
                     "备注\t夏季施工\n"
                     "试验：\t\t审核：\t\t批准：\t\t日期：\t年　月　日\n");
}

// Without a number the document's last mix, with the record and materials the steps
// give; the number and the lab left blank to be written in. With --json the rows as lists.
TEST_F(MixNoticeCli, TheDocumentsMixInJson) {
    const CliRun r = mixes({"notice", "project=综合楼", "grade=C35", "material=河砂", "volume=0.5"},
                           {"--document", document, "--json"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "");
    const std::string head = "{\"notice\": {\"title\": \"混凝土配合比通知单\", \"rows\": [\n"
                             "  [\"试验单位\", \"\"],\n"
                             "  [\"配合比编号\", \"\", \"设计日期\", \"\"],\n"
                             "  [\"工程名称\", \"综合楼\"],\n"
                             "  [\"使用部位\", \"\", \"强度等级\", \"C35\"],\n"
                             "  [\"抗渗等级\", \"/\", \"抗冻等级\", \"/\"],\n"
                             "  [\"坍落度（mm）\", \"42\", \"设计方法\", \"质量法\"],\n"
                             "  [\"原材料\", \"名称\", \"生产厂家（产地）\", \"品种规格\", \"批号\"],\n"
                             "  [\"水泥\", \"\", \"\", \"\", \"\"],\n"
                             "  [\"砂\", \"河砂\", \"赣江\", \"中砂\", \"\"],\n";
    EXPECT_EQ(r.out.substr(0, head.size()), head);
    EXPECT_NE(r.out.find("  [\"每盘0.500 m³\", \"162.5\", \"0.0\", \"0.0\", \"357.2\", \"582.8\", "
                         "\"97.5\", \"/\"],\n"),
              std::string::npos)
        << r.out;
    EXPECT_TRUE(r.out.ends_with("\"年　月　日\"]\n ]},\n \"messages\": []}\n")) << r.out;
}

// A value out of its range, a saved mix or a document mix that is not there: refused
// with the reason (1), nothing printed; a step the notice has not, a record field or
// material for a saved mix (whose own they are): usage errors (2).
TEST_F(MixNoticeCli, RefusalsAndUsageErrors) {
    const std::string batchDocument = path("batch.txt");
    ASSERT_EQ(run({"--document", batchDocument, "batch"}).code, 0);
    const struct {
        const char* what;
        std::vector<std::string> args;
        std::vector<std::string> options;
        int code;
        std::string err;
    } cases[] = {
        {"a number not saved", {"notice", "PB-9"}, {}, 1, "提示：配合比台账中没有编号为“PB-9”的配合比。\n"},
        {"a fourth moisture test",
         {"notice", "PB-2026-031", "moisture=1,1", "moisture=1,1", "moisture=1,1", "moisture=1,1"},
         {},
         1,
         "提示：含水率最多输入三组。\n"},
        {"a mixer of nothing",
         {"notice", "PB-2026-031", "volume=0"},
         {},
         1,
         "提示：搅拌机容量“0”应大于0，至多100 m³。\n"},
        {"no document", {"notice"}, {}, 1, "提示：文档中没有配合比。\n"},
        {"a grade off the list",
         {"notice", "grade=31"},
         {"--document", document},
         1,
         "提示：强度等级应为C10～C100中的一级（fcu,k为10～100 MPa，每级5 MPa）。\n"},
        {"one mixer load's masses", {"notice"}, {"--document", batchDocument}, 1, ""},
        {"a step the notice has not",
         {"notice", "PB-2026-031", "mixer=1"},
         {},
         2,
         "quarrion-calc: mixes notice: unknown field 'mixer' (see quarrion-calc mixes --help)\n"
         "Try 'quarrion-calc --help'.\n"},
        {"a saved mix's own field",
         {"notice", "PB-2026-031", "project=甲"},
         {},
         2,
         "quarrion-calc: mixes notice: 'project' is the saved mix's own; given only without NUMBER\n"
         "Try 'quarrion-calc --help'.\n"},
        {"a saved mix's own material",
         {"notice", "PB-2026-031", "material=1"},
         {},
         2,
         "quarrion-calc: mixes notice: 'material' is the saved mix's own; given only without NUMBER\n"
         "Try 'quarrion-calc --help'.\n"},
        {"a word after the steps",
         {"notice", "PB-2026-031", "volume=1", "PB-2"},
         {},
         2,
         "quarrion-calc: mixes notice: 'PB-2' is not FIELD=VALUE\nTry 'quarrion-calc --help'.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CliRun r = mixes(c.args, c.options);
        EXPECT_EQ(r.code, c.code);
        if (!c.err.empty())
            EXPECT_EQ(r.err, c.err);
        else
            EXPECT_NE(r.err.find("提示："), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

// The PDF is never written over the library it is made from, which stays as it was.
TEST_F(MixNoticeCli, TheFormIsNeverWrittenOverTheLibrary) {
    const std::string library = readBytes(path());
    const CliRun r = mixes({"notice", "PB-2026-031"}, {"--form-pdf", path()});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "quarrion-calc: --form-pdf: the PDF cannot be the library's file " + path() + "\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(readBytes(path()), library);
}

} // namespace
