// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/CommandTable.h"

#include "gui/app/CalculatorTable.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <tuple>

namespace quarrion::gui {

namespace {

using C = Command;
using M = Menu;

// Merges the window's own commands with the calculators' into one list sorted for the menus, and
// derives the toolbar from that same list. The merged list is built once, on the first call of
// commandTable(), and kept; toolBarLayout() returns pointers into it. commandInfo() reads only the
// window's own rows, because the calculators all share one Command value and cannot be told apart
// by it.
constexpr std::array kMenus{
    MenuInfo{M::File, "fileMenu", "文件(&F)"},
    MenuInfo{M::Edit, "editMenu", "编辑(&E)"},
    MenuInfo{M::Design, "designMenu", "混凝土配合比设计(&C)"},
    MenuInfo{M::Special, "specialMenu", "特殊混凝土配合比规定(&T)"},
    MenuInfo{M::View, "viewMenu", "查看(&V)"},
    MenuInfo{M::Tools, "toolsMenu", "工具(&O)"},
    MenuInfo{M::Help, "helpMenu", "帮助(&H)"},
};

// The window's own commands; the calculators' are in CalculatorTable.h. The file menu's
// list of recent files stands between its groups 20 and 30. Text literals as the
// program shows them.
constexpr CommandInfo kOwnCommands[] = {
    {C::FileNew, 57600, "fileNew", "新建(&N)\tCtrl+N", "Ctrl+N", "建立新文档", "新建", inMenu(M::File, 10),
     onToolBar(10, 1), "document-new", "new.svg"},
    {C::FileOpen, 57601, "fileOpen", "打开(&O)...\tCtrl+O", "Ctrl+O", "打开一个现有文档", "打开",
     inMenu(M::File, 10), onToolBar(10, 2), "document-open", "open.svg"},
    {C::FileSave, 57603, "fileSave", "保存(&S)\tCtrl+S", "Ctrl+S", "保存活动文档", "保存",
     inMenu(M::File, 10), onToolBar(10, 3), "document-save", "save.svg"},
    {C::FileSaveAs, 57604, "fileSaveAs", "另存为(&A)...", "", "将活动文档以一个新文件名保存", "另存为",
     inMenu(M::File, 10), kNoButton, "document-save-as", ""},
    {C::FilePrint, 57607, "filePrint", "打印(&P)...\tCtrl+P", "Ctrl+P", "打印活动文档", "打印",
     inMenu(M::File, 20), onToolBar(10, 4), "document-print", "print.svg"},
    {C::FilePrintPreview, 57609, "filePrintPreview", "打印预览(&V)", "", "显示整页", "打印预览",
     inMenu(M::File, 20), kNoButton, "document-print-preview", ""},
    {C::FilePrintSetup, 57606, "filePrintSetup", "打印设置(&R)...", "", "改变打印机及打印选项", "打印设置",
     inMenu(M::File, 20), kNoButton, "", ""},
    {C::FilePrintCharts, 32826, "filePrintCharts", "打印图表(&G)", "",
     "打印、预览文档时，在试配与调整、强度检验评定的报告之后附上其图表", "打印图表", inMenu(M::File, 20),
     kNoButton, "", ""},
    {C::AppExit, 57665, "appExit", "退出(&X)", "", "退出应用程序；提示保存文档", "退出", inMenu(M::File, 30),
     kNoButton, "application-exit", ""},
    {C::EditUndo, 57643, "editUndo", "撤消(&U)\tCtrl+Z", "Ctrl+Z;Alt+Backspace", "撤消最后一步操作", "撤消",
     inMenu(M::Edit, 10), kNoButton, "edit-undo", ""},
    {C::EditCut, 57635, "editCut", "剪切(&T)\tCtrl+X", "Ctrl+X;Shift+Del", "剪切被选对象并将其置于剪贴板上",
     "剪切", inMenu(M::Edit, 20), onToolBar(20, 1), "edit-cut", "cut.svg"},
    {C::EditCopy, 57634, "editCopy", "复制(&C)\tCtrl+C", "Ctrl+C;Ctrl+Ins", "复制被选对象并将其置于剪贴板上",
     "复制", inMenu(M::Edit, 20), onToolBar(20, 2), "edit-copy", "copy.svg"},
    {C::EditPaste, 57637, "editPaste", "粘贴(&P)\tCtrl+V", "Ctrl+V;Shift+Ins", "插入剪贴板内容", "粘贴",
     inMenu(M::Edit, 20), onToolBar(20, 3), "edit-paste", "paste.svg"},
    {C::HelpImpermeable, 32803, "helpImpermeable", "抗渗混凝土(&S)", "", "", "", inMenu(M::Special, 10),
     kNoButton, "", ""},
    {C::HelpFrostResistant, 32804, "helpFrostResistant", "抗冻混凝土(&D)", "", "", "", inMenu(M::Special, 10),
     kNoButton, "", ""},
    {C::HelpHighStrength, 32805, "helpHighStrength", "高强混凝土(&G)", "", "", "", inMenu(M::Special, 10),
     kNoButton, "", ""},
    {C::HelpPumped, 32806, "helpPumped", "泵送混凝土(&B)", "", "", "", inMenu(M::Special, 10), kNoButton, "",
     ""},
    {C::HelpMassConcrete, 32807, "helpMassConcrete", "大体积混凝土(&J)", "", "", "", inMenu(M::Special, 10),
     kNoButton, "", ""},
    {C::ViewToolBar, 59392, "viewToolBar", "工具栏(&T)", "", "显示或隐藏工具栏", "显隐工具栏",
     inMenu(M::View, 10), kNoButton, "", ""},
    {C::ViewStatusBar, 59393, "viewStatusBar", "状态栏(&S)", "", "显示或隐藏状态栏", "显隐状态栏",
     inMenu(M::View, 10), kNoButton, "", ""},
    // The menu item (32785) and the toolbar button (32784) are one command.
    {C::ViewFont, 32785, "viewFont", "字体(&F)", "", "选择字体", "选择字体", inMenu(M::View, 20),
     onToolBar(80, 1), "", "font.svg"},
    {C::MaterialLibrary, 32827, "materialLibrary", "原材料库(&M)...", "",
     "管理原材料库中的水泥、掺合料、砂、石子和减水剂", "原材料库", inMenu(M::Tools, 10), kNoButton, "", ""},
    {C::MixRegister, 32828, "mixRegister", "配合比台账(&R)...", "",
     "保存、查找配合比，并将保存的配合比插入文档", "配合比台账", inMenu(M::Tools, 10), kNoButton, "", ""},
    {C::Help, 32773, "help", "帮助(&H)", "", "打开本程序的帮助", "帮助", inMenu(M::Help, 10),
     onToolBar(90, 1), "", "help.svg"},
    {C::AppAbout, 57664, "appAbout", "关于 Quarrion(&A)...", "", "显示程序信息、版本号和许可证", "关于",
     inMenu(M::Help, 10), kNoButton, "help-about", ""},
};

// The window's commands and the calculators', by menu and group.
std::vector<CommandInfo> everyCommand() {
    // The window's own rows go in first; the stable sort below relies on this to keep them ahead
    // of calculators in the same menu and group.
    std::vector<CommandInfo> all(std::begin(kOwnCommands), std::end(kOwnCommands));
    for (const CalculatorInfo& c : kCalculatorTable<false>)
        all.push_back(c.command);
    // The sort must be stable: rows with equal menu and group have no other key, so their order in
    // the tables is their order in the menu. The four Design rows of group 10, for example, stay
    // massMethod, volumeMethod, seriesDesign, leastCostDesign.
    std::stable_sort(all.begin(), all.end(), [](const CommandInfo& a, const CommandInfo& b) {
        // Menus compare by their order in the enum Menu, then by group number: (Design, 50) comes
        // before (View, 10), since the menu decides first.
        return std::tuple(a.menu.menu, a.menu.group) < std::tuple(b.menu.menu, b.menu.group);
    });
    return all;
}

} // namespace

std::span<const CommandInfo> commandTable() {
    // Built on first use and never changed afterwards, so spans and row pointers handed out stay
    // valid between calls. A later change to the vector could move the rows and leave those
    // pointers dangling.
    static const std::vector<CommandInfo> table = everyCommand();
    return table;
}

// Searches in row order and falls back to the first row, fileNew, for a command that has none
// here. OpenCalculator is such a command: find a calculator by its name in commandTable() instead.
const CommandInfo& commandInfo(Command command) {
    for (const CommandInfo& info : kOwnCommands)
        if (info.command == command)
            return info;
    return kOwnCommands[0];
}

std::span<const MenuInfo> menuTable() {
    return kMenus;
}

std::vector<const CommandInfo*> toolBarLayout() {
    std::vector<const CommandInfo*> buttons;
    // Taken by reference, since the address is kept: it must be that of the row in the lasting
    // table, not of a copy made for the loop.
    for (const CommandInfo& info : commandTable())
        if (info.toolBar.group != 0)
            buttons.push_back(&info);
    // Toolbar order is independent of menu order, so the buttons are sorted again by group and
    // place. In group 60 stdDev has place 4 and wbInterp place 3, so wbInterp stands first on the
    // toolbar although its row comes second.
    std::stable_sort(buttons.begin(), buttons.end(), [](const CommandInfo* a, const CommandInfo* b) {
        return std::tuple(a->toolBar.group, a->toolBar.place) <
               std::tuple(b->toolBar.group, b->toolBar.place);
    });
    std::vector<const CommandInfo*> layout;
    for (const CommandInfo* button : buttons) {
        // The last entry can be dereferenced because a separator is followed at once by its
        // button, so the list never ends in null here. No separator comes before the first button
        // or after the last: the 23 buttons in 9 groups give 8 separators, 31 entries in all.
        if (!layout.empty() && layout.back()->toolBar.group != button->toolBar.group)
            layout.push_back(nullptr); // a separator between two groups
        layout.push_back(button);
    }
    return layout;
}

} // namespace quarrion::gui
