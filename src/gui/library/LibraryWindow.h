// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace quarrion::gui {

// Shows the library window (CLibraryWindow, "原材料库") over `parent`: the one window of
// the run, made the first time, brought to the front and read afresh after that. It
// does not wait for the window to close.
void showLibraryWindow(QWidget* parent);

} // namespace quarrion::gui
