// The baseline of the start-up benchmark: the least a Qt Widgets program with a main
// window and an edit view does before its first paint, shown maximized like ours.
#include <QApplication>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QScreen>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setCentralWidget(new QPlainTextEdit(&window));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    return app.exec();
}
