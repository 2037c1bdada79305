// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/CommandTable.h"

#include <array>
#include <iterator>

namespace quarrion::gui {

namespace {

using C = Command;

// Text literals as the program shows them.
constexpr std::array kCommands{
    CommandInfo{C::FileNew, 57600, "fileNew", "新建(&N)\tCtrl+N", "Ctrl+N", "建立新文档", "新建",
                "document-new", "new.svg"},
    CommandInfo{C::FileOpen, 57601, "fileOpen", "打开(&O)...\tCtrl+O", "Ctrl+O", "打开一个现有文档", "打开",
                "document-open", "open.svg"},
    CommandInfo{C::FileSave, 57603, "fileSave", "保存(&S)\tCtrl+S", "Ctrl+S", "保存活动文档", "保存",
                "document-save", "save.svg"},
    CommandInfo{C::FileSaveAs, 57604, "fileSaveAs", "另存为(&A)...", "", "将活动文档以一个新文件名保存",
                "另存为", "document-save-as", ""},
    CommandInfo{C::FilePrint, 57607, "filePrint", "打印(&P)...\tCtrl+P", "Ctrl+P", "打印活动文档", "打印",
                "document-print", "print.svg"},
    CommandInfo{C::FilePrintPreview, 57609, "filePrintPreview", "打印预览(&V)", "", "显示整页", "打印预览",
                "document-print-preview", ""},
    CommandInfo{C::FilePrintSetup, 57606, "filePrintSetup", "打印设置(&R)...", "", "改变打印机及打印选项",
                "打印设置", "", ""},
    CommandInfo{C::FilePrintCharts, 32826, "filePrintCharts", "打印图表(&G)", "",
                "打印、预览文档时，在试配与调整、强度检验评定的报告之后附上其图表", "打印图表", "", ""},
    CommandInfo{C::AppExit, 57665, "appExit", "退出(&X)", "", "退出应用程序；提示保存文档", "退出",
                "application-exit", ""},
    CommandInfo{C::EditUndo, 57643, "editUndo", "撤消(&U)\tCtrl+Z", "Ctrl+Z;Alt+Backspace",
                "撤消最后一步操作", "撤消", "edit-undo", ""},
    CommandInfo{C::EditCut, 57635, "editCut", "剪切(&T)\tCtrl+X", "Ctrl+X;Shift+Del",
                "剪切被选对象并将其置于剪贴板上", "剪切", "edit-cut", "cut.svg"},
    CommandInfo{C::EditCopy, 57634, "editCopy", "复制(&C)\tCtrl+C", "Ctrl+C;Ctrl+Ins",
                "复制被选对象并将其置于剪贴板上", "复制", "edit-copy", "copy.svg"},
    CommandInfo{C::EditPaste, 57637, "editPaste", "粘贴(&P)\tCtrl+V", "Ctrl+V;Shift+Ins", "插入剪贴板内容",
                "粘贴", "edit-paste", "paste.svg"},
    CommandInfo{C::MassMethod, 32771, "massMethod", "质量法(&A)\tCtrl+A", "Ctrl+A",
                "用质量法计算混凝土配合比", "质量法", "", "mass.svg"},
    CommandInfo{C::VolumeMethod, 32774, "volumeMethod", "体积法(&B)\tCtrl+B", "Ctrl+B",
                "用体积法计算混凝土配合比", "体积法", "", "volume.svg"},
    CommandInfo{C::SeriesDesign, 32825, "seriesDesign", "系列配合比设计(&S)...", "",
                "用质量法计算一个强度等级范围内各等级的混凝土配合比", "系列配合比设计", "",
                "series-design.svg"},
    CommandInfo{C::ReducerMass, 32820, "reducerMass", "掺减水剂的配合比(质量法)(&C)", "",
                "用质量法计算掺减水剂的混凝土配合比", "质量法计算掺减水剂配合比", "", "reducer-mass.svg"},
    CommandInfo{C::ReducerVolume, 32819, "reducerVolume", "掺减水剂的配合比(体积法)(&D)", "",
                "用体积法计算掺减水剂的混凝土配合比", "体积法计算掺减水剂配合比", "", "reducer-volume.svg"},
    CommandInfo{C::SiteMix, 32821, "siteMix", "施工配合比(&E)", "", "计算骨料含有水份的施工配合比",
                "施工配合比", "", "site-mix.svg"},
    CommandInfo{C::Batch, 32776, "batch", "投料量(&F)", "", "计算投料量", "计算投料量", "", "batch.svg"},
    CommandInfo{C::LabCorrect, 32789, "labCorrect", "校正试验室配合比(&G)", "", "校正试验室配合比",
                "校正试验室配合比", "", "lab-correct.svg"},
    CommandInfo{C::StdDev, 32799, "stdDev", "混凝土强度标准差(&H)", "", "用统计资料计算混凝土强度标准差",
                "计算混凝土强度标准差", "", "std-dev.svg"},
    CommandInfo{C::WbInterp, 32808, "wbInterp", "混凝土配制强度对应的水灰比(&I)", "",
                "计算混凝土配制强度对应的水灰比（插值法）", "计算混凝土配制强度对应的水灰比（插值法）", "",
                "wb-interp.svg"},
    CommandInfo{C::TrialMix, 32822, "trialMix", "试配与调整(&J)...", "",
                "由试配强度与胶水比的关系确定并调整配合比", "试配与调整", "", "trial-mix.svg"},
    CommandInfo{C::ComplianceCheck, 32823, "complianceCheck", "配合比规范核查(&K)...", "",
                "核查混凝土配合比是否满足规范的规定", "配合比规范核查", "", "compliance-check.svg"},
    CommandInfo{C::StrengthEvaluation, 32824, "strengthEvaluation", "混凝土强度检验评定(&L)...", "",
                "按GB/T 50107-2010评定一个检验批的混凝土强度", "混凝土强度检验评定", "",
                "strength-evaluation.svg"},
    CommandInfo{C::HelpImpermeable, 32803, "helpImpermeable", "抗渗混凝土(&S)", "", "", "", "", ""},
    CommandInfo{C::HelpFrostResistant, 32804, "helpFrostResistant", "抗冻混凝土(&D)", "", "", "", "", ""},
    CommandInfo{C::HelpHighStrength, 32805, "helpHighStrength", "高强混凝土(&G)", "", "", "", "", ""},
    CommandInfo{C::HelpPumped, 32806, "helpPumped", "泵送混凝土(&B)", "", "", "", "", ""},
    CommandInfo{C::HelpMassConcrete, 32807, "helpMassConcrete", "大体积混凝土(&J)", "", "", "", "", ""},
    CommandInfo{C::ViewToolBar, 59392, "viewToolBar", "工具栏(&T)", "", "显示或隐藏工具栏", "显隐工具栏", "",
                ""},
    CommandInfo{C::ViewStatusBar, 59393, "viewStatusBar", "状态栏(&S)", "", "显示或隐藏状态栏", "显隐状态栏",
                "", ""},
    // The menu item (32785) and the toolbar button (32784) are one command.
    CommandInfo{C::ViewFont, 32785, "viewFont", "字体(&F)", "", "选择字体", "选择字体", "", "font.svg"},
    CommandInfo{C::Help, 32773, "help", "帮助(&H)", "", "打开本程序的帮助", "帮助", "", "help.svg"},
    CommandInfo{C::AppAbout, 57664, "appAbout", "关于 Quarrion(&A)...", "", "显示程序信息、版本号和许可证",
                "关于", "help-about", ""},
};

constexpr ToolBarSlot kSep = kToolBarSeparator;
constexpr std::array<ToolBarSlot, 30> kToolBar{
    C::FileNew,
    C::FileOpen,
    C::FileSave,
    C::FilePrint,
    kSep,
    C::EditCut,
    C::EditCopy,
    C::EditPaste,
    kSep,
    C::MassMethod,
    C::VolumeMethod,
    C::SeriesDesign,
    kSep,
    C::ReducerMass,
    C::ReducerVolume,
    kSep,
    C::SiteMix,
    kSep,
    C::Batch,
    C::LabCorrect,
    C::WbInterp,
    C::StdDev,
    kSep,
    C::TrialMix,
    C::ComplianceCheck,
    C::StrengthEvaluation,
    kSep,
    C::ViewFont,
    kSep,
    C::Help,
};

} // namespace

std::span<const CommandInfo> commandTable() {
    return kCommands;
}

const CommandInfo& commandInfo(Command command) {
    for (const CommandInfo& info : kCommands)
        if (info.command == command)
            return info;
    return kCommands.front();
}

std::span<const ToolBarSlot> toolBarLayout() {
    return kToolBar;
}

} // namespace quarrion::gui
