// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/library/LibraryWorkbook.h"

#include "core/library/MaterialStore.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quarrion::gui {

namespace {

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Whether the two paths name one file: the same file where both are there, else the
// same absolute path.
bool sameFile(const QString& one, const QString& other) {
    const QFileInfo a(one), b(other);
    if (a.exists() && b.exists())
        return a.canonicalFilePath() == b.canonicalFilePath();
    return QDir::cleanPath(a.absoluteFilePath()) == QDir::cleanPath(b.absoluteFilePath());
}

// Restores the cursor however the export ends.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

QString exportLibraryWorkbook(const MaterialStore& library, const QString& path,
                              const std::function<StoreResult<Workbook>()>& make) {
    // Never over the library itself, as the CSV export.
    for (const std::string& own : library.ownFiles())
        if (sameFile(QFile::decodeName(own.c_str()), path))
            return QStringLiteral("导出的文件不能是原材料库本身的文件（“%1”）。")
                .arg(QDir::toNativeSeparators(path));
    const WaitCursor waiting;
    const StoreResult<Workbook> book = make();
    if (!book.ok())
        return fromUtf8(book.status.message);
    const WorkbookWriteResult written = writeWorkbook(QFile::encodeName(path).toStdString(), book.value);
    if (!written.ok)
        return QString::fromUtf8(kWorkbookWriteFailedMessage) + u'\n' + QDir::toNativeSeparators(path) +
               u'\n' + fromUtf8(written.reason);
    return {};
}

} // namespace quarrion::gui
