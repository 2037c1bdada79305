// SPDX-License-Identifier: GPL-3.0-or-later
// The program saves under the lock quarrion-calc takes: a report the command line
// appends while the window saves is never written over. Each round races a real
// quarrion-calc run appending to the document against the window's save of a report of
// its own; whichever comes second sees the first's report.

#include "gui/app/CMainFrame.h"
#include "gui/report/CKivoDoc.h"
#include "support/FileBytes.h"
#include "support/RecordingServices.h"
#include "support/WorkedReports.h"

#include "core/document/DocumentFile.h"
#include "core/form/Document.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <chrono>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

using namespace quarrion;
using namespace quarrion::gui;
using harness::readAll;
using harness::writeFile;
using Answer = FrameServices::Answer;

class SaveLockTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void aCommandLineAppendDuringASaveIsKept() {
        const QString file = dir.filePath(QStringLiteral("配合比.txt"));
        const QStringList cli = {QStringLiteral("--document"), file, QStringLiteral("batch"),
                                 QStringLiteral("volume=2")};
        // The command line's report, and the window's, as the file holds them.
        writeFile(file, "");
        QCOMPARE(QProcess::execute(QStringLiteral(QUARRION_CALC_PATH), cli), 0);
        const QByteArray theirs = readAll(file);
        QVERIFY(!theirs.isEmpty());
        const std::string encoded = encodeDocumentContinuation(kBatchWorkedReport, DocumentFormat{});
        const QByteArray ours(encoded.data(), qsizetype(encoded.size()));
        QVERIFY(ours != theirs);

        auto services = std::make_unique<RecordingServices>();
        RecordingServices* recorded = services.get();
        recorded->calculation = [](ReportDocument& d) { d.appendReport(kBatchWorkedReport); };
        CMainFrame frame(std::move(services));
        int asked = 0;
        for (int round = 0; round < 200; ++round) {
            const QByteArray start = "round " + QByteArray::number(round) + "\r\n";
            writeFile(file, start);
            QVERIFY(frame.openDocument(file));
            frame.action("batch")->trigger();
            recorded->questions.clear();
            recorded->answers = {Answer::No}; // the file changed: not written over
            QProcess run;
            run.start(QStringLiteral(QUARRION_CALC_PATH), cli);
            QVERIFY(run.waitForStarted());
            QThread::usleep(QRandomGenerator::global()->bounded(8000));
            frame.action(Command::FileSave)->trigger();
            QVERIFY(run.waitForFinished(20000));
            QCOMPARE(run.exitCode(), 0);
            const QByteArray now = readAll(file);
            if (recorded->questions.isEmpty()) {
                // Saved first: the command line appended after the window's report.
                QCOMPARE(now, start + ours + theirs);
                QVERIFY(!frame.document()->isModified());
            } else {
                // The command line came first: the window asked, and keeps its report.
                ++asked;
                QCOMPARE(now, start + theirs);
                QVERIFY(frame.document()->isModified());
                frame.document()->setModified(false);
            }
            QCOMPARE(recorded->messages, QStringList{});
        }
        qInfo("the window came second %d times in 200", asked);
    }

    // While another program holds the file, the save waits for it.
    void aSaveWaitsWhileTheFileIsHeld() {
        const QString file = dir.filePath(QStringLiteral("held.txt"));
        writeFile(file, "held\r\n");
        auto services = std::make_unique<RecordingServices>();
        services->calculation = [](ReportDocument& d) { d.appendReport(kBatchWorkedReport); };
        CMainFrame frame(std::move(services));
        QVERIFY(frame.openDocument(file));
        frame.action("batch")->trigger();
        const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(fd >= 0);
        QCOMPARE(::flock(fd, LOCK_EX), 0);
        std::thread holder([fd] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            ::close(fd);
        });
        QElapsedTimer clock;
        clock.start();
        frame.action(Command::FileSave)->trigger();
        const qint64 waited = clock.elapsed();
        holder.join();
        QVERIFY2(waited >= 250, qPrintable(QString::number(waited)));
        QVERIFY(!frame.document()->isModified());
        const std::string report = encodeDocumentContinuation(kBatchWorkedReport, DocumentFormat{});
        QCOMPARE(readAll(file), QByteArray("held\r\n") + QByteArray(report.data(), qsizetype(report.size())));
    }
};

QTEST_MAIN(SaveLockTest)
#include "SaveLockTest.moc"
