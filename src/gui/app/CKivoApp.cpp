// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/CKivoApp.h"

#include "core/about/ProgramInfo.h"
#include "core/document/DocumentFile.h"
#include "gui/app/BundledIcons.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/CommandLine.h"
#include "gui/app/Settings.h"
#include "gui/report/CKivoDoc.h"
#include "gui/report/ViewText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QIcon>
#include <QIconEngine>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QScreen>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace quarrion::gui {

namespace {

// The toolbar's extension button ("»", shown only when the window is too narrow for all
// its buttons) takes its icon from the style as the toolbar is made. The style reads it
// from an image file, and Qt first asks every image format plugin whether it reads the
// file: it loads them all, Qt SVG among them, before the window's first paint. This
// icon asks the style only when it is first drawn.
class DeferredStyleIcon : public QIconEngine {
public:
    DeferredStyleIcon(const QStyle* style, QStyle::StandardPixmap which) : m_style(style), m_which(which) {}

    QIconEngine* clone() const override { return new DeferredStyleIcon(m_style, m_which); }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }

private:
    const QIcon& icon() {
        if (!m_loaded) {
            m_icon = m_style->standardIcon(m_which);
            m_loaded = true;
        }
        return m_icon;
    }

    const QStyle* m_style;
    QStyle::StandardPixmap m_which;
    QIcon m_icon;
    bool m_loaded = false;
};

// The desktop's style, but for the extension button's icon, deferred.
class WindowStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
            return QIcon(new DeferredStyleIcon(baseStyle(), which));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

} // namespace

CKivoApp::CKivoApp(int& argc, char** argv) : QApplication(argc, argv) {
    setStyle(new WindowStyle); // the desktop's own style within
    // The application's name is the program file's base name: the caption of the
    // framework's messages and the name of its settings.
    setApplicationName(QFileInfo(QString::fromLocal8Bit(argv[0])).completeBaseName());
    setOrganizationName(QString::fromUtf8(settings::kOrganization));
    settings::keepQtSettingsOut();
    setDesktopFileName(QStringLiteral("quarrion"));
    // Drawn from its SVG only when a window system asks for it.
    if (const QIcon icon = bundledIcon(QStringLiteral("quarrion.svg")); !icon.isNull())
        setWindowIcon(icon);
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    loadTranslations();
    chooseWindowFonts();
}

CKivoApp::~CKivoApp() = default;

namespace {

bool hasDisplay() {
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

CommandLine::Action actionOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return CommandLine::parse(arguments).action;
}

// The switches that end by themselves: they show a message at most.
bool endsByItself(CommandLine::Action action) {
    return action == CommandLine::Action::Unregister || action == CommandLine::Action::Print ||
           action == CommandLine::Action::PrintTo;
}

// The window's services for a run with no screen: its messages go to standard error.
class TerminalServices : public FrameServices {
public:
    void showMessage(QWidget*, const QString& text) override {
        std::fputs((text + u'\n').toUtf8().constData(), stderr);
    }
};

} // namespace

void CKivoApp::prepareEnvironment(int argc, char** argv) {
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0)
            return;
    // A PDF needs no window at all; the switches that end by themselves need none
    // where there is no display: they say their outcome on the terminal.
    if (CommandLine::wantsPdf(argc, argv) || (!hasDisplay() && endsByItself(actionOf(argc, argv))))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

bool CKivoApp::hasScreen() {
    const QString platform = platformName();
    return primaryScreen() != nullptr && platform != QLatin1String("offscreen") &&
           platform != QLatin1String("minimal");
}

void CKivoApp::loadTranslations() {
    m_qtTranslator = std::make_unique<QTranslator>();
    if (m_qtTranslator->load(QStringLiteral("qtbase_zh_CN"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(m_qtTranslator.get());
}

int CKivoApp::printVersion() {
    std::fputs(versionText("quarrion").c_str(), stdout);
    return 0;
}

namespace {

// Chinese sans-serif faces in the order they are preferred: those desktops install for
// Chinese, then the one the program itself needs for its dialogs.
const QStringList& chineseSansFaces() {
    static const QStringList faces{
        QStringLiteral("Noto Sans CJK SC"),    QStringLiteral("Source Han Sans SC"),
        QStringLiteral("WenQuanYi Zen Hei"),   QStringLiteral("WenQuanYi Micro Hei"),
        QStringLiteral("Droid Sans Fallback"), QStringLiteral("AR PL UMing CN"),
    };
    return faces;
}

} // namespace

// The menus and the status bar are in Chinese, which the desktop's default face seldom
// has. With that face, Qt asks fontconfig for a list of every installed face sorted by
// how well it matches, to find one that has the characters, before the window's first
// paint and again for each size and weight. A Chinese face named first draws them
// itself, and its Latin letters the rest. The edit view keeps the desktop's face.
void CKivoApp::chooseWindowFonts() {
    // One list of the installed faces: looking up each face by name costs more.
    const QStringList installed = QFontDatabase::families();
    for (const QString& face : chineseSansFaces()) {
        if (!installed.contains(face))
            continue;
        QFont chrome = font();
        chrome.setFamilies({face});
        for (const char* widget : {"QMenuBar", "QMenu", "QStatusBar", "QToolTip"})
            setFont(chrome, widget);
        return;
    }
}

void CKivoApp::reportError(const QString& text) {
    std::fputs((text + u'\n').toUtf8().constData(), stderr);
}

int CKivoApp::run() {
    const CommandLine cl = CommandLine::parse(arguments().mid(1));
    switch (cl.action) {
    case CommandLine::Action::Error:
        reportError(cl.error);
        return 2;
    case CommandLine::Action::Pdf:
        return printToPdf(cl);
    case CommandLine::Action::Version:
        return printVersion();
    case CommandLine::Action::Unregister:
        return unregister();
    case CommandLine::Action::Print:
    case CommandLine::Action::PrintTo:
        return print(cl);
    case CommandLine::Action::NewDocument:
    case CommandLine::Action::Open:
        break;
    }
    m_frame = std::make_unique<CMainFrame>();
    if (cl.action == CommandLine::Action::Open && !m_frame->openDocument(cl.file))
        return 1;
    // Filling the screen first also serves a desktop without a window manager,
    // which ignores the request to maximize.
    if (const QScreen* screen = primaryScreen())
        m_frame->setGeometry(screen->availableGeometry());
    m_frame->showMaximized();
    // Once the window is up: documents an earlier run could not save.
    QTimer::singleShot(0, m_frame.get(), &CMainFrame::offerRecovery);
    return exec();
}

int CKivoApp::printToPdf(const CommandLine& cl) {
    const QString path = QFileInfo(cl.file).absoluteFilePath();
    const DocumentReadResult read = readDocumentFile(QFile::encodeName(path).toStdString());
    if (read.status == DocumentReadResult::Status::TooLarge) {
        reportError(QString::fromUtf8(kFileTooLargeMessage));
        return 1;
    }
    if (!read.ok()) {
        reportError(QStringLiteral("打开文档失败。%1：%2")
                        .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(read.reason.c_str())));
        return 1;
    }
    PrintSource source;
    source.text = viewTextOf(read.text);
    source.screenFont = QApplication::font("QPlainTextEdit");
    source.systemFont = true;
    source.pathName = path;
    QString error;
    if (!gui::printToPdf(source, cl.pdfOut, &error)) {
        reportError(error.isEmpty() ? QStringLiteral("无法启动打印作业。") : error);
        return 1;
    }
    return 0;
}

int CKivoApp::print(const CommandLine& cl) {
    // With no screen nobody could answer a message box: the messages go to standard
    // error, and the exit status says whether the document was printed.
    const bool onTerminal = !hasScreen();
    m_frame = std::make_unique<CMainFrame>(onTerminal ? std::make_unique<TerminalServices>() : nullptr);
    if (!m_frame->openDocument(cl.file))
        return 1;
    if (!onTerminal)
        return printWithoutDialog(m_frame->printSource(), cl.printer, m_frame.get()) ? 0 : 1;
    QString error;
    if (printWithoutWindow(m_frame->printSource(), cl.printer, &error))
        return 0;
    reportError(error);
    return 1;
}

int CKivoApp::unregister() {
    QString reason;
    const bool removed = settings::removeAll(&reason);
    const QString text = removed ? QStringLiteral("已删除本程序的设置。")
                                 : QStringLiteral("无法删除本程序的设置。\n%1").arg(reason);
    if (!hasScreen()) {
        std::fputs((text + u'\n').toUtf8().constData(), removed ? stdout : stderr);
    } else if (removed) {
        QMessageBox::information(nullptr, applicationName(), text);
    } else {
        QMessageBox::warning(nullptr, applicationName(), text);
    }
    return removed ? 0 : 1;
}

} // namespace quarrion::gui
