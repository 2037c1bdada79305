// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace quarrion {
class ReportDocument;
}

namespace quarrion::gui {

// Shows the register window (CMixRegisterWindow, "配合比台账") over `parent`, on the
// document `document` (whose last mix it saves and into which it inserts mixes): the one
// window of the run, made the first time, brought to the front and read afresh after
// that. It does not wait for the window to close.
void showRegisterWindow(QWidget* parent, ReportDocument& document);

} // namespace quarrion::gui
