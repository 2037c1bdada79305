// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/report/DocumentRecovery.h"

#include "core/document/DocumentFile.h"
#include "gui/report/CKivoDoc.h"
#include "gui/report/CKivoView.h"
#include "gui/report/ViewText.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <atomic>

namespace quarrion::gui {

namespace {

// Windows of one program are told apart by a number.
std::atomic<int> g_windows{0};

// Group 1 is the base shared by one window's files, group 2 the process id, group 3 the window's
// number: "recovery-412-2.txt" gives "recovery-412-2", "412" and "2". A name without an extension
// does not match.
const QRegularExpression& namePattern() {
    static const QRegularExpression pattern(QStringLiteral(R"(^(recovery-(\d+)-(\d+))\..+$)"));
    return pattern;
}

// These words are what readInfo() compares with, so the two must change together; a word unknown
// there leaves the copy without a format.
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

// One "key=value" per line. Percent-encoding keeps a line break in the path from splitting its
// line, and "/" stays readable: "/home/a b.txt" becomes "/home/a%20b.txt". write() compares the
// result with the last one to tell whether the file needs writing again.
QByteArray infoOf(const QString& path, const FileStamp& stamp, const DocumentFormat& format) {
    QByteArray info;
    info += "path=" + QUrl::toPercentEncoding(path, "/") + '\n';
    info += "encoding=" + encodingName(format.encoding).toLatin1() + '\n';
    info += QByteArray("lineend=") + (format.lineEnd == LineEnd::CrLf ? "crlf" : "lf") + '\n';
    // A stamp of no existing file adds no lines; readInfo() takes the missing "inode" to mean just
    // that.
    if (stamp.exists) {
        info += "device=" + QByteArray::number(qulonglong(stamp.device)) + '\n';
        info += "inode=" + QByteArray::number(qulonglong(stamp.inode)) + '\n';
        info += "size=" + QByteArray::number(qulonglong(stamp.size)) + '\n';
        info += "modified=" + QByteArray::number(qlonglong(stamp.modifiedNs)) + '\n';
    }
    return info;
}

// Fills in what the ".info" file tells. When it cannot be read, `copy` stays as it was, with an
// empty former path and no format.
void readInfo(const QString& file, DocumentRecovery::LeftCopy& copy) {
    constexpr std::size_t kLongestInfo = 65536; // a path and a few numbers
    const DocumentReadResult read = readDataFile(QFile::encodeName(file).toStdString(), kLongestInfo);
    if (!read.ok())
        return;
    QHash<QByteArray, QByteArray> values;
    for (const QByteArray& line : QByteArray::fromStdString(read.bytes).split('\n')) {
        const qsizetype eq = line.indexOf('=');
        // Splits at the first "=", so a value may hold more of them. Lines without a key are
        // skipped, among them the empty piece after the last "\n".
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
    // Both words must be known: a format half read would pair a stored value with a default one,
    // so the optional stays empty instead.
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

std::string systemName(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// Written whole or not at all, for the user's eyes only (0600), and flushed to the disk
// with the folder's entry.
bool writeWhole(const QString& folder, const QString& path, std::string_view bytes) {
    FileSystem& fs = systemFileSystem();
    TemporaryFile file;
    if (fs.createTemporary(systemName(folder), file))
        return false;
    // The permissions are narrowed before the bytes go in, so the text never lies in the file
    // under a wider mode. After an error the later steps are skipped and the temporary file is
    // discarded.
    FileError e = fs.setPermissions(file.handle, 0600);
    if (!e)
        e = fs.writeAt(file.handle, 0, bytes);
    if (!e)
        e = fs.sync(file.handle);
    if (e) {
        fs.discardTemporary(file);
        return false;
    }
    // The bytes were synced before this step, so the final name does not come to stand for data
    // still on its way to the disk.
    if (fs.commitTemporary(file, systemName(path)))
        return false;
    fs.syncFolder(systemName(folder));
    return true;
}

// The dot after the base keeps windows apart: "recovery-412-1.*" does not match
// "recovery-412-10.txt". The lock file is left to its QLockFile, which removes it on unlocking.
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
    // With one thread the jobs run one after another, so the members used by the writer need no
    // mutex.
    m_writer.setMaxThreadCount(1);
    m_writer.setExpiryTimeout(10000);
    // Every change of the contents starts the timer afresh, so steady typing puts the copy off
    // until 2000 ms after the last change.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &DocumentRecovery::update);
    QTextDocument* text = doc->view()->document();
    // Connected directly, so an addition is in m_text before a timeout or a report leads to
    // update().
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

// Waiting here matters: the mutex, the request and the writer's members are declared after
// m_writer and so destroyed before it, while a job might still use them. The copy's files stay;
// discard() is what asks for their removal.
DocumentRecovery::~DocumentRecovery() {
    m_timer.stop();
    m_writer.waitForDone();
}

QString DocumentRecovery::folder() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative path counts as unset, since it would name another folder for each working
    // directory.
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
    // characterCount() includes the final paragraph separator, hence the 1. With "abc" taken,
    // typing "de" gives position 3, added 2 and a count of 6, so 3 + 2 = 5 passes. An insertion at
    // position 1 fails, and the next update() takes the whole text again.
    if (removed != 0 || position != m_text.size() || position + added != document->characterCount() - 1) {
        m_textTaken = false;
        m_postedValid = false;
        m_text = QString();
        return;
    }
    QTextCursor cursor(document);
    cursor.setPosition(position);
    cursor.setPosition(position + added, QTextCursor::KeepAnchor);
    // selectedText() marks line breaks with U+2029 where documentText() has "\n". One unit
    // replaces one, so sizes in m_text still equal positions in the document.
    m_text += cursor.selectedText().replace(QChar::ParagraphSeparator, u'\n');
}

bool DocumentRecovery::appendsAfterPosted(const DocumentFormat& format) const {
    if (!m_postedValid || format != m_postedFormat || m_posted > m_text.size())
        return false;
    // Also keeps the index m_posted - 1 below from being negative.
    if (m_posted == 0)
        return true;
    // A lone high surrogate at their end would pair with a low one after it; a "\r"
    // ending a file with "\n" line ends would take the "\n" of a line break after it.
    const QChar last = m_text.at(m_posted - 1);
    return !last.isHighSurrogate() && !(format.lineEnd == LineEnd::Lf && last == u'\r');
}

// Reads the document on the caller's thread and hands the writer a snapshot of its own, so the
// writer never touches the document. It ends in a removal, a whole snapshot, one of added text, or
// no request.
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
        m_postedValid = false;
    }
    const DocumentFormat format = m_doc->format();
    Snapshot snapshot{QString(), false, format, m_doc->pathName(), m_doc->stamp()};
    const bool appends = appendsAfterPosted(format);
    // When just the path or the stamp has changed, this does not return: a snapshot with empty
    // added text goes out, and the ".info" file is renewed by it.
    if (appends && m_posted == m_text.size() && snapshot.path == m_postedPath &&
        snapshot.stamp == m_postedStamp)
        return; // the copy asked for last has it all
    m_postedPath = snapshot.path;
    m_postedStamp = snapshot.stamp;
    if (appends) {
        // With 100 units posted and 130 in m_text, the snapshot carries the last 30.
        snapshot.text = m_text.sliced(m_posted);
        snapshot.added = true;
    } else {
        snapshot.text = m_text;
    }
    // Counts what was handed to post(), not what is on disk. That suffices because post() joins
    // waiting additions and write() keeps the bytes even when the disk fails.
    m_posted = m_text.size();
    m_postedFormat = format;
    m_postedValid = true;
    post(std::move(snapshot));
}

// Blocks until the writer is idle, so the removal has been carried out, as far as the disk
// allowed, before the caller goes on.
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
    // A removal leaves the writer no bytes to add to: the next snapshot is whole.
    if (!snapshot)
        m_postedValid = false;
    std::lock_guard<std::mutex> lock(m_mutex);
    // The waiting snapshot keeps its own `added` flag: whole "abc" plus added "de" becomes whole
    // "abcde", and added "x" plus added "y" becomes added "xy". Replacing it would lose the
    // waiting piece.
    if (snapshot && snapshot->added && m_hasNext && m_next) {
        // Not yet taken by the writer: what was added goes after the text waiting.
        m_next->text += snapshot->text;
        m_next->format = snapshot->format;
        m_next->path = std::move(snapshot->path);
        m_next->stamp = snapshot->stamp;
    } else {
        // A removal or a whole snapshot makes the waiting request obsolete. An addition gets here
        // when no snapshot is waiting.
        m_next = std::move(snapshot);
    }
    m_hasNext = true;
    // While m_queued is set, a job is due or running and will find this request, so no second one
    // is started.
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
            // The check and the clearing of m_queued share one lock with post(): a request is
            // either seen here or finds the flag cleared and starts a new job.
            if (!m_hasNext) {
                m_queued = false;
                return;
            }
            next = std::move(m_next);
            // A moved-from optional still holds a value, so it is emptied explicitly. The lock
            // ends with this block, and post() does not wait for the disk work below.
            m_next.reset();
            m_hasNext = false;
        }
        if (next)
            write(*next);
        else
            remove();
    }
}

bool DocumentRecovery::prepareFolder() {
    if (const FileError e = systemFileSystem().createFolders(systemName(m_folder))) {
        // m_refused silences the message after the first failure, but later writes try the folder
        // again. The signal is emitted on the writer's thread.
        if (!m_refused) {
            m_refused = true;
            const QString folder = QDir::toNativeSeparators(m_folder);
            emit copyRefused(
                e.kind == FileError::Kind::AccessDenied
                    ? QStringLiteral("恢复副本的文件夹 %1 其他用户也能读取，且无法改为只有你能访问，"
                                     "因此没有保存恢复副本。")
                          .arg(folder)
                    : QStringLiteral("无法创建恢复副本的文件夹 %1（%2），因此没有保存恢复副本。")
                          .arg(folder, QString::fromLocal8Bit(e.reason.data(), qsizetype(e.reason.size()))
                                           .remove(u'\n')));
        }
        return false;
    }
    return true;
}

void DocumentRecovery::write(const Snapshot& snapshot) {
    // The text's bytes, what was added encoded after those of the text before it.
    const std::string text = coreTextOf(snapshot.text);
    // Without earlier bytes there is nothing to continue, so the text is encoded as a whole
    // document.
    const bool appended = snapshot.added && m_haveBytes;
    if (appended)
        m_bytes += encodeDocumentContinuation(text, snapshot.format);
    else
        m_bytes = encodeDocument(text, snapshot.format);
    // The bytes are brought up to date before any step that may fail, so a later addition still
    // continues the right text after a failed write.
    m_haveBytes = true;
    m_lastAppended = appended;

    if (!prepareFolder())
        return;
    const QString base = m_folder + u'/' + m_base;
    // The lock is taken before the copy's files are made and held until remove(), so another
    // program does not take a copy in progress for one left behind. If it cannot be had at once,
    // the next write tries again.
    if (!m_lock) {
        m_lock = std::make_unique<QLockFile>(base + QStringLiteral(".lock"));
        m_lock->setStaleLockTime(0); // stale only when its program is gone
        if (!m_lock->tryLock(0)) {
            m_lock.reset();
            return;
        }
        QFile::setPermissions(base + QStringLiteral(".lock"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // The path first: a copy is never there without it.
    const QByteArray info = infoOf(snapshot.path, snapshot.stamp, snapshot.format);
    // Skipped when nothing in it changed, so a run of reports rewrites the ".txt" alone. m_info is
    // set after success, so a failed write is repeated next time.
    if (info != m_info || !m_written) {
        if (!writeWhole(m_folder, base + QStringLiteral(".info"),
                        std::string_view(info.constData(), info.size())))
            return;
        m_info = info;
    }
    if (writeWhole(m_folder, base + QStringLiteral(".txt"), m_bytes))
        m_written = true;
}

void DocumentRecovery::remove() {
    m_haveBytes = false;
    m_bytes.clear();
    m_bytes.shrink_to_fit();
    // Without the lock, write() never got as far as making files.
    if (!m_lock)
        return;
    const QString base = m_folder + u'/' + m_base;
    // The document's bytes go first: a copy is never there without its path.
    QFile::remove(base + QStringLiteral(".txt"));
    removeFiles(base);
    // Unlocked last, so no other program can claim the base while its files are being removed.
    // Clearing m_info and m_written then makes the next write create both files anew.
    m_lock->unlock();
    m_lock.reset();
    m_info.clear();
    m_written = false;
}

void DocumentRecovery::LeftCopy::drop() const {
    // In this order an interruption leaves at most files without a ".txt", which leftCopies()
    // clears away.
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
        // Skips the names of this process's own windows, and takes a base once though it may have
        // ".txt", ".info" and ".lock" files.
        if (m.hasMatch() && m.captured(2) != own && !bases.contains(m.captured(1)))
            bases << m.captured(1);
    }
    for (const QString& name : bases) {
        LeftCopy copy;
        copy.base = dir.filePath(name);
        copy.lock = std::make_shared<QLockFile>(copy.base + QStringLiteral(".lock"));
        copy.lock->setStaleLockTime(0);
        // The lock comes before the look at the files: a running window between writing its
        // ".info" and its ".txt" would otherwise pass for debris and be dropped.
        if (!copy.lock->tryLock(0))
            continue; // its program still runs
        const QFileInfo text(copy.copyPath());
        if (!text.exists()) {
            copy.drop(); // what a write cut off left behind
            continue;
        }
        copy.written = text.lastModified();
        // A copy with an unreadable ".info" is still listed, since its text is there, but without
        // a path or a format.
        readInfo(copy.base + QStringLiteral(".info"), copy);
        copies.push_back(std::move(copy));
    }
    std::sort(copies.begin(), copies.end(),
              [](const LeftCopy& a, const LeftCopy& b) { return a.written > b.written; });
    return copies;
}

} // namespace quarrion::gui
