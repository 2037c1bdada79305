// SPDX-License-Identifier: GPL-3.0-or-later
// Saving after reports were appended: the bytes of the file as opened or last saved with
// the encoding of the text after them are, byte for byte, what encoding the whole text
// gives; any change before their end encodes the whole text again.

#include "gui/app/CMainFrame.h"
#include "gui/report/CKivoDoc.h"
#include "gui/report/CKivoView.h"
#include "gui/report/ViewText.h"
#include "support/FileBytes.h"
#include "support/RecordingServices.h"

#include "core/document/DocumentFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

using namespace quarrion;
using namespace quarrion::gui;
using harness::readAll;
using harness::utf16File;
using harness::writeFile;

namespace {

// A report as a calculator appends it.
const std::string kReport = "\r\n——投料量——\r\n　　水＝164.7（kg）\r\n";

// What is done to the opened document before it is saved.
enum class Change {
    AppendReport,
    AppendTwoReports,
    TypeAtEnd,
    EscapesAtEnd, // the view's form of bytes that do not decode, pasted after the end
    UndoTypingAtEnd,
    EditInTheMiddle,
    DeleteLastCharacters,
    ReplaceAll,
    UndoEditInTheMiddle,
    SaveAsAfterReport,
};

struct ChangeCase {
    const char* name;
    Change change;
    bool appends; // the save may keep the old bytes
};

const ChangeCase kChanges[] = {
    {"append a report", Change::AppendReport, true},
    {"append two reports", Change::AppendTwoReports, true},
    {"type at the end", Change::TypeAtEnd, true},
    {"escapes at the end", Change::EscapesAtEnd, true},
    {"undo typing at the end", Change::UndoTypingAtEnd, true},
    {"edit in the middle", Change::EditInTheMiddle, false},
    {"delete the last characters", Change::DeleteLastCharacters, false},
    {"replace all", Change::ReplaceAll, false},
    {"undo an edit in the middle", Change::UndoEditInTheMiddle, false},
    {"save as after a report", Change::SaveAsAfterReport, true},
};

struct FileCase {
    const char* name;
    QByteArray bytes;
    bool keepsBytes; // false: a save must encode the whole text
};

QList<FileCase> fileCases() {
    const QString text = QStringLiteral("\n——混凝土\n　　水＝164.7（kg）\n😀 end\n");
    const QString crlf = QString(text).replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return {
        {"GB18030, CRLF",
         "\r\n\xa1\xaa\xa1\xaa\xbb\xec\xc4\xfd\xcd\xc1\r\n\xa1\xa1\xa1\xa1\xcb\xae\xa3\xbd"
         "164.7\xa3\xa8kg\xa3\xa9\r\n",
         true},
        {"GB18030, no final line end", "\xbb\xec\xc4\xfd\xcd\xc1\r\nend", true},
        {"GB18030, stray bytes", "\xbb\xec\x80\xc4\xfd\r\n\xff\xcd\xc1\r\nx\x81", true},
        {"GB18030, LF", "\xbb\xec\xc4\xfd\xcd\xc1\nline 2\n", true},
        {"UTF-8, LF", text.toUtf8().replace("\r\n", "\n"), true},
        {"UTF-8, CRLF, stray byte",
         QByteArray("\xe6\xb7\xb7\xe5\x87\x9d\xe5\x9c\x9f\xff\r\n") + crlf.toUtf8(), true},
        {"UTF-8 with byte-order mark", QByteArray("\xef\xbb\xbf") + crlf.toUtf8(), true},
        {"UTF-16LE", utf16File(crlf, true), true},
        {"UTF-16BE, LF", utf16File(text, false), true},
        {"empty file", "", true},
        // A "\r" that ends a file with "\n" line ends would join the next line end.
        {"LF, ending in a lone CR", "a\nb\r", false},
        {"UTF-16LE, LF, ending in a lone CR", utf16File(QStringLiteral("a\nb\r"), true), false},
    };
}

void insertAtEnd(QTextDocument* document, const QString& text) {
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
}

} // namespace

class SaveBytesTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CMainFrame> frame;
    QTemporaryDir dir;

    CKivoView* view() const { return frame->view(); }
    CKivoDoc* doc() const { return frame->document(); }
    QTextDocument* text() const { return view()->document(); }
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    // What the save of the whole text writes.
    QByteArray wholeEncoding() const {
        const std::string bytes = encodeDocument(coreTextOf(view()->documentText()), doc()->format());
        return QByteArray(bytes.data(), qsizetype(bytes.size()));
    }

    // Saves to `where`, checking the bytes against the whole text's encoding and how
    // they were made.
    void saveAndCompare(const QString& where, bool appends) {
        const QByteArray expected = wholeEncoding();
        QVERIFY(doc()->save(where).ok());
        QCOMPARE(readAll(where), expected);
        QCOMPARE(doc()->lastSaveAppended(), appends);
        QVERIFY(!doc()->isModified());
    }

private slots:
    void init() { frame = std::make_unique<CMainFrame>(std::make_unique<RecordingServices>()); }
    void cleanup() {
        doc()->setModified(false);
        frame.reset();
    }

    void savedBytesAreThoseOfTheWholeText_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("keepsBytes");
        QTest::addColumn<bool>("appends");
        for (const FileCase& file : fileCases()) {
            for (const ChangeCase& change : kChanges) {
                // An empty text has no middle and nothing to delete.
                if (file.bytes.isEmpty() && !change.appends)
                    continue;
                QTest::addRow("%s: %s", file.name, change.name)
                    << file.bytes << int(change.change) << file.keepsBytes
                    << (change.appends && file.keepsBytes);
            }
        }
    }
    void savedBytesAreThoseOfTheWholeText() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, change);
        QFETCH(bool, keepsBytes);
        QFETCH(bool, appends);
        const QString file = path("doc.txt");
        writeFile(file, bytes);
        QVERIFY(doc()->open(file).ok());
        if (keepsBytes) {
            // The whole text encodes to the file's bytes, and a save untouched gives them back.
            QCOMPARE(wholeEncoding(), bytes);
            QVERIFY(doc()->save(file).ok());
            QCOMPARE(readAll(file), bytes);
            QVERIFY(doc()->lastSaveAppended());
        }

        QString target = file;
        QTextCursor cursor(text());
        switch (Change(change)) {
        case Change::AppendReport:
            view()->appendReport(kReport);
            break;
        case Change::AppendTwoReports:
            view()->appendReport(kReport);
            view()->appendReport("\r\n第二份\r\n");
            break;
        case Change::TypeAtEnd:
            view()->moveCursor(QTextCursor::End);
            QTest::keyClicks(view(), QStringLiteral("ab"));
            QTest::keyClick(view(), Qt::Key_Return);
            insertAtEnd(text(), QStringLiteral("水泥\n"));
            break;
        case Change::EscapesAtEnd:
            insertAtEnd(text(), QString(QChar(char16_t(0xDC80))) + u'x' + QChar(char16_t(0xDCFF)));
            break;
        case Change::UndoTypingAtEnd:
            insertAtEnd(text(), QStringLiteral("多余的"));
            text()->undo();
            break;
        case Change::EditInTheMiddle:
            cursor.setPosition(1);
            cursor.insertText(QStringLiteral("改"));
            break;
        case Change::DeleteLastCharacters:
            cursor.movePosition(QTextCursor::End);
            cursor.deletePreviousChar();
            cursor.deletePreviousChar();
            break;
        case Change::ReplaceAll:
            cursor.select(QTextCursor::Document);
            cursor.insertText(QStringLiteral("全新\n"));
            break;
        case Change::UndoEditInTheMiddle:
            cursor.setPosition(0);
            cursor.insertText(QStringLiteral("x"));
            text()->undo();
            break;
        case Change::SaveAsAfterReport:
            view()->appendReport(kReport);
            target = path("other.txt");
            break;
        }
        doc()->setModified(true);
        saveAndCompare(target, appends);
        if (target != file)
            QCOMPARE(readAll(file), bytes);
        QCOMPARE(doc()->pathName(), QFileInfo(target).absoluteFilePath());

        // The next save starts from the bytes this one wrote.
        view()->appendReport(kReport);
        saveAndCompare(target, true);
        insertAtEnd(text(), QStringLiteral("尾"));
        saveAndCompare(target, true);
    }

    // A document with no file's bytes behind it, new or recovered, is encoded whole at
    // its first save; the saves after it start from what that one wrote.
    void firstSaveOfANewOrRecoveredDocumentEncodesTheWhole_data() {
        QTest::addColumn<bool>("recovered");
        QTest::newRow("new") << false;
        QTest::newRow("recovered") << true;
    }
    void firstSaveOfANewOrRecoveredDocumentEncodesTheWhole() {
        QFETCH(bool, recovered);
        const QString file = path("new.txt");
        QFile::remove(file);
        if (recovered) {
            const QString copy = path("copy");
            writeFile(file, "old\r\n");
            writeFile(copy, "old\r\n\xbb\xec\r\n");
            QVERIFY(doc()->recover(copy, file, fileStampOf(file.toStdString()), DocumentFormat{}).ok());
        } else {
            view()->appendReport(kReport);
        }
        saveAndCompare(file, false);
        view()->appendReport(kReport);
        saveAndCompare(file, true);
    }

    // A lone high surrogate at the end of what was saved pairs with a low one typed
    // after it: the character is the pair's, as the whole text has it.
    void aPairCompletedAcrossTheEndIsEncodedWhole() {
        const QString file = path("pair.txt");
        insertAtEnd(text(), QStringLiteral("a") + QChar(char16_t(0xD83D)));
        saveAndCompare(file, false);
        insertAtEnd(text(), QString(QChar(char16_t(0xDE00))));
        saveAndCompare(file, false);
        QVERIFY(readAll(file).endsWith("\x94\x39\xfc\x36")); // U+1F600
    }

    // What the view takes for a line break of its own (a lone CR, U+2029 PARAGRAPH
    // SEPARATOR, U+FDD0) stays in the file as it was when reports are appended after it;
    // only a change before it writes it as a line end.
    void viewLineBreaksInTheFileStayWhenReportsAreAppended() {
        const QString file = path("breaks.txt");
        const QByteArray bytes = "a\rb\x81\x36\xa6\x36"
                                 "c\x84\x30\xfa\x32\r\n";
        writeFile(file, bytes);
        QVERIFY(doc()->open(file).ok());
        view()->appendReport(kReport);
        QVERIFY(doc()->save(file).ok());
        const std::string report = encodeDocumentContinuation(kReport, DocumentFormat{});
        QCOMPARE(readAll(file), bytes + QByteArray(report.data(), qsizetype(report.size())));
    }

    // A save that fails keeps the bytes as they were: the next one writes each report once.
    void aFailedSaveLeavesTheBytesAsTheyWere() {
        const QString file = path("locked.txt");
        writeFile(file, "first\r\n");
        QVERIFY(doc()->open(file).ok());
        view()->appendReport(kReport);
        QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner));
        QVERIFY(!doc()->save(file).ok());
        QCOMPARE(readAll(file), QByteArray("first\r\n"));
        view()->appendReport("\r\n第二份\r\n");
        QVERIFY(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        saveAndCompare(file, true);
    }
};

QTEST_MAIN(SaveBytesTest)
#include "SaveBytesTest.moc"
