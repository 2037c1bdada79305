// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/HelpLookup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#ifndef QUARRION_INSTALLED_HELP_DIR
// Finds a help page by trying a short list of absolute folders in order, the program's own before
// the installed one. The overloads without folder arguments fill in the running program's values
// and pass on to those that take them, which do the work and depend on nothing but their arguments
// and the disk.
#define QUARRION_INSTALLED_HELP_DIR ""
#endif

namespace quarrion::gui {

// A program in "/usr/bin" gives "/usr/share/quarrion/help". An installed folder
// "/usr/share/quarrion/help/" cleans to the same text and is therefore listed once.
QStringList HelpLookup::folders(const QString& programDir, const QString& installedDir) {
    QStringList result;
    if (!programDir.isEmpty())
        result << QDir::cleanPath(programDir + QStringLiteral("/../share/quarrion/help"));
    if (!installedDir.isEmpty()) {
        const QString installed = QDir::cleanPath(installedDir);
        if (!result.contains(installed))
            result << installed;
    }
    return result;
}

QStringList HelpLookup::folders() {
    return folders(QCoreApplication::applicationDirPath(), QString::fromUtf8(QUARRION_INSTALLED_HELP_DIR));
}

QString HelpLookup::find(const QString& page, const QStringList& folders) {
    for (const QString& folder : folders) {
        // A relative folder would be resolved against the current directory, so it is passed over.
        if (QDir::isRelativePath(folder))
            continue;
        const QFileInfo file(QDir(folder).filePath(page));
        // A directory of that name or an unreadable file does not end the search; the next folder
        // gets its turn.
        if (file.isFile() && file.isReadable())
            return file.absoluteFilePath();
    }
    return QString();
}

QString HelpLookup::find(const QString& page) {
    return find(page, folders());
}

} // namespace quarrion::gui
