#include "gui/app/CKivoApp.h"

int main(int argc, char** argv) {
    quarrion::gui::CKivoApp::prepareEnvironment(argc, argv);
    quarrion::gui::CKivoApp app(argc, argv);
    return app.run();
}
