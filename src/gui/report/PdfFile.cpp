// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/report/PdfFile.h"

#include "core/document/DocumentFile.h"
#include "core/document/FileSystem.h"
#include "core/document/SystemErrorText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cerrno>

#include <unistd.h>

namespace quarrion::gui {

namespace {

// The same file by its device and inode (a hard link, a symbolic link, another
// spelling of the path), or by its canonical path.
bool sameFile(const QString& a, const QString& b) {
    const FileStamp sa = fileStampOf(QFile::encodeName(a).toStdString());
    const FileStamp sb = fileStampOf(QFile::encodeName(b).toStdString());
    if (sa.exists && sb.exists)
        return sa.device == sb.device && sa.inode == sb.inode;
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

// Why the last call on `file` failed: the system's reason in the program's words where
// the call left one in errno (Qt calls a full disk's short write an unknown error),
// else Qt's.
QString failureReason(const QFileDevice& file, int error) {
    if (error != 0)
        return QString::fromStdString(systemErrorText(error));
    return file.errorString();
}

// Writes all of `bytes`, a short write retried so that the call that fails says why.
bool writeAll(QFileDevice& file, const QByteArray& bytes, int& error) {
    qint64 done = 0;
    while (done < bytes.size()) {
        errno = 0;
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            error = errno;
            return false;
        }
        done += n;
    }
    return true;
}

// The pages are drawn into "quarrion-TAG-XXXXXX.pdf" in the temporary folder, TAG the
// program's process tag, so that the drawings of programs killed before they removed
// them can be told and removed.
QString drawingTemplate() {
    return QDir::tempPath() +
           QStringLiteral("/quarrion-%1-XXXXXX.pdf").arg(QString::fromStdString(processTag()));
}

// A reason of the document layer on one line.
QString oneLine(const std::string& reason) {
    return QString::fromLocal8Bit(reason.data(), qsizetype(reason.size())).remove(u'\n');
}

// Why the PDF cannot be written to `target`, a regular file or a new one; empty when it
// can.
QString whyNotWritable(const QString& target) {
    FileSystem& fs = systemFileSystem();
    const std::string path = QFile::encodeName(target).toStdString();
    FileInfo info;
    if (!fs.status(path, true, info)) {
        const FileError e = fs.checkWritable(path);
        return e ? oneLine(e.reason) : QString();
    }
    TemporaryFile probe;
    if (FileError e =
            fs.createTemporary(QFile::encodeName(QFileInfo(target).absolutePath()).toStdString(), probe))
        return oneLine(e.reason);
    fs.discardTemporary(probe);
    return QString();
}

void removeEndedDrawings() {
    static const QRegularExpression name(QStringLiteral(R"(^quarrion-(\d+-\d+)-.{6}\.pdf$)"));
    QDir folder(QDir::tempPath());
    const QStringList found =
        folder.entryList({QStringLiteral("quarrion-*.pdf")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString& file : found) {
        const QRegularExpressionMatch m = name.match(file);
        if (!m.hasMatch() || !hasProcessTagEnded(m.captured(1).toStdString()))
            continue;
        if (QFileInfo(folder.filePath(file)).ownerId() == uint(::geteuid()))
            folder.remove(file);
    }
}

} // namespace

bool isCompletePdf(const QByteArray& bytes) {
    if (!bytes.startsWith("%PDF-") || !bytes.trimmed().endsWith("%%EOF"))
        return false;
    const qsizetype eof = bytes.lastIndexOf("%%EOF");
    const qsizetype at = bytes.lastIndexOf("startxref", eof);
    if (at < 0)
        return false;
    bool ok = false;
    const qlonglong offset = bytes.mid(at + 9, eof - at - 9).trimmed().toLongLong(&ok);
    if (!ok || offset <= 0 || offset >= at)
        return false;
    // A cross-reference table, or (PDF 1.5) a cross-reference stream object.
    const QByteArray table = bytes.mid(offset, at - offset);
    if (table.startsWith("xref"))
        return true;
    static const QRegularExpression stream(QStringLiteral(R"(^\d+ \d+ obj\s*<<.*?/Type\s*/XRef\b)"),
                                           QRegularExpression::DotMatchesEverythingOption);
    return stream.match(QString::fromLatin1(table.left(512))).hasMatch();
}

PdfFile::PdfFile(const QString& target, const QString& documentPath)
    : m_target(target), m_documentPath(documentPath) {}

PdfFile::~PdfFile() = default;

bool PdfFile::fail(const QString& reason) {
    m_error = QStringLiteral("写入 PDF 文件失败。\n%1\n%2").arg(QDir::toNativeSeparators(m_target), reason);
    return false;
}

QString PdfFile::drawingFile() {
    if (!m_documentPath.isEmpty() && sameFile(m_target, m_documentPath)) {
        m_error = QStringLiteral("PDF 文件不能是文档本身。\n%1").arg(QDir::toNativeSeparators(m_target));
        return QString();
    }
    // The target is checked first, so that a file that cannot be written fails before
    // the pages are drawn.
    const QFileInfo info(m_target);
    if (info.exists() && !info.isFile()) {
        // A device or a pipe: it cannot be replaced, only written to.
        m_out = std::make_unique<QFile>(m_target);
        if (!m_out->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            fail(m_out->errorString());
            m_out.reset();
            return QString();
        }
    } else if (const QString why = whyNotWritable(m_target); !why.isEmpty()) {
        fail(why);
        return QString();
    }
    removeEndedDrawings();
    m_drawn = std::make_unique<QTemporaryFile>(drawingTemplate());
    if (!m_drawn->open()) {
        fail(m_drawn->errorString());
        m_drawn.reset();
        return QString();
    }
    m_drawn->close(); // the printer opens it by its name
    return m_drawn->fileName();
}

bool PdfFile::commit() {
    if (!m_drawn)
        return fail(QStringLiteral("没有生成 PDF。"));
    QFile drawn(m_drawn->fileName());
    if (!drawn.open(QIODevice::ReadOnly))
        return fail(drawn.errorString());
    const QByteArray pdf = drawn.readAll();
    drawn.close();
    if (!isCompletePdf(pdf))
        return fail(QStringLiteral("PDF 不完整：临时文件 %1 未能写完。")
                        .arg(QDir::toNativeSeparators(m_drawn->fileName())));
    if (m_out) {
        int error = 0;
        if (!writeAll(*m_out, pdf, error))
            return fail(failureReason(*m_out, error));
        errno = 0;
        m_out->close();
        error = errno;
        if (m_out->error() != QFileDevice::NoError)
            return fail(failureReason(*m_out, error));
        return true;
    }
    // As a document is saved: atomically, keeping the old file's owner, permissions and
    // attributes, with no temporary file left beside it by a kill.
    const DocumentWriteResult written =
        writeDocumentBytes(QFile::encodeName(m_target).toStdString(),
                           std::string_view(pdf.constData(), std::size_t(pdf.size())));
    if (!written.ok)
        return fail(oneLine(written.reason));
    return true;
}

} // namespace quarrion::gui
