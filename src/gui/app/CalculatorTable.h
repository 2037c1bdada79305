// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The calculators of the program, one row each: its command (number, action name,
// texts, icon), where it stands in the design menu and on the toolbar, and its dialog.
//
// Both halves of the program read the table: the window its commands
// (CommandTable.cpp), which it shows without a dialog in sight (they need Qt Charts,
// which the window neither includes nor links), and the tools module the dialogs
// (CalculatorDialogs.cpp). So the table comes in two readings, alike but for the
// dialog column: kCalculatorTable<false>, the window's, has no factories (null), and
// only kCalculatorTable<true>, the module's, builds the dialogs. A new calculator is its
// row, its dialog's class declared below, and its dialog's header included in
// CalculatorDialogs.cpp (the module's reading does not compile without it).

#include "gui/app/CommandTable.h"

#include <memory>
#include <type_traits>

class QWidget;

namespace quarrion {
class ReportDocument;
}

namespace quarrion::gui {

class CCalculatorDlg;
class CBatchDlg;
class CComplianceCheckDlg;
class CLabCorrectDlg;
class CLeastCostDlg;
class CMassMethodDlg;
class CReducerMassDlg;
class CReducerVolumeDlg;
class CSeriesDesignDlg;
class CSiteMixDlg;
class CStdDevDlg;
class CStrengthEvaluationDlg;
class CTrialMixDlg;
class CVolumeMethodDlg;
class CWbInterpDlg;

// Builds a calculator's dialog afresh (its defaults), not yet shown.
using DialogFactory = std::unique_ptr<CCalculatorDlg> (*)(QWidget* parent, ReportDocument& document);

// A calculator: its command (one that opens its dialog, with a bundled icon and no
// theme icon), and how its dialog is made.
struct CalculatorInfo {
    CommandInfo command;      // its name is the calculator's, by which the program knows it
    DialogFactory makeDialog; // null in the window's reading
};

namespace detail {

template <typename Dialog>
std::unique_ptr<CCalculatorDlg> makeDialog(QWidget* parent, ReportDocument& document) {
    if constexpr (std::is_constructible_v<Dialog, QWidget*, ReportDocument&>)
        return std::make_unique<Dialog>(parent, document);
    else
        return std::make_unique<Dialog>(parent); // a statistical aid, which writes no report
}

// The dialog column: the factory in the module's reading, nothing in the window's.
template <typename Dialog, bool inTools> inline constexpr DialogFactory dialog = nullptr;
template <typename Dialog> inline constexpr DialogFactory dialog<Dialog, true> = &makeDialog<Dialog>;

} // namespace detail

// In the design menu's order.
template <bool inTools>
inline constexpr CalculatorInfo kCalculatorTable[] = {
    {{Command::OpenCalculator, 32771, "massMethod", "质量法(&A)\tCtrl+A", "Ctrl+A",
      "用质量法计算混凝土配合比", "质量法", inMenu(Menu::Design, 10), onToolBar(30, 1), "", "mass.svg"},
     detail::dialog<CMassMethodDlg, inTools>},
    {{Command::OpenCalculator, 32774, "volumeMethod", "体积法(&B)\tCtrl+B", "Ctrl+B",
      "用体积法计算混凝土配合比", "体积法", inMenu(Menu::Design, 10), onToolBar(30, 2), "", "volume.svg"},
     detail::dialog<CVolumeMethodDlg, inTools>},
    {{Command::OpenCalculator, 32825, "seriesDesign", "系列配合比设计(&S)...", "",
      "用质量法计算一个强度等级范围内各等级的混凝土配合比", "系列配合比设计", inMenu(Menu::Design, 10),
      onToolBar(30, 3), "", "series-design.svg"},
     detail::dialog<CSeriesDesignDlg, inTools>},
    {{Command::OpenCalculator, 32829, "leastCostDesign", "经济配合比设计(&E)...", "",
      "计算满足规范要求、材料成本最低的混凝土配合比", "经济配合比设计", inMenu(Menu::Design, 10),
      onToolBar(30, 4), "", "least-cost.svg"},
     detail::dialog<CLeastCostDlg, inTools>},
    {{Command::OpenCalculator, 32820, "reducerMass", "掺减水剂的配合比(质量法)(&C)", "",
      "用质量法计算掺减水剂的混凝土配合比", "质量法计算掺减水剂配合比", inMenu(Menu::Design, 20),
      onToolBar(40, 1), "", "reducer-mass.svg"},
     detail::dialog<CReducerMassDlg, inTools>},
    {{Command::OpenCalculator, 32819, "reducerVolume", "掺减水剂的配合比(体积法)(&D)", "",
      "用体积法计算掺减水剂的混凝土配合比", "体积法计算掺减水剂配合比", inMenu(Menu::Design, 20),
      onToolBar(40, 2), "", "reducer-volume.svg"},
     detail::dialog<CReducerVolumeDlg, inTools>},
    {{Command::OpenCalculator, 32821, "siteMix", "施工配合比(&E)", "", "计算骨料含有水份的施工配合比",
      "施工配合比", inMenu(Menu::Design, 30), onToolBar(50, 1), "", "site-mix.svg"},
     detail::dialog<CSiteMixDlg, inTools>},
    {{Command::OpenCalculator, 32776, "batch", "投料量(&F)", "", "计算投料量", "计算投料量",
      inMenu(Menu::Design, 40), onToolBar(60, 1), "", "batch.svg"},
     detail::dialog<CBatchDlg, inTools>},
    {{Command::OpenCalculator, 32789, "labCorrect", "校正试验室配合比(&G)", "", "校正试验室配合比",
      "校正试验室配合比", inMenu(Menu::Design, 40), onToolBar(60, 2), "", "lab-correct.svg"},
     detail::dialog<CLabCorrectDlg, inTools>},
    {{Command::OpenCalculator, 32799, "stdDev", "混凝土强度标准差(&H)", "", "用统计资料计算混凝土强度标准差",
      "计算混凝土强度标准差", inMenu(Menu::Design, 40), onToolBar(60, 4), "", "std-dev.svg"},
     detail::dialog<CStdDevDlg, inTools>},
    {{Command::OpenCalculator, 32808, "wbInterp", "混凝土配制强度对应的水灰比(&I)", "",
      "计算混凝土配制强度对应的水灰比（插值法）", "计算混凝土配制强度对应的水灰比（插值法）",
      inMenu(Menu::Design, 40), onToolBar(60, 3), "", "wb-interp.svg"},
     detail::dialog<CWbInterpDlg, inTools>},
    {{Command::OpenCalculator, 32822, "trialMix", "试配与调整(&J)...", "",
      "由试配强度与胶水比的关系确定并调整配合比", "试配与调整", inMenu(Menu::Design, 50), onToolBar(70, 1),
      "", "trial-mix.svg"},
     detail::dialog<CTrialMixDlg, inTools>},
    {{Command::OpenCalculator, 32823, "complianceCheck", "配合比规范核查(&K)...", "",
      "核查混凝土配合比是否满足规范的规定", "配合比规范核查", inMenu(Menu::Design, 50), onToolBar(70, 2), "",
      "compliance-check.svg"},
     detail::dialog<CComplianceCheckDlg, inTools>},
    {{Command::OpenCalculator, 32824, "strengthEvaluation", "混凝土强度检验评定(&L)...", "",
      "按GB/T 50107-2010评定一个检验批的混凝土强度", "混凝土强度检验评定", inMenu(Menu::Design, 50),
      onToolBar(70, 3), "", "strength-evaluation.svg"},
     detail::dialog<CStrengthEvaluationDlg, inTools>},
};

} // namespace quarrion::gui
