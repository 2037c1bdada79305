// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace quarrion::gui {

// What the command line asks the program to do.
struct CommandLine {
    enum class Action {
        NewDocument, // no file: an empty document
        Open,        // a file name: open it
        Print,       // "/p" FILE: print it without the print dialog, then end
        PrintTo,     // "/pt" FILE PRINTER [DRIVER PORT]: print it on that printer, then end
        Unregister,  // "/Unregister" or "/Unregserver": remove the settings, then end
        Pdf,         // "--pdf OUT FILE": print FILE to the PDF file OUT without a window
        Version,     // "--version": print the version and the licence, then end
        Error,       // the arguments cannot be carried out; `error` says why
    };
    Action action = Action::NewDocument;
    QString file;
    QString printer;
    QString driver; // accepted and not used
    QString port;   // accepted and not used
    QString pdfOut;
    QString error;

    // `arguments` without the program name (Qt's own options already taken out).
    // A switch is exactly one of "p", "pt", "Unregister", "Unregserver" after "/" or
    // "-", in any case; every other argument is a file name (or, after "/pt", the
    // printer, driver and port), so an absolute path such as /home/me/a.txt opens it.
    static CommandLine parse(const QStringList& arguments);

    // True when the raw arguments ask for a PDF (decided before the application
    // object exists, so that such a run needs no display).
    static bool wantsPdf(int argc, const char* const* argv);
    // The same for "--version", which only prints.
    static bool wantsVersion(int argc, const char* const* argv);
};

} // namespace quarrion::gui
