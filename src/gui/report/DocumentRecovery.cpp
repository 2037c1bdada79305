// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/report/DocumentRecovery.h"

#include "core/document/DocumentFile.h"
#include "gui/report/CKivoDoc.h"
#include "gui/report/CKivoView.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <atomic>

namespace quarrion::gui {

namespace {

// Windows of one program are told apart by a number.
std::atomic<int> g_windows{0};

const QRegularExpression& namePattern() {
    static const QRegularExpression pattern(QStringLiteral(R"(^(recovery-(\d+)-(\d+))\..+$)"));
    return pattern;
}

QString encodingName(TextEncoding e) {
    switch (e) {
    case TextEncoding::Gb18030:
        return QStringLiteral("gb18030");
    case TextEncoding::Utf8:
        return QStringLiteral("utf-8");
    case TextEncoding::Utf8WithBom:
        return QStringLiteral("utf-8-bom");
    case TextEncoding::Utf16LeWithBom:
        return QStringLiteral("utf-16le-bom");
    case TextEncoding::Utf16BeWithBom:
        return QStringLiteral("utf-16be-bom");
    }
    return QString();
}

QByteArray infoOf(const QString& path, const FileStamp& stamp, const DocumentFormat& format) {
    QByteArray info;
    info += "path=" + QUrl::toPercentEncoding(path, "/") + '\n';
    info += "encoding=" + encodingName(format.encoding).toLatin1() + '\n';
    info += QByteArray("lineend=") + (format.lineEnd == LineEnd::CrLf ? "crlf" : "lf") + '\n';
    if (stamp.exists) {
        info += "device=" + QByteArray::number(qulonglong(stamp.device)) + '\n';
        info += "inode=" + QByteArray::number(qulonglong(stamp.inode)) + '\n';
        info += "size=" + QByteArray::number(qulonglong(stamp.size)) + '\n';
        info += "modified=" + QByteArray::number(qlonglong(stamp.modifiedNs)) + '\n';
    }
    return info;
}

void readInfo(const QString& file, DocumentRecovery::LeftCopy& copy) {
    constexpr std::size_t kLongestInfo = 65536; // a path and a few numbers
    const DocumentReadResult read = readDataFile(QFile::encodeName(file).toStdString(), kLongestInfo);
    if (!read.ok())
        return;
    QHash<QByteArray, QByteArray> values;
    for (const QByteArray& line : QByteArray::fromStdString(read.bytes).split('\n')) {
        const qsizetype eq = line.indexOf('=');
        if (eq > 0)
            values.insert(line.left(eq), line.mid(eq + 1));
    }
    copy.formerPath = QFile::decodeName(QByteArray::fromPercentEncoding(values.value("path")));
    DocumentFormat format;
    bool known = true;
    const QByteArray encoding = values.value("encoding");
    if (encoding == "gb18030")
        format.encoding = TextEncoding::Gb18030;
    else if (encoding == "utf-8")
        format.encoding = TextEncoding::Utf8;
    else if (encoding == "utf-8-bom")
        format.encoding = TextEncoding::Utf8WithBom;
    else if (encoding == "utf-16le-bom")
        format.encoding = TextEncoding::Utf16LeWithBom;
    else if (encoding == "utf-16be-bom")
        format.encoding = TextEncoding::Utf16BeWithBom;
    else
        known = false;
    const QByteArray lineEnd = values.value("lineend");
    if (lineEnd == "crlf")
        format.lineEnd = LineEnd::CrLf;
    else if (lineEnd == "lf")
        format.lineEnd = LineEnd::Lf;
    else
        known = false;
    if (known)
        copy.format = format;
    if (values.contains("inode")) {
        copy.stamp.exists = true;
        copy.stamp.device = values.value("device").toULongLong();
        copy.stamp.inode = values.value("inode").toULongLong();
        copy.stamp.size = values.value("size").toULongLong();
        copy.stamp.modifiedNs = values.value("modified").toLongLong();
    }
}

// Written whole or not at all, and flushed to the disk.
bool writeWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void removeFiles(const QString& base) {
    const QFileInfo info(base);
    QDir dir = info.dir();
    for (const QString& name :
         dir.entryList({info.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden))
        if (!name.endsWith(QLatin1String(".lock")))
            dir.remove(name);
}

} // namespace

DocumentRecovery::DocumentRecovery(CKivoDoc* doc, QObject* parent)
    : QObject(parent), m_doc(doc), m_folder(folder()),
      m_base(QStringLiteral("recovery-%1-%2").arg(QCoreApplication::applicationPid()).arg(++g_windows)) {
    m_writer.setMaxThreadCount(1);
    m_writer.setExpiryTimeout(10000);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &DocumentRecovery::update);
    QTextDocument* text = doc->view()->document();
    connect(text, &QTextDocument::contentsChange, this, &DocumentRecovery::follow);
    // Typing: once it pauses. A calculation: at once (the text is taken here, the
    // writing is done apart).
    connect(text, &QTextDocument::contentsChanged, this, [this] { m_timer.start(kTypingPause); });
    connect(doc->view(), &CKivoView::reportAppended, this, &DocumentRecovery::update);
    // Undone back to the file's text: the copy has nothing to keep.
    connect(text, &QTextDocument::modificationChanged, this, [this](bool modified) {
        if (!modified)
            update();
    });
    // Saved, a new document, another file opened, a copy taken in: each sets the title.
    connect(doc, &CKivoDoc::titleChanged, this, &DocumentRecovery::update);
}

DocumentRecovery::~DocumentRecovery() {
    m_timer.stop();
    m_writer.waitForDone();
}

QString DocumentRecovery::folder() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return state + QStringLiteral("/quarrion");
}

QString DocumentRecovery::copyPath() const {
    return m_folder + u'/' + m_base + QStringLiteral(".txt");
}

// Reports, and most typing, go at the end: the text taken last time is then kept up
// to date with what was added, and a calculation costs the length of its report, not
// a copy of the whole document.
void DocumentRecovery::follow(int position, int removed, int added) {
    if (!m_textTaken)
        return;
    QTextDocument* document = m_doc->view()->document();
    if (removed != 0 || position != m_text.size() || position + added != document->characterCount() - 1) {
        m_textTaken = false;
        m_text = QString();
        return;
    }
    QTextCursor cursor(document);
    cursor.setPosition(position);
    cursor.setPosition(position + added, QTextCursor::KeepAnchor);
    m_text += cursor.selectedText().replace(QChar::ParagraphSeparator, u'\n');
}

void DocumentRecovery::update() {
    m_timer.stop();
    if (!m_doc->isModified()) {
        if (m_asked) // else there is nothing to remove
            post(std::nullopt);
        m_asked = false;
        return;
    }
    m_asked = true;
    if (!m_textTaken) {
        m_text = m_doc->view()->documentText();
        m_textTaken = true;
    }
    post(Snapshot{m_text, m_doc->format(), m_doc->pathName(), m_doc->stamp()});
}

void DocumentRecovery::discard() {
    m_timer.stop();
    if (m_asked)
        post(std::nullopt);
    m_asked = false;
    waitForWrites();
}

void DocumentRecovery::waitForWrites() {
    m_writer.waitForDone();
}

void DocumentRecovery::post(std::optional<Snapshot> snapshot) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_next = std::move(snapshot);
    m_hasNext = true;
    if (!m_queued) {
        m_queued = true;
        m_writer.start([this] { work(); });
    }
}

void DocumentRecovery::work() {
    for (;;) {
        std::optional<Snapshot> next;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_hasNext) {
                m_queued = false;
                return;
            }
            next = std::move(m_next);
            m_next.reset();
            m_hasNext = false;
        }
        if (next)
            write(*next);
        else
            remove();
    }
}

void DocumentRecovery::write(const Snapshot& snapshot) {
    const QString& dir = m_folder;
    if (!QFileInfo::exists(dir)) {
        if (!QDir().mkpath(dir))
            return;
        // The reports are the user's alone.
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const QString base = dir + u'/' + m_base;
    if (!m_lock) {
        m_lock = std::make_unique<QLockFile>(base + QStringLiteral(".lock"));
        m_lock->setStaleLockTime(0); // stale only when its program is gone
        if (!m_lock->tryLock(0)) {
            m_lock.reset();
            return;
        }
    }
    // The path first: a copy is never there without it.
    const QByteArray info = infoOf(snapshot.path, snapshot.stamp, snapshot.format);
    if (info != m_info || !m_written) {
        if (!writeWhole(base + QStringLiteral(".info"), info))
            return;
        m_info = info;
    }
    const std::string bytes = CKivoDoc::fileBytes(snapshot.text, snapshot.format);
    if (writeWhole(base + QStringLiteral(".txt"),
                   QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()))))
        m_written = true;
}

void DocumentRecovery::remove() {
    if (!m_lock)
        return;
    const QString base = m_folder + u'/' + m_base;
    // The document's bytes go first: a copy is never there without its path.
    QFile::remove(base + QStringLiteral(".txt"));
    removeFiles(base);
    m_lock->unlock();
    m_lock.reset();
    m_info.clear();
    m_written = false;
}

void DocumentRecovery::LeftCopy::drop() const {
    QFile::remove(copyPath());
    removeFiles(base);
    if (lock)
        lock->unlock();
}

std::vector<DocumentRecovery::LeftCopy> DocumentRecovery::leftCopies() {
    std::vector<LeftCopy> copies;
    const QDir dir(folder());
    if (!dir.exists())
        return copies;
    const QString own = QString::number(QCoreApplication::applicationPid());
    QStringList bases;
    for (const QString& name : dir.entryList({QStringLiteral("recovery-*")}, QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch m = namePattern().match(name);
        if (m.hasMatch() && m.captured(2) != own && !bases.contains(m.captured(1)))
            bases << m.captured(1);
    }
    for (const QString& name : bases) {
        LeftCopy copy;
        copy.base = dir.filePath(name);
        copy.lock = std::make_shared<QLockFile>(copy.base + QStringLiteral(".lock"));
        copy.lock->setStaleLockTime(0);
        if (!copy.lock->tryLock(0))
            continue; // its program still runs
        const QFileInfo text(copy.copyPath());
        if (!text.exists()) {
            copy.drop(); // what a write cut off left behind
            continue;
        }
        copy.written = text.lastModified();
        readInfo(copy.base + QStringLiteral(".info"), copy);
        copies.push_back(std::move(copy));
    }
    std::sort(copies.begin(), copies.end(),
              [](const LeftCopy& a, const LeftCopy& b) { return a.written > b.written; });
    return copies;
}

} // namespace quarrion::gui
