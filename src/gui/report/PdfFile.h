// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

class QFileDevice;
class QTemporaryFile;

namespace quarrion::gui {

// A PDF file that is written whole or not at all. Qt's PDF printer writes straight
// into its file and tells nobody when a write fails (a full disk, /dev/full): it
// leaves a cut-off PDF and its painter ends without error. So the printer draws into
// a temporary file instead; once its painter has ended, the PDF is checked to be
// complete and only then copied to the file asked for, atomically where that is a
// regular file or a new one (as a document is saved, writeDocumentBytes), and straight
// into anything else (a device, a pipe), every write checked. The temporary file's name holds the program's
// process tag, and those that ended programs left are removed before another is made.
class PdfFile {
public:
    // `target` is the PDF file asked for; `documentPath` the printed document's own
    // file (empty for a document never saved), which is never written over.
    PdfFile(const QString& target, const QString& documentPath);
    ~PdfFile();
    PdfFile(const PdfFile&) = delete;
    PdfFile& operator=(const PdfFile&) = delete;

    // Opens the target and gives the file the printer is to draw into; empty (and
    // error() says why) when the target may not be written, being the document
    // itself, or cannot be opened, or no temporary file can be made.
    QString drawingFile();
    // After the painter has ended without error: the drawn PDF to the target. False
    // (and error() says why) when it is incomplete or cannot be written; the target is
    // then left as it was where it is a regular file.
    bool commit();
    // "写入 PDF 文件失败。" or "PDF 文件不能是文档本身。", the target's path and the reason.
    QString error() const { return m_error; }

private:
    bool fail(const QString& reason);

    QString m_target;
    QString m_documentPath;
    std::unique_ptr<QFileDevice> m_out; // a target written straight into (a device, a pipe), open
    std::unique_ptr<QTemporaryFile> m_drawn;
    QString m_error;
};

// True when the bytes are a whole PDF as Qt writes it: they end with the trailer, and
// the cross-reference table (or stream) lies where the trailer says.
bool isCompletePdf(const QByteArray& bytes);

} // namespace quarrion::gui
