// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

#include <memory>

class QTranslator;

namespace quarrion::gui {

class CMainFrame;
struct CommandLine;

// The application: Qt's own texts in Simplified Chinese, the settings' place, the
// command line, and the main window shown maximized.
class CKivoApp : public QApplication {
    Q_OBJECT
public:
    CKivoApp(int& argc, char** argv);
    ~CKivoApp() override;

    // Carries out the command line; runs the event loop when the window is shown.
    int run();

    // Before the application object exists: a "--pdf" run needs no display, nor do
    // "/Unregister", "/p" and "/pt" where there is none.
    static void prepareEnvironment(int argc, char** argv);

    // False when nothing the program shows can be seen (the offscreen and minimal
    // platforms, or no screen at all): then "/Unregister", "/p" and "/pt" say their
    // messages on the terminal instead of waiting for a click on a message box.
    static bool hasScreen();

    // "--version": the version and the licence on standard output; returns 0. Needs
    // no application object, so that it runs before one (and a display) exists.
    static int printVersion();

private:
    void loadTranslations();
    void chooseWindowFonts();
    int printToPdf(const CommandLine& cl);
    int print(const CommandLine& cl);
    int unregister();
    static void reportError(const QString& text);

    std::unique_ptr<QTranslator> m_qtTranslator;
    std::unique_ptr<CMainFrame> m_frame;
};

} // namespace quarrion::gui
