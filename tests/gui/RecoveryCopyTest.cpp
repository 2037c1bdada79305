// SPDX-License-Identifier: GPL-3.0-or-later
// The recovery copy's bytes and who may read them. After reports and typing at the end
// the copy adds the encoding of what was added to the bytes of the last one, and those
// are, byte for byte, what encoding the whole text gives; any other edit encodes the whole
// text again. Its folder is the user's alone, and so is every file in it.

#include "gui/app/CMainFrame.h"
#include "gui/report/CKivoDoc.h"
#include "gui/report/CKivoView.h"
#include "gui/report/DocumentRecovery.h"
#include "support/FileBytes.h"
#include "support/StateFolderWindow.h"
#include "support/WorkedReports.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace quarrion;
using namespace quarrion::gui;
using harness::readAll;
using harness::utf16File;
using harness::writeFile;

namespace {

// The permission bits of a file or folder.
unsigned modeOf(const QString& path) {
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

} // namespace

class RecoveryCopyTest : public QObject, harness::StateFolderWindow {
    Q_OBJECT

    QTemporaryDir files;

    QTextDocument* text() const { return doc()->view()->document(); }
    DocumentRecovery* recovery() const { return frame->recovery(); }
    QString folder() const { return state->path() + QStringLiteral("/quarrion"); }
    void calculate() { frame->action("batch")->trigger(); }
    void insertAt(int position, const QString& s) {
        QTextCursor c(text());
        c.setPosition(position < 0 ? text()->characterCount() - 1 : position);
        c.insertText(s);
    }

private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void theCopyIsTheWholeTextsEncoding_data() {
        QTest::addColumn<QByteArray>("file"); // opened first; none: a new document
        const QString text = QStringLiteral("\n——混凝土\n　　水＝164.7（kg）\n😀 end\n");
        const QString crlf = QString(text).replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        QTest::newRow("a new document") << QByteArray();
        QTest::newRow("GB18030, CRLF") << QByteArray("\xbb\xec\xc4\xfd\xcd\xc1\r\n\xa1\xaa\r\n");
        QTest::newRow("GB18030, LF, stray bytes") << QByteArray("\xbb\xec\x80\xc4\xfd\nx\x81\n");
        QTest::newRow("UTF-8, LF") << text.toUtf8().replace("\r\n", "\n");
        QTest::newRow("UTF-8 with byte-order mark") << QByteArray("\xef\xbb\xbf") + crlf.toUtf8();
        QTest::newRow("UTF-16LE") << utf16File(crlf, true);
        QTest::newRow("UTF-16BE, LF") << utf16File(text, false);
        QTest::newRow("LF, ending in a lone CR") << QByteArray("a\nb\r");
    }
    void theCopyIsTheWholeTextsEncoding() {
        QFETCH(QByteArray, file);
        if (!file.isNull()) {
            const QString path = files.filePath(QStringLiteral("doc.txt"));
            writeFile(path, file);
            QVERIFY(frame->openDocument(path));
        }
        const struct {
            const char* what;
            std::function<void()> edit;
            bool appends; // the copy adds to the last one's bytes
        } steps[] = {
            {"a report", [&] { calculate(); }, false}, // the first copy: the whole text
            {"another report", [&] { calculate(); }, true},
            {"typing at the end", [&] { insertAt(-1, QStringLiteral("备注\nab")); }, true},
            {"half a surrogate pair", [&] { insertAt(-1, QString(QChar(char16_t(0xD83D)))); }, true},
            {"its other half", [&] { insertAt(-1, QString(QChar(char16_t(0xDE00)))); }, false},
            {"a report after it", [&] { calculate(); }, true},
            {"an edit in the middle", [&] { insertAt(2, QStringLiteral("中间")); }, false},
            {"a report after that", [&] { calculate(); }, true},
            {"the last characters deleted",
             [&] {
                 QTextCursor c(text());
                 c.movePosition(QTextCursor::End);
                 c.deletePreviousChar();
             },
             false},
            {"a report once more", [&] { calculate(); }, true},
        };
        for (const auto& step : steps) {
            step.edit();
            recovery()->update();
            recovery()->waitForWrites();
            const std::string whole = CKivoDoc::fileBytes(doc()->view()->documentText(), doc()->format());
            QVERIFY2(readAll(recovery()->copyPath()) == QByteArray(whole.data(), qsizetype(whole.size())),
                     step.what);
            QVERIFY2(recovery()->lastWriteAppended() == step.appends, step.what);
        }
    }

    // Reports and the document's path are the user's alone, whatever the folder was.
    void theCopyIsForTheUsersEyesOnly() {
        QVERIFY(QDir().mkpath(folder()));
        QVERIFY(QFile::setPermissions(folder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                    QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                    QFileDevice::ExeOther));
        const mode_t mask = ::umask(022);
        calculate();
        recovery()->waitForWrites();
        ::umask(mask);
        QCOMPARE(modeOf(folder()), 0700u);
        const QStringList names = QDir(folder()).entryList(QDir::Files);
        QCOMPARE(names.size(), 3); // .info, .lock, .txt
        for (const QString& name : names)
            QVERIFY2(modeOf(folder() + u'/' + name) == 0600u, qPrintable(name));
        QCOMPARE(services->messages, QStringList{});
    }

    // A folder of another's that others may read is not written into: the user is told
    // once that the reports are not kept.
    void aFolderOthersMayReadIsNotWrittenInto() {
        if (::geteuid() != 0)
            QSKIP("only the administrator can give the folder to another user");
        QVERIFY(QDir().mkpath(folder()));
        QCOMPARE(::chown(QFile::encodeName(folder()).constData(), 65534, 65534), 0);
        QVERIFY(QFile::setPermissions(folder(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                    QFileDevice::ExeOther));
        calculate();
        calculate();
        recovery()->waitForWrites();
        QTRY_COMPARE(services->messages.size(), 1);
        QCOMPARE(services->messages.front(),
                 QStringLiteral(
                     "恢复副本的文件夹 %1 其他用户也能读取，且无法改为只有你能访问，因此没有保存恢复副本。")
                     .arg(folder()));
        QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden), QStringList{});
        QCOMPARE(modeOf(folder()), 0705u); // left as it was
    }
};

QTEST_MAIN(RecoveryCopyTest)
#include "RecoveryCopyTest.moc"
