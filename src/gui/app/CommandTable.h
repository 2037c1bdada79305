// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <vector>

namespace quarrion::gui {

// What a command of the main window does: one of the window's own, or, for every
// calculator of the design menu, opening its dialog (the calculators are the rows of
// gui/app/CalculatorTable.h, each known by its action's object name).
enum class Command {
    FileNew,
    FileOpen,
    FileSave,
    FileSaveAs,
    FilePrint,
    FilePrintPreview,
    FilePrintSetup,
    FilePrintCharts,
    AppExit,
    EditUndo,
    EditCut,
    EditCopy,
    EditPaste,
    HelpImpermeable,
    HelpFrostResistant,
    HelpHighStrength,
    HelpPumped,
    HelpMassConcrete,
    ViewToolBar,
    ViewStatusBar,
    ViewFont,
    Help,
    AppAbout,
    MaterialLibrary,
    MixRegister,
    OpenCalculator,
};

// The menus of the menu bar, left to right.
enum class Menu { File, Edit, Design, Special, View, Tools, Help };

struct MenuInfo {
    Menu menu;
    const char* name; // object name of the menu
    const char* title;
};

// Where a command stands in its menu: the menu and the group there, a separator between
// two groups; the groups in rising order, and within a group the commands in the table's
// order (the window's own before the calculators).
struct MenuPlace {
    Menu menu;
    int group;
};
constexpr MenuPlace inMenu(Menu menu, int group) {
    return {menu, group};
}

// Where a command's button stands on the toolbar: its group, a separator between two
// groups, and its place in the group, both in rising order; group 0 for none.
struct ToolBarPlace {
    int group = 0;
    int place = 0;
};
constexpr ToolBarPlace onToolBar(int group, int place) {
    return {group, place};
}
inline constexpr ToolBarPlace kNoButton{};

// A command as the menu, the toolbar and the status bar show it. `text` is the menu
// item as it appears, with the shortcut after "\t"; `keys` are all its accelerators
// (";" between them, portable key names). An empty status text leaves the status
// bar's message pane empty while the item is highlighted.
struct CommandInfo {
    Command command;
    int id;           // the command's number, as the program has always had it
    const char* name; // object name of the action
    const char* text;
    const char* keys;
    const char* statusTip;
    const char* toolTip;
    MenuPlace menu;
    ToolBarPlace toolBar;
    const char* themeIcon; // freedesktop icon name, tried first; empty for our own icons
    const char* iconFile;  // bundled icon under :/icons/
};

// Every command, the window's own and the calculators', in menu order.
std::span<const CommandInfo> commandTable();
// One of the window's own commands (not OpenCalculator).
const CommandInfo& commandInfo(Command command);

std::span<const MenuInfo> menuTable();

// The toolbar, left to right: a command's button, or a separator (null) where there is none.
std::vector<const CommandInfo*> toolBarLayout();

// The status text of the entries of the recent-file list; the text the list shows
// while it is empty; the status bar's idle text.
inline constexpr const char* kRecentFileStatusTip = "打开该文档";
inline constexpr const char* kRecentFilePlaceholder = "最近文件";
inline constexpr const char* kReadyText = "就绪";

} // namespace quarrion::gui
