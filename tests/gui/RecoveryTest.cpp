// SPDX-License-Identifier: GPL-3.0-or-later
// The recovery copy of an unsaved document: written after a calculation and after a
// pause in typing, in the document's own bytes, gone when the document is saved or
// given up; offered on the next start. In the window with answers from the test, and
// end to end through the real program, killed after a calculation and started again.

#include "core/document/DocumentFile.h"
#include "gui/app/CMainFrame.h"
#include "gui/report/CKivoDoc.h"
#include "gui/report/CKivoView.h"
#include "gui/report/DocumentRecovery.h"
#include "support/FileBytes.h"
#include "support/RecordingServices.h"
#include "support/StateFolderWindow.h"
#include "support/WorkedReports.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>
#include <memory>

#include <sys/stat.h>

using namespace quarrion;
using namespace quarrion::gui;
using harness::endedPid;
using harness::readAll;
using harness::writeFile;
using Answer = FrameServices::Answer;

namespace {

QByteArray inFormat(const char* utf8, const DocumentFormat& format) {
    const std::string bytes = encodeDocument(utf8, format);
    return QByteArray(bytes.data(), qsizetype(bytes.size()));
}

// The recovery files in the state folder, by name.
QStringList recoveryFiles(const QString& state) {
    return QDir(state + QStringLiteral("/quarrion")).entryList({QStringLiteral("recovery-*")}, QDir::Files);
}

// A copy as a program that has ended would have left it.
void leaveCopy(const QString& state, qint64 pid, const QByteArray& bytes, const QString& formerPath) {
    const QString dir = state + QStringLiteral("/quarrion");
    QVERIFY(QDir().mkpath(dir));
    const QString base = dir + QStringLiteral("/recovery-%1-1").arg(pid);
    writeFile(base + QStringLiteral(".info"), "path=" + QFile::encodeName(formerPath).toPercentEncoding("/") +
                                                  "\nencoding=gb18030\nlineend=crlf\n");
    writeFile(base + QStringLiteral(".txt"), bytes);
}

// The view's text as the driver prints it, on one line.
QString oneLine(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\\', QStringLiteral("\\\\"));
    text.replace(u'\n', QStringLiteral("\\n"));
    return text;
}

} // namespace

class RecoveryTest : public QObject, harness::StateFolderWindow {
    Q_OBJECT

    QTemporaryDir files;

    QString copy() const { return frame->recovery()->copyPath(); }
    QString path(const char* name) const { return files.filePath(QString::fromUtf8(name)); }
    void calculate() { frame->action("batch")->trigger(); }
    // The copy as it is on disk once the writes asked for are done.
    QByteArray copyOnDisk() {
        frame->recovery()->waitForWrites();
        return QFile::exists(copy()) ? readAll(copy()) : QByteArray("<none>");
    }

private slots:
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void theCopyLiesInTheStateFolderNeverBesideTheDocument() {
        QCOMPARE(DocumentRecovery::folder(), state->path() + QStringLiteral("/quarrion"));
        QCOMPARE(QFileInfo(copy()).path(), DocumentRecovery::folder());
        qputenv("XDG_STATE_HOME", "relative/state"); // not absolute: not taken
        QCOMPARE(DocumentRecovery::folder(), QDir::homePath() + QStringLiteral("/.local/state/quarrion"));
        qputenv("XDG_STATE_HOME", QFile::encodeName(state->path()));
    }

    // Each calculation is on disk at once, typing once it pauses, in the bytes the
    // document's file would hold.
    void calculationsAndTypingAreKeptAsTheFileWouldHoldThem_data() {
        QTest::addColumn<QByteArray>("file"); // opened first; empty: a new document
        QTest::addColumn<int>("encoding");
        QTest::addColumn<int>("lineEnd");
        QTest::newRow("a new document") << QByteArray() << int(TextEncoding::Gb18030) << int(LineEnd::CrLf);
        QTest::newRow("a UTF-8 file with LF")
            << QByteArray("\xe6\xb0\xb4\n") << int(TextEncoding::Utf8) << int(LineEnd::Lf);
        QTest::newRow("a UTF-8 file with a byte-order mark")
            << QByteArray("\xef\xbb\xbf\xe6\xb0\xb4\r\n") << int(TextEncoding::Utf8WithBom)
            << int(LineEnd::CrLf);
    }
    void calculationsAndTypingAreKeptAsTheFileWouldHoldThem() {
        QFETCH(QByteArray, file);
        QFETCH(int, encoding);
        QFETCH(int, lineEnd);
        const DocumentFormat format{TextEncoding(encoding), LineEnd(lineEnd)};
        QString former;
        if (!file.isEmpty()) {
            former = QFileInfo(path("opened.txt")).absoluteFilePath();
            writeFile(former, file);
            QVERIFY(frame->openDocument(former));
        }
        QVERIFY(!QFile::exists(copy()));
        calculate();
        // At once: no pause is waited for.
        const std::string text = std::string(file.isEmpty() ? "" : "\xe6\xb0\xb4\r\n") + kBatchWorkedReport;
        QCOMPARE(copyOnDisk(), inFormat(text.c_str(), format));
        const QString info =
            QString::fromUtf8(readAll(QFileInfo(copy()).path() + u'/' + QFileInfo(copy()).completeBaseName() +
                                      QStringLiteral(".info")));
        QVERIFY2(info.startsWith(QStringLiteral("path=") +
                                 QString::fromLatin1(QUrl::toPercentEncoding(former, "/"))),
                 qPrintable(info));

        // Typing: kept once it pauses, not keystroke by keystroke.
        QTextCursor end(doc()->view()->document());
        end.movePosition(QTextCursor::End);
        end.insertText(QStringLiteral("备注"));
        QTRY_COMPARE_WITH_TIMEOUT(copyOnDisk(), inFormat((text + "备注").c_str(), format),
                                  DocumentRecovery::kTypingPause * 3);
    }

    // The copy is the document as it is after any edit: reports and typing at the end
    // (which the copy follows by what was added), and edits elsewhere.
    void theCopyFollowsEveryKindOfEdit() {
        QTextDocument* document = doc()->view()->document();
        auto edit = [&](int position, int removing, const QString& text) {
            QTextCursor c(document);
            c.setPosition(position < 0 ? document->characterCount() - 1 : position);
            c.setPosition(c.position() + removing, QTextCursor::KeepAnchor);
            c.insertText(text);
        };
        const std::function<void()> edits[] = {
            [&] { calculate(); },
            [&] { edit(-1, 0, QStringLiteral("末尾\n备注")); },
            [&] { calculate(); },
            [&] { edit(3, 0, QStringLiteral("中间")); },
            [&] { edit(-1, 0, QStringLiteral("a\u00a0b\u2029c")); },
            [&] { calculate(); },
            [&] { edit(0, 5, QString()); },
            [&] { doc()->view()->undo(); },
            [&] { calculate(); },
        };
        for (std::size_t i = 0; i < std::size(edits); ++i) {
            edits[i]();
            frame->recovery()->update();
            const std::string expected = CKivoDoc::fileBytes(doc()->view()->documentText(), doc()->format());
            QVERIFY2(copyOnDisk() == QByteArray(expected.data(), qsizetype(expected.size())),
                     qPrintable(QStringLiteral("after edit %1").arg(i)));
        }
    }

    // Saved, or given up on purpose, the document needs no copy any more.
    void savingOrGivingUpTheDocumentRemovesItsCopy_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("saved") << "save";
        QTest::newRow("closed without saving") << "close";
        QTest::newRow("a new document instead, without saving") << "new";
        QTest::newRow("another file opened, without saving") << "open";
        QTest::newRow("typing undone back to the file's text") << "undo";
    }
    void savingOrGivingUpTheDocumentRemovesItsCopy() {
        QFETCH(QString, how);
        writeFile(path("other.txt"), "other\r\n");
        if (how == QLatin1String("undo")) {
            doc()->view()->textCursor().insertText(QStringLiteral("x"));
            frame->recovery()->update();
        } else {
            calculate();
        }
        QVERIFY(copyOnDisk() != "<none>");
        const QString before = copy();
        if (how == QLatin1String("save")) {
            services->saveName = path("saved.txt");
            QVERIFY(frame->save());
        } else if (how == QLatin1String("close")) {
            frame->show();
            services->answers = {Answer::No};
            QVERIFY(frame->close());
        } else if (how == QLatin1String("new")) {
            services->answers = {Answer::No};
            frame->action(Command::FileNew)->trigger();
        } else if (how == QLatin1String("open")) {
            services->answers = {Answer::No};
            services->openName = path("other.txt");
            frame->action(Command::FileOpen)->trigger();
        } else {
            doc()->view()->undo();
        }
        QCOMPARE(doc()->isModified(), how == QLatin1String("close"));
        QCOMPARE(copyOnDisk(), QByteArray("<none>"));
        QCOMPARE(recoveryFiles(state->path()), QStringList{});
        QCOMPARE(copy(), before);
    }

    // What a program that ended without closing left behind is offered, the latest
    // first; Yes takes it in as a modified document, No removes it.
    void leftCopiesAreOfferedOnStart_data() {
        QTest::addColumn<QString>("former"); // the copy's former path; empty: untitled
        QTest::addColumn<int>("answer");
        QTest::newRow("untitled, taken in") << QString() << int(Answer::Yes);
        QTest::newRow("with its former path, taken in") << "报告.txt" << int(Answer::Yes);
        QTest::newRow("refused") << QString() << int(Answer::No);
    }
    void leftCopiesAreOfferedOnStart() {
        QFETCH(QString, former);
        QFETCH(int, answer);
        const QString formerPath = former.isEmpty() ? QString() : files.filePath(former);
        leaveCopy(state->path(), endedPid(), inFormat(kBatchWorkedReport, DocumentFormat{}), formerPath);
        services->answers = {Answer(answer)};
        frame->offerRecovery();
        QCOMPARE(services->questions, QStringList{QStringLiteral("发现上次未保存的文档，是否恢复？")});
        frame->recovery()->waitForWrites();
        if (Answer(answer) == Answer::No) {
            QVERIFY(doc()->view()->documentText().isEmpty());
            QVERIFY(!doc()->isModified());
            QCOMPARE(recoveryFiles(state->path()), QStringList{});
            return;
        }
        QCOMPARE(doc()->view()->documentText(),
                 QString::fromUtf8(kBatchWorkedReport).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        QVERIFY(doc()->isModified());
        QCOMPARE(doc()->pathName(), formerPath);
        QCOMPARE(frame->windowTitle(),
                 (former.isEmpty() ? QStringLiteral("无标题") : former) + QStringLiteral(" - Quarrion"));
        // The old copy is now this window's own.
        const QString own = QFileInfo(copy()).completeBaseName();
        QCOMPARE(recoveryFiles(state->path()),
                 (QStringList{own + QStringLiteral(".info"), own + QStringLiteral(".lock"), own + ".txt"}));
        QCOMPARE(readAll(copy()), inFormat(kBatchWorkedReport, DocumentFormat{}));
    }

    void severalLeftCopiesAreOfferedTheLatestFirst() {
        const qint64 older = endedPid(), newer = endedPid();
        leaveCopy(state->path(), older, "older\r\n", QString());
        {
            QFile f(state->path() + QStringLiteral("/quarrion/recovery-%1-1.txt").arg(older));
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(
                f.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
        }
        leaveCopy(state->path(), newer, "newer\r\n", QString());
        // No to the latest, Yes to the one before.
        services->answers = {Answer::No, Answer::Yes};
        frame->offerRecovery();
        QCOMPARE(services->questions.size(), 2);
        QCOMPARE(doc()->view()->documentText(), QStringLiteral("older\n"));
        frame->recovery()->waitForWrites();
        QCOMPARE(recoveryFiles(state->path()).filter(QStringLiteral("recovery-%1-").arg(newer)),
                 QStringList{});
        QCOMPARE(recoveryFiles(state->path()).filter(QStringLiteral("recovery-%1-").arg(older)),
                 QStringList{});
    }

    void noLeftCopyNoQuestion() {
        frame->offerRecovery();
        QVERIFY(services->questions.isEmpty());
    }

    // A named pipe in place of a left copy's text or of its path is refused at once,
    // never waited on: the start goes on.
    void aLeftCopyThatIsNoRegularFileIsNotWaitedOn() {
        const qint64 pid = endedPid();
        leaveCopy(state->path(), pid, "kept\r\n", path("报告.txt"));
        const QString base = state->path() + QStringLiteral("/quarrion/recovery-%1-1").arg(pid);
        QVERIFY(QFile::remove(base + QStringLiteral(".txt")));
        QCOMPARE(::mkfifo(QFile::encodeName(base + QStringLiteral(".txt")).constData(), 0600), 0);
        services->answers = {Answer::Yes};
        frame->offerRecovery();
        QCOMPARE(services->messages.size(), 1);
        QVERIFY2(services->messages[0].contains(QStringLiteral("不是普通文件，而是命名管道")),
                 qPrintable(services->messages[0]));
        QVERIFY(doc()->view()->documentText().isEmpty());

        const qint64 other = endedPid();
        leaveCopy(state->path(), other, "kept\r\n", path("报告.txt"));
        const QString info = state->path() + QStringLiteral("/quarrion/recovery-%1-1.info").arg(other);
        QVERIFY(QFile::remove(info));
        QCOMPARE(::mkfifo(QFile::encodeName(info).constData(), 0600), 0);
        services->answers = {Answer::Yes};
        frame->offerRecovery();
        QCOMPARE(doc()->view()->documentText(), QStringLiteral("kept\n"));
        QCOMPARE(doc()->pathName(), QString()); // the path was in what is no file
        frame->recovery()->waitForWrites();
    }

    // End to end: the real program, killed right after a calculation, started again.
    void aKilledProgramsReportComesBackOnTheNextStart_data() {
        QTest::addColumn<bool>("opened");    // a file was open when the report came
        QTest::addColumn<QString>("answer"); // to the offer
        QTest::newRow("untitled, taken in") << false << "yes";
        QTest::newRow("a file, taken in under its name") << true << "yes";
        QTest::newRow("refused") << false << "no";
    }
    void aKilledProgramsReportComesBackOnTheNextStart() {
        QFETCH(bool, opened);
        QFETCH(QString, answer);
        const QString file = path("mix.txt");
        writeFile(file, "\xbb\xec\xc4\xfd\xcd\xc1\r\n");
        const QStringList args = opened ? QStringList{file} : QStringList{};
        std::unique_ptr<QProcess> first =
            start(args, QStringLiteral("trigger:batch;click:calculateButton;reject"));
        // The report is on disk while the program still runs; then it dies at once.
        const QString dir = state->path() + QStringLiteral("/quarrion");
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(dir).entryList({QStringLiteral("recovery-*.txt")}).isEmpty(), 20000);
        const QString copyFile = dir + u'/' + QDir(dir).entryList({QStringLiteral("recovery-*.txt")}).front();
        const std::string text = std::string(opened ? "混凝土\r\n" : "") + kBatchWorkedReport;
        QTRY_COMPARE_WITH_TIMEOUT(readAll(copyFile), inFormat(text.c_str(), DocumentFormat{}), 20000);
        first->kill(); // SIGKILL: no chance to tidy up
        QVERIFY(first->waitForFinished(20000));

        std::unique_ptr<QProcess> second =
            start({}, QStringLiteral("answer:%1;state;close;answer:no").arg(answer));
        QVERIFY2(second->waitForFinished(30000), "the second run did not end");
        const QStringList out = QString::fromUtf8(second->readAllStandardOutput()).split(u'\n');
        const bool taken = answer == QLatin1String("yes");
        const QString title = taken && opened ? QStringLiteral("mix.txt") : QStringLiteral("无标题");
        QStringList expected{QStringLiteral("box: 发现上次未保存的文档，是否恢复？"),
                             QStringLiteral("title: %1 - Quarrion").arg(title),
                             QStringLiteral("modified: %1").arg(taken ? 1 : 0),
                             QStringLiteral("text: ") +
                                 (taken ? oneLine(QString::fromStdString(text)) : QString())};
        if (taken)
            expected << QStringLiteral("box: 将改动保存到 %1？").arg(title);
        expected << QString();
        QCOMPARE(out, expected);
        QCOMPARE(second->exitCode(), 0);
        // Closed on purpose without saving: no copy is left, old or new.
        QCOMPARE(recoveryFiles(state->path()), QStringList{});
        QCOMPARE(readAll(file), QByteArray("\xbb\xec\xc4\xfd\xcd\xc1\r\n"));
    }

    // A second program never takes the copy of one that still runs.
    void aRunningProgramsCopyIsNotOfferedToAnother() {
        std::unique_ptr<QProcess> first =
            start({}, QStringLiteral("trigger:batch;click:calculateButton;reject"));
        const QString dir = state->path() + QStringLiteral("/quarrion");
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(dir).entryList({QStringLiteral("recovery-*.txt")}).isEmpty(), 20000);
        const QStringList kept = recoveryFiles(state->path());

        std::unique_ptr<QProcess> second = start({}, QStringLiteral("painted;wait:500;state;close"));
        QVERIFY2(second->waitForFinished(30000), "the second run did not end");
        const QString out = QString::fromUtf8(second->readAllStandardOutput());
        QVERIFY2(!out.contains(QStringLiteral("box")), qPrintable(out));
        QCOMPARE(recoveryFiles(state->path()), kept);

        first->kill();
        QVERIFY(first->waitForFinished(20000));
        // Now that it has gone, the next start offers its copy.
        std::unique_ptr<QProcess> third = start({}, QStringLiteral("answer:no;close"));
        QVERIFY2(third->waitForFinished(30000), "the third run did not end");
        QCOMPARE(QString::fromUtf8(third->readAllStandardOutput()),
                 QStringLiteral("box: 发现上次未保存的文档，是否恢复？\n"));
        QCOMPARE(recoveryFiles(state->path()), QStringList{});
    }

private:
    // The real program, offscreen, in this test's settings and state folders, driven
    // by the steps given (see tests/support/AppDriver.cpp).
    std::unique_ptr<QProcess> start(const QStringList& args, const QString& steps) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_STATE_HOME"), state->path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), files.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), state->path());
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(QUARRION_APP_DRIVER));
        env.insert(QStringLiteral("QUARRION_DRIVER"), steps);
        env.insert(QStringLiteral("QUARRION_DRIVER_TIMEOUT"), QStringLiteral("25000"));
        p->setProcessEnvironment(env);
        p->start(QCoreApplication::applicationDirPath() + QStringLiteral("/quarrion"), args);
        p->waitForStarted();
        return p;
    }
};

QTEST_MAIN(RecoveryTest)
#include "RecoveryTest.moc"
