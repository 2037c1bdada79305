// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// gui/library: the program's material library (原材料库), the window that manages it
// and the chooser the calculators fill their forms from.

#include <QString>

#include <functional>

class QWidget;

namespace quarrion {
class MaterialStore;
class MixRegister;
} // namespace quarrion

namespace quarrion::gui {

// The program's material library, opened the first time it is asked for in a run: the
// file the settings name ([Settings] Library=, "选择原材料库文件..."), else the default
// one ($XDG_DATA_HOME/quarrion/library.sqlite3, made on first use). A file that cannot
// be taken as the library is never replaced or repaired: a message box over `parent`
// names it, once in the run, and the program goes on without the library (nullptr, from
// then on). A library that may only be read (a newer version's) is returned all the
// same, and said so once. The pointer holds until another file is taken
// (useLibraryFile()) or the library closed: ask again rather than keep it.
MaterialStore* programLibrary(QWidget* parent);

// The register of saved mixes kept in the program's library's file (配合比台账): the
// same file, opened and said as programLibrary() does; null without a library.
MixRegister* programRegister(QWidget* parent);

// The file the program's library is kept in: the one opened, else the one the settings
// name, else the default (empty where there is no home folder).
QString programLibraryPath();

// What became of opening the program's library: not tried yet, opened (perhaps only for
// reading, `message` says why), or not opened (`message` names the file and why).
struct ProgramLibraryState {
    bool tried = false;
    bool opened = false;
    bool readOnly = false;
    QString message;
};
ProgramLibraryState programLibraryState();

// Takes the library file `path` as the program's from now on (a file not there yet is
// made an empty library) and remembers it in the settings; the default file's path is
// remembered as no setting. Where `path` cannot be opened as a library, the message box
// over `parent` says why and the library in use stays. Returns whether it was taken.
bool useLibraryFile(const QString& path, QWidget* parent);

// Closes the program's library; the next programLibrary() opens it again (and may say
// its failure again). For the tests, which change the settings between cases.
void closeProgramLibrary();

// Shows the library's messages instead of a message box (the tests record them there);
// an empty function restores the message box.
using LibraryMessageSink = std::function<void(QWidget* parent, const QString& text)>;
void setLibraryMessageSink(LibraryMessageSink sink);

} // namespace quarrion::gui
