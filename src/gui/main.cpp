// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/CKivoApp.h"
#include "gui/app/CommandLine.h"

int main(int argc, char** argv) {
    // Answered before any application object exists.
    if (quarrion::gui::CommandLine::wantsVersion(argc, argv))
        return quarrion::gui::CKivoApp::printVersion();
    // Must precede the application's constructor, which starts in the environment prepared here.
    quarrion::gui::CKivoApp::prepareEnvironment(argc, argv);
    quarrion::gui::CKivoApp app(argc, argv);
    return app.run();
}
