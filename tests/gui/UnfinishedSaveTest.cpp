// SPDX-License-Identifier: GPL-3.0-or-later
// A document that a program killed while writing it in place left cut off: on the next
// start the window offers its old bytes back, from the copy the write kept first in the
// state folder; the copy goes whatever the answer.

#include "gui/app/CMainFrame.h"
#include "gui/report/CKivoDoc.h"
#include "gui/report/CKivoView.h"
#include "support/FileBytes.h"
#include "support/StateFolderWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <sys/stat.h>

using namespace quarrion;
using namespace quarrion::gui;
using harness::endedPid;
using harness::readAll;
using harness::writeFile;
using Answer = FrameServices::Answer;

namespace {

const QByteArray kOld = "\xbb\xec\xc4\xfd\xcd\xc1\r\n";                    // the document before the save
const QByteArray kCutOff = "\xbb\xec\xc4\xfd\xcd\xc1\r\n\xa1\xaa\xa1\xaa"; // what the kill left of the new

} // namespace

class UnfinishedSaveTest : public QObject, harness::StateFolderWindow {
    Q_OBJECT

    QTemporaryDir files;

    QString stateFolder() const { return state->path() + QStringLiteral("/quarrion"); }
    QString document() const { return files.filePath(QStringLiteral("报告.txt")); }

    // The copy and its note as a save in place of the program `pid` left them when it
    // was killed while writing the document.
    void leaveCopy(qint64 pid) {
        QVERIFY(QDir().mkpath(stateFolder()));
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(document()).constData(), &st), 0);
        const QString copy = stateFolder() + QStringLiteral("/save-backup-报告.txt-%1-4242-Ab12Cd").arg(pid);
        writeFile(copy, kOld);
        writeFile(copy + QStringLiteral(".info"), "path=" + QFile::encodeName(document()) + "\ndevice=" +
                                                      QByteArray::number(qulonglong(st.st_dev)) +
                                                      "\ninode=" + QByteArray::number(qulonglong(st.st_ino)) +
                                                      "\nold=8 0000000000000000\nnew=20 0000000000000000\n");
    }

private slots:
    void init() {
        openWindow();
        writeFile(document(), kCutOff);
    }
    void cleanup() { closeWindow(); }

    void theOldBytesAreOfferedBack_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("opened"); // the document was open in the window
        QTest::newRow("put back") << int(Answer::Yes) << false;
        QTest::newRow("put back, and read again in the window") << int(Answer::Yes) << true;
        QTest::newRow("left as it is") << int(Answer::No) << false;
    }
    void theOldBytesAreOfferedBack() {
        QFETCH(int, answer);
        QFETCH(bool, opened);
        leaveCopy(endedPid());
        if (opened)
            QVERIFY(frame->openDocument(document()));
        services->answers = {Answer(answer)};
        frame->offerRecovery();
        QCOMPARE(services->questions,
                 QStringList{QStringLiteral("文档“%1”上次保存时没有写完。是否恢复为保存前的内容？")
                                 .arg(QDir::toNativeSeparators(document()))});
        QCOMPARE(services->messages, QStringList{});
        const bool putBack = Answer(answer) == Answer::Yes;
        QCOMPARE(readAll(document()), putBack ? kOld : kCutOff);
        QCOMPARE(QDir(stateFolder()).entryList(QDir::Files), QStringList{});
        if (opened) {
            QCOMPARE(frame->document()->view()->documentText(), QStringLiteral("混凝土\n"));
            QVERIFY(!frame->document()->isModified());
        }
    }

    // A copy whose program still runs is its own: never offered, never removed.
    void aRunningProgramsCopyIsLeftAlone() {
        QProcess running;
        running.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(running.waitForStarted());
        QFile stat(QStringLiteral("/proc/%1/stat").arg(running.processId()));
        QVERIFY(stat.open(QIODevice::ReadOnly));
        const QByteArray start = stat.readAll().split(')').last().split(' ').value(20);
        QVERIFY(!start.isEmpty());
        const QString copy = stateFolder() + QStringLiteral("/save-backup-报告.txt-%1-%2-Ab12Cd")
                                                 .arg(running.processId())
                                                 .arg(QString::fromLatin1(start));
        QVERIFY(QDir().mkpath(stateFolder()));
        writeFile(copy, kOld);
        writeFile(copy + QStringLiteral(".info"), "path=" + QFile::encodeName(document()) + "\n");
        frame->offerRecovery();
        QCOMPARE(services->questions, QStringList{});
        QCOMPARE(QDir(stateFolder()).entryList(QDir::Files).size(), 2);
        QCOMPARE(readAll(document()), kCutOff);
        running.kill();
        running.waitForFinished();
    }
};

QTEST_MAIN(UnfinishedSaveTest)
#include "UnfinishedSaveTest.moc"
