// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window as the recovery suites use it: answers from the test, each
// calculation appending the worked batch report, and a state folder of its own for
// each test function.

#include "core/form/Document.h"
#include "gui/app/CMainFrame.h"
#include "gui/report/CKivoDoc.h"
#include "support/RecordingServices.h"
#include "support/WorkedReports.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace harness {

class StateFolderWindow {
protected:
    std::unique_ptr<QTemporaryDir> state;
    std::unique_ptr<quarrion::gui::CMainFrame> frame;
    quarrion::gui::RecordingServices* services = nullptr;

    quarrion::gui::CKivoDoc* doc() const { return frame->document(); }

    // In the test function's init().
    void openWindow() {
        state = std::make_unique<QTemporaryDir>();
        qputenv("XDG_STATE_HOME", QFile::encodeName(state->path()));
        auto s = std::make_unique<quarrion::gui::RecordingServices>();
        services = s.get();
        services->calculation = [](quarrion::ReportDocument& d) {
            d.appendReport(quarrion::kBatchWorkedReport);
        };
        frame = std::make_unique<quarrion::gui::CMainFrame>(std::move(s));
    }
    // In its cleanup(): closed without a question.
    void closeWindow() {
        doc()->setModified(false);
        frame.reset();
    }
};

// A pid that no program has now: that of a program that has ended.
inline qint64 endedPid() {
    QProcess p;
    p.start(QStringLiteral("true"), QStringList{});
    p.waitForStarted();
    const qint64 pid = p.processId();
    p.waitForFinished();
    return pid;
}

} // namespace harness
