// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: which words are switches, and the headless PDF run end to end.

#include "gui/app/CommandLine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

using namespace quarrion::gui;
using Action = CommandLine::Action;

// The data tables store each cell by its meta type, so Action is declared as one here, at global
// scope, for the addColumn and QFETCH calls that carry it.
Q_DECLARE_METATYPE(CommandLine::Action)

class CommandLineTest : public QObject {
    Q_OBJECT

    static QString program() { return QCoreApplication::applicationDirPath() + QStringLiteral("/quarrion"); }

    // Runs the program with no display at all.
    static QProcess* runHeadless(const QStringList& args) {
        // The process has no parent, so the caller owns it; the tests put it in a unique_ptr. It
        // is returned as soon as it is started, and a caller has to wait for it to finish before
        // reading its exit code or output.
        auto* p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The platform variable goes as well as the two display ones: if the test itself runs with
        // a platform set, the child would inherit it and no longer show how the program copes by
        // itself.
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        p->setProcessEnvironment(env);
        p->start(program(), args);
        return p;
    }

private slots:
    // QTest pairs this table with the slot of the same name and runs that slot once per row. The
    // values of a row must follow the order and types of the columns. The lists hold no program
    // name, since parse() gets the arguments without it.
    void switchesAndFileNames_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("printer");

        QTest::newRow("nothing") << QStringList{} << Action::NewDocument << ""
                                 << "";
        QTest::newRow("a file") << QStringList{"mix.txt"} << Action::Open << "mix.txt"
                                << "";
        QTest::newRow("an absolute path is a file")
            << QStringList{"/home/me/a.txt"} << Action::Open << "/home/me/a.txt"
            << "";
        // The path begins with the letters of a switch, "/p", but a switch has to be the whole
        // word, so this stays a file.
        QTest::newRow("a one-letter absolute path") << QStringList{"/p/a.txt"} << Action::Open << "/p/a.txt"
                                                    << "";
        // The two adjacent literals join into the single argument "/ptx". A comma between them
        // would make two arguments, "/pt" and "x", and so a different case.
        QTest::newRow("a path that starts like a switch") << QStringList{"/pt"
                                                                         "x"}
                                                          << Action::Open << "/ptx"
                                                          << "";
        QTest::newRow("a name with a dash") << QStringList{"-report.txt"} << Action::Open << "-report.txt"
                                            << "";
        QTest::newRow("/p") << QStringList{"/p", "a.txt"} << Action::Print << "a.txt"
                            << "";
        // The print switch counts after the file name too, unlike --version, which the last row
        // pairs with a second word.
        QTest::newRow("-p after the file") << QStringList{"a.txt", "-p"} << Action::Print << "a.txt"
                                           << "";
        QTest::newRow("/P in capitals")
            << QStringList{"/P", "/home/me/a.txt"} << Action::Print << "/home/me/a.txt"
            << "";
        // Driver and port are accepted after the printer, but no column holds them: file is the
        // second word and printer the third.
        QTest::newRow("/pt with printer, driver and port")
            << QStringList{"/pt", "a.txt", "HP LaserJet", "winspool", "LPT1:"} << Action::PrintTo << "a.txt"
            << "HP LaserJet";
        QTest::newRow("-PT with the printer only")
            << QStringList{"-PT", "a.txt", "pdf"} << Action::PrintTo << "a.txt"
            << "pdf";
        QTest::newRow("/Unregister") << QStringList{"/Unregister"} << Action::Unregister << ""
                                     << "";
        QTest::newRow("-unregserver") << QStringList{"-unregserver"} << Action::Unregister << ""
                                      << "";
        QTest::newRow("/UNREGSERVER") << QStringList{"/UNREGSERVER"} << Action::Unregister << ""
                                      << "";
        QTest::newRow("Unregister without a switch sign is a file")
            << QStringList{"Unregister"} << Action::Open << "Unregister"
            << "";
        QTest::newRow("/p without a file") << QStringList{"/p"} << Action::Error << ""
                                           << "";
        // The output comes first and the document second, so file is "in.txt". The output name is
        // not compared in this table.
        QTest::newRow("--pdf") << QStringList{"--pdf", "out.pdf", "in.txt"} << Action::Pdf << "in.txt"
                               << "";
        // A single name after --pdf is taken as the output, which leaves no document to read,
        // hence an error and an empty file.
        QTest::newRow("--pdf without its file") << QStringList{"--pdf", "out.pdf"} << Action::Error << ""
                                                << "";
        QTest::newRow("--version") << QStringList{"--version"} << Action::Version << ""
                                   << "";
        // --version is a switch when it stands alone. With a second word the first one is opened
        // as a file name and "a.txt" does not show up in file.
        QTest::newRow("--version with more is a file name")
            << QStringList{"--version", "a.txt"} << Action::Open << "--version"
            << "";
    }
    void switchesAndFileNames() {
        QFETCH(QStringList, args);
        QFETCH(Action, action);
        QFETCH(QString, file);
        QFETCH(QString, printer);
        const CommandLine cl = CommandLine::parse(args);
        QCOMPARE(cl.action, action);
        QCOMPARE(cl.file, file);
        QCOMPARE(cl.printer, printer);
        // An error row has to carry a message as well; its wording is left open here.
        if (action == Action::Error)
            QVERIFY(!cl.error.isEmpty());
    }

    // These checks take the raw argc and argv, program name included, so they can run before any
    // application object exists. The switch must be the first word after the name: in the second
    // array --pdf stands at index 2 and does not count.
    void pdfSwitchIsSeenBeforeTheApplicationExists() {
        const char* pdf[] = {"quarrion", "--pdf", "o.pdf", "i.txt"};
        const char* open[] = {"quarrion", "i.txt", "--pdf"};
        QVERIFY(CommandLine::wantsPdf(4, pdf));
        QVERIFY(!CommandLine::wantsPdf(3, open));
        // The array still holds --pdf at index 1, but a count of 1 ends before it, so the check
        // must respect the count and not look further.
        QVERIFY(!CommandLine::wantsPdf(1, pdf));
    }

    // The version is the project's, from CMake, printed with no display at all.
    void versionPrintsTheProjectsVersionWithoutADisplay() {
        const char* version[] = {"quarrion", "--version"};
        QVERIFY(CommandLine::wantsVersion(2, version));
        QVERIFY(!CommandLine::wantsVersion(1, version));
        // The unique_ptr matters because a failing QVERIFY or QCOMPARE returns from the slot at
        // once; the process is still destroyed then.
        std::unique_ptr<QProcess> p(runHeadless({QStringLiteral("--version")}));
        QVERIFY(p->waitForFinished(60000));
        // Checked ahead of the exit code, which means nothing if the program crashed.
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
        // The whole output is compared, not a part. QUARRION_PROJECT_VERSION has to be a string
        // literal, as it is joined to its neighbours at compile time.
        QCOMPARE(QString::fromUtf8(p->readAllStandardOutput()),
                 QStringLiteral("quarrion " QUARRION_PROJECT_VERSION "\n"
                                "License GPL-3.0-or-later: GNU GPL version 3 or later "
                                "<https://www.gnu.org/licenses/gpl-3.0.html>.\n"
                                "This is free software: you are free to change and redistribute it.\n"
                                "There is NO WARRANTY, to the extent permitted by law.\n"));
        // Even a stray warning on the error stream fails the test.
        QCOMPARE(p->readAllStandardError(), QByteArray());
    }

    void unregisterWithoutADisplayRemovesTheSettingsAndSaysSo() {
        QTemporaryDir config;
        const QString folder = config.filePath(QStringLiteral("Local AppWizard-Generated Applications"));
        QVERIFY(QDir().mkpath(folder));
        {
            // The inner block closes the file, so its contents are on disk before the program
            // starts.
            QFile f(folder + QStringLiteral("/quarrion.ini"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[Recent%20File%20List]\nFile1=/tmp/a.txt\n");
        }
        // runHeadless() starts the process before returning it, too late to add a variable, so the
        // process is set up by hand here.
        auto* p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // Points the program at the temporary folder, so the run removes the settings written
        // above and not those of the user running the tests.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        p->setProcessEnvironment(env);
        p->start(program(), {QStringLiteral("-unregister")});
        std::unique_ptr<QProcess> guard(p);
        QVERIFY(p->waitForFinished(60000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 0);
        QCOMPARE(QString::fromUtf8(p->readAllStandardOutput()), QStringLiteral("已删除本程序的设置。\n"));
        // The message alone proves little; the settings file must really be gone.
        QVERIFY(!QFile::exists(folder + QStringLiteral("/quarrion.ini")));
    }

    // Where nothing can be seen, the switches that end by themselves say their outcome
    // on the terminal and end, with a status that tells success from failure; none
    // waits for a click on a message box nobody can see.
    void headlessSwitchesSayTheirOutcomeAndEnd_data() {
        QTest::addColumn<QString>("platform"); // empty: no display and no platform chosen
        QTest::addColumn<QStringList>("args"); // "%1" is the test folder
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err"); // the first line
        // Five cases on each of three platforms give fifteen rows. The null string stands for no
        // platform at all and gets the readable label "no display".
        for (const QString& platform : {QString(), QStringLiteral("offscreen"), QStringLiteral("minimal")}) {
            const QByteArray on = platform.isEmpty() ? QByteArray("no display") : platform.toUtf8();
            QTest::newRow(on + ", /Unregister")
                << platform << QStringList{"/Unregister"} << 0 << "已删除本程序的设置。\n"
                << QString();
            // "%1/blocked" is a marker for the test slot, not an argument for the program: the
            // slot takes it off the list and prepares a settings path that cannot be removed.
            QTest::newRow(on + ", /Unregister that cannot remove the file")
                << platform << QStringList{"/Unregister", "%1/blocked"} << 1 << QString()
                << "无法删除本程序的设置。";
            QTest::newRow(on + ", /p of a missing file")
                << platform << QStringList{"/p", "%1/none.txt"} << 1 << QString() << "打开文档失败。";
            QTest::newRow(on + ", /p of a file too large")
                << platform << QStringList{"/p", "%1/big.txt"} << 1 << QString() << "该文件太大，无法打开。";
            QTest::newRow(on + ", /pt on a printer that is not there")
                << platform << QStringList{"/pt", "%1/doc.txt", "没有这台打印机"} << 1 << QString()
                << "无法启动打印作业。";
        }
    }
    void headlessSwitchesSayTheirOutcomeAndEnd() {
        QFETCH(QString, platform);
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("Local AppWizard-Generated Applications"));
        QVERIFY(QDir().mkpath(folder));
        // The marker is looked for before "%1" is replaced below, since afterwards the text would
        // no longer match. Removing it leaves {"/Unregister"} as the real arguments.
        if (args.contains(QStringLiteral("%1/blocked"))) {
            // A settings "file" that is a folder with something in it cannot be removed.
            QVERIFY(QDir().mkpath(folder + QStringLiteral("/quarrion.ini/kept")));
            args.removeLast();
        } else {
            QFile f(folder + QStringLiteral("/quarrion.ini"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("[Recent%20File%20List]\nFile1=/tmp/a.txt\n");
        }
        {
            // Both files are made for every row, whether it uses them or not, and closed at the
            // end of the block before the program can open them.
            QFile doc(dir.filePath(QStringLiteral("doc.txt")));
            QVERIFY(doc.open(QIODevice::WriteOnly));
            doc.write("\xbb\xec\xc4\xfd\xcd\xc1\r\n");
            QFile big(dir.filePath(QStringLiteral("big.txt")));
            QVERIFY(big.open(QIODevice::WriteOnly));
            big.write(QByteArray(1048576, 'a'));
        }
        // Goes by reference to change the list in place: with the folder /tmp/x, "%1/doc.txt"
        // becomes "/tmp/x/doc.txt". Words without "%1", such as "/p" or the printer name, stay as
        // they are.
        for (QString& a : args)
            a = a.arg(dir.path());
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            env.remove(QString::fromLatin1(name));
        if (!platform.isEmpty())
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        // Settings, state and runtime files all go to the temporary folder, so rows share nothing
        // with each other or with the user's own session.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path());
        env.insert(QStringLiteral("XDG_STATE_HOME"), dir.filePath(QStringLiteral("state")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.path());
        p.setProcessEnvironment(env);
        p.start(program(), args);
        // Not ending is the very failure looked for, so the process is killed and waited for
        // before QFAIL leaves the slot, and no running child is left behind.
        if (!p.waitForFinished(30000)) {
            p.kill();
            p.waitForFinished();
            QFAIL("the program waited for a click nobody can give");
        }
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), code);
        QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()), out);
        // Qt may say things of its own there too; ours are whole lines that end in "。".
        const QString said = QString::fromUtf8(p.readAllStandardError());
        // Split into lines so that contains() below compares whole lines: an expected message with
        // anything before or after it on its line does not match.
        const QStringList lines = said.split(u'\n');
        if (err.isEmpty())
            QVERIFY2(lines.filter(QStringLiteral("。")).isEmpty(), qPrintable(said));
        else
            QVERIFY2(lines.contains(err), qPrintable(said));
        // The rows with code 0 are the plain /Unregister ones, so success here also means that the
        // settings file is gone.
        if (code == 0)
            QVERIFY(!QFile::exists(folder + QStringLiteral("/quarrion.ini")));
    }

    void pdfOfAMissingFileFailsWithTheReason() {
        QTemporaryDir dir;
        std::unique_ptr<QProcess> p(
            runHeadless({QStringLiteral("--pdf"), dir.filePath(QStringLiteral("o.pdf")),
                         dir.filePath(QStringLiteral("none.txt"))}));
        QVERIFY(p->waitForFinished(60000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 1);
        const QString err = QString::fromUtf8(p->readAllStandardError());
        // Searched for anywhere in the error output, so other text around the message does no
        // harm.
        QVERIFY2(err.contains(QStringLiteral("打开文档失败。")), qPrintable(err));
        // A failed run must not leave an empty or partial PDF behind.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("o.pdf"))));
    }

    void pdfOfADocumentRunsWithoutADisplay() {
        QTemporaryDir dir;
        const QString in = dir.filePath(QStringLiteral("in.txt"));
        const QString out = dir.filePath(QStringLiteral("out.pdf"));
        {
            QFile f(in);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("\r\n\xa1\xaa\xbb\xec\xc4\xfd\xcd\xc1\r\n");
        }
        std::unique_ptr<QProcess> p(runHeadless({QStringLiteral("--pdf"), out, in}));
        QVERIFY(p->waitForFinished(60000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        // Either the PDF is written and the run says nothing, or it fails and says why.
        const QByteArray err = p->readAllStandardError();
        // Both outcomes pass, as long as each is consistent: status 0 needs a file that starts
        // like a PDF, and status 1 needs some text on the error stream.
        if (p->exitCode() == 0) {
            QFile pdf(out);
            QVERIFY(pdf.open(QIODevice::ReadOnly));
            QVERIFY(pdf.read(5) == "%PDF-");
        } else {
            QCOMPARE(p->exitCode(), 1);
            QVERIFY(!err.trimmed().isEmpty());
        }
    }

    // The dialogs and printing are a module the program loads when first used: a
    // program that cannot find it says so and fails, writing nothing.
    void aProgramWithoutItsToolsModuleSaysSo() {
        QTemporaryDir dir;
        const QString lone = dir.filePath(QStringLiteral("bin/quarrion"));
        // The folder has to exist first, because QFile::copy() does not create it.
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("bin"))));
        // The program is copied alone, without the module, into an otherwise empty folder.
        // runHeadless() cannot serve here, as it starts the program beside the test and not this
        // copy.
        QVERIFY(QFile::copy(program(), lone));
        const QString in = dir.filePath(QStringLiteral("in.txt"));
        const QString out = dir.filePath(QStringLiteral("out.pdf"));
        {
            QFile f(in);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("abc\r\n");
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(lone, {QStringLiteral("--pdf"), out, in});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(err.contains(QStringLiteral("无法加载程序的组件。")), qPrintable(err));
        // The message must name the library as well, so that the user learns which file is
        // missing.
        QVERIFY2(err.contains(QStringLiteral("libquarrion_tools.so")), qPrintable(err));
        QVERIFY(!QFile::exists(out));
    }

    // A PDF that is not written in full, or would be written over the document, ends
    // the run with status 1 and says why; the document is left as it was.
    void pdfThatCannotBeWrittenExitsWithItsReason_data() {
        QTest::addColumn<QString>("out"); // "%1" is the test folder
        QTest::addColumn<QString>("headline");
        QTest::newRow("the document itself") << "%1/in.txt"
                                             << "PDF 文件不能是文档本身。";
        // Resolves to the same "%1/in.txt" although the text differs, so comparing the two paths
        // as plain strings would not catch it.
        QTest::newRow("the document by another path") << "%1/./sub/../in.txt"
                                                      << "PDF 文件不能是文档本身。";
        QTest::newRow("a folder that does not exist") << "%1/none/out.pdf"
                                                      << "写入 PDF 文件失败。";
        // On Linux this device can be opened but each write to it fails for lack of space, which
        // tests the error after opening. The row is left out where the device does not exist.
        if (QFileInfo::exists(QStringLiteral("/dev/full")))
            QTest::newRow("a full disk") << "/dev/full"
                                         << "写入 PDF 文件失败。";
    }
    void pdfThatCannotBeWrittenExitsWithItsReason() {
        QFETCH(QString, out);
        QFETCH(QString, headline);
        QTemporaryDir dir;
        // The row that goes through "sub/.." needs this folder, since a path through a missing
        // folder does not resolve.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("sub")));
        const QString in = dir.filePath(QStringLiteral("in.txt"));
        // Kept in a variable because the same bytes are compared with the file after the run.
        const QByteArray bytes = "\r\n\xa1\xaa\xbb\xec\xc4\xfd\xcd\xc1\r\n";
        {
            QFile f(in);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        // "/dev/full" has no "%1", so arg() leaves it unchanged; the other rows get the test
        // folder put in.
        std::unique_ptr<QProcess> p(runHeadless({QStringLiteral("--pdf"), out.arg(dir.path()), in}));
        QVERIFY(p->waitForFinished(60000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QCOMPARE(p->exitCode(), 1);
        const QString err = QString::fromUtf8(p->readAllStandardError());
        // The line break ties the headline to the end of its line, while further lines with
        // details may follow.
        QVERIFY2(err.contains(headline + u'\n'), qPrintable(err));
        // Read back from disk after the program has ended, to show that the refused or failed
        // write did not touch the document.
        QFile f(in);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bytes);
    }

    void tooLargeFileIsRefusedForPdf() {
        QTemporaryDir dir;
        const QString in = dir.filePath(QStringLiteral("big.txt"));
        {
            QFile f(in);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The same size as big.txt in the headless switch test, so a change of the program's
            // size limit can affect both.
            f.write(QByteArray(1048576, 'a'));
        }
        std::unique_ptr<QProcess> p(
            runHeadless({QStringLiteral("--pdf"), dir.filePath(QStringLiteral("o.pdf")), in}));
        QVERIFY(p->waitForFinished(60000));
        QCOMPARE(p->exitCode(), 1);
        // Trimming comes first: a final line break would otherwise make split() end with an empty
        // string, and last() would return that instead of the message.
        const QStringList lines = QString::fromUtf8(p->readAllStandardError()).trimmed().split(u'\n');
        QCOMPARE(lines.last(), QStringLiteral("该文件太大，无法打开。"));
    }
};

// Creates a QCoreApplication and no GUI, so the test needs no display either. program() depends on
// that object for the folder, and expects the program to lie beside the test.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
