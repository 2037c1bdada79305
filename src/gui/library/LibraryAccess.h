// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// gui/library: the material library in the program: the library the program opens, and
// the chooser the calculator dialogs fill their forms from.

class QWidget;

namespace quarrion {
class MaterialStore;
}

namespace quarrion::gui {

// The program's material library, opened at the first call of a run (the default file,
// $XDG_DATA_HOME/quarrion/library.sqlite3) and kept open to the end. A library that
// cannot be opened is said once, in a message box over `parent`, and nullptr returned
// for the rest of the run.
MaterialStore* programLibrary(QWidget* parent);

} // namespace quarrion::gui
