// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/document/DocumentFile.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class QLockFile;

namespace quarrion::gui {

class CKivoDoc;

// A copy of the window's unsaved document that a crash or a power cut cannot take:
// after each calculation, and after a pause in typing, the modified document is
// written atomically to a recovery file in the user's state folder (never beside the
// document), with its former path in a file of its own; the copy goes when the
// document is saved, given up, or back as it was.
//
// The files of one window are $XDG_STATE_HOME/quarrion/recovery-PID-N: ".txt" holds
// the document's bytes, exactly as its file would, ".info" its path, the stamp of its
// file and its format, ".lock" is held while the window runs. Another program takes
// over only the copies whose lock is stale, their program no longer running.
//
// The reports are the user's alone: the folder is made 0700 and every file in it 0600;
// into a folder that others may read and that the user cannot close to them, nothing
// is written (copyRefused says so, once).
//
// As a save does, a copy after reports or typing at the end takes the bytes of the
// last one with the encoding of what was added after it, which are the bytes of the
// whole text, without encoding that again.
class DocumentRecovery : public QObject {
    Q_OBJECT
public:
    explicit DocumentRecovery(CKivoDoc* doc, QObject* parent = nullptr);
    ~DocumentRecovery() override; // waits for a write under way

    // The pause in typing after which the document is written, in milliseconds.
    static constexpr int kTypingPause = 2000;

    // $XDG_STATE_HOME/quarrion, or ~/.local/state/quarrion.
    static QString folder();

    // The copy is brought up to date now: written when the document is modified,
    // removed when it is not.
    void update();
    // The document is given up on purpose (closed without saving): its copy goes.
    void discard();
    // Waits until what was asked of the copy is on disk (the writing is done apart
    // from the window, so that a calculation does not wait for the disk).
    void waitForWrites();
    // The copy's document file, whether it is there or not.
    QString copyPath() const;
    // How the last copy made its bytes: false when it encoded the whole text.
    bool lastWriteAppended() const { return m_lastAppended; }

    // A copy left by a program that no longer runs, held by this one (its lock
    // taken) until it is taken in or dropped.
    struct LeftCopy {
        QString base; // the folder and "recovery-PID-N"
        QString formerPath;
        FileStamp stamp;
        std::optional<DocumentFormat> format;
        QDateTime written;
        std::shared_ptr<QLockFile> lock;
        QString copyPath() const { return base + QStringLiteral(".txt"); }
        // Removes its files and its lock.
        void drop() const;
    };
    // The copies left behind, the latest first; the debris of copies never written
    // whole goes.
    static std::vector<LeftCopy> leftCopies();

signals:
    // No copy can be kept where only the user may read it: the text says why.
    void copyRefused(const QString& text);

private:
    struct Snapshot {
        QString text;       // the whole text, or what was added after the last snapshot's
        bool added = false; // `text` is what was added
        DocumentFormat format;
        QString path;
        FileStamp stamp;
    };
    // Whether a snapshot may hold only what was added after the first `posted` units of
    // the text, those of the last one, in that format.
    bool appendsAfterPosted(const DocumentFormat& format) const;
    void follow(int position, int removed, int added);
    void post(std::optional<Snapshot> snapshot); // none: remove the copy
    void work();
    void write(const Snapshot& snapshot);
    void remove();

    CKivoDoc* m_doc;
    QTimer m_timer;
    const QString m_folder; // as it was when the window was made
    const QString m_base;
    QString m_text; // the view's text when last taken, and what was added at its end since
    bool m_textTaken = false;
    bool m_asked = false; // a copy was asked for since the last removal
    // The first m_posted units of m_text were in the snapshots the writer has, in
    // m_postedFormat: the next may hold what came after them.
    bool m_postedValid = false;
    qsizetype m_posted = 0;
    DocumentFormat m_postedFormat;
    QString m_postedPath;
    FileStamp m_postedStamp;

    // Written apart from the window, one thing after another, the latest request only.
    QThreadPool m_writer;
    std::mutex m_mutex;
    bool m_queued = false;
    bool m_hasNext = false;
    std::optional<Snapshot> m_next;

    // Used by the writer alone.
    bool prepareFolder();
    std::unique_ptr<QLockFile> m_lock;
    QByteArray m_info;
    bool m_written = false;
    std::string m_bytes; // those of the text of the snapshots so far
    bool m_haveBytes = false;
    bool m_refused = false;
    std::atomic<bool> m_lastAppended{false};
};

} // namespace quarrion::gui
