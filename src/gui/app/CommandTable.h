// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <span>

namespace quarrion::gui {

// Every command of the main window.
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
    MassMethod,
    VolumeMethod,
    SeriesDesign,
    ReducerMass,
    ReducerVolume,
    SiteMix,
    Batch,
    LabCorrect,
    StdDev,
    WbInterp,
    TrialMix,
    ComplianceCheck,
    StrengthEvaluation,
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
};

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
    const char* themeIcon; // freedesktop icon name, tried first; empty for our own icons
    const char* iconFile;  // bundled icon under :/icons/
};

std::span<const CommandInfo> commandTable();
const CommandInfo& commandInfo(Command command);

// The toolbar, left to right: a command's button, or a separator where there is none.
using ToolBarSlot = std::optional<Command>;
inline constexpr ToolBarSlot kToolBarSeparator = std::nullopt;
std::span<const ToolBarSlot> toolBarLayout();

// The status text of the entries of the recent-file list; the text the list shows
// while it is empty; the status bar's idle text.
inline constexpr const char* kRecentFileStatusTip = "打开该文档";
inline constexpr const char* kRecentFilePlaceholder = "最近文件";
inline constexpr const char* kReadyText = "就绪";

} // namespace quarrion::gui
