// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace quarrion::gui::settings {

// Reads and writes the program's settings in a per-user INI file. Each function opens its own
// QSettings here, enters a group and lets the object go at its end, which writes out pending
// changes, so no settings object is shared between calls. The application name is part of the
// file's location and must be set before the first call.
std::unique_ptr<QSettings> open() {
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QString::fromUtf8(kOrganization), QCoreApplication::applicationName());
}

QStringList recentFiles() {
    auto s = open();
    s->beginGroup(QString::fromUtf8(kRecentFileGroup));
    QStringList files;
    // The keys are numbered from 1. Empty slots are skipped, so entries in slots 1 and 3 give a
    // list of two files without a gap.
    for (int i = 1; i <= kRecentFileCount; ++i) {
        const QString file = s->value(QString::fromUtf8(kRecentFileKey).arg(i)).toString();
        if (!file.isEmpty())
            files << file;
    }
    return files;
}

void setRecentFiles(const QStringList& files) {
    auto s = open();
    s->beginGroup(QString::fromUtf8(kRecentFileGroup));
    for (int i = 1; i <= kRecentFileCount; ++i) {
        const QString key = QString::fromUtf8(kRecentFileKey).arg(i);
        // Each slot is either written or removed: with two files, slots 1 and 2 are set and the
        // rest cleared, so that older entries do not return on the next load. Files beyond the
        // last slot are not stored.
        if (i <= files.size())
            s->setValue(key, files.at(i - 1));
        else
            s->remove(key);
    }
}

int previewPages() {
    auto s = open();
    s->beginGroup(QString::fromUtf8(kSettingsGroup));
    const int pages = s->value(QString::fromUtf8(kPreviewPagesKey), kPreviewPagesDefault).toInt();
    // Any value but 2 counts as one page, including text that is no number, which toInt() turns
    // into 0.
    return pages == 2 ? 2 : 1;
}

void setPreviewPages(int pages) {
    auto s = open();
    s->beginGroup(QString::fromUtf8(kSettingsGroup));
    s->setValue(QString::fromUtf8(kPreviewPagesKey), pages);
}

bool printCharts() {
    auto s = open();
    s->beginGroup(QString::fromUtf8(kSettingsGroup));
    return s->value(QString::fromUtf8(kPrintChartsKey), kPrintChartsDefault).toBool();
}

void setPrintCharts(bool on) {
    auto s = open();
    s->beginGroup(QString::fromUtf8(kSettingsGroup));
    s->setValue(QString::fromUtf8(kPrintChartsKey), on);
}

namespace {

// A text of the group "Settings"; empty where it is not set.
QString textSetting(const char* key) {
    auto s = open();
    s->beginGroup(QString::fromUtf8(kSettingsGroup));
    return s->value(QString::fromUtf8(key)).toString();
}

// Sets the text, or removes the setting for an empty one.
void setTextSetting(const char* key, const QString& text) {
    auto s = open();
    s->beginGroup(QString::fromUtf8(kSettingsGroup));
    // An absent setting reads back as an empty text, so removing it loses nothing.
    if (text.isEmpty())
        s->remove(QString::fromUtf8(key));
    else
        s->setValue(QString::fromUtf8(key), text);
}

} // namespace

QString libraryFile() {
    return textSetting(kLibraryKey);
}

void setLibraryFile(const QString& path) {
    setTextSetting(kLibraryKey, path);
}

QString labName() {
    return textSetting(kLabNameKey);
}

void setLabName(const QString& name) {
    setTextSetting(kLabNameKey, name);
}

bool removeAll(QString* reason) {
    QString file;
    {
        // The block ends the QSettings object before its file is deleted; sync() has by then
        // written the cleared state, so nothing is left to write the file anew.
        auto s = open();
        s->clear();
        s->sync();
        file = s->fileName();
    }
    QFile f(file);
    // A file that does not exist counts as removed. On failure the folder is left alone, and
    // `reason` may be null.
    if (f.exists() && !f.remove()) {
        if (reason)
            *reason = f.errorString();
        return false;
    }
    // The organisation's folder goes too once nothing else is left in it.
    QDir().rmdir(QFileInfo(file).absolutePath());
    return true;
}

// Redirects only the native format; open() uses the INI format, so the program's own settings
// still reach their file. Call it before the Qt dialog that would open its settings.
void keepQtSettingsOut() {
    // Qt's widgets open QSettings(QSettings::UserScope, "QtProject"), the native
    // format; a folder under /dev/null can never be made, so that file is never written.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
}

} // namespace quarrion::gui::settings
