// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/report/CKivoDoc.h"

#include "gui/report/CKivoView.h"
#include "gui/report/ViewText.h"

#include <QFile>
#include <QFileInfo>
#include <QTextDocument>

namespace quarrion::gui {

namespace {

std::string fileSystemName(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString fromSystem(const std::string& reason) {
    return QString::fromLocal8Bit(reason.data(), qsizetype(reason.size()));
}

} // namespace

CKivoDoc::CKivoDoc(CKivoView* view, QObject* parent) : QObject(parent), m_view(view) {
    newDocument();
}

void CKivoDoc::newDocument() {
    m_format = DocumentFormat{};
    m_view->setFileFormat(m_format);
    m_view->setDocumentText(QString());
    m_stamp = FileStamp{};
    setPathName(QString());
    setModified(false);
}

CKivoDoc::Outcome CKivoDoc::open(const QString& path) {
    // Taken before reading: a change while it is read is seen as a change.
    const FileStamp stamp = fileStampOf(fileSystemName(path));
    const DocumentReadResult read = readDocumentFile(fileSystemName(path));
    Outcome outcome;
    outcome.reason = fromSystem(read.reason);
    switch (read.status) {
    case DocumentReadResult::Status::Ok:
        break;
    case DocumentReadResult::Status::CannotOpen:
        outcome.status = Outcome::Status::CannotOpen;
        return outcome;
    case DocumentReadResult::Status::TooLarge:
        outcome.status = Outcome::Status::TooLarge;
        newDocument();
        return outcome;
    case DocumentReadResult::Status::ReadFailed:
        outcome.status = Outcome::Status::ReadFailed;
        newDocument();
        return outcome;
    }
    adoptText(read.text, read.format);
    m_stamp = stamp;
    setPathName(QFileInfo(path).absoluteFilePath());
    setModified(false);
    return outcome;
}

void CKivoDoc::adoptText(const std::string& utf8, const DocumentFormat& format) {
    const QString text = viewTextOf(utf8);
    m_format = format;
    m_view->setFileFormat(m_format);
    m_view->setDocumentText(text);
}

std::string CKivoDoc::fileText(const QString& text) {
    return coreTextOf(text);
}

std::string CKivoDoc::fileBytes(const QString& text, const DocumentFormat& format) {
    return encodeDocument(fileText(text), format);
}

CKivoDoc::Outcome CKivoDoc::recover(const QString& copy, const QString& formerPath, const FileStamp& stamp,
                                    std::optional<DocumentFormat> format) {
    // The whole copy, however long: reports are not cut at the size limit.
    QFile file(copy);
    Outcome outcome;
    if (!file.open(QIODevice::ReadOnly)) {
        outcome.status = Outcome::Status::CannotOpen;
        outcome.reason = file.errorString();
        return outcome;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        outcome.status = Outcome::Status::ReadFailed;
        outcome.reason = file.errorString();
        return outcome;
    }
    std::string text;
    DocumentFormat decoded;
    decodeDocument(std::string_view(bytes.constData(), std::size_t(bytes.size())), text, decoded);
    // The bytes were written in `format`; a text with no line end or no character
    // beyond ASCII does not show which one by itself.
    adoptText(text, format.value_or(decoded));
    m_stamp = stamp;
    setPathName(formerPath.isEmpty() ? QString() : QFileInfo(formerPath).absoluteFilePath());
    setModified(true);
    return outcome;
}

CKivoDoc::Outcome CKivoDoc::save(const QString& path) {
    const std::string text = fileText(m_view->documentText());
    const DocumentWriteResult written = writeDocumentFile(fileSystemName(path), text, m_format);
    Outcome outcome;
    if (!written.ok) {
        outcome.status = Outcome::Status::WriteFailed;
        outcome.reason = fromSystem(written.reason);
        return outcome;
    }
    m_stamp = fileStampOf(fileSystemName(path));
    setPathName(QFileInfo(path).absoluteFilePath());
    setModified(false);
    return outcome;
}

bool CKivoDoc::changedOnDisk(const QString& path) const {
    if (m_pathName.isEmpty() || QFileInfo(path).absoluteFilePath() != m_pathName)
        return false;
    const FileStamp now = fileStampOf(fileSystemName(path));
    return now.exists && now != m_stamp;
}

bool CKivoDoc::isModified() const {
    return m_view->document()->isModified();
}

void CKivoDoc::setModified(bool modified) {
    m_view->document()->setModified(modified);
}

void CKivoDoc::setPathName(const QString& path) {
    m_pathName = path;
    m_title = path.isEmpty() ? untitled() : QFileInfo(path).fileName();
    emit titleChanged(m_title);
}

} // namespace quarrion::gui
