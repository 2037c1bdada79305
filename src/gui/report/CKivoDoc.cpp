// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/report/CKivoDoc.h"

#include "gui/report/CKivoView.h"
#include "gui/report/ViewText.h"

#include <QFile>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <limits>

namespace quarrion::gui {

namespace {

std::string fileSystemName(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString fromSystem(const std::string& reason) {
    return QString::fromLocal8Bit(reason.data(), qsizetype(reason.size()));
}

// The document's text between two positions as it holds it: a line break is U+2029.
// Read from the blocks, not through a cursor, which would lay out the lines it is put in.
QString rawText(QTextDocument* document, int from, int to) {
    QString text;
    for (QTextBlock block = document->findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        const int start = block.position();
        const QString line = block.text();
        const auto first = qsizetype(std::max(from - start, 0));
        const auto last = std::min(qsizetype(to - start), line.size());
        if (first < last)
            text += QStringView(line).sliced(first, last - first);
        // The block's line break is at start + its length.
        if (start + line.size() < to && block.next().isValid())
            text += QChar::ParagraphSeparator;
    }
    return text;
}

// The end of the document: its last position before the final block's end.
int endOf(QTextDocument* document) {
    return document->characterCount() - 1;
}

bool endsWithCarriageReturn(std::string_view bytes, TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf16LeWithBom:
        return bytes.ends_with(std::string_view("\r\0", 2));
    case TextEncoding::Utf16BeWithBom:
        return bytes.ends_with(std::string_view("\0\r", 2));
    default:
        return bytes.ends_with('\r');
    }
}

// Units of the text before the end of the bytes checked again before they are used.
constexpr int kTailUnits = 16;

} // namespace

CKivoDoc::CKivoDoc(CKivoView* view, QObject* parent) : QObject(parent), m_view(view) {
    connect(m_view->document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int) { onContentsChange(position); });
    newDocument();
}

void CKivoDoc::onContentsChange(int position) {
    m_lowestChange = std::min(m_lowestChange, position);
}

void CKivoDoc::keepBytes(std::string bytes) {
    m_bytes = std::move(bytes);
    QTextDocument* document = m_view->document();
    m_haveBytes = true;
    m_bytesEnd = endOf(document);
    m_lowestChange = std::numeric_limits<int>::max();
    m_bytesTail = rawText(document, std::max(0, m_bytesEnd - kTailUnits), m_bytesEnd);
}

void CKivoDoc::forgetBytes() {
    m_bytes.clear();
    m_bytes.shrink_to_fit();
    m_haveBytes = false;
    m_bytesTail.clear();
}

bool CKivoDoc::appendToBytes() {
    if (!m_haveBytes)
        return false;
    // Any change that reached into the text of the bytes (an edit, a deletion, a
    // replacement, even one undone since) leaves only the whole text to encode.
    QTextDocument* document = m_view->document();
    const int end = endOf(document);
    if (m_lowestChange < m_bytesEnd || end < m_bytesEnd)
        return false;
    const auto tail = qsizetype(m_bytesTail.size());
    if (rawText(document, m_bytesEnd - int(tail), m_bytesEnd) != m_bytesTail)
        return false;
    // A lone high surrogate at their end would pair with a low one after it.
    if (tail > 0 && m_bytesTail.back().isHighSurrogate())
        return false;
    // A "\r" ending the bytes of a file with "\n" line ends would take the "\n" of a
    // line break after it for its own: the two would read as "\r\n".
    if (m_format.lineEnd == LineEnd::Lf && endsWithCarriageReturn(m_bytes, m_format.encoding))
        return false;
    QString added = rawText(document, m_bytesEnd, end);
    added.replace(QChar::ParagraphSeparator, u'\n');
    const std::string text = fileText(added);
    if (!appendsAfterDocumentBytes(m_format, text))
        return false;
    appendToDocumentBytes(m_bytes, m_format, text);
    return true;
}

void CKivoDoc::newDocument() {
    m_format = DocumentFormat{};
    m_view->setFileFormat(m_format);
    m_view->setDocumentText(QString());
    m_stamp = FileStamp{};
    forgetBytes();
    setPathName(QString());
    setModified(false);
}

CKivoDoc::Outcome CKivoDoc::open(const QString& path) {
    // Taken before reading: a change while it is read is seen as a change.
    const FileStamp stamp = fileStampOf(fileSystemName(path));
    DocumentReadResult read = readDocumentBytes(fileSystemName(path));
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
    adoptText(decodeDocumentFrom(read.bytes, read.format, 0), read.format);
    keepBytes(std::move(read.bytes));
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

std::string CKivoDoc::fileText(QStringView text) {
    return coreTextOf(text);
}

std::string CKivoDoc::fileBytes(const QString& text, const DocumentFormat& format) {
    return encodeDocument(fileText(text), format);
}

CKivoDoc::Outcome CKivoDoc::recover(const QString& copy, const QString& formerPath, const FileStamp& stamp,
                                    std::optional<DocumentFormat> format) {
    // The whole copy, however long: reports are not cut at the size limit. What is not
    // a regular file is refused, never waited on.
    const DocumentReadResult read =
        readDataFile(fileSystemName(copy), std::numeric_limits<std::size_t>::max());
    Outcome outcome;
    if (!read.ok()) {
        outcome.status = read.status == DocumentReadResult::Status::CannotOpen ? Outcome::Status::CannotOpen
                                                                               : Outcome::Status::ReadFailed;
        outcome.reason = fromSystem(read.reason);
        return outcome;
    }
    std::string text;
    DocumentFormat decoded;
    decodeDocument(read.bytes, text, decoded);
    // The bytes were written in `format`; a text with no line end or no character
    // beyond ASCII does not show which one by itself.
    adoptText(text, format.value_or(decoded));
    // The copy's bytes are not the former file's.
    forgetBytes();
    m_stamp = stamp;
    setPathName(formerPath.isEmpty() ? QString() : QFileInfo(formerPath).absoluteFilePath());
    setModified(true);
    return outcome;
}

CKivoDoc::Outcome CKivoDoc::save(const QString& path, const std::function<bool()>& mayOverwrite) {
    Outcome outcome;
    const std::string name = fileSystemName(path);
    LockedDocument held;
    for (;;) {
        const DocumentReadResult locked = held.hold(name, kLockWait);
        // What cannot be opened to be locked (a folder, a device, a file the user may
        // only write) is left to the write, which says why it refuses it or writes it.
        if (locked.status == DocumentReadResult::Status::CannotOpen)
            break;
        if (!locked.ok()) {
            outcome.status = Outcome::Status::WriteFailed;
            outcome.reason = fromSystem(locked.reason);
            return outcome;
        }
        if (!mayOverwrite || held.madeForTheLock() || !changedOnDisk(path))
            break;
        // The user is asked with the file free for others, and what they answer holds
        // for the file as it was when asked.
        const FileStamp asked = fileStampOf(name);
        held.release();
        if (!mayOverwrite()) {
            outcome.status = Outcome::Status::Declined;
            return outcome;
        }
        if (held.hold(name, kLockWait).ok() && fileStampOf(name) == asked)
            break;
        held.release();
    }

    const std::size_t kept = m_bytes.size();
    const bool appended = appendToBytes();
    std::string whole;
    if (!appended)
        whole = encodeDocument(fileText(m_view->documentText()), m_format);
    const DocumentWriteResult written = writeDocumentBytes(name, appended ? m_bytes : whole);
    if (!written.ok) {
        if (appended)
            m_bytes.resize(kept);
        outcome.status = Outcome::Status::WriteFailed;
        outcome.reason = fromSystem(written.reason);
        return outcome;
    }
    m_lastSaveAppended = appended;
    keepBytes(appended ? std::move(m_bytes) : std::move(whole));
    m_stamp = fileStampOf(name); // before the lock goes
    // Unmodified first: the new title then finds no copy of the document to recover.
    setModified(false);
    setPathName(QFileInfo(path).absoluteFilePath());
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
