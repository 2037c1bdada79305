// SPDX-License-Identifier: GPL-3.0-or-later
// The baselines of the start-up benchmark, shown maximized like the program:
//   bare_window          the least a Qt Widgets program with a main window and an
//                        edit view does before its first paint;
//   bare_window --bars   the same window with what ours has around the view, built
//                        the plain way: six menus of Chinese items, a toolbar of 18
//                        buttons with the style's own icons, a status bar with three
//                        panes, the edit view's scroll bar always shown.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    auto* edit = new QPlainTextEdit(&window);
    window.setCentralWidget(edit);
    if (app.arguments().contains(QStringLiteral("--bars"))) {
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        const char* const menus[] = {
            "文件(&F)", "编辑(&E)", "混凝土配合比设计(&C)", "特殊混凝土配合比规定(&T)",
            "查看(&V)", "帮助(&H)"};
        for (const char* title : menus) {
            QMenu* menu = window.menuBar()->addMenu(QString::fromUtf8(title));
            for (int i = 0; i < 5; ++i)
                menu->addAction(QStringLiteral("混凝土配合比 %1").arg(i));
        }
        QToolBar* bar = window.addToolBar(QStringLiteral("工具栏"));
        for (int i = 0; i < 18; ++i) {
            const auto pixmap = QStyle::StandardPixmap(QStyle::SP_FileIcon + i % 10);
            bar->addAction(app.style()->standardIcon(pixmap), QStringLiteral("命令 %1").arg(i));
            if (i % 3 == 2)
                bar->addSeparator();
        }
        window.statusBar()->showMessage(QStringLiteral("就绪"));
        for (const char* pane : {"大写", "数字", "滚动"})
            window.statusBar()->addPermanentWidget(new QLabel(QString::fromUtf8(pane)));
    }
    if (app.arguments().contains(QStringLiteral("--chinese"))) {
        for (const char* title : {"文件(&F)", "编辑(&E)", "混凝土配合比设计(&C)", "特殊混凝土配合比规定(&T)",
                                  "查看(&V)", "帮助(&H)"})
            window.menuBar()->addMenu(QString::fromUtf8(title));
        window.statusBar()->showMessage(QStringLiteral("就绪"));
    }
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    return app.exec();
}
