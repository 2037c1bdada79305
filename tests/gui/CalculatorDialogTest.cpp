// SPDX-License-Identifier: GPL-3.0-or-later
// What every calculator dialog shares. Data-driven over the dialogs (one row
// each, from the table below): the form as it opens, the read-only result boxes, the
// tab order and Enter, the worked example, a refused check, Escape and "返回(&C)", and
// the dialog's life from the command. Through the batch dialog: the message boxes and
// the framework's number message and its focus. What only one dialog does is tested
// in its own suite (AdjustDialogsTest, DesignDialogsTest, StatsDialogsTest).

#include "support/DialogHarness.h"
#include "support/WorkedReports.h"

#include "gui/adjust/CBatchDlg.h"
#include "gui/app/CalculatorDialogs.h"
#include "gui/binding/FormBinder.h"
#include "gui/stats/CWbInterpDlg.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>

#include <algorithm>
#include <string>
#include <vector>

using namespace quarrion;
using namespace quarrion::gui;
using namespace harness;

namespace {

// These strings are the object names of the material boxes, so they must match the dialogs'
// widgets letter for letter. The order matters as well: the lists built from this one are compared
// position by position with tab orders and with lists of texts. The admixture has to stay last,
// because the six-material list is cut from the front.
const QStringList kMaterials7{"cement", "flyAsh", "slag", "sand", "stone", "water", "admixture"};
// mid(0, 6) keeps cement to water and drops the admixture. It reads the list above while the
// file's constants are being initialised, which works because constants of one file are
// initialised in the order they are written; moved above kMaterials7 it would be cut from a list
// not yet built.
const QStringList kMaterials6 = kMaterials7.mid(0, 6);
// The captions of the same six materials, in the order of kMaterials6. They are what the user
// reads, whereas kMaterials6 holds the names the tests look widgets up by, so the two lists are
// not interchangeable.
const QStringList kColumns6{"水泥", "粉煤灰", "矿渣粉", "砂", "石子", "水"};
// The button lists are appended to the end of a row's tab order, so they run in the order Tab
// reaches the buttons. A dialog with a further button between these needs a list of its own.
const QStringList kButtons{"calculateButton", "returnButton"};
// The buttons of a dialog whose form starts from a mix.
const QStringList kMixButtons{"calculateButton", "lastMixButton", "returnButton"};
// The dialogs whose forms the material library fills have "选用材料(&M)..." before 返回.
const QStringList kMaterialButtons{"calculateButton", "materialsButton", "returnButton"};
// Shared by both reducers, the site mix and the lab correction. A button added to one of those
// dialogs breaks the tab order expected of it here, and the list then has to be split instead of
// extended for the other three.
const QStringList kMixMaterialButtons{"calculateButton", "lastMixButton", "materialsButton", "returnButton"};

// Puts the prefix before every name and keeps their order, so "mix_" with kMaterials6 gives
// mix_cement, mix_flyAsh and so on to mix_water. Rows rely on that order when they set the result
// beside a list of expected texts.
QStringList prefixed(const QString& prefix, const QStringList& names) {
    QStringList out;
    for (const auto& n : names)
        out << prefix + n;
    return out;
}

// ---- the design dialogs' shared parts
const QStringList kDesignRequirements{"gradeIndex",        "slump",          "flyAshGradeIndex",
                                      "flyAshDosageIndex", "aggregateType",  "maxSizeIndex",
                                      "slagGradeIndex",    "slagDosageIndex"};
// Continues the tab order after kDesignRequirements. It names sigma, fb and fce and both cement
// radio buttons, although the Enter walk passes over some of them, so a change here usually needs
// a look at kDesignEnterHead too.
const QStringList kDesignStrength{"statisticsIndex", "sigma",           "binderIndex",      "fb",
                                  "cementByGrade",   "cementByMeasure", "cementGradeIndex", "fce"};
// Serves both as the read-only boxes and as the shown boxes of the mass and volume methods, so
// their expected texts give six ratios first and then six masses. Each ratio is a mass over the
// cement: in the mass method 714.4 / 325 is 2.19815384615385 for the sand and 195 / 325 is 0.6 for
// the water.
const QStringList kDesignResults{"ratios_cement", "ratios_flyAsh", "ratios_slag", "ratios_sand",
                                 "ratios_stone",  "ratios_water",  "mix_cement",  "mix_flyAsh",
                                 "mix_slag",      "mix_sand",      "mix_stone",   "mix_water"};
// This order is not the tab order; it is the order of the opening texts in the next list. gammaC
// belongs here for its opening text although it is read-only, which is why the design rows name it
// again under alsoReadOnly.
const QStringList kDesignInputs{"slump", "sigma", "fb", "fce", "sandRatio", "gammaC", "wb", "waterContent"};
// Paired by position with kDesignInputs: slump opens with 42, sigma with 5, wb with 0.6. A row
// that adds boxes adds their texts at the same places, as the mass method does with assumedMass
// and 2400. One text left out shifts the rest and fails the whole comparison.
const QStringList kDesignInputTexts{"42", "5", "49.3", "49.3", "38", "1.16", "0.6", "195"};
// The captions the mass and volume methods have in common, written with their ampersands, since
// these mark the shortcut letters and are part of the text. Wording that differs between the two,
// such as the caption of the design strength, is added in the row of the dialog that has it.
const QStringList kDesignCaptions{"设计要求",
                                  "计算参数",
                                  "配合比(每立方米混凝土材料质量比)",
                                  "坍落度mm",
                                  "粉煤灰级别",
                                  "粉煤灰掺量%",
                                  "石料类型",
                                  "石料最大粒径mm",
                                  "粒化高炉矿渣粉级别",
                                  "矿渣粉掺量%",
                                  "砼强度标准差统计",
                                  "砼强度标准差MPa",
                                  "胶凝材料强度",
                                  "胶凝材料强度MPa",
                                  "水泥强度等级MPa",
                                  "实测水泥强度MPa",
                                  "砂类型",
                                  "砂率 %",
                                  "水泥强度富余系数",
                                  "水胶比",
                                  "用水量kg",
                                  "配合比",
                                  "材料用量kg",
                                  "水泥",
                                  "粉煤灰",
                                  "矿渣粉",
                                  "砂",
                                  "石子",
                                  "水",
                                  "计算配合比(&B)",
                                  "返回(&C)"};
// Enter from the grade on: past the grey boxes (σ, fb, fce) and the radio button not chosen.
const QStringList kDesignEnterHead{"slump",        "flyAshGradeIndex", "flyAshDosageIndex", "aggregateType",
                                   "maxSizeIndex", "slagGradeIndex",   "slagDosageIndex",   "statisticsIndex",
                                   "binderIndex",  "cementByGrade",    "cementGradeIndex"};

// ---- the reducers' shared parts
const QStringList kReducerCaptions =
    kColumns6 + QStringList{"减水剂",     "计算参数",       "减水剂减水率 %",   "减水剂掺量 %", "配合比",
                            "材料用量kg", "计算配合比(&B)", "取上次配合比(&I)", "返回(&C)"};

// ---- the compliance check's lists, in their tab order
const QStringList kComplianceLists{"gradeIndex",        "structureIndex",    "cementTypeIndex",
                                   "environmentIndex",  "airEntrainedIndex", "impermeabilityIndex",
                                   "frostIndex",        "maxSizeIndex",      "pumpedIndex",
                                   "massConcreteIndex", "chlorideEnvIndex"};

// ---- the trial mixes' boxes: the inputs in their tab order, and the results by mix
const QStringList kTrialInputs{"wb",          "waterContent",    "betaF",  "betaK",          "sandRatio",
                               "assumedMass", "admixtureDosage", "wbStep", "sandStep",       "strength1",
                               "strength2",   "strength3",       "fcuo",   "measuredDensity"};
// Builds 42 names: nine for each of the three trial mixes (two figures and seven materials), eight
// single figures and seven masses of the final mix. They are expected to open with "0" and to be
// read-only, so a result box added to the dialog must be added here as well.
QStringList trialResults() {
    const QStringList mix = QStringList{"wb", "sandRatio"} + kMaterials7;
    return prefixed("mix1_", mix) + prefixed("mix2_", mix) + prefixed("mix3_", mix) +
           QStringList{"slope",           "intercept",         "r",    "bw", "chosenWb",
                       "chosenSandRatio", "calculatedDensity", "delta"} +
           prefixed("mix_", kMaterials7);
}

// The strengths of the std-dev worked example: 15 × 30 and 15 × 40 MPa, each added.
QStringList thirtyStrengths() {
    QStringList steps;
    // Four steps a pass, two strengths added, so fifteen passes give the 30 results the calculator
    // asks for. Their mean is 35 and each lies 5 away from it, so the squares sum to 30 × 25 =
    // 750; divided by 29 the root is 5.09, the expected text. Dividing by 30 would give 5.00, so
    // the example tells the two formulas apart.
    for (int i = 0; i < 15; ++i)
        steps << "strength=30"
              << "addButton"
              << "strength=40"
              << "addButton";
    return steps;
}

// One calculator dialog as the shared tests see it.
struct DialogCase {
    // Names the data row in the test output. It is a plain const char* because QTest::newRow takes
    // one. The rows fill this struct by position, so a field inserted or moved here has to be
    // inserted or moved in every row of the table.
    const char* tag;
    // A view and not a copy, so it must point at text that outlives the table; the rows give
    // string literals, which live as long as the program.
    std::string_view kind; // the calculator, by name
    QString title;
    // The boxes the user types into and the texts they open with.
    QStringList inputs;
    // Holds one text for each name in inputs, at the same place. The first one has a second use:
    // the test that opens a dialog twice expects it again at the second opening, so it must differ
    // from the "30" typed there in between.
    QStringList inputTexts;
    // The result boxes (read-only, outside the tab order, centred; "0" on opening) and any
    // further read-only box.
    QStringList results;
    // Kept apart from results because these boxes need not open with "0": the strength
    // evaluation's sigma0Used opens empty, and the compliance check's verdict holds words. They
    // still have to be read-only, centred and out of the focus order.
    QStringList alsoReadOnly;
    // Captions the dialog shows, among others.
    QStringList captions;
    // The one default push button as the layout sets it, and once the dialog is shown
    // (the first auto-default button, if the layout sets none); "" for none.
    QString defaultButton;
    // Differs from defaultButton where the layout sets none: the mass method has "" there and
    // calculateButton here. The site mix and the interpolation have "" in both, so showing them
    // must not turn a button into the default.
    QString shownDefaultButton;
    // Tab order from the widget that has the focus on opening round to the one before it.
    QStringList tabOrder;
    // Where Enter moves from the widget that has the focus on opening, up to the calculate
    // button (empty: Enter in a box closes the dialog, or does what the dialog's own
    // tests say).
    QStringList enterWalk;
    // The calculate button pressed on the form as it opens: the message it shows (none
    // for the calculators with a report, which append the worked example).
    QString openingMessage;
    // The worked example: "box=text" types into a box, "xButton" clicks a button; then
    // calculate appends `report` (empty for the two aids without one) and fills the boxes.
    QStringList steps;
    // Compared byte for byte with what one calculation appends, so line ends and spacing count.
    // The empty string of the standard deviation and the interpolation is an expectation too:
    // their calculation must leave the document as it was.
    const char* report;
    // Names the boxes to read after calculating, which may be results or inputs. The site mix
    // reads its six masses: with 2.5 % moisture the sand goes from 618.4 to 633.86, shown as
    // 633.9, and the water in the four damp materials, about 30.3 kg, comes off the 195 kg and
    // leaves 164.7.
    QStringList shownBoxes;
    // The texts exactly as the boxes show them, position by position with shownBoxes. Some boxes
    // show a rounded figure and others its full digits: the batch shows 195 × 0.35 = 68.25 as
    // 68.3, while the reducer shows its cement as 313.39247581512. A number of equal value written
    // differently fails.
    QStringList shownTexts;
    // A check that refuses a box's text after the worked example, and its message.
    QString refusedBox;
    // Must be a text that reads as a number yet fails the calculator's own check. Text that is no
    // number leads to the framework's message instead, which the batch dialog's tests cover.
    QString refusedText;
    // The wording is compared exactly, and it varies: the design dialogs end theirs with 请改正 and
    // the reducers with 请注意. The interpolation has its own sentence, since its 29.9 fails for
    // lying outside the known strengths 30 and 40, not for its sign.
    QString refusedMessage;
};

// The table is built at the first call and kept until the program ends, so the tests may hold
// references into it and pass a row on as a plain index. The figures of a row hang together: in
// the mass method 325 + 714.4 + 1165.6 + 195 gives the assumed 2400. Changing an opening text
// therefore means working out the row's report and shown texts again.
const std::vector<DialogCase>& dialogs() {
    static const std::vector<DialogCase> all = {
        {"mass method",
         "massMethod",
         "计算普通混凝土配合比(质量法)",
         kDesignInputs + QStringList{"assumedMass"},
         kDesignInputTexts + QStringList{"2400"},
         kDesignResults,
         {"gammaC"},
         kDesignCaptions + QStringList{"混凝土设计强度MPa", "砼假定质量kg/m3"},
         "",
         "calculateButton",
         kDesignRequirements + kDesignStrength +
             QStringList{"assumedMass", "sandTypeIndex", "sandRatio", "wb", "waterContent"} +
             kMaterialButtons,
         kDesignEnterHead + QStringList{"assumedMass", "sandTypeIndex", "sandRatio", "wb", "waterContent",
                                        "calculateButton"},
         "",
         {},
         kMassWorkedReport,
         kDesignResults,
         {"1", "0", "0", "2.19815384615385", "3.58646153846154", "0.6", "325", "0", "0", "714.4", "1165.6",
          "195"},
         "waterContent",
         "-1",
         "数据输入有误，请改正。"},
        {"volume method",
         "volumeMethod",
         "计算普通混凝土配合比(体积法)",
         kDesignInputs + QStringList{"rhoC", "rhoF", "rhoK", "rhoS", "rhoG", "rhoW", "air"},
         kDesignInputTexts + QStringList{"3100", "2400", "2900", "2600", "2700", "1000", "1"},
         kDesignResults,
         {"gammaC"},
         kDesignCaptions + QStringList{"砼设计强度MPa", "水泥密度kg/m3", "粉煤灰表观密度kg/m3",
                                       "矿渣粉表观密度kg/m3", "砂表观密度kg/m3", "石料表观密度kg/m3",
                                       "水密度kg/m3", "砼含气量α%"},
         "",
         "calculateButton",
         kDesignRequirements + kDesignStrength +
             QStringList{"rhoC", "rhoW", "rhoF", "rhoK", "rhoS", "rhoG", "sandTypeIndex", "sandRatio", "wb",
                         "waterContent", "air"} +
             kMaterialButtons,
         kDesignEnterHead + QStringList{"rhoC", "rhoW", "rhoF", "rhoK", "rhoS", "rhoG", "sandTypeIndex",
                                        "sandRatio", "wb", "waterContent", "air", "calculateButton"},
         "",
         {},
         kVolumeWorkedReport,
         kDesignResults,
         {"1", "0", "0", "2.14738461538462", "3.50369230769231", "0.6", "325", "0", "0", "697.9", "1138.7",
          "195"},
         "air",
         "-1",
         "数据输入有误，请改正。"},
        {"series design",
         "seriesDesign",
         "系列配合比设计",
         {"slump", "sigma", "fb", "fce", "assumedMass"},
         {"42", "5", "49.3", "49.3", "2400"},
         {},
         {"gammaC"},
         {"设计要求",
          "计算参数",
          "系列配合比(每立方米混凝土材料用量)",
          "起始强度等级",
          "终止强度等级",
          "坍落度mm",
          "粉煤灰级别",
          "粉煤灰掺量%",
          "石料类型",
          "石料最大粒径mm",
          "粒化高炉矿渣粉级别",
          "矿渣粉掺量%",
          "砼强度标准差统计",
          "砼强度标准差MPa",
          "胶凝材料强度",
          "胶凝材料强度MPa",
          "水泥强度等级MPa",
          "实测水泥强度MPa",
          "砼假定质量kg/m3",
          "砂类型",
          "水泥强度富余系数",
          "计算系列配合比(&B)",
          "选用材料(&M)...",
          "导出 Excel(&X)...",
          "返回(&C)"},
         "",
         "calculateButton",
         QStringList{"fromGradeIndex", "toGradeIndex"} + kDesignRequirements.mid(1) + kDesignStrength +
             QStringList{"assumedMass", "sandTypeIndex", "seriesTable", "calculateButton", "materialsButton",
                         "exportButton", "returnButton"},
         QStringList{"toGradeIndex"} + kDesignEnterHead +
             QStringList{"assumedMass", "sandTypeIndex", "seriesTable", "calculateButton"},
         "",
         {},
         kSeriesWorkedReport,
         {"slump", "assumedMass"},
         {"42", "2400"},
         "", // its refusal is a reversed range of lists (SeriesDialogTest)
         "",
         ""},
        {"least-cost design",
         "leastCostDesign",
         "经济配合比设计",
         {"slump", "sigma", "fce", "assumedMass", "priceCement", "priceFlyAsh", "priceSlag", "priceSand",
          "priceStone", "priceWater"},
         {"42", "5", "49.3", "2400", "420", "200", "250", "90", "80", "0"},
         {},
         {},
         {"设计要求",
          "计算参数",
          "核查条件",
          "材料单价(元/t)",
          "候选配合比(每立方米混凝土材料用量)",
          "混凝土设计强度MPa",
          "坍落度mm",
          "粉煤灰级别",
          "石料类型",
          "石料最大粒径mm",
          "粒化高炉矿渣粉级别",
          "砼强度标准差统计",
          "砼强度标准差MPa",
          "水泥强度等级MPa",
          "实测水泥强度MPa",
          "砼假定质量kg/m3",
          "砂类型",
          "结构类型",
          "水泥品种",
          "环境类别",
          "引气剂",
          "抗渗等级",
          "抗冻等级",
          "粗骨料最大公称粒径mm",
          "泵送混凝土",
          "大体积混凝土",
          "说明：",
          "计算结果：",
          "计算(&B)",
          "选用材料(&M)...",
          "导出 Excel(&X)...",
          "返回(&C)"},
         "calculateButton",
         "calculateButton",
         {"gradeIndex",
          "slump",
          "flyAshGradeIndex",
          "aggregateType",
          "maxSizeIndex",
          "slagGradeIndex",
          "statisticsIndex",
          "sigma",
          "assumedMass",
          "cementByGrade",
          "cementByMeasure",
          "cementGradeIndex",
          "fce",
          "sandTypeIndex",
          "structureIndex",
          "cementTypeIndex",
          "environmentIndex",
          "airEntrainedIndex",
          "impermeabilityIndex",
          "frostIndex",
          "checkMaxSizeIndex",
          "pumpedIndex",
          "massConcreteIndex",
          "priceCement",
          "priceFlyAsh",
          "priceSlag",
          "priceSand",
          "priceStone",
          "priceWater",
          "candidateTable",
          "calculateButton",
          "materialsButton",
          "exportButton",
          "returnButton"},
         {"slump",
          "flyAshGradeIndex",
          "aggregateType",
          "maxSizeIndex",
          "slagGradeIndex",
          "statisticsIndex",
          "assumedMass",
          "cementByGrade",
          "cementGradeIndex",
          "sandTypeIndex",
          "structureIndex",
          "cementTypeIndex",
          "environmentIndex",
          "airEntrainedIndex",
          "impermeabilityIndex",
          "frostIndex",
          "checkMaxSizeIndex",
          "pumpedIndex",
          "massConcreteIndex",
          "priceCement",
          "priceFlyAsh",
          "priceSlag",
          "priceSand",
          "priceStone",
          "priceWater",
          "candidateTable",
          "calculateButton"},
         "",
         {},
         kLeastCostWorkedReport,
         {"slump", "assumedMass", "priceCement"},
         {"42", "2400", "420"},
         "", // no result boxes: its refusals keep its table (LeastCostDialogTest)
         "",
         ""},
        {"reducer, mass",
         "reducerMass",
         "掺减水剂配合比计算(质量法)",
         kMaterials6 + QStringList{"mu", "xi"},
         {"348.2", "100", "110", "649.9", "1206.9", "195", "10", "1.5"},
         prefixed("mix_", kMaterials7) + prefixed("ratios_", kMaterials7),
         {},
         kReducerCaptions + QStringList{"基准配合比（每立方米混凝土材料质量比）",
                                        "混凝土配合比（每立方米混凝土材料质量比）"},
         "",
         "calculateButton",
         kMaterials6 + QStringList{"mu", "xi"} + kMixMaterialButtons,
         kMaterials6.mid(1) + QStringList{"mu", "xi", "calculateButton"},
         "",
         {},
         kReducerMassWorkedReport,
         {"mix_cement", "mix_sand", "mix_stone", "mix_water", "mix_admixture", "ratios_cement"},
         {"313.39247581512", "669.4", "1243.2", "175.5", "7.5", "1"},
         "xi",
         "-1.5",
         "数据输入有误，请注意。"},
        {"reducer, volume",
         "reducerVolume",
         "掺减水剂配合比计算(体积法)",
         kMaterials6 + QStringList{"mu", "xi", "rhoC", "rhoF", "rhoK", "rhoS", "rhoG", "rhoW"},
         {"348.2", "100", "110", "640.9", "1190.2", "195", "10", "1.5", "3100", "1500", "2300", "2650",
          "2700", "1000"},
         prefixed("mix_", kMaterials7) + prefixed("ratios_", kMaterials7),
         {},
         kReducerCaptions + QStringList{"基准配合比(每立方米混凝土材料质量比)",
                                        "混凝土配合比(每立方米混凝土材料质量比)", "水泥密度kg/m3",
                                        "粉煤灰密度kg/m3", "粒化高炉矿渣粉密度kg/m3", "砂表观密度kg/m3",
                                        "石料表观密度kg/m3", "水密度kg/m3"},
         "",
         "calculateButton",
         kMaterials6 + QStringList{"mu", "xi", "rhoC", "rhoF", "rhoK", "rhoS", "rhoG", "rhoW"} +
             kMixMaterialButtons,
         kMaterials6.mid(1) +
             QStringList{"mu", "xi", "rhoC", "rhoF", "rhoK", "rhoS", "rhoG", "rhoW", "calculateButton"},
         "",
         {},
         kReducerVolumeWorkedReport,
         {"mix_cement", "mix_sand", "mix_stone", "mix_water", "mix_admixture", "ratios_cement"},
         {"313.39247581512", "680.492410074259", "1263.7", "175.5", "4.7", "1"},
         "cement",
         "-348.2",
         "数据输入有误，请注意。"},
        {"site mix",
         "siteMix",
         "施工配合比计算",
         kMaterials6 + QStringList{"omegaF", "omegaK", "omegaS", "omegaG"},
         {"296", "78.3", "80", "618.4", "1206.9", "195", "2", "1.5", "2.5", "1"},
         prefixed("mix_", kMaterials6) + prefixed("ratios_", kMaterials6),
         {},
         kColumns6 + QStringList{"基准配合比(每立方米混凝土材料质量比)", "计算参数",
                                 "施工配合比(每立方米混凝土材料质量比)", "材料用量kg", "配合比",
                                 "粉煤灰含水量 %", "矿渣粉含水量 %", "砂含水量 %", "石子含水量 %",
                                 "计算配合比(&B)", "取上次配合比(&I)", "返回(&C)"},
         "",
         "",
         kMaterials6 + QStringList{"omegaF", "omegaK", "omegaS", "omegaG"} + kMixMaterialButtons,
         {}, // Enter in a box closes this dialog (AdjustDialogsTest)
         "",
         {},
         kSiteMixWorkedReport,
         prefixed("mix_", kMaterials6) + QStringList{"ratios_cement"},
         {"296", "79.9", "81.2", "633.9", "1219", "164.7", "1"},
         "omegaG",
         "-1",
         "数据输入有误，请注意。"},
        {"batch",
         "batch",
         "投料量计算",
         kMaterials7 + QStringList{"volume"},
         {"296", "78.3", "80", "618.4", "1206.9", "195", "5", "0.35"},
         prefixed("mix_", kMaterials7),
         {},
         {"配合比(每立方米材料用量kg)", "投料配合比(每拌和数量材料用量kg)", "拌和数量 m3", "水泥", "粉煤灰",
          "矿渣粉", "砂", "石子", "水", "减水剂", "计算(&B)", "取上次配合比(&I)", "返回(&C)"},
         "calculateButton",
         "calculateButton",
         kMaterials7 + QStringList{"volume"} + kMixButtons,
         kMaterials7.mid(1) + QStringList{"volume", "calculateButton"},
         "",
         {},
         kBatchWorkedReport,
         prefixed("mix_", kMaterials7),
         {"103.6", "27.4", "28", "216.4", "422.4", "68.3", "1.8"},
         "volume",
         "-0.1",
         "数据输入有误，请注意。"},
        {"lab correction",
         "labCorrect",
         "校正试验室配合比",
         kMaterials6 + QStringList{"measuredDensity"},
         {"296", "78.3", "80", "618.4", "1206.9", "195", "2480"},
         QStringList{"calculatedDensity", "error", "delta"} + prefixed("mix_", kMaterials6),
         {},
         kColumns6 + QStringList{"设计配合比(每立方米材料用量kg)", "混凝土表观密度计算值 kg/m3", "实测数据",
                                 "混凝土表观密度实测值 kg/m3", "误差%", "校正系数δ",
                                 "校正配合比(每立方米材料用量kg)", "计算(&B)", "取上次配合比(&I)",
                                 "选用材料(&M)...", "返回(&C)"},
         "calculateButton",
         "calculateButton",
         kMaterials6 + QStringList{"measuredDensity"} + kMixMaterialButtons,
         kMaterials6.mid(1) + QStringList{"measuredDensity", "calculateButton"},
         "",
         {},
         kLabCorrectWorkedReport,
         QStringList{"calculatedDensity", "error", "delta"} + prefixed("mix_", kMaterials6),
         {"2474.6", "0.2", "1", "296", "78.3", "80", "618.4", "1206.9", "195"},
         "measuredDensity",
         "-2480",
         "数据输入有误，请注意。"},
        {"std dev",
         "stdDev",
         "计算混凝土强度标准差",
         {"strength"},
         {"0"},
         {"rowCount", "stdDev"},
         {},
         {"混凝土试件强度", "试件强度", "输入试件强度 MPa", "<< 添加(&A)", ">> 删除(&D)",
          "混凝土试件强度数据应不小于30组", "混凝土强度试件组数", "混凝土强度标准差MPa", "计算标准差(&B)",
          "返回(&C)",
          "注：适用条件是具有近1-3个月的同一品种、同一强度等级混　　凝土的强度资料，且试件组数不小于30。"},
         "addButton",
         "addButton",
         {"strength", "addButton", "deleteButton", "calculateButton", "returnButton", "rows"},
         {"addButton"},
         "规范要求砼试件强度数据不少于30组。",
         thirtyStrengths(),
         "",
         {"rowCount", "stdDev"},
         {"30", "5.09"},
         "", // its refusals are the list's (StatsDialogsTest)
         "",
         ""},
        {"wb interpolation",
         "wbInterp",
         "计算混凝土配制强度对应的水胶比(插值法)",
         {"strength1", "wb1", "strength2", "wb2", "requiredStrength"},
         QStringList(5, "0"),
         {"wbResult"},
         {},
         {"试配得到的混凝土强度与水胶比对应关系", "试配强度1", "→试配水胶比1", "试配强度2", "→试配水胶比2",
          "计算混凝土配制强度对应的水胶比", "要求配制强度", "—→水胶比", "计算(&B)", "返回(&C)"},
         "",
         "",
         QStringList{"strength1", "strength2", "wb1", "wb2", "requiredStrength"} + kButtons,
         {"strength2", "wb1", "wb2", "requiredStrength", "calculateButton"},
         "混凝土强度和水胶比数值应大于零。",
         {"strength1=30", "wb1=0.50", "strength2=40", "wb2=0.40", "requiredStrength=35.33"},
         "",
         {"wbResult", "wb1"},
         {"0.446", "0.5"},
         "requiredStrength",
         "29.9",
         "要求混凝土配制强度应在已知两个试配的混凝土强度之间。"},
        {"trial mix",
         "trialMix",
         "试配与调整",
         kTrialInputs,
         {"0.6", "195", "0", "0", "38", "2400", "0", "0.05", "1", "0", "0", "0", "38.2", "0"},
         trialResults(),
         {},
         {"试拌配合比",
          "配合比(每立方米材料用量kg)",
          "试配强度与配合比的确定",
          "强度与胶水比关系",
          "试拌水胶比",
          "用水量kg",
          "粉煤灰掺量%",
          "矿渣粉掺量%",
          "砂率%",
          "假定质量kg/m3",
          "外加剂掺量%",
          "水胶比增减值",
          "砂率增减值%",
          "配合比1",
          "配合比2(试拌)",
          "配合比3",
          "确定的配合比",
          "水胶比",
          "水泥",
          "粉煤灰",
          "矿渣粉",
          "砂",
          "石子",
          "水",
          "外加剂",
          "28d抗压强度MPa",
          "配制强度MPa",
          "实测表观密度kg/m3",
          "斜率A",
          "截距C",
          "相关系数r",
          "所需胶水比",
          "表观密度计算值kg/m3",
          "校正系数δ",
          "计算试配配合比(&B)",
          "确定配合比(&D)",
          "取上次配合比(&I)",
          "选用材料(&M)...",
          "保存图像(&S)...",
          "导出 Excel(&X)...",
          "返回(&C)"},
         "calculateButton",
         "calculateButton",
         // The buttons left to right; Enter from the last box still reaches 确定配合比.
         kTrialInputs + QStringList{"trialButton", "calculateButton", "lastMixButton", "materialsButton",
                                    "saveChartButton", "exportButton", "returnButton"},
         kTrialInputs.mid(1) + QStringList{"calculateButton"},
         "数据输入有误，请改正。",
         {"wb=0.53", "waterContent=171", "sandRatio=34", "wbStep=0.03", "strength1=28.6", "strength2=26.8",
          "strength3=21.5", "fcuo=26.6"},
         kTrialAdjustWorkedReport,
         {"slope", "chosenWb", "chosenSandRatio", "mix_cement", "mix_sand", "mix_stone", "delta", "mix1_wb"},
         {"32.790137505927", "0.52", "33.6666666666667", "328.846153846154", "639.718461538461",
          "1260.43538461538", "0", "0"},
         "strength2",
         "-1",
         "数据输入有误，请改正。"},
        {"compliance check",
         "complianceCheck",
         "配合比规范核查",
         kMaterials6 + QStringList{"chloride", "airContent", "alkali"},
         {"325", "0", "0", "714.4", "1165.6", "195", "0", "0", ""},
         {"wb", "binder", "flyAshShare", "slagShare", "sandRatio"},
         {"verdict"},
         kColumns6 + QStringList{"核查条件",
                                 "配合比(每立方米材料用量kg)",
                                 "计算结果",
                                 "核查结果",
                                 "混凝土强度等级",
                                 "结构类型",
                                 "水泥品种",
                                 "环境类别",
                                 "氯离子环境",
                                 "引气剂",
                                 "抗渗等级",
                                 "抗冻等级",
                                 "粗骨料最大公称粒径mm",
                                 "泵送混凝土",
                                 "大体积混凝土",
                                 "氯离子含量%",
                                 "含气量%",
                                 "碱含量kg/m3",
                                 "水胶比",
                                 "胶凝材料用量kg",
                                 "粉煤灰掺量%",
                                 "矿渣粉掺量%",
                                 "砂率%",
                                 "核查结论",
                                 "核查(&B)",
                                 "取上次配合比(&I)",
                                 "选用材料(&M)...",
                                 "导出 Excel(&X)...",
                                 "返回(&C)"},
         "calculateButton",
         "calculateButton",
         // Enter from the last box reaches 核查; the table of the rows is last in the cycle.
         kComplianceLists + QStringList{"chloride", "airContent", "alkali"} + kMaterials6 +
             QStringList{"calculateButton", "lastMixButton", "materialsButton", "exportButton",
                         "returnButton", "checkTable"},
         kComplianceLists.mid(1) + QStringList{"chloride", "airContent", "alkali"} + kMaterials6 +
             QStringList{"calculateButton"},
         "",
         {},
         kCheckOpeningReport,
         {"wb", "binder", "flyAshShare", "slagShare", "sandRatio", "verdict"},
         {"0.6", "325", "0", "0", "38", "全部满足"},
         "water",
         "-1",
         "数据输入有误，请改正。"},
        {"strength evaluation",
         "strengthEvaluation",
         "混凝土强度检验评定",
         {"strength", "sigma0"},
         {"0", "4"},
         {"n", "mean", "sd", "lotSd", "min", "lambda1", "lambda2", "lambda3", "lambda4"},
         {"sigma0Used"}, // empty until an evaluation takes a σ0
         {"混凝土试件强度",
          "检验批",
          "试件强度",
          "评定结果",
          "混凝土强度等级",
          "评定方法",
          "检验期标准差σ0 MPa",
          "输入试件强度 MPa",
          "粘贴强度值",
          "<< 添加(&A)",
          "删除(&D)",
          "清空(&L)",
          "粘贴(&P)",
          "导入(&M)...",
          "试件组数",
          "强度平均值 mfcu MPa",
          "强度标准差 Sfcu MPa",
          "强度最小值 fcu,min MPa",
          "评定结论",
          "λ1",
          "λ4",
          "取用 Sfcu MPa",
          "取用 σ0 MPa",
          "评定(&B)",
          "打印表格(&F)...",
          "保存图像(&S)...",
          "导出 Excel(&X)...",
          "返回(&C)",
          "工程名称",
          "结构部位"},
         "addButton",
         "addButton",
         {"strength", "addButton", "values", "pasteButton", "importButton", "calculateButton",
          "printFormButton", "saveChartButton", "exportButton", "returnButton", "limitTable", "rows",
          "deleteButton", "clearButton", "project", "part", "gradeIndex", "methodIndex", "sigma0"},
         {}, // Enter in the strength box adds it (EvaluateDialogTest)
         "请先输入强度值。",
         {QStringLiteral("values=") + kEvaluateWorkedStrengths, "pasteButton"},
         kEvaluateWorkedReport,
         {"n", "mean", "sd", "lotSd", "min", "lambda1", "lambda2", "lambda3"},
         {"12", "34.9", "2.5", "2", "31.2", "1.15", "0.9", "0"},
         "", // its refusals are the evaluation's (EvaluateDialogTest)
         "",
         ""},
    };
    return all;
}

// One row per dialog, the column "dialog" its index in dialogs().
void addDialogRows() {
    // The column's name and type must match the QFETCH(int, dialog) of the tests. The row carries
    // an index and not the case itself, which saves declaring DialogCase to Qt's meta-type system.
    QTest::addColumn<int>("dialog");
    // Reads the table afresh, so a dialog added to dialogs() enters the tests that use this
    // function with no further change. The cast is needed because the column is declared int while
    // the counter is a size_t.
    for (std::size_t i = 0; i < dialogs().size(); ++i)
        QTest::newRow(dialogs()[i].tag) << int(i);
}

// Turns the recorded messages into the type the expectations have, so that both sides of a
// QCOMPARE agree and a failure names the first text that differs.
QStringList strings(const std::vector<std::string>& texts) {
    QStringList out;
    for (const auto& t : texts)
        out << QString::fromStdString(t);
    return out;
}

// Returns names and not a yes or no, so one comparison checks both which button is the default and
// that there is no second one: two defaults give a list of two and fail against a list of one.
QStringList defaultButtons(QWidget& dialog) {
    QStringList out;
    for (auto* button : dialog.findChildren<QPushButton*>())
        if (button->isDefault())
            out << button->objectName();
    return out;
}

// QStringList{""} would be a list with one empty name and would not equal the empty list that
// defaultButtons gives for a dialog without a default, so the empty case is made separately.
QStringList nameOrNone(const QString& name) {
    return name.isEmpty() ? QStringList() : QStringList{name};
}

// Runs a worked example's steps through the widgets.
void runSteps(QWidget& dialog, const QStringList& steps) {
    // The steps run strictly in order, which the examples depend on: "strength=30" must stand in
    // its box before "addButton" is clicked, and the next strength then replaces it.
    for (const auto& step : steps) {
        // Splits at the first equals sign, so "wb1=0.50" gives the box wb1 and the text 0.50, and
        // a further equals sign would stay in the text. A step without one is taken as the name of
        // a button.
        const auto equals = step.indexOf('=');
        if (equals < 0) {
            auto* button = dialog.findChild<QPushButton*>(step);
            // A failed QVERIFY2 returns from this helper and not from the test that called it.
            // Callers therefore ask QTest::currentTestFailed() afterwards and stop there.
            QVERIFY2(button, qPrintable("no button " + step));
            button->click();
        } else {
            // The multi-line area is tried first because a line edit lookup would not find it:
            // QPlainTextEdit is a class of its own. The strength evaluation's "values=" step takes
            // this path, and other boxes fall through to the line edit below.
            if (auto* area = dialog.findChild<QPlainTextEdit*>(step.left(equals))) {
                area->setPlainText(step.mid(equals + 1));
                continue;
            }
            auto* box = dialog.findChild<QLineEdit*>(step.left(equals));
            QVERIFY2(box, qPrintable("no box " + step.left(equals)));
            // Sets the text directly, with no key presses, so nothing in an example depends on the
            // focus or on what Enter does in that box. The old text is replaced, not added to.
            box->setText(step.mid(equals + 1));
        }
    }
}

} // namespace

// Qt Test runs the private slots as tests and calls a slot of the same name ending in _data first
// to get its rows, so the two names must be changed together. The tests share no dialog or
// document; the watchdog is the one member, and a test that means to open a modal window must
// allow it there before opening it.
class CalculatorDialogTest : public QObject {
    Q_OBJECT
    ModalWatchdog watchdog;

private slots:
    // Runs before each data row, not once per test, so a window noted in one row is not counted
    // against the next.
    void init() { watchdog.clear(); }
    // Runs after each row and fails it if the watchdog noted a window nobody allowed. The names
    // are joined into the message, since the assertion alone would not tell which window appeared.
    void cleanup() { QVERIFY2(watchdog.unexpected.isEmpty(), qPrintable(watchdog.unexpected.join("; "))); }

    // ---- every dialog, one row each

    // Built by the command's factory over its parent: its title, every control bound,
    // the boxes' texts, the captions and the default button.
    void opensWithItsDefaults_data() { addDialogRows(); }
    void opensWithItsDefaults() {
        QFETCH(int, dialog);
        const DialogCase& entry = dialogs()[dialog];
        StringDocument document;
        QWidget parent;
        // Declared after the document and the parent because locals are destroyed in reverse
        // order: what the returned handle owns goes first, while the parent widget and the
        // document it was given still exist.
        const auto calculator = makeCalculatorDialog(entry.kind, &parent, document);
        QVERIFY(calculator);
        QCOMPARE(calculator->parentWidget(), &parent);
        // A control added to a form but not to its binder would show up here by name. Without this
        // check such a box could sit in the window and have no effect on the calculation.
        QVERIFY2(calculator->binder().unboundControls().isEmpty(),
                 qPrintable(calculator->binder().unboundControls().join(",")));
        QCOMPARE(calculator->windowTitle(), entry.title);
        QCOMPARE(texts(*calculator, entry.inputs), entry.inputTexts);
        // Builds as many "0" texts as the row has result boxes. For the series and least-cost
        // designs, which show tables instead, both sides are empty lists and the comparison holds.
        QCOMPARE(texts(*calculator, entry.results), QStringList(entry.results.size(), "0"));
        QCOMPARE(missing(entry.captions, captions(*calculator)), QStringList());
        // Must be read before the dialog is shown. QDialog may pick a default button of its own on
        // showing, and after that the layout's setting can no longer be told from Qt's choice.
        QCOMPARE(defaultButtons(*calculator), nameOrNone(entry.defaultButton));
        showActive(*calculator);
        QCOMPARE(defaultButtons(*calculator), nameOrNone(entry.shownDefaultButton));
    }

    // The result boxes, and only they (and the design's γc), are read-only, outside the
    // tab order and centred.
    void resultBoxesAreReadOnlyAndOutsideTheTabOrder_data() { addDialogRows(); }
    void resultBoxesAreReadOnlyAndOutsideTheTabOrder() {
        QFETCH(int, dialog);
        const DialogCase& entry = dialogs()[dialog];
        StringDocument document;
        const auto calculator = makeCalculatorDialog(entry.kind, nullptr, document);
        QStringList readOnly;
        for (auto* edit : calculator->findChildren<QLineEdit*>())
            if (edit->isReadOnly())
                readOnly << edit->objectName();
        // findChildren follows the widget tree and the table follows the form, so both lists are
        // sorted before they are compared.
        readOnly.sort();
        QStringList expected = entry.results + entry.alsoReadOnly;
        expected.sort();
        // Comparing the whole lists works both ways: a result box left editable is missing on the
        // left, and an input made read-only is extra there. For the mass method each side has 13
        // names, the twelve results and gammaC.
        QCOMPARE(readOnly, expected);
        for (const auto& name : entry.results + entry.alsoReadOnly) {
            // The pointer needs no check of its own, because the comparison above has already
            // found every one of these names among the dialog's line edits and would have ended
            // the test otherwise.
            auto* box = calculator->findChild<QLineEdit*>(name);
            QCOMPARE(box->focusPolicy(), Qt::NoFocus);
            QCOMPARE(box->alignment(), Qt::AlignCenter);
        }
    }

    // Tab visits the controls in their order from the one that has the focus on opening;
    // Enter moves on from box to box and, on the calculate button, calculates (Return
    // and the keypad's Enter alike) and leaves the dialog open.
    void tabOrderAndEnter_data() { addDialogRows(); }
    void tabOrderAndEnter() {
        QFETCH(int, dialog);
        const DialogCase& entry = dialogs()[dialog];
        StringDocument document;
        const auto calculator = makeCalculatorDialog(entry.kind, nullptr, document);
        RecordingPrompter messages;
        // Catches the messages in a list. With no prompter set, a message opens a real modal box,
        // as the message box test below relies on, and the key press would not return until
        // somebody closed it.
        calculator->setPrompter(&messages);
        showActive(*calculator);
        // QApplication::focusWidget() gives a widget of the active window only, which is why the
        // dialog is shown and activated first.
        QCOMPARE(QApplication::focusWidget(), child(*calculator, qPrintable(entry.tabOrder.first())));
        // The chain starts at the focused widget and is compared as a whole, so a control left
        // out, added or moved fails here, and so does a result box that has become reachable by
        // Tab.
        QCOMPARE(tabChain(*calculator, entry.tabOrder.first()), entry.tabOrder);
        // The walk takes as many steps as the row lists. For the batch dialog that is eight: six
        // further materials, the volume and the calculate button. The site mix and the strength
        // evaluation list none, since Enter in their first box does something else.
        if (!entry.enterWalk.isEmpty())
            QCOMPARE(
                enterWalk(*child(*calculator, qPrintable(entry.tabOrder.first())), entry.enterWalk.size()),
                entry.enterWalk);
        // Walking with Enter must not calculate on the way. These checks come before the first key
        // press on the calculate button, so that a report or a message found later can be put down
        // to that press.
        QVERIFY(document.text().empty());
        QVERIFY(messages.messages.empty());

        // On the untouched form a calculator gives either its report or a message, not both. The
        // trial mix has a report in its row, but opens with strengths of 0 and so answers with a
        // message first; its expected document text is therefore empty here.
        const std::string report = entry.openingMessage.isEmpty() ? entry.report : "";
        const QStringList message =
            entry.openingMessage.isEmpty() ? QStringList() : QStringList{entry.openingMessage};
        QTest::keyClick(child(*calculator, "calculateButton"), Qt::Key_Return);
        QCOMPARE(document.text(), report);
        QCOMPARE(strings(messages.texts()), message);
        // The keypad's Enter is a key code of its own in Qt, so handling Return alone would miss
        // it. The second press also shows that reports are added one after the other and that a
        // message is given again each time.
        QTest::keyClick(child(*calculator, "calculateButton"), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(document.text(), report + report);
        QCOMPARE(strings(messages.texts()), message + message);
        QVERIFY(calculator->isVisible());
    }

    // The worked example, calculated twice: the report after the document's text, twice,
    // and the results in their boxes, each showing its first digits.
    void workedExampleFillsTheBoxes_data() { addDialogRows(); }
    void workedExampleFillsTheBoxes() {
        QFETCH(int, dialog);
        const DialogCase& entry = dialogs()[dialog];
        // The document starts with a line of its own, so the comparison would fail if a report
        // replaced the text or were put before it.
        StringDocument document("现场记录\r\n");
        const auto calculator = makeCalculatorDialog(entry.kind, nullptr, document);
        RecordingPrompter messages;
        calculator->setPrompter(&messages);
        showActive(*calculator);
        runSteps(*calculator, entry.steps);
        // runSteps can only end itself when a widget is missing. Without this return the test
        // would go on to calculate with half the example typed in and bury the real cause under
        // further failures.
        if (QTest::currentTestFailed())
            return;
        // For the trial mix this gives a water-binder ratio of 0.52, so the cement is 171 / 0.52 =
        // 328.846. The sand ratio falls in proportion from the trial's 34: 0.01 of the 0.03 step
        // takes off a third of 1, leaving 33.6667. Its mix1_wb stays "0", because the trial button
        // is not among the steps.
        child<QPushButton>(*calculator, "calculateButton")->click();
        QCOMPARE(document.text(), std::string("现场记录\r\n") + entry.report);
        // Inputs may be listed among the shown boxes to check how they are written back: the
        // interpolation's wb1 was typed as 0.50 and must read 0.5 after calculating.
        QCOMPARE(texts(*calculator, entry.shownBoxes), entry.shownTexts);
        // The second calculation starts from boxes the first one has rewritten. It must give the
        // same report and texts, so a figure that was rounded into its input box and then read
        // back differently would fail here.
        child<QPushButton>(*calculator, "calculateButton")->click();
        QCOMPARE(document.text(), std::string("现场记录\r\n") + entry.report + entry.report);
        QCOMPARE(texts(*calculator, entry.shownBoxes), entry.shownTexts);
        QCOMPARE(strings(messages.texts()), QStringList());
        // QLineEdit puts the cursor at the end when its text is set, which scrolls a long figure
        // such as 2.19815384615385 to its last digits. The cursor has to be back at 0 for the
        // leading digits to be seen.
        for (const auto& name : entry.results)
            QCOMPARE(child<QLineEdit>(*calculator, qPrintable(name))->cursorPosition(), 0);
    }

    // A refused check after the worked example: its one message, the document and the
    // results as they were, the box keeping what was typed.
    void refusedCheckLeavesTheDocumentAndTheResultsAlone_data() {
        QTest::addColumn<int>("dialog");
        // Leaves out the rows with no refusedBox, whose refusals are tested elsewhere. The number
        // passed on is still the index in dialogs(), not the count of rows added, so the test
        // finds the right case after a gap.
        for (std::size_t i = 0; i < dialogs().size(); ++i)
            if (!dialogs()[i].refusedBox.isEmpty())
                QTest::newRow(dialogs()[i].tag) << int(i);
    }
    void refusedCheckLeavesTheDocumentAndTheResultsAlone() {
        QFETCH(int, dialog);
        const DialogCase& entry = dialogs()[dialog];
        StringDocument document;
        const auto calculator = makeCalculatorDialog(entry.kind, nullptr, document);
        RecordingPrompter messages;
        calculator->setPrompter(&messages);
        showActive(*calculator);
        // Takes the read-only boxes from the dialog itself instead of the row's lists, so the
        // comparison at the end also covers boxes such as gammaC and verdict.
        QStringList results;
        for (auto* edit : calculator->findChildren<QLineEdit*>())
            if (edit->isReadOnly())
                results << edit->objectName();
        // A first calculation fills the results; the refused one must leave them and the document so.
        runSteps(*calculator, entry.steps);
        if (QTest::currentTestFailed())
            return;
        child<QPushButton>(*calculator, "calculateButton")->click();
        // Taken after the first calculation and compared after the refused one. An empty document
        // would say less: it could not show that a report already written survives.
        const std::string report = document.text();
        const QStringList before = texts(*calculator, results);
        // At least one box must show something other than "0". The batch opens with seven zeros,
        // so if its calculation had filled nothing, comparing before and after would prove
        // nothing.
        QVERIFY(before.count("0") < before.size());
        // The list has to be empty at this point, because the comparison after the refusal expects
        // exactly one message in it.
        QVERIFY(messages.messages.empty());
        calculator->findChild<QLineEdit*>(entry.refusedBox)->setText(entry.refusedText);
        child<QPushButton>(*calculator, "calculateButton")->click();
        QCOMPARE(strings(messages.texts()), QStringList{entry.refusedMessage});
        QCOMPARE(document.text(), report);
        // The refused text must stay for the user to correct, so the dialog may not put back the
        // former value or rewrite the box when its check fails.
        QCOMPARE(calculator->findChild<QLineEdit*>(entry.refusedBox)->text(), entry.refusedText);
        QVERIFY(!results.isEmpty());
        QCOMPARE(texts(*calculator, results), before);
    }

    // "返回(&C)" closes the dialog, and so does Escape from any box the focus can be in.
    void returnButtonAndEscapeClose_data() { addDialogRows(); }
    void returnButtonAndEscapeClose() {
        QFETCH(int, dialog);
        const DialogCase& entry = dialogs()[dialog];
        // One document serves every dialog opened in this test and is looked at once, at the end:
        // closing by either way must not have written to it.
        StringDocument document;
        {
            const auto calculator = makeCalculatorDialog(entry.kind, nullptr, document);
            showActive(*calculator);
            child<QPushButton>(*calculator, "returnButton")->click();
            QVERIFY(!calculator->isVisible());
            QCOMPARE(calculator->result(), int(QDialog::Rejected));
        }
        // Counts the boxes in which Escape was really pressed, since the loop below may skip some.
        int escapes = 0;
        for (const auto& name : entry.inputs) {
            // A new dialog for each box, because the Escape before it has closed the last one.
            const auto calculator = makeCalculatorDialog(entry.kind, nullptr, document);
            showActive(*calculator);
            auto* box = child<QLineEdit>(*calculator, qPrintable(name));
            // The focus cannot be put into a disabled box or one out of the tab order, such as the
            // read-only gammaC in the design rows, so Escape could not be pressed there.
            if (!box->isEnabled() || !(box->focusPolicy() & Qt::TabFocus))
                continue;
            box->setFocus(Qt::TabFocusReason);
            QTest::keyClick(box, Qt::Key_Escape);
            QVERIFY2(!calculator->isVisible(), qPrintable(name));
            QCOMPARE(calculator->result(), int(QDialog::Rejected));
            ++escapes;
        }
        // Fails a row whose boxes were all skipped, which would otherwise pass without having
        // tested Escape.
        QVERIFY(escapes > 0);
        QVERIFY(document.text().empty());
    }

    // Each command opens its dialog afresh, modally, centred over the main window, and
    // destroys it when it closes: what was typed is gone at the next opening.
    void everyCommandBuildsAFreshDialogCentredOverItsParentAndDestroysIt_data() { addDialogRows(); }
    void everyCommandBuildsAFreshDialogCentredOverItsParentAndDestroysIt() {
        QFETCH(int, dialog);
        const DialogCase& entry = dialogs()[dialog];
        QWidget mainWindow;
        mainWindow.setGeometry(40, 30, 720, 540); // inside the offscreen screen, which a dialog never leaves
        showActive(mainWindow);
        StringDocument document;

        // Two openings are needed: the first types "30" into the first input box, and the second
        // must find the opening text there again. One opening alone could not tell a fresh dialog
        // from one that is kept and shown again.
        for (int opening = 0; opening < 2; ++opening) {
            // QPointer becomes null when its object is destroyed, so it can be asked about the
            // dialog after the dialog is gone. A plain pointer would keep its old value.
            QPointer<QWidget> seen;
            QString textOnOpening;
            QRect dialogFrame;
            // Queued before the dialog is opened, because opening it blocks. The timer fires
            // inside the dialog's own event loop, does what a user would do, and ends that loop
            // with Escape. Whatever the checks need must be copied out here, while the dialog
            // exists.
            QTimer::singleShot(0, this, [&] {
                auto* calculator = qobject_cast<CCalculatorDlg*>(QApplication::activeModalWidget());
                if (!calculator)
                    return;
                seen = calculator;
                dialogFrame = calculator->frameGeometry();
                auto* box = child<QLineEdit>(*calculator, qPrintable(entry.inputs.first()));
                textOnOpening = box->text();
                box->setText("30"); // gone with the dialog
                QTest::keyClick(calculator, Qt::Key_Escape);
            });
            // Must come before the call below, which does not return while the dialog is open. The
            // watchdog would otherwise report the dialog itself as unexpected and fail the row in
            // cleanup().
            watchdog.allow([](QWidget* w) { return qobject_cast<CCalculatorDlg*>(w) != nullptr; });
            runCalculatorDialog(entry.kind, &mainWindow, document);

            // The text stays empty if the timer found no calculator dialog as the active modal
            // widget, so this check tells a dialog that was not modal from one that opened with a
            // wrong text.
            QVERIFY2(!textOnOpening.isEmpty(), "the dialog did not open modally");
            QCOMPARE(textOnOpening, entry.inputTexts.first());
            QVERIFY(seen.isNull());
            // Centred over the main window; a dialog wider than the offscreen screen
            // starts at the screen's left edge instead, and one too tall to be centred
            // without crossing the screen's top edge starts at that edge.
            const QPoint mainCentre = mainWindow.frameGeometry().center();
            const QRect screen = mainWindow.screen()->availableGeometry();
            // The main window's centre is near 400, 300. On a screen 800 wide starting at 0, a
            // dialog 1000 wide is expected around x = 500, its left edge at 0. One 700 high is
            // expected around y = 350, since centred on 300 its top would lie at -50; the larger
            // of the two values is taken.
            const QPoint wanted(dialogFrame.width() <= screen.width()
                                    ? mainCentre.x()
                                    : screen.left() + dialogFrame.width() / 2,
                                std::max(mainCentre.y(), screen.top() + dialogFrame.height() / 2));
            // The distance is the horizontal and the vertical offset added together, so the 40
            // pixels cover both. They leave room for window frames and for halves lost in integer
            // division.
            QVERIFY2((dialogFrame.center() - wanted).manhattanLength() < 40,
                     qPrintable(QString("dialog %1x%2 centred at %3,%4, wanted near %5,%6")
                                    .arg(dialogFrame.width())
                                    .arg(dialogFrame.height())
                                    .arg(dialogFrame.center().x())
                                    .arg(dialogFrame.center().y())
                                    .arg(wanted.x())
                                    .arg(wanted.y())));
        }
        QVERIFY(document.text().empty());
    }

    // ---- through the batch dialog

    void messageBoxesHaveTheirCaptionIconAndOneOkButton_data() {
        QTest::addColumn<QString>("cement");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("text");
        // Two ways a box can be wrong: "-1" is a number the calculator's check refuses, while
        // "abc" cannot be read as a number at all. They differ in caption, icon and text, so the
        // two messages must not be merged.
        QTest::newRow("a failed check")
            << "-1"
            << "提示" << int(QMessageBox::Information) << "数据输入有误，请注意。";
        QTest::newRow("not a number") << "abc"
                                      << "quarrion" << int(QMessageBox::Warning) << "请键入一个数。";
    }
    void messageBoxesHaveTheirCaptionIconAndOneOkButton() {
        QFETCH(QString, cement);
        QFETCH(QString, caption);
        QFETCH(int, icon);
        QFETCH(QString, text);
        StringDocument document;
        // No prompter is set on this dialog, unlike in the other tests, so that the real
        // QMessageBox opens and its looks can be read.
        CBatchDlg dialog(nullptr, document);
        showActive(dialog);
        child<QLineEdit>(dialog, "cement")->setText(cement);

        QString seenCaption, seenText;
        // Starts at -1, which is no QMessageBox icon, so a box that did not open cannot pass for
        // one with the right icon.
        int seenIcon = -1;
        // Holds pointers to buttons that belong to the message box. They may be gone once the
        // click below returns, so use the size of the list afterwards, not what it points to.
        QList<QAbstractButton*> seenButtons;
        // Queued before the click on the calculate button, which does not return until the message
        // box is closed. The texts and the icon are copied first and OK is clicked last, since
        // that click ends the box.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            seenCaption = box->windowTitle();
            seenText = box->text();
            seenIcon = box->icon();
            seenButtons = box->buttons();
            box->button(QMessageBox::Ok)->click();
        });
        watchdog.allow([](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; });
        child<QPushButton>(dialog, "calculateButton")->click();

        QCOMPARE(seenCaption, caption);
        QCOMPARE(seenText, text);
        QCOMPARE(seenIcon, icon);
        QCOMPARE(seenButtons.size(), 1);
        QVERIFY(document.text().empty());
        // Applies to the row with "abc" alone. The dialog's own focusWidget() is asked, which
        // remembers the focus inside that window whether or not it is the active one again after
        // the box has closed.
        if (icon == QMessageBox::Warning) // the framework's message hands the focus to its box
            QCOMPARE(dialog.focusWidget(), static_cast<QWidget*>(child<QLineEdit>(dialog, "cement")));
    }

    void notANumberPutsTheFocusOnThatBoxWithItsTextSelected() {
        StringDocument document("纪要");
        CBatchDlg dialog(nullptr, document);
        RecordingPrompter messages;
        dialog.setPrompter(&messages);
        showActive(dialog);
        auto* stone = child<QLineEdit>(dialog, "stone");
        // The third character is the letter o, so the text begins with digits but is not a number
        // as a whole. Reading just the leading 12 would let it through.
        stone->setText("12o6.9");
        // Moves the focus away from the stone box first, and click() does not move it by itself.
        // The focus found there afterwards must then have been put there by the refusal.
        child<QPushButton>(dialog, "calculateButton")->setFocus();
        child<QPushButton>(dialog, "calculateButton")->click();

        QCOMPARE(messages.texts(), std::vector<std::string>{"请键入一个数。"});
        // The text alone would not show which kind of message was asked for. Both sides are cast
        // to int because QCOMPARE can print an int when the comparison fails.
        QCOMPARE(int(messages.messages[0].kind), int(Message::Kind::Framework));
        QCOMPARE(QApplication::focusWidget(), stone);
        // With the whole text selected, the next key typed replaces it. The text itself must still
        // be what was typed, as the user has to see the slip to correct it.
        QCOMPARE(stone->selectedText(), QStringLiteral("12o6.9"));
        QCOMPARE(document.text(), std::string("纪要"));
    }
};

// Makes a main() that creates the QApplication the widgets need and runs the slots. The .moc file
// has to be included after it because the Q_OBJECT class is declared in this source file and not
// in a header.
QTEST_MAIN(CalculatorDialogTest)
#include "CalculatorDialogTest.moc"
