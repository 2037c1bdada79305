// SPDX-License-Identifier: GPL-3.0-or-later
// The document and its edit view: files saved and reopened byte for byte, the size
// limit for opening, typing and pasting, and reports appended at the end.

#include "gui/app/CMainFrame.h"
#include "gui/report/CKivoDoc.h"
#include "gui/report/CKivoView.h"
#include "gui/report/EncodedLength.h"
#include "gui/report/ViewText.h"
#include "support/FileBytes.h"
#include "support/Gb18030Codes.h"
#include "support/RecordingServices.h"

#include "core/document/DocumentFile.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

using namespace quarrion;
using namespace quarrion::gui;
using harness::readAll;
using harness::utf16File;
using harness::writeFile;

namespace {

// The bytes the view's text takes in a file, the long way round.
std::size_t fileBytesOf(const CKivoView& view, const DocumentFormat& format) {
    // The whole text is encoded again from nothing, so this is an independent check on the count
    // the view keeps in fileBytes(). It includes a byte-order mark when the format has one,
    // because encodeDocument writes the mark too.
    return encodeDocument(coreTextOf(view.documentText()), format).size();
}

// The size is passed on, so a zero byte inside the string does not end the copy early.
QByteArray bytesOf(const std::string& s) {
    return QByteArray(s.data(), qsizetype(s.size()));
}

// Whether the text holds a lone surrogate: the view's form of a byte that does not decode.
bool hasEscape(const QString& text) {
    // A high surrogate with a low one after it is an ordinary character beyond U+FFFF and is
    // skipped as one. Any other surrogate is alone: U+DC80 by itself gives true, and so does a
    // high surrogate as the last unit, where there is no next unit to look at.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            return true;
    }
    return false;
}

// The view's form of a byte that does not decode.
QString escaped(int byte) {
    // The byte is added to 0xDC00, so 0x80 becomes U+DC80 and 0xff becomes U+DCFF. Both are low
    // surrogates with no high one before them, which no decoded character produces.
    return QString(QChar(char16_t(0xDC00 + byte)));
}

// A report as a calculator appends it, and its bytes in GB18030 and UTF-8 files.
const std::string kReport = "\r\n——投料量——\r\n";
// Seven characters of two bytes and two CRLF make 18 bytes here. The same report takes 25 bytes in
// UTF-8, at three bytes a character.
const QByteArray kReportGb18030 = "\r\n\xa1\xaa\xa1\xaa\xcd\xb6\xc1\xcf\xc1\xbf\xa1\xaa\xa1\xaa\r\n";

// Types the text as the keyboard (or an input method sending key events) would.
void type(QWidget* w, const QString& text) {
    // The loop goes by UTF-16 units, so a character beyond U+FFFF would arrive as two key events.
    // The texts typed through here stay within the Basic Multilingual Plane.
    for (QChar ch : text) {
        if (ch == u'\n') {
            // A line break has to come as the Return key, since that is the path the view's own
            // key handling takes for a new line.
            QTest::keyClick(w, Qt::Key_Return);
            continue;
        }
        // The key code is 0, so the character reaches the widget through the event's text alone.
        // This is how a Chinese character, which has no key of its own, can be typed.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

// `size` bytes of lines of "a", ending in a few "a" without a line end.
QByteArray lines(std::size_t size, const QByteArray& lineEnd) {
    // A line takes 80 bytes with CRLF and 79 with LF.
    QByteArray line = QByteArray(78, 'a') + lineEnd;
    QByteArray out;
    out.reserve(qsizetype(size));
    // The 3 keeps at least three bytes back for the tail. With CRLF and a size of 163, two lines
    // go in (160 bytes) and three "a" follow. Tests that select backwards from the end, or expect
    // an "a" before the new text, depend on that tail.
    while (out.size() + line.size() + 3 <= qsizetype(size))
        out += line;
    out += QByteArray(qsizetype(size) - out.size(), 'a');
    return out;
}

} // namespace

// Each test drives a real main window: it writes a file into the temporary folder, opens it
// through the frame, edits in the view, saves through the document and compares the bytes on disk.
// Qt Test makes one object of this class, so the folder and the files in it last from test to
// test, while the window is new for each test and each data row.
class DocumentTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CMainFrame> frame;
    // Not owned: init hands the object to the window and keeps this pointer to set answers and
    // read what was asked. Use it only between init and cleanup.
    RecordingServices* services = nullptr;
    QTemporaryDir dir;

    // Asked of the frame each time, so no test holds a view or document of a window that cleanup
    // has destroyed.
    CKivoView* view() const { return frame->view(); }
    CKivoDoc* doc() const { return frame->document(); }
    QString path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }

    // Needed by tests that send key events, depend on the layout or close the window. If the
    // window does not become active, QVERIFY records the failure and returns from this helper
    // only; the calling test carries on without the focus being set.
    void showFrame() {
        frame->show();
        QApplication::setActiveWindow(frame.get());
        QVERIFY(QTest::qWaitForWindowActive(frame.get()));
        view()->setFocus();
    }

private slots:
    void init() {
        auto s = std::make_unique<RecordingServices>();
        // The pointer has to be taken before the move below, which leaves s empty.
        services = s.get();
        frame = std::make_unique<CMainFrame>(std::move(s));
    }
    void cleanup() {
        // Tests often end with unsaved text. Clearing the flag lets the window go with nothing
        // left to save.
        doc()->setModified(false);
        frame.reset();
    }

    void savingAnOpenedFileGivesItsBytesBack_data() {
        // Each row gives a file's bytes and the text the view must show for them. The text has
        // "\n" whatever the file's line end is, so the encoding and the line end must be
        // recognised from the bytes and remembered for saving.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("GB18030 report, CRLF")
            << QByteArray("\r\n\xa1\xaa\xa1\xaa\xbb\xec\xc4\xfd\xcd\xc1\r\n\xa1\xa1\xa1\xa1\xcb\xae\xa3\xbd"
                          "164.7\xa3\xa8kg\xa3\xa9\r\n")
            << QStringLiteral("\n——混凝土\n　　水＝164.7（kg）\n");
        QTest::newRow("UTF-8, LF") << QByteArray("\xe6\xb7\xb7\xe5\x87\x9d\xe5\x9c\x9f\nline 2\n")
                                   << QStringLiteral("混凝土\nline 2\n");
        QTest::newRow("UTF-8, CRLF, no end of line")
            << QByteArray("\xe9\x85\x8d\xe5\x90\x88\xe6\xaf\x94\r\nend") << QStringLiteral("配合比\nend");
        // The mark does not appear in the text, yet it is counted and written back: the view shows
        // two characters for a file of eight bytes.
        QTest::newRow("UTF-8 with byte-order mark")
            << QByteArray("\xef\xbb\xbf\xe6\xb0\xb4\r\n") << QStringLiteral("水\n");
        QTest::newRow("ASCII, LF") << QByteArray("a\tb\n\nc\n") << QStringLiteral("a\tb\n\nc\n");
        QTest::newRow("no-break space and a four-byte character") << QByteArray("a\xc2\xa0"
                                                                                "b \xf0\x9f\x98\x80\n")
                                                                  << QStringLiteral("a\u00a0b 😀\n");
        QTest::newRow("empty") << QByteArray() << QString();
        // The file stops in the middle of a four-byte code. Its first byte, 0x81, is kept as an
        // escape, while 0x30 is a plain "0" and is shown as one.
        QTest::newRow("GB18030 with bytes that do not decode")
            << QByteArray("\xa1\xaa\x80\xa1\xaa\xff\r\n\x81\x30")
            << QStringLiteral("—") + escaped(0x80) + QStringLiteral("—") + escaped(0xff) +
                   QStringLiteral("\n") + escaped(0x81) + QStringLiteral("0");
        QTest::newRow("four-byte codes glibc did not know")
            << QByteArray("\x82\x35\x90\x37\x84\x31\x82\x36\x95\x32\x90\x31\r\n")
            << QStringLiteral("\u9fb4\ufe10\U00020087\n");
        // A single bad byte must not make the file be read in another code page: the text around
        // it still decodes as UTF-8 and only 0xff becomes an escape.
        QTest::newRow("UTF-8 with one bad byte")
            << QByteArray("\xe6\xb7\xb7\xe5\x87\x9d\xe5\x9c\x9f\xe9\x85\x8d\xe5\x90\x88\xe6\xaf\x94\r\n"
                          "\xe6\xb0\xb4\xff\xe6\xb3\xa5\r\n")
            << QStringLiteral("混凝土配合比\n水") + escaped(0xff) + QStringLiteral("泥\n");
        QTest::newRow("UTF-16, little-endian")
            << utf16File(QStringLiteral("混凝土\r\nkg 😀\r\n"), true) << QStringLiteral("混凝土\nkg 😀\n");
        QTest::newRow("UTF-16, big-endian, LF")
            << utf16File(QStringLiteral("水\n泥"), false) << QStringLiteral("水\n泥");
    }
    void savingAnOpenedFileGivesItsBytesBack() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        const QString in = path("in.txt");
        const QString out = path("out.txt");
        writeFile(in, bytes);
        QVERIFY(frame->openDocument(in));
        QCOMPARE(view()->documentText(), text);
        QCOMPARE(doc()->title(), QStringLiteral("in.txt"));
        QCOMPARE(doc()->pathName(), QFileInfo(in).absoluteFilePath());
        QVERIFY(!doc()->isModified());
        // The count must equal the size on disk, including the CR of each CRLF and the byte-order
        // mark, neither of which the view's text holds.
        QCOMPARE(view()->fileBytes(), std::size_t(bytes.size()));

        QVERIFY(doc()->save(out).ok());
        QCOMPARE(readAll(out), bytes);
        QCOMPARE(doc()->title(), QStringLiteral("out.txt"));
        // And once more, from the saved file.
        QVERIFY(frame->openDocument(out));
        // This save goes onto the very file that is open, where the first one went to a new name.
        QVERIFY(doc()->save(out).ok());
        QCOMPARE(readAll(out), bytes);
    }

    // What a calculation appends goes after the file's own bytes, in its code page; the
    // bytes before it, even those that do not decode, are saved as they were.
    void aReportIsAppendedAfterEveryByteOfTheFile_data() {
        // The second column is what the report must become in that file's encoding and with its
        // line ends, not the text handed to appendReport.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("report");
        // The file ends in the first half of a two-byte code. The report begins right after it
        // with CR, which must not be taken for the other half.
        QTest::newRow("GB18030 with bytes that do not decode")
            << QByteArray("\xa1\xaa\x80\xa1\xaa\xff\x81\x30\r\n\xd6\xd0\xa1") << kReportGb18030;
        // The last three bytes are what U+DC80, the view's escape for 0x80, would look like if
        // written as UTF-8. Found in a file they are three bytes of their own and must not shrink
        // to the single byte 0x80.
        QTest::newRow("an escape's own bytes") << QByteArray("\xd6\xd0\xed\xb2\x80") << kReportGb18030;
        QTest::newRow("UTF-8 with one bad byte")
            << QByteArray("\xe6\xb7\xb7\xe5\x87\x9d\xe5\x9c\x9f\xe9\x85\x8d\xe5\x90\x88\xe6\xaf\x94\r\n"
                          "\xe6\xb0\xb4\xff\xe6\xb3\xa5")
            << bytesOf(kReport);
        // The file breaks off after two of the three bytes of a character. Its only line end is
        // LF, so the report's CRLF must turn into LF as well.
        QTest::newRow("UTF-8 cut off at its end, LF")
            << QByteArray("\xe6\xb7\xb7\xe5\x87\x9d\xe5\x9c\x9f\xe9\x85\x8d\xe5\x90\x88\xe6\xaf\x94\n"
                          "\xe6\xb0")
            << QByteArray("\n——投料量——\n");
        // mid(2) drops the two bytes of the byte-order mark: the file has one at its start, and
        // the report appended to it must not bring a second.
        QTest::newRow("UTF-16") << utf16File(QStringLiteral("水泥\r\n"), true)
                                << utf16File(QString::fromStdString(kReport), true).mid(2);
    }
    void aReportIsAppendedAfterEveryByteOfTheFile() {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, report);
        writeFile(path("in.txt"), bytes);
        QVERIFY(frame->openDocument(path("in.txt")));
        QCOMPARE(view()->fileBytes(), std::size_t(bytes.size()));
        view()->appendReport(kReport);
        // The count grows by the report's encoded size: 18 bytes in GB18030, 25 in UTF-8 with
        // CRLF, 23 in UTF-8 with LF.
        QCOMPARE(view()->fileBytes(), std::size_t(bytes.size() + report.size()));
        QVERIFY(doc()->save(path("out.txt")).ok());
        QCOMPARE(readAll(path("out.txt")), bytes + report);
    }

    // Every GB18030 code opens as its character and is saved as itself, after a report is
    // appended: the two-byte codes, the four-byte codes of the BMP, and those of the
    // supplementary planes (in files of the size the program opens), a line end after
    // every 64.
    // (All but the three the edit view takes for its own line breaks and saves as line
    // ends: U+2029 PARAGRAPH SEPARATOR, 81 36 A6 36, and the noncharacters U+FDD0 and
    // U+FDD1, 84 30 FA 32 and 84 30 FA 33. The core keeps them like any other.)
    void everyGb18030CodeOpensAndIsSavedWithAReport() {
        const QByteArray viewLineBreaks[] = {"\x81\x36\xa6\x36", "\x84\x30\xfa\x32", "\x84\x30\xfa\x33"};
        // The codes of a set stand one after another in a single string, so the loop below cuts
        // them apart by width.
        const struct {
            std::string codes;
            std::size_t width;
        } sets[] = {
            {gb18030TwoByteCodes(), 2}, {gb18030FourByteBmpCodes(), 4}, {gb18030SupplementaryCodes(), 4}};
        for (const auto& set : sets) {
            QByteArray file;
            qsizetype characters = 0;
            for (std::size_t i = 0; i < set.codes.size(); i += set.width) {
                const QByteArray code(set.codes.data() + i, qsizetype(set.width));
                // Skipping a code also jumps past the check further down that writes the file out.
                // The last code of a set must therefore not be one of these three, or the codes
                // gathered since the last file would go untested.
                if (std::find(std::begin(viewLineBreaks), std::end(viewLineBreaks), code) !=
                    std::end(viewLineBreaks))
                    continue;
                file += code;
                ++characters;
                // The line end counts as one character, so a line is 65 characters. At 64 the line
                // end goes in and makes 65; the next is due at 129, and 129 % 65 is 64 again.
                if (characters % 65 == 64) {
                    file += "\r\n";
                    ++characters;
                }
                // The codes are gathered until the next one might not fit. Room is kept for that
                // code, a line end after it and the report: 4 + 2 + 18 = 24 bytes for a four-byte
                // code. The last code of a set always writes out what is left.
                const bool last = i + set.width == set.codes.size();
                if (!last && file.size() + 2 + qsizetype(set.width + kReportGb18030.size()) <=
                                 qsizetype(kMaxDocumentBytes))
                    continue;
                writeFile(path("codes.txt"), file);
                QVERIFY(frame->openDocument(path("codes.txt")));
                const QString text = view()->documentText();
                // The comparison is in code points, because a supplementary character is one in
                // the count here but two units in a QString.
                QCOMPARE(qsizetype(text.toUcs4().size()), characters);
                QVERIFY2(!hasEscape(text), "every code is a character");
                view()->appendReport(kReport);
                QVERIFY(doc()->save(path("codes.txt")).ok());
                QCOMPARE(readAll(path("codes.txt")), file + kReportGb18030);
                // Both start again together, so the next file begins with a full line and its own
                // character count.
                file.clear();
                characters = 0;
            }
        }
    }

    void newDocumentIsSavedAsGb18030WithCrLf() {
        // A UTF-8 file with LF is opened first, so the window has a format other than the default
        // to forget. If New kept it, the bytes compared below would come out as UTF-8 with LF. The
        // lambda writes the file before its path is passed on.
        QVERIFY(frame->openDocument([this] {
            writeFile(path("utf8.txt"), "\xe6\xb0\xb4\n");
            return path("utf8.txt");
        }()));
        frame->action(Command::FileNew)->trigger();
        QCOMPARE(doc()->title(), QStringLiteral("无标题"));
        QCOMPARE(doc()->pathName(), QString());
        view()->setPlainText(QStringLiteral("混凝土\n配合比—"));
        // The name the recording services give back when the window asks where to save.
        services->saveName = path("new.txt");
        QVERIFY(frame->save());
        QCOMPARE(readAll(path("new.txt")),
                 QByteArray("\xbb\xec\xc4\xfd\xcd\xc1\r\n\xc5\xe4\xba\xcf\xb1\xc8\xa1\xaa"));
        QCOMPARE(frame->windowTitle(), QStringLiteral("new.txt - Quarrion"));
        QVERIFY(!doc()->isModified());
        // A second save writes to the same file without asking.
        view()->appendReport("\r\n");
        QVERIFY(frame->save());
        // Still one proposal after two saves: only the first had no path and needed a name.
        QCOMPARE(services->proposedNames.size(), 1);
        QCOMPARE(readAll(path("new.txt")),
                 QByteArray("\xbb\xec\xc4\xfd\xcd\xc1\r\n\xc5\xe4\xba\xcf\xb1\xc8\xa1\xaa\r\n"));
    }

    // Another program changes the open file behind the program's back; saving over it
    // asks first, and No leaves both the file and the document as they are.
    void savingOverAFileChangedOnDiskAsksFirst_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("overwritten");
        // The answers travel through the data table as plain integers and are cast back to the
        // enum in the test.
        const int yes = int(FrameServices::Answer::Yes), no = int(FrameServices::Answer::No);
        QTest::newRow("rewritten in place, No") << "rewrite" << no << true << false;
        QTest::newRow("rewritten in place, Yes") << "rewrite" << yes << true << true;
        QTest::newRow("replaced by another file") << "replace" << no << true << false;
        // The content is unchanged in this row, but a different time on the file is enough for the
        // question.
        QTest::newRow("only its time changed") << "touch" << no << true << false;
        // With the file gone there is nothing of another program's to lose, so the save goes ahead
        // unasked. The answer No is there to make the save fail if a question were asked after
        // all.
        QTest::newRow("removed: saving puts it back") << "remove" << no << false << true;
        QTest::newRow("unchanged") << "none" << no << false << true;
    }
    void savingOverAFileChangedOnDiskAsksFirst() {
        QFETCH(QString, change);
        QFETCH(int, answer);
        QFETCH(bool, asked);
        QFETCH(bool, overwritten);
        const QString file = path("shared.txt");
        writeFile(file, "ours\r\n");
        QVERIFY(frame->openDocument(file));
        // The added line makes the document modified and lets the check at the end tell our
        // version from the one on disk.
        view()->appendReport("report\r\n");
        // What the other program leaves behind.
        QByteArray theirs = "ours\r\n";
        if (change == QLatin1String("rewrite")) {
            theirs = "theirs, longer\r\n";
            writeFile(file, theirs);
        } else if (change == QLatin1String("replace")) {
            theirs = "ours!\r\n";
            // Written under another name and then renamed, so the path leads to a different file
            // instead of the old one with new content.
            writeFile(file + QStringLiteral(".new"), theirs);
            // The old file has to go first, because QFile::rename does not replace an existing
            // file.
            QVERIFY(QFile::remove(file));
            QVERIFY(QFile::rename(file + QStringLiteral(".new"), file));
        } else if (change == QLatin1String("touch")) {
            QFile f(file);
            // ReadWrite opens the file without cutting it, and setFileTime needs it open. The time
            // goes an hour back, so looking only for a newer file would miss this change.
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                  QFileDevice::FileModificationTime));
        } else if (change == QLatin1String("remove")) {
            QVERIFY(QFile::remove(file));
        }
        services->answers = {FrameServices::Answer(answer)};
        QCOMPARE(frame->save(), overwritten);
        // The whole list is compared, so a question asked in a row that expects none fails the
        // test, as does asking twice.
        QCOMPARE(services->questions,
                 asked ? QStringList{QStringLiteral("shared.txt已被其他程序修改。是否覆盖？")}
                       : QStringList{});
        if (overwritten) {
            QCOMPARE(readAll(file), QByteArray("ours\r\nreport\r\n"));
            QVERIFY(!doc()->isModified());
            // Saved, the file is ours again: the next save does not ask.
            services->questions.clear();
            view()->appendReport("more\r\n");
            QVERIFY(frame->save());
            QVERIFY(services->questions.isEmpty());
        } else {
            // A refused save keeps the other program's bytes, our unsaved text and the path, so
            // the user can still save under another name.
            QCOMPARE(readAll(file), theirs);
            QVERIFY(doc()->isModified());
            QCOMPARE(doc()->pathName(), QFileInfo(file).absoluteFilePath());
        }
    }

    // Save As onto the document's own file is the same overwrite; and the question on
    // closing, answered Yes, stops the close when the overwrite is refused.
    void saveAsAndClosingAskBeforeOverwritingAChangedFile() {
        const QString file = path("closing.txt");
        writeFile(file, "v1\r\n");
        QVERIFY(frame->openDocument(file));
        view()->appendReport("report\r\n");
        writeFile(file, "v2 from elsewhere\r\n");
        services->saveName = file;
        services->answers = {FrameServices::Answer::No};
        // Choosing the document's own path in the dialog does not count as consent to lose the
        // other program's change.
        QVERIFY(!frame->saveAs());
        QCOMPARE(services->questions, QStringList{QStringLiteral("closing.txt已被其他程序修改。是否覆盖？")});

        showFrame();
        services->questions.clear();
        // The answers are used in the order of the questions: Yes to saving the changes, then No
        // to overwriting. That the second question comes at all shows that the Save As refused
        // above did not make the changed file count as known.
        services->answers = {FrameServices::Answer::Yes, FrameServices::Answer::No};
        QVERIFY(!frame->close());
        QCOMPARE(services->questions,
                 (QStringList{QStringLiteral("将改动保存到 closing.txt？"),
                              QStringLiteral("closing.txt已被其他程序修改。是否覆盖？")}));
        QVERIFY(frame->isVisible());
        QCOMPARE(readAll(file), QByteArray("v2 from elsewhere\r\n"));
    }

    void saveAsProposesTheCurrentFile() {
        writeFile(path("cur.txt"), "x");
        QVERIFY(frame->openDocument(path("cur.txt")));
        // This Save As comes to nothing. What matters is the name it proposed, which must be the
        // absolute path of the open file.
        services->saveName.clear();
        QVERIFY(!frame->saveAs());
        QCOMPARE(services->proposedNames, QStringList{QFileInfo(path("cur.txt")).absoluteFilePath()});
    }

    void theLargestFileOpensAndOneByteMoreIsRefused() {
        // The line ends are single LF bytes at 79, 159 and so on, giving lines of 80 bytes. With
        // LF kept as the format, nothing is added in counting and the size is exactly the limit.
        QByteArray largest(qsizetype(kMaxDocumentBytes), 'a');
        for (qsizetype i = 79; i < largest.size(); i += 80)
            largest[i] = '\n';
        writeFile(path("largest.txt"), largest);
        QVERIFY(frame->openDocument(path("largest.txt")));
        QCOMPARE(view()->fileBytes(), kMaxDocumentBytes);
        QVERIFY(services->messages.isEmpty());

        writeFile(path("toolarge.txt"), largest + "a");
        QVERIFY(!frame->openDocument(path("toolarge.txt")));
        QCOMPARE(services->messages, QStringList{QStringLiteral("该文件太大，无法打开。")});
        // A refused file does not leave the previous one on show: the window is back to an empty,
        // untitled and unmodified document.
        QVERIFY(view()->documentText().isEmpty());
        QCOMPARE(frame->windowTitle(), QStringLiteral("无标题 - Quarrion"));
        QCOMPARE(doc()->pathName(), QString());
        QVERIFY(!doc()->isModified());
    }

    void openingFailuresSayWhyInChinese_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing file")
            << QStringLiteral("missing.txt")
            << QStringLiteral("无法找到该文件。\n请验证给出的路径和文件名是否正确。");
        QTest::newRow("missing folder")
            << QStringLiteral("gone/missing.txt")
            << QStringLiteral("无法找到该文件。\n请验证给出的路径和文件名是否正确。");
        QTest::newRow("a folder") << QStringLiteral("folder") << QStringLiteral("不是普通文件，而是文件夹");
        // Common file systems allow 255 bytes for one name, so 300 letters fail before anything is
        // looked up.
        QTest::newRow("name too long") << QString(300, u'a') << QStringLiteral("文件名或路径太长。");
    }
    void openingFailuresSayWhyInChinese() {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        // mkpath also succeeds when the folder is already there, as it is from the second row on.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("folder")));
        const QString target = dir.filePath(name);
        QVERIFY(!frame->openDocument(target));
        // The message has three parts: that opening failed, the path as the platform writes it,
        // and the reason for this row.
        const QString expected =
            QStringLiteral("打开文档失败。\n") + QDir::toNativeSeparators(target) + u'\n' + reason;
        QCOMPARE(services->messages, QStringList{expected});
    }

    void openingAnEmptyFileGivesAnEmptyTextUnderItsName() {
        // The earlier text makes sure that the emptiness checked below comes from opening the
        // file.
        view()->setPlainText(QStringLiteral("old text"));
        writeFile(path("empty.txt"), QByteArray());
        QVERIFY(frame->openDocument(path("empty.txt")));
        QVERIFY(view()->documentText().isEmpty());
        QCOMPARE(frame->windowTitle(), QStringLiteral("empty.txt - Quarrion"));
    }

    void saveFailureLeavesTheOldFileIntact() {
        // /proc takes no new files, not even from root: the temporary file cannot be made.
        const QString target = QStringLiteral("/proc/version");
        const QByteArray before = readAll(target);
        view()->appendReport("new");
        const CKivoDoc::Outcome outcome = doc()->save(target);
        QVERIFY(!outcome.ok());
        QVERIFY(!outcome.reason.isEmpty());
        QCOMPARE(readAll(target), before);
        QVERIFY(doc()->isModified());
        // A failed save must not take on the target as the document's path, or the next save would
        // go there without asking.
        QCOMPARE(doc()->pathName(), QString());
    }

    void reportIsAppendedAtTheEndWithoutMovingTheCaretOrTheView() {
        showFrame();
        // The window is kept small so that 200 lines overflow it and the scroll bar can be set to
        // 30.
        frame->resize(600, 300);
        QString text;
        for (int i = 0; i < 200; ++i)
            text += QStringLiteral("第 %1 行\n").arg(i);
        view()->setPlainText(text);
        QTextCursor c = view()->textCursor();
        // Positions 10 to 20 are selected, and the "x" typed below replaces them. The anchor and
        // the caret then both stand at 11, and typing may scroll the view to the caret, so the
        // three values to compare are read only after it.
        c.setPosition(10);
        c.setPosition(20, QTextCursor::KeepAnchor);
        view()->setTextCursor(c);
        view()->verticalScrollBar()->setValue(30);
        QTest::keyClicks(view(), QStringLiteral("x")); // an edit that undo could take back
        const int anchor = view()->textCursor().anchor();
        const int position = view()->textCursor().position();
        const int scroll = view()->verticalScrollBar()->value();

        view()->appendReport("\r\n——————————投料量——————————\r\n一、\r\n");
        QVERIFY(
            view()->documentText().endsWith(QStringLiteral("199 行\n\n——————————投料量——————————\n一、\n")));
        QCOMPARE(view()->textCursor().anchor(), anchor);
        QCOMPARE(view()->textCursor().position(), position);
        QCOMPARE(view()->verticalScrollBar()->value(), scroll);
        // The report clears the undo history, so Undo can take back neither the report nor the "x"
        // typed before it.
        QVERIFY(!view()->document()->isUndoAvailable());
        QVERIFY(doc()->isModified());
    }

    // A report is unsaved until the document is saved, whatever is typed and undone
    // after it, in a new document as in one just saved.
    void undoingAfterAReportKeepsTheDocumentModified() {
        // The first round has a document never saved. In the second, the save clears the modified
        // flag, so only the new report can set it again.
        for (const bool saved : {false, true}) {
            if (saved)
                QVERIFY(doc()->save(path("undo.txt")).ok());
            view()->appendReport("\r\nreport\r\n");
            view()->textCursor().insertText(QStringLiteral("x"));
            // Undo removes just the "x". That brings the undo history back to its start, where a
            // text document would by itself count as unmodified; the report must still keep the
            // flag set.
            view()->undo();
            QVERIFY(doc()->isModified());
        }
    }

    void reportKeepsACaretAtTheEndWhereItWas() {
        view()->setPlainText(QStringLiteral("abc"));
        view()->moveCursor(QTextCursor::End);
        view()->appendReport("\r\nreport\r\n");
        // A text cursor standing where text is inserted normally moves along behind it, so the
        // caret has to be held at 3 on purpose.
        QCOMPARE(view()->textCursor().position(), 3);
        QCOMPARE(view()->documentText(), QStringLiteral("abc\nreport\n"));
    }

    void reportsAreNotCutAtTheLimit() {
        const std::string line = "\xe6\xb7\xb7\xe5\x87\x9d\xe5\x9c\x9f 0123456789\r\n"; // 17 bytes in GB18030
        std::string report;
        // The loop measures UTF-8, where a line takes 22 bytes, so it stops after 63637 lines. In
        // the GB18030 file each takes 19 with its line end, about 1.2 million bytes in all.
        while (report.size() < 1400000)
            report += line;
        view()->appendReport(report);
        // appendReport itself does not enforce the limit, and neither does save. A caller that
        // must stay within it has to compare sizes before appending.
        QVERIFY(view()->fileBytes() > kMaxDocumentBytes);
        QCOMPARE(view()->fileBytes(), fileBytesOf(*view(), doc()->format()));
        QVERIFY(doc()->save(path("big.txt")).ok());
        QCOMPARE(std::size_t(QFileInfo(path("big.txt")).size()), view()->fileBytes());
    }

    void typingStopsAtTheLimit_data() {
        QTest::addColumn<QByteArray>("file"); // bytes that leave room for `room` more
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // Two bytes are left free, which is one CRLF, one Chinese character in GB18030 or two
        // ASCII characters.
        const QByteArray ascii = lines(kMaxDocumentBytes - 2, "\r\n");
        QTest::newRow("two ASCII fit, the third is refused") << ascii << "xyz"
                                                             << "xy";
        QTest::newRow("a Chinese character takes two bytes in GB18030") << ascii << "水水"
                                                                        << "水";
        QTest::newRow("Enter takes the two bytes of CRLF") << ascii << "\n\n"
                                                           << "\n";
        const QByteArray utf8 = lines(kMaxDocumentBytes - 3 - 4, "\n") + "\xe6\xb0\xb4\n"; // UTF-8, LF
        QTest::newRow("a Chinese character takes three bytes in UTF-8") << utf8 << "水水"
                                                                        << "水";
        // Three line ends of one byte fill the room and the fourth is refused.
        QTest::newRow("Enter takes one byte with LF") << utf8 << "\n\n\n\n"
                                                      << "\n\n\n";
    }
    void typingStopsAtTheLimit() {
        QFETCH(QByteArray, file);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        writeFile(path("nearly-full.txt"), file);
        QVERIFY(frame->openDocument(path("nearly-full.txt")));
        showFrame();
        view()->moveCursor(QTextCursor::End);
        const QString before = view()->documentText();
        type(view(), typed);
        QCOMPARE(view()->documentText(), before + kept);
        QVERIFY(view()->fileBytes() <= kMaxDocumentBytes);
        // Refused keys must leave the running count right as well, not only the text.
        QCOMPARE(view()->fileBytes(), fileBytesOf(*view(), doc()->format()));
    }

    void replacingASelectionMayUseItsRoom() {
        writeFile(path("full.txt"), lines(kMaxDocumentBytes, "\r\n"));
        QVERIFY(frame->openDocument(path("full.txt")));
        showFrame();
        view()->moveCursor(QTextCursor::End);
        // The file is full, so this key changes nothing.
        QTest::keyClicks(view(), QStringLiteral("b"));
        QCOMPARE(view()->fileBytes(), kMaxDocumentBytes);
        // Two "a" are selected from the end, which frees two bytes, just what the Chinese
        // character needs in GB18030. The third "a" that lines() leaves stays in front of it.
        view()->moveCursor(QTextCursor::Left, QTextCursor::KeepAnchor);
        view()->moveCursor(QTextCursor::Left, QTextCursor::KeepAnchor);
        type(view(), QStringLiteral("水"));
        QVERIFY(view()->documentText().endsWith(QStringLiteral("a水")));
        QCOMPARE(view()->fileBytes(), kMaxDocumentBytes);
    }

    void pastingIsCutToTheRoomLeft() {
        writeFile(path("room.txt"), lines(kMaxDocumentBytes - 5, "\r\n"));
        QVERIFY(frame->openDocument(path("room.txt")));
        view()->moveCursor(QTextCursor::End);
        QApplication::clipboard()->setText(QStringLiteral("水泥\n砂石"));
        view()->paste(); // 水泥 takes four bytes and the line break two
        // Five bytes are free and four are used. The line break does not fit in the last one, and
        // the cut comes there: nothing after the break is tried.
        QVERIFY(view()->documentText().endsWith(QStringLiteral("a水泥")));
        QCOMPARE(view()->fileBytes(), kMaxDocumentBytes - 1);
        // With one byte left, not even the first character fits, so this paste adds nothing.
        view()->paste();
        QVERIFY(view()->documentText().endsWith(QStringLiteral("a水泥")));
    }

    void inputMethodTextIsCutToTheRoomLeft() {
        writeFile(path("ime.txt"), lines(kMaxDocumentBytes - 5, "\r\n"));
        QVERIFY(frame->openDocument(path("ime.txt")));
        view()->moveCursor(QTextCursor::End);
        // Committed text comes as one event and not as key presses, so it takes its own way into
        // the view and needs its own cut. Three characters would take six bytes; five are free, so
        // two go in.
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("混凝土"));
        QApplication::sendEvent(view(), &commit);
        QVERIFY(view()->documentText().endsWith(QStringLiteral("a混凝")));
        QCOMPARE(view()->fileBytes(), kMaxDocumentBytes - 1);
    }

    void lengthFollowsEveryEditWithoutRecounting_data() {
        QTest::addColumn<int>("encoding");
        QTest::addColumn<int>("lineEnd");
        QTest::newRow("GB18030, CRLF") << int(TextEncoding::Gb18030) << int(LineEnd::CrLf);
        QTest::newRow("UTF-8, LF") << int(TextEncoding::Utf8) << int(LineEnd::Lf);
        // In this row the running count must also include the byte-order mark.
        QTest::newRow("UTF-8 with BOM, CRLF") << int(TextEncoding::Utf8WithBom) << int(LineEnd::CrLf);
    }
    void lengthFollowsEveryEditWithoutRecounting() {
        QFETCH(int, encoding);
        QFETCH(int, lineEnd);
        const DocumentFormat format{TextEncoding(encoding), LineEnd(lineEnd)};
        view()->setFileFormat(format);
        view()->setDocumentText(QStringLiteral("混凝土\n配合比\n\nabc"));
        // The pieces mix characters of one to four bytes with line breaks, so the edits split and
        // join blocks. The last one is a null string, which only deletes what is selected.
        const QStringList pieces{
            QStringLiteral("水"), QStringLiteral("\n"),    QStringLiteral("ab\ncd\n"), QStringLiteral("é"),
            QStringLiteral("😀"),  QStringLiteral("€\n\n"), QStringLiteral("\t"),       QString()};
        // The fixed seed gives the same edits on each run, so a failing step can be repeated.
        QRandomGenerator rng(1234);
        for (int step = 0; step < 400; ++step) {
            QTextCursor c(view()->document());
            // characterCount() includes the separator that ends the last block, which is not a
            // place the caret can pass.
            const int count = view()->document()->characterCount() - 1;
            // The caret never stops inside a surrogate pair.
            const QString text = view()->documentText();
            // Moves a position inside a pair to just after it: in "a😀" position 2 lies before the
            // low half and becomes 3. Without this an edit could cut the pair and leave a lone
            // surrogate, which is encoded as something else.
            auto whole = [&text](int p) {
                return p > 0 && p < text.size() && text[p].isLowSurrogate() ? p + 1 : p;
            };
            const int a = whole(int(rng.bounded(count + 1)));
            // At most five units further on, and not past the end. When a and b are equal, the
            // step is an insertion alone.
            const int b = whole(std::min(count, a + int(rng.bounded(6))));
            c.setPosition(a);
            c.setPosition(b, QTextCursor::KeepAnchor);
            c.insertText(pieces[int(rng.bounded(pieces.size()))]);
            // Eight of the 400 steps are followed by an undo, since the count has to follow text
            // that comes back as well as text that is typed.
            if (step % 50 == 49)
                view()->undo();
            QCOMPARE(view()->fileBytes(), fileBytesOf(*view(), format));
        }
    }

    // A whole new text is counted from the text itself; every way the document splits
    // it into blocks must give the same length as the text written out.
    void aNewTextIsCountedAsTheFileWillHoldIt_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("one line, no end") << QStringLiteral("混凝土");
        QTest::newRow("line ends and empty lines") << QStringLiteral("\n水\n\n砂\n");
        // The rows with a carriage return, a paragraph separator and the frame marks hold
        // characters that the document may turn into line breaks. The expected size is taken from
        // the text the view then reports, not from this input.
        QTest::newRow("CR LF and a lone CR") << QStringLiteral("a\r\nb\rc\r");
        QTest::newRow("paragraph separator") << QStringLiteral("a\u2029b");
        QTest::newRow("frame marks") << QStringLiteral("a\ufdd0b\ufdd1c");
        QTest::newRow("line separator stays in its line") << QStringLiteral("a\u2028b\n");
        QTest::newRow("characters of one to four bytes") << QStringLiteral("a\u00e9\u20ac\U0001F600\tz\n");
        QTest::newRow("a long line") << QString(30000, u'w') + QStringLiteral("\nshort");
    }
    void aNewTextIsCountedAsTheFileWillHoldIt() {
        QFETCH(QString, text);
        for (const DocumentFormat format : {DocumentFormat{}, DocumentFormat{TextEncoding::Utf8, LineEnd::Lf},
                                            DocumentFormat{TextEncoding::Utf8WithBom, LineEnd::CrLf}}) {
            // The format first, alone, then the text, as opening a file does.
            view()->setFileFormat(format);
            view()->setDocumentText(text);
            QCOMPARE(view()->fileBytes(), fileBytesOf(*view(), format));
            // The counts are those of the blocks the document made: an edit at the end
            // and one at the start still agree.
            QTextCursor c(view()->document());
            // The edit at the end adds a block and the one at the start changes the first. A wrong
            // length kept for either block would show in the total.
            c.movePosition(QTextCursor::End);
            c.insertText(QStringLiteral("水\n"));
            c.setPosition(0);
            c.insertText(QStringLiteral("é"));
            QCOMPARE(view()->fileBytes(), fileBytesOf(*view(), format));
        }
        // A new format alone is counted in too.
        view()->setFileFormat(DocumentFormat{});
        // The text stays as it is while the format goes from UTF-8 with a mark to the default, so
        // the same characters have to be counted anew.
        QCOMPARE(view()->fileBytes(), fileBytesOf(*view(), DocumentFormat{}));
    }

    // Each unit's length in every code page is what the encoder writes for it: every
    // character of the Basic Multilingual Plane, the escapes and other lone surrogates.
    void lengthsMatchTheEncoderForEveryCharacter() {
        const TextEncoding encodings[] = {TextEncoding::Gb18030, TextEncoding::Utf8,
                                          TextEncoding::Utf16LeWithBom};
        for (TextEncoding encoding : encodings) {
            const DocumentFormat format{encoding, LineEnd::CrLf};
            // The counter is 32 bits wide because a char16_t would go from 0xFFFF back to 0 and
            // the loop would not end.
            for (char32_t c = 0; c <= 0xFFFF; ++c) {
                if (c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator)
                    continue; // line breaks are counted apart
                const QString ch{QChar(char16_t(c))};
                // encodeDocument writes the byte-order mark even for a single character, so its
                // length is taken off; encodedLength gives the character alone.
                const std::size_t expected =
                    encodeDocument(coreTextOf(ch), format).size() - headerLength(encoding);
                // The message is put together only on a mismatch, since the loop passes here
                // nearly 200,000 times. It names the character and the encoding, which a bare
                // comparison would not.
                if (encodedLength(ch, encoding) != expected)
                    QFAIL(qPrintable(QStringLiteral("U+%1 in encoding %2: %3 bytes, the encoder writes %4")
                                         .arg(uint(c), 4, 16, QChar(u'0'))
                                         .arg(int(encoding))
                                         .arg(encodedLength(ch, encoding))
                                         .arg(expected)));
            }
        }
    }

    void gb18030LengthsMatchTheEncoder() {
        const QString samples = QStringLiteral("a水—　＝（kg）∶é€ÀßЖ😀\u00a0\u0080\uffff");
        for (QChar ch : samples) {
            // Half a pair has no UTF-8 form to give the encoder. The whole emoji is checked after
            // the loop and takes four bytes.
            if (ch.isSurrogate())
                continue;
            const QByteArray utf8 = QString(ch).toUtf8();
            const std::size_t expected =
                encodeDocument(std::string_view(utf8.constData(), std::size_t(utf8.size())), DocumentFormat{})
                    .size();
            QCOMPARE(encodedLength(QString(ch), TextEncoding::Gb18030), expected);
        }
        QCOMPARE(encodedLength(QStringLiteral("😀"), TextEncoding::Gb18030), std::size_t(4));
    }

    void tabStopsAreFourAverageCharacterWidths() {
        QCOMPARE(view()->tabStopDistance(), 4 * QFontMetricsF(view()->font()).averageCharWidth());
        QFont big = view()->font();
        big.setPointSize(big.pointSize() * 2);
        // The tab distance is kept in pixels, so it has to be worked out again when the font
        // changes.
        view()->setScreenFont(big);
        QCOMPARE(view()->tabStopDistance(), 4 * QFontMetricsF(big).averageCharWidth());
    }

    void longLinesWrapAtTheEdgeWithoutHorizontalScrolling() {
        QCOMPARE(view()->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(view()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        showFrame();
        frame->resize(500, 400);
        view()->setPlainText(QString(400, u'w'));
        // The layout may be done only once events have been handled, so the check is repeated
        // until it holds or the time runs out.
        QTRY_VERIFY(view()->document()->firstBlock().layout()->lineCount() > 1);
        QCOMPARE(view()->horizontalScrollBar()->maximum(), 0);
        // The wrapping is for display only: the line stays one block, and no line end gets into
        // the saved file.
        QCOMPARE(view()->document()->blockCount(), 1);
    }

    void aMegabyteLineWithoutSpacesOpensAndStillWraps() {
        writeFile(path("one-line.txt"), QByteArray(qsizetype(kMaxDocumentBytes), 'w'));
        // The window is shown and sized before the file is opened, so the long line is laid out at
        // a real width.
        showFrame();
        frame->resize(500, 400);
        QVERIFY(frame->openDocument(path("one-line.txt")));
        QTRY_VERIFY(view()->document()->firstBlock().layout()->lineCount() > 1);
        QCOMPARE(view()->horizontalScrollBar()->maximum(), 0);
        // An ordinary document wraps at word boundaries again.
        writeFile(path("short.txt"), "short lines\r\n");
        QVERIFY(frame->openDocument(path("short.txt")));
        QCOMPARE(view()->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    }

    void shiftEnterBreaksTheLineLikeEnter() {
        showFrame();
        QTest::keyClicks(view(), QStringLiteral("a"));
        QTest::keyClick(view(), Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(view(), QStringLiteral("b"));
        // By default a text edit inserts U+2028, a line separator within the same block, for
        // Shift+Enter. Here it must be an ordinary line break, which is saved as the file's line
        // end.
        QCOMPARE(view()->documentText(), QStringLiteral("a\nb"));
    }

    void typingMarksTheDocumentModifiedAndSavingClearsIt() {
        showFrame();
        QTest::keyClicks(view(), QStringLiteral("t"));
        QVERIFY(doc()->isModified());
        QVERIFY(doc()->save(path("t.txt")).ok());
        QVERIFY(!doc()->isModified());
        // Undoing past the save makes the text differ from the file, so the document counts as
        // modified again.
        view()->undo();
        QVERIFY(doc()->isModified());
    }
};

// Supplies main() with an application object and runs the private slots as tests, calling init and
// cleanup around each one and around each data row.
QTEST_MAIN(DocumentTest)
#include "DocumentTest.moc"
