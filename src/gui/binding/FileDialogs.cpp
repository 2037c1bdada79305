// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/binding/FileDialogs.h"

#include "gui/app/Settings.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <map>

namespace quarrion::gui {

void prepareFileDialog(QFileDialog& dialog) {
    settings::keepQtSettingsOut();
    dialog.setOption(QFileDialog::DontUseNativeDialog);
}

FileDialogMemory& fileDialogMemory(FileKind kind) {
    // The first request for a kind creates its empty entry. Adding entries to a std::map moves
    // none of the others, so references handed out earlier stay valid.
    static std::map<FileKind, FileDialogMemory> memories;
    return memories[kind];
}

QString chooseFileToOpen(QWidget* parent, FileKind kind, const QString& title, const QStringList& filters) {
    FileDialogMemory& memory = fileDialogMemory(kind);
    QFileDialog dialog(parent, title, memory.folder.isEmpty() ? QDir::homePath() : memory.folder);
    prepareFileDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(filters);
    // The remembered type is empty before the first choice and may be absent from this call's
    // list; the first filter then stays selected.
    if (filters.contains(memory.filter))
        dialog.selectNameFilter(memory.filter);
    // Cancelling returns before the memory is written, so the last accepted folder and type are
    // kept.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString file = dialog.selectedFiles().front();
    memory.folder = QFileInfo(file).absolutePath();
    memory.filter = dialog.selectedNameFilter();
    return file;
}

} // namespace quarrion::gui
