// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/library/LibraryAccess.h"

#include "core/library/LibraryLocation.h"
#include "core/library/SqliteMaterialStore.h"
#include "gui/app/Settings.h"
#include "gui/binding/DialogPrompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

#include <memory>

namespace quarrion::gui {

namespace {

// Keeps the program's one material library in a function-local static, opened when first asked
// for. Opening goes through openFile(), and take() then records the store, path and state and
// reports any message. The static owns the store, and callers get plain pointers into it, which
// end when useLibraryFile() takes another file or closeProgramLibrary() runs.
struct ProgramLibrary {
    std::unique_ptr<SqliteMaterialStore> store;
    ProgramLibraryState state;
    QString path; // the file opened, or tried and not taken
    LibraryMessageSink sink;
};

ProgramLibrary& library() {
    static ProgramLibrary theLibrary;
    return theLibrary;
}

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

void say(QWidget* parent, const QString& text) {
    if (library().sink) {
        library().sink(parent, text);
        return;
    }
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), text, QMessageBox::Ok, parent);
    fitMessageBox(box);
    box.exec();
}

QString defaultPath() {
    return QFile::decodeName(QByteArray::fromStdString(defaultLibraryPath()));
}

// An empty path stays empty, since it stands for the default file; others become absolute and
// clean, so they can be compared with defaultPath().
QString absolute(const QString& path) {
    return path.isEmpty() ? path : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The library in `path`; the default file (and its folder) made where it is missing.
LibraryOpenResult openFile(const QString& path) {
    if (path.isEmpty() || path == defaultPath())
        return openLibrary();
    return openLibrary(QFile::encodeName(path).toStdString());
}

// Takes what opening `path` gave as the program's library; says a refusal and a
// library that may only be read.
void take(LibraryOpenResult opened, const QString& path, QWidget* parent) {
    ProgramLibrary& l = library();
    l.path = path.isEmpty() ? defaultPath() : path;
    // Set for a failure too, so programLibrary() does not try the file again at each call.
    l.state.tried = true;
    l.state.opened = opened.opened();
    l.state.readOnly = opened.opened() && opened.store->readOnly();
    l.state.message = fromUtf8(opened.message);
    // Moved only now, as readOnly() above still reads through it. The assignment also destroys the
    // store used until then.
    l.store = std::move(opened.store);
    // Said last, so that a sink calling back into these functions finds the new state in place.
    if (!l.state.message.isEmpty())
        say(parent, l.state.message);
}

} // namespace

MaterialStore* programLibrary(QWidget* parent) {
    ProgramLibrary& l = library();
    if (!l.state.tried) {
        const QString path = absolute(settings::libraryFile());
        take(openFile(path), path, parent);
    }
    return l.store.get();
}

MixRegister* programRegister(QWidget* parent) {
    // Called for its opening alone; the same store object serves as both library and register.
    programLibrary(parent);
    return library().store.get();
}

QString programLibraryPath() {
    const ProgramLibrary& l = library();
    // Answers from what is recorded or from the settings, without opening anything.
    if (l.state.tried)
        return l.path;
    const QString chosen = absolute(settings::libraryFile());
    return chosen.isEmpty() ? defaultPath() : chosen;
}

ProgramLibraryState programLibraryState() {
    return library().state;
}

bool useLibraryFile(const QString& path, QWidget* parent) {
    const QString file = absolute(path);
    if (file.isEmpty())
        return false;
    // Opened before the settings or the current store are touched, so a failure leaves both as
    // they were.
    LibraryOpenResult opened = openFile(file);
    if (!opened.opened()) {
        say(parent, fromUtf8(opened.message));
        return false;
    }
    settings::setLibraryFile(file == defaultPath() ? QString() : file);
    take(std::move(opened), file, parent);
    return true;
}

void closeProgramLibrary() {
    ProgramLibrary& l = library();
    l.store.reset();
    // With `tried` false again the next request reopens the library; the message sink is kept.
    l.state = {};
    l.path.clear();
}

void setLibraryMessageSink(LibraryMessageSink sink) {
    library().sink = std::move(sink);
}

} // namespace quarrion::gui
