// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QSettings;

namespace quarrion::gui {

// The program's settings, all in one place: a file in the user's configuration
// folder, "Local AppWizard-Generated Applications/<program name>.ini" (an INI file).
namespace settings {

inline constexpr const char* kOrganization = "Local AppWizard-Generated Applications";

inline constexpr const char* kRecentFileGroup = "Recent File List";
inline constexpr const char* kRecentFileKey = "File%1"; // File1 (the latest) to File4
inline constexpr int kRecentFileCount = 4;              // the entries of the recent-file list

inline constexpr const char* kSettingsGroup = "Settings";
inline constexpr const char* kPreviewPagesKey = "PreviewPages"; // pages the print preview shows
inline constexpr int kPreviewPagesDefault = 1;
inline constexpr const char* kPrintChartsKey =
    "PrintCharts"; // "打印图表": the charts print with their reports
inline constexpr bool kPrintChartsDefault = false;
inline constexpr const char* kLibraryKey = "Library"; // the material library's file; none: the default
inline constexpr const char* kLabNameKey = "LabName"; // 试验单位 at the head of the mix notice

// The settings of this program (named after the program file).
std::unique_ptr<QSettings> open();

QStringList recentFiles();
void setRecentFiles(const QStringList& files);

int previewPages();
void setPreviewPages(int pages);

bool printCharts();
void setPrintCharts(bool on);

// The material library's file as chosen with "选择原材料库文件..."; empty for the default.
QString libraryFile();
void setLibraryFile(const QString& path); // empty: back to the default

// The lab's name, which the mix notice (配合比通知单) prints as its 试验单位; empty where
// none is set, the notice's cell then left to be written in by hand.
QString labName();
void setLabName(const QString& name); // empty: none

// Removes every setting of the program and its file. Returns false, with the
// reason, when the file could not be removed.
bool removeAll(QString* reason);

// Keeps Qt's own settings (the file dialogs' history, last folder and sidebar, the
// colour dialog's custom colours) out of the user's configuration folder: they would
// go to "QtProject.conf" there, and this program stores nothing but its own file.
// Qt reads none and writes none after this; the program's file, an INI file, is not
// affected. Safe to call more than once.
void keepQtSettingsOut();

} // namespace settings

} // namespace quarrion::gui
