// SPDX-License-Identifier: GPL-3.0-or-later
// The tools module's function for quarrion-calc's forms (see core/export/FormTools.h).
#include "core/export/FormLayout.h"
#include "core/export/FormTools.h"
#include "gui/forms/FormPrinting.h"

#include <QApplication>
#include <QFile>
#include <QString>

#include <clocale>
#include <cstdio>
#include <memory>

namespace {

using namespace quarrion;

// quarrion-calc has no application object, and no screen: one is made for the drawing,
// on the offscreen platform. Qt's warnings are kept off standard error, which carries
// the program's own messages (what stops the drawing still goes there), and the C
// locale is put back as it was (Qt takes the system's), so that the program's numbers
// are written as before.
class DrawingApplication {
public:
    DrawingApplication() {
        if (QCoreApplication::instance())
            return;
        const std::string locale = std::setlocale(LC_ALL, nullptr);
        m_previousHandler =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        m_application = std::make_unique<QApplication>(m_argc, m_argv);
        std::setlocale(LC_ALL, locale.c_str());
    }
    ~DrawingApplication() {
        if (!m_application)
            return;
        m_application.reset();
        qInstallMessageHandler(m_previousHandler);
    }
    DrawingApplication(const DrawingApplication&) = delete;
    DrawingApplication& operator=(const DrawingApplication&) = delete;

private:
    static inline char s_name[] = "quarrion-calc";
    static inline char s_platformSwitch[] = "-platform";
    static inline char s_platform[] = "offscreen";

    // The application's arguments, which it may take out of the list: as long as it.
    char* m_argv[4] = {s_name, s_platformSwitch, s_platform, nullptr};
    int m_argc = 3;
    std::unique_ptr<QApplication> m_application;
    QtMessageHandler m_previousHandler = nullptr;
};

bool writeFormPdf(const FormLayout& form, const std::string& path, const std::string& protectedPath,
                  std::string* error) {
    const DrawingApplication application;
    QString reason;
    const bool written = gui::printFormToPdf(form, QFile::decodeName(path.c_str()),
                                             QFile::decodeName(protectedPath.c_str()), &reason);
    if (!written && error)
        *error = reason.toStdString();
    return written;
}

constexpr FormToolsEntryPoints kEntryPoints{kFormToolsVersion, writeFormPdf};

} // namespace

extern "C" Q_DECL_EXPORT const FormToolsEntryPoints* quarrionFormToolsEntryPoints() {
    return &kEntryPoints;
}
