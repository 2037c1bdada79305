// SPDX-License-Identifier: GPL-3.0-or-later
// The program's material library: opened once a run at the file the settings name or the
// default one, a file that is no library named once and left as it was, a newer
// version's library read but not changed, and another file chosen and remembered.

#include "gui/library/LibraryAccess.h"
#include "core/library/MaterialStore.h"
#include "core/library/SqliteDatabase.h"
#include "core/library/SqliteMaterialStore.h"
#include "gui/app/Settings.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace quarrion;
using namespace quarrion::gui;

namespace {

// A file that cannot be opened yields a marker text, not an empty array, so comparing it with the
// expected bytes fails and shows why.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Truncates and rewrites the file. A short write ends the whole test program through qFatal, since
// a case run on half-written bytes would prove nothing. The destructor closes the file before a
// library tries to open it.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

Material cement(const char* name) {
    Material m;
    m.kind = MaterialKind::Cement;
    m.name = name;
    m.grade = "42.5";
    m.fce = 48.2;
    return m;
}

// A library with one cement, made by another program.
void makeLibrary(const QString& path, const char* cementName, int version = 0) {
    {
        // The braces end this store's life before the block below writes to the same file over a
        // connection of its own.
        LibraryOpenResult opened = SqliteMaterialStore::open(QFile::encodeName(path).toStdString());
        if (!opened.opened() || !opened.store->add(cement(cementName)).ok())
            qFatal("cannot make %s", qPrintable(path));
    }
    // A version of 0 leaves the number the store wrote. A positive one, such as 99, replaces
    // SQLite's user_version, an integer SQLite keeps for the application, while the stored cement
    // stays as it is.
    if (version > 0) {
        SqliteDatabase db;
        db.open(QFile::encodeName(path).toStdString(), false);
        db.execute("PRAGMA user_version = " + std::to_string(version));
    }
}

// A null store gives an empty list, so a library that failed to open shows up as a mismatch of
// names rather than a crash.
QStringList names(MaterialStore* store) {
    QStringList out;
    if (store)
        for (const Material& m : store->list({}).value)
            out << QString::fromStdString(m.name);
    return out;
}

} // namespace

class LibraryAccessTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir;
    // Filled by the sink that init() installs. The cases count its entries to prove that a message
    // came once or not at all.
    QStringList messages;

    // Builds a path inside this case's temporary folder; it creates nothing.
    QString file(const char* name) const { return dir->filePath(QString::fromUtf8(name)); }

private slots:
    void init() {
        dir = std::make_unique<QTemporaryDir>();
        // Moves the default library into the temporary folder, so that a run of the tests does not
        // open or change the library of the person running them.
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir->filePath(QStringLiteral("data"))));
        // An empty setting means the default file. Setting it before closing makes the next
        // programLibrary() call start from the default, whatever the previous case chose.
        settings::setLibraryFile(QString());
        closeProgramLibrary();
        messages.clear();
        setLibraryMessageSink([this](QWidget*, const QString& text) { messages << text; });
    }
    void cleanup() {
        closeProgramLibrary();
        // The sink captures this object, so it is taken away here rather than left installed after
        // the last case.
        setLibraryMessageSink({});
        settings::setLibraryFile(QString());
    }

    void theDefaultLibraryIsMadeOnFirstUseForTheUserAlone() {
        const QString path = file("data/quarrion/library.sqlite3");
        QCOMPARE(programLibraryPath(), path);
        // Asking for the path opens nothing: the state still says no attempt was made.
        QVERIFY(!programLibraryState().tried);
        MaterialStore* store = programLibrary(nullptr);
        QVERIFY(store);
        QVERIFY(!store->readOnly());
        QVERIFY(messages.isEmpty());
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &st), 0);
        // The mask 0777 drops the file type from st_mode and leaves the permissions: 0600 lets the
        // owner alone read and write the file, and 0700 below does the same for its folder.
        QCOMPARE(st.st_mode & 0777, 0600u);
        QCOMPARE(::stat(QFile::encodeName(file("data/quarrion")).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, 0700u);
        // Opened once a run: the same library however often it is asked for.
        QVERIFY(store->add(cement("P·O 42.5 海螺")).ok());
        QCOMPARE(programLibrary(nullptr), store);
        QCOMPARE(names(programLibrary(nullptr)), QStringList{"P·O 42.5 海螺"});
        QVERIFY(programLibraryState().opened);
    }

    void theSettingNamesTheLibrary() {
        const QString path = file("lab.sqlite3");
        makeLibrary(path, "实验室水泥");
        // The value is written through QSettings directly, not settings::setLibraryFile(), which
        // ties the test to the key "Settings/Library" as it stands in the ini file.
        QSettings ini(QSettings::IniFormat, QSettings::UserScope, QString::fromUtf8(settings::kOrganization),
                      QCoreApplication::applicationName());
        ini.setValue(QStringLiteral("Settings/Library"), path);
        ini.sync();
        QCOMPARE(programLibraryPath(), path);
        QCOMPARE(names(programLibrary(nullptr)), QStringList{"实验室水泥"});
        // Opening the named library must not make the default one as a side effect.
        QVERIFY(!QFileInfo::exists(file("data/quarrion/library.sqlite3")));
    }

    // Whatever the file is, it is named once and left exactly as it was.
    void aFileThatIsNoLibraryIsNamedOnceAndLeftAlone_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("text") << QByteArray("这不是数据库\r\n");
        // The length is given because the zero bytes would otherwise end the array early: 15
        // characters, then 0, 0x10 and 0, and the literal's own closing zero make 19, far short of
        // SQLite's 100-byte header.
        QTest::newRow("cut-off SQLite header") << QByteArray("SQLite format 3\0\x10\0", 19);
        QTest::newRow("a page of other bytes") << QByteArray(4096, '\x01');
    }
    void aFileThatIsNoLibraryIsNamedOnceAndLeftAlone() {
        QFETCH(QByteArray, bytes);
        const QString path = file("notes.sqlite3");
        writeBytes(path, bytes);
        settings::setLibraryFile(path);
        QCOMPARE(programLibrary(nullptr), nullptr);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.front().contains(path), qPrintable(messages.front()));
        QVERIFY(programLibraryState().tried && !programLibraryState().opened);
        QCOMPARE(programLibraryState().message, messages.front());
        // The rest of the run goes on without it, and without another message.
        QCOMPARE(programLibrary(nullptr), nullptr);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(bytesOf(path), bytes);
        // SQLite keeps such side files next to a database it writes to, so their absence shows
        // that no write was begun.
        QVERIFY(!QFileInfo::exists(path + "-wal"));
        QVERIFY(!QFileInfo::exists(path + "-journal"));
    }

    void aNewerVersionsLibraryIsReadNotChanged() {
        const QString path = file("newer.sqlite3");
        makeLibrary(path, "新版本的水泥", 99);
        // Taken after makeLibrary() has let go of the file, so the bytes are settled.
        const QByteArray before = bytesOf(path);
        settings::setLibraryFile(path);
        MaterialStore* store = programLibrary(nullptr);
        QVERIFY(store);
        QVERIFY(store->readOnly());
        QVERIFY(programLibraryState().readOnly);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.front().contains(path), qPrintable(messages.front()));
        QCOMPARE(names(store), QStringList{"新版本的水泥"});
        QCOMPARE(store->add(cement("另一种")).status.kind, StoreStatus::Kind::ReadOnly);
        programLibrary(nullptr);
        QCOMPARE(messages.size(), 1);
        // Closed before the bytes are compared, so that a write made on closing would be caught
        // too.
        closeProgramLibrary();
        QCOMPARE(bytesOf(path), before);
    }

    void anotherFileIsTakenAndRemembered() {
        QVERIFY(programLibrary(nullptr)->add(cement("默认库的水泥")).ok());
        const QString path = file("shared/lab.sqlite3");
        QVERIFY(QDir().mkpath(file("shared")));
        makeLibrary(path, "共享库的水泥");
        QVERIFY(useLibraryFile(path, nullptr));
        QCOMPARE(settings::libraryFile(), path);
        QCOMPARE(programLibraryPath(), path);
        QCOMPARE(names(programLibrary(nullptr)), QStringList{"共享库的水泥"});
        // The next run opens the one chosen.
        closeProgramLibrary();
        // Closing and asking again stands for a new run: the setting is what leads back to the
        // chosen file.
        QCOMPARE(names(programLibrary(nullptr)), QStringList{"共享库的水泥"});
        // A name of a file not there yet makes a new, empty library.
        const QString fresh = file("shared/new.sqlite3");
        QVERIFY(useLibraryFile(fresh, nullptr));
        QVERIFY(names(programLibrary(nullptr)).isEmpty());
        QVERIFY(QFileInfo::exists(fresh));
        // Choosing the default file again leaves no setting behind.
        QVERIFY(useLibraryFile(file("data/quarrion/library.sqlite3"), nullptr));
        // The default is stored as an empty setting, not as its path, so programLibraryPath() goes
        // on working it out.
        QCOMPARE(settings::libraryFile(), QString());
        // The cement added at the start is still there, so the changes of file in between left the
        // default library's contents alone.
        QCOMPARE(names(programLibrary(nullptr)), QStringList{"默认库的水泥"});
        QVERIFY(messages.isEmpty());
    }

    void aFileThatCannotBeTakenKeepsTheLibraryInUse() {
        QVERIFY(programLibrary(nullptr)->add(cement("默认库的水泥")).ok());
        const QString path = file("picture.sqlite3");
        // The eight-byte signature of a PNG image, a file that exists and can be read but is no
        // database.
        writeBytes(path, "\x89PNG\r\n\x1a\n");
        QVERIFY(!useLibraryFile(path, nullptr));
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.front().contains(path), qPrintable(messages.front()));
        // The refused path is not remembered, and the library already open goes on serving.
        QCOMPARE(settings::libraryFile(), QString());
        QCOMPARE(names(programLibrary(nullptr)), QStringList{"默认库的水泥"});
        QCOMPARE(bytesOf(path), QByteArray("\x89PNG\r\n\x1a\n"));
        // A folder is refused too, and nothing is made in it.
        QVERIFY(!useLibraryFile(dir->path(), nullptr));
        QCOMPARE(messages.size(), 2);
        QCOMPARE(names(programLibrary(nullptr)), QStringList{"默认库的水泥"});
    }
};

QTEST_MAIN(LibraryAccessTest)
#include "LibraryAccessTest.moc"
