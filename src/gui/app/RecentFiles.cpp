// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/RecentFiles.h"

#include "gui/app/Settings.h"

#include <QDir>
#include <QFileInfo>

namespace quarrion::gui {

// Keeps the recent files in memory in the order of the menu and writes them to the settings after
// a change. `load` comes first: `add` and `remove` store the whole list, so calling them on an
// unloaded one would replace the saved entries. Paths are made absolute on the way in, so one file
// named in two ways is one entry.
void RecentFiles::load() {
    m_files.clear();
    for (const QString& f : settings::recentFiles())
        if (!m_files.contains(f) && m_files.size() < settings::kRecentFileCount)
            m_files << f;
}

void RecentFiles::add(const QString& path) {
    const QString full = QFileInfo(path).absoluteFilePath();
    // Removing before prepending moves a known file to the front instead of listing it twice.
    m_files.removeAll(full);
    m_files.prepend(full);
    while (m_files.size() > settings::kRecentFileCount)
        m_files.removeLast();
    store();
}

void RecentFiles::remove(const QString& path) {
    if (m_files.removeAll(QFileInfo(path).absoluteFilePath()) > 0)
        store();
}

void RecentFiles::store() const {
    settings::setRecentFiles(m_files);
}

QString RecentFiles::displayName(const QString& path) {
    const QString native = QDir::toNativeSeparators(path);
    if (native.size() <= kMaxDisplayLength)
        return native;
    const QChar sep = QDir::separator();
    const QString name = QFileInfo(path).fileName();
    const QString ellipsis = QStringLiteral("...") + sep;
    // A name of 27 characters makes 31 with ".../", so it stands alone, even if it is longer than
    // the limit itself.
    if (ellipsis.size() + name.size() > kMaxDisplayLength)
        return name;
    // Keep the root folder, then as many of the last folders as fit.
    const qsizetype firstSep = native.indexOf(sep, 1);
    const QString head = firstSep > 0 ? native.left(firstSep + 1) : QString();
    QString tail = name;
    qsizetype pos = native.size() - name.size() - 1; // the separator before the name
    while (pos > firstSep) {
        const qsizetype prev = native.lastIndexOf(sep, pos - 1);
        if (prev < firstSep)
            break;
        const QString candidate = native.mid(prev + 1, pos - prev) + tail;
        // In that example "mixes/" fits (6 + 4 + 15 = 25), but "projects/" would make 34, so the
        // result is "/home/.../mixes/batch.txt".
        if (head.size() + ellipsis.size() + candidate.size() > kMaxDisplayLength)
            break;
        tail = candidate;
        pos = prev;
    }
    if (head.size() + ellipsis.size() + tail.size() <= kMaxDisplayLength)
        return head + ellipsis + tail;
    // Reached when the first folder's name is too long to keep beside the file name.
    return ellipsis + name;
}

} // namespace quarrion::gui
