// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

namespace quarrion::gui {

// Qt's own file dialog, the same on every desktop, which writes nothing once Qt's
// settings are kept out: the program's file dialogs are all made so.
void prepareFileDialog(QFileDialog& dialog);

// The files the calculator dialogs read and write, each kind with a file dialog of its
// own that starts where it was last left in this run (as the document's dialogs do).
enum class FileKind {
    Strengths,  // "导入(&M)..." of the strength evaluation
    ChartImage, // "保存图像(&S)..." of every chart
    Materials,  // "导入(&I)..." and "导出 CSV(&V)..." of the library window
};

// What the file dialog of a kind remembers until the program ends: the folder of the
// file last chosen in it and the file type it was chosen with (empty before the first).
struct FileDialogMemory {
    QString folder;
    QString filter;
};
FileDialogMemory& fileDialogMemory(FileKind kind);

// The open dialog of `kind`, titled `title` with the file types `filters` (the first
// chosen): it starts in the folder last chosen for that kind, else in the home folder,
// and remembers the folder of the file chosen. Empty when cancelled.
QString chooseFileToOpen(QWidget* parent, FileKind kind, const QString& title, const QStringList& filters);

} // namespace quarrion::gui
