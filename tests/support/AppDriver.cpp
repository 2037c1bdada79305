// SPDX-License-Identifier: GPL-3.0-or-later
// A driver for the real `quarrion` executable (and for any Qt Widgets program), loaded
// into it with LD_PRELOAD, so that a test or a benchmark can run the program as it
// ships and still press its buttons and answer its questions. The program itself
// knows nothing of it.
//
// QUARRION_DRIVER holds the steps, ";" between them, each "verb" or "verb:argument".
// A step waits until it can be done, then the next one starts:
//   painted          the main window has been painted once
//   exit             print "peak memory: N kB", the most the process has held, and
//                    end it at once (_exit(0)), as after a crash or a kill
//   trigger:NAME     trigger the main window's action of that object name
//   click:NAME       click the button of that object name in the window in front
//   reject           close the dialog in front as Escape would
//   answer:yes|no|cancel
//                    answer the message box in front; its text is printed as "box: TEXT"
//   state            print the main window's title, whether its document is modified
//                    and the text of its edit view
//   close            close the main window
//   wait:MS          let the program run that long
// Every line the driver prints goes to standard output and is flushed at once. A
// message box that no step expects is printed as "unexpected box: TEXT" and closed, so
// the program never waits for a click; QUARRION_DRIVER_TIMEOUT (milliseconds, 30000 by
// default) ends a run whose steps never come true, with exit status 3.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

void say(const QString& line) {
    std::fputs((line + u'\n').toUtf8().constData(), stdout);
    std::fflush(stdout);
}

// A text on one line: backslash, line breaks and tabs written as escapes.
QString oneLine(QString text) {
    text.replace(u'\\', QStringLiteral("\\\\"));
    text.replace(u'\n', QStringLiteral("\\n"));
    text.replace(u'\r', QStringLiteral("\\r"));
    text.replace(u'\t', QStringLiteral("\\t"));
    return text;
}

// The most memory the process has held, "VmHWM" of /proc/self/status ("1234 kB"):
// that of this program alone, where the rusage of a started child may count the
// memory of the program that started it.
QString peakMemory() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return QString();
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return QString::fromLatin1(line.mid(6).trimmed());
    return QString();
}

class Driver : public QObject {
public:
    explicit Driver(QStringList steps) : m_steps(std::move(steps)) {
        bool ok = false;
        const int timeout = qEnvironmentVariableIntValue("QUARRION_DRIVER_TIMEOUT", &ok);
        m_timeout = ok && timeout > 0 ? timeout : 30000;
        m_clock.start();
        m_stepClock.start();
        qApp->installEventFilter(this);
        connect(&m_timer, &QTimer::timeout, this, &Driver::poll);
        m_timer.start(10);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_painted) {
            if (auto* w = qobject_cast<QWidget*>(watched); w && qobject_cast<QMainWindow*>(w->window())) {
                // The rest of the window is painted in the same pass: look again after it.
                m_painted = true;
                QMetaObject::invokeMethod(this, &Driver::poll, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    static QMainWindow* mainWindow() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* main = qobject_cast<QMainWindow*>(w); main && main->isVisible())
                return main;
        return nullptr;
    }

    static QWidget* front() {
        if (QWidget* modal = QApplication::activeModalWidget())
            return modal;
        return mainWindow();
    }

    void press(QAbstractButton* button) {
        QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
        m_acted = true;
    }

    void poll() {
        if (m_busy)
            return;
        m_busy = true;
        // After a step that acts, the program gets a moment to act on it (a dialog's
        // event loop to end, a slot to run) before the next step looks at the windows.
        while (m_next < m_steps.size() && m_clock.elapsed() >= m_readyAt &&
               tryStep(m_steps.at(m_next).trimmed())) {
            ++m_next;
            m_stepClock.start();
            m_readyAt = m_acted ? m_clock.elapsed() + kSettle : 0;
            m_acted = false;
        }
        m_busy = false;
        if (m_next < m_steps.size() && m_clock.elapsed() > m_timeout) {
            say(QStringLiteral("driver: timed out at step \"%1\"").arg(m_steps.at(m_next)));
            std::fflush(stdout);
            ::_exit(3);
        }
    }

    // Carries out the step if it can be done now; false to try again later.
    bool tryStep(const QString& step) {
        const qsizetype colon = step.indexOf(u':');
        const QString verb = colon < 0 ? step : step.left(colon);
        const QString argument = colon < 0 ? QString() : step.mid(colon + 1);
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (verb == QLatin1String("answer")) {
            if (!box || !box->isVisible() || box == m_closedBox)
                return false;
            m_closedBox = box; // answered: not unexpected while it closes
            say(QStringLiteral("box: ") + oneLine(box->text()));
            const QMessageBox::StandardButton which = argument == QLatin1String("yes")  ? QMessageBox::Yes
                                                      : argument == QLatin1String("no") ? QMessageBox::No
                                                                                        : QMessageBox::Cancel;
            if (QAbstractButton* b = box->button(which))
                press(b);
            else
                QMetaObject::invokeMethod(
                    box, [box, which] { box->done(which); }, Qt::QueuedConnection);
            m_acted = true;
            return true;
        }
        if (box && box->isVisible()) {
            if (box != m_closedBox) {
                say(QStringLiteral("unexpected box: ") + oneLine(box->text()));
                m_closedBox = box;
                QMetaObject::invokeMethod(box, &QDialog::reject, Qt::QueuedConnection);
            }
            return false;
        }
        if (verb == QLatin1String("painted"))
            return m_painted;
        if (verb == QLatin1String("exit")) {
            say(QStringLiteral("peak memory: %1").arg(peakMemory()));
            ::_exit(0);
        }
        if (verb == QLatin1String("wait"))
            return m_stepClock.elapsed() >= argument.toInt();
        QMainWindow* main = mainWindow();
        if (verb == QLatin1String("trigger")) {
            QAction* action = main ? main->findChild<QAction*>(argument) : nullptr;
            if (!action || QApplication::activeModalWidget())
                return false;
            QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
            m_acted = true;
            return true;
        }
        if (verb == QLatin1String("click")) {
            QWidget* window = front();
            auto* button = window ? window->findChild<QAbstractButton*>(argument) : nullptr;
            if (!button || !button->isVisible() || !button->isEnabled())
                return false;
            press(button);
            return true;
        }
        if (verb == QLatin1String("reject")) {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return false;
            QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
            m_acted = true;
            return true;
        }
        if (verb == QLatin1String("state")) {
            if (!main || QApplication::activeModalWidget())
                return false;
            auto* view = main->findChild<QPlainTextEdit*>();
            say(QStringLiteral("title: ") + main->windowTitle());
            say(QStringLiteral("modified: %1").arg(view && view->document()->isModified() ? 1 : 0));
            say(QStringLiteral("text: ") + oneLine(view ? view->toPlainText() : QString()));
            return true;
        }
        if (verb == QLatin1String("close")) {
            if (!main || QApplication::activeModalWidget())
                return false;
            QMetaObject::invokeMethod(main, &QWidget::close, Qt::QueuedConnection);
            m_acted = true;
            return true;
        }
        say(QStringLiteral("driver: unknown step \"%1\"").arg(step));
        ::_exit(3);
    }

    static constexpr int kSettle = 100; // milliseconds

    QStringList m_steps;
    qsizetype m_next = 0;
    int m_timeout = 30000;
    bool m_painted = false;
    bool m_acted = false; // the step just done acted on the program
    qint64 m_readyAt = 0; // on m_clock: when the next step may start
    bool m_busy = false;
    QPointer<QMessageBox> m_closedBox;
    QElapsedTimer m_clock;
    QElapsedTimer m_stepClock;
    QTimer m_timer;
};

void startDriver() {
    const QString steps = qEnvironmentVariable("QUARRION_DRIVER");
    if (steps.isEmpty() || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // Started from the event loop: the application is not fully built yet here.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [steps] { new Driver(steps.split(u';', Qt::SkipEmptyParts)); },
        Qt::QueuedConnection);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startDriver)
