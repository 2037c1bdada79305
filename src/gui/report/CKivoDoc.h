// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// gui/report: the document and its edit view, their length limit, the recovery copy,
// printing, preview and PDF files.

#include "core/document/DocumentFile.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringView>

#include <functional>
#include <optional>
#include <string>

namespace quarrion::gui {

class CKivoView;

// The one document: its title, its file's path name and format, and its modified
// flag. The text itself lives in the view; files go through the document-file code.
class CKivoDoc : public QObject {
    Q_OBJECT
public:
    explicit CKivoDoc(CKivoView* view, QObject* parent = nullptr);

    struct Outcome {
        // Declined: the file had changed on disk, and the question said not to write over it.
        enum class Status { Ok, TooLarge, CannotOpen, ReadFailed, WriteFailed, Declined };
        Status status = Status::Ok;
        QString reason; // the system's reason, where a call failed
        bool ok() const { return status == Status::Ok; }
    };

    // An empty text titled "无标题", no path name, not modified, in the program's own
    // format (GB18030, "\r\n").
    void newDocument();
    // Reads the file. On success the text, title, path name and format are the
    // file's. A file too long or failing part-way leaves a new empty document; one
    // that cannot be opened at all leaves the document as it was.
    Outcome open(const QString& path);
    // Writes the whole text in the document's format. On success the title and path
    // name become the file's and the document is no longer modified; on failure
    // nothing changes and the old file is left as it was.
    // While the text up to the end of what was opened or last saved has not been
    // touched (reports and typing only after it), the bytes written are those bytes
    // with the encoding of the text after them: the same as encoding the whole text,
    // made without reading or encoding what came before (and where the view took
    // bytes of the file for a line break of its own, a lone "\r", U+2029, U+FDD0 or
    // U+FDD1, those bytes as they were).
    //
    // The file is held locked as quarrion-calc holds it (LockedDocument) from the check
    // of its stamp to the end of the write, so that a report the command line appends
    // meanwhile is never written over unseen. When the file is the document's own and
    // another program has changed it (changedOnDisk), `mayOverwrite` is asked, without
    // the lock, whether to write over it (none: it is written over); a change made while
    // it was asked is asked about again. A lock another program keeps for longer than
    // kLockWait fails the save.
    Outcome save(const QString& path, const std::function<bool()>& mayOverwrite = {});
    static constexpr int kLockWait = 5000; // milliseconds
    // How the last save made its bytes: false when it encoded the whole text.
    bool lastSaveAppended() const { return m_lastSaveAppended; }

    // True when the file `path` is the document's own and another program has
    // changed or replaced it since it was opened or last saved (a file that is no
    // longer there has not changed: saving only puts it back).
    bool changedOnDisk(const QString& path) const;
    // The stamp of the document's file as opened or last saved (none for a new document).
    const FileStamp& stamp() const { return m_stamp; }

    // A text as the view holds it ("\n" between lines) as a file of that format holds it.
    static std::string fileBytes(const QString& text, const DocumentFormat& format);
    // Takes the text of a recovery copy (the bytes fileBytes() gave, in `format`;
    // found from the bytes where not known) as a document that is modified, titled
    // and named after `formerPath` (none: untitled), with the stamp its file had.
    // Fails, leaving the document as it was, when the copy cannot be read.
    Outcome recover(const QString& copy, const QString& formerPath, const FileStamp& stamp,
                    std::optional<DocumentFormat> format);

    QString title() const { return m_title; }
    QString pathName() const { return m_pathName; }
    const DocumentFormat& format() const { return m_format; }
    bool isModified() const;
    void setModified(bool modified);
    CKivoView* view() const { return m_view; }

    static QString untitled() { return QStringLiteral("无标题"); }

signals:
    void titleChanged(const QString& title);

private:
    void setPathName(const QString& path);
    // The decoded text (UTF-8, "\r\n") into the view, counted in `format`.
    void adoptText(const std::string& utf8, const DocumentFormat& format);
    // A text of the view as UTF-8 with "\r\n", as the document file's code takes it.
    static std::string fileText(QStringView text);
    // The bytes are those of the view's whole text from now on: the text holds them
    // up to its present end.
    void keepBytes(std::string bytes);
    void forgetBytes();
    // The bytes to write for the view's text, made from m_bytes when they still hold
    // its beginning (then in m_bytes itself); false when it takes the whole text.
    bool appendToBytes();
    void onContentsChange(int position);

    CKivoView* m_view;
    QString m_title = untitled();
    QString m_pathName;
    DocumentFormat m_format;
    FileStamp m_stamp; // of the file as opened or last saved

    // The bytes of the file as opened or last saved, when they are the view's text up
    // to m_bytesEnd (a document position) in m_format, and the lowest position any
    // change touched since: below m_bytesEnd, they no longer are.
    std::string m_bytes;
    bool m_haveBytes = false;
    int m_bytesEnd = 0;
    int m_lowestChange = 0;
    QString m_bytesTail; // the last units of that text, checked again before use
    bool m_lastSaveAppended = false;
};

} // namespace quarrion::gui
