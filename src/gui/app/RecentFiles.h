// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace quarrion::gui {

// The recent-file list: the latest file first, no duplicates, at most four entries,
// kept in the settings as soon as it changes.
class RecentFiles {
public:
    static constexpr int kMaxDisplayLength = 30;

    void load();
    void add(const QString& path);
    void remove(const QString& path);
    const QStringList& files() const { return m_files; }

    // The name shown in the menu: the path, shortened to 30 characters by leaving
    // out folders in the middle (".../"), or only the file name if even that is too long.
    static QString displayName(const QString& path);

private:
    void store() const;
    QStringList m_files;
};

} // namespace quarrion::gui
