// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/app/LockIndicators.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLibrary>
#include <QStatusBar>
#include <QTimer>

namespace quarrion::gui {

namespace {

// The X keyboard extension, looked up at run time so that the program needs no X
// library to build or to run elsewhere.
struct XkbIndicators {
    using Atom = unsigned long;
    using InternAtom = Atom (*)(void*, const char*, int);
    using GetNamedIndicator = int (*)(void*, Atom, int*, int*, void*, int*);

    // Each early return leaves `display` null, which is the one sign, here and in
    // `LockIndicators`, that the indicators cannot be read.
    XkbIndicators() {
#if QT_CONFIG(xcb)
        auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        if (!x11)
            return;
        display = x11->display();
#endif
        if (!display)
            return;
        // Version 6 asks for the library by its run-time name, libX11.so.6, which is there without
        // the development files.
        QLibrary lib(QStringLiteral("X11"), 6);
        internAtom = reinterpret_cast<InternAtom>(lib.resolve("XInternAtom"));
        getNamed = reinterpret_cast<GetNamedIndicator>(lib.resolve("XkbGetNamedIndicator"));
        // A display without both functions is useless, so it is dropped and `on` needs to test
        // nothing but `display`.
        if (!display || !internAtom || !getNamed) {
            display = nullptr;
            return;
        }
        // The last argument, 0, has the server create the atom if it does not exist yet.
        caps = internAtom(display, "Caps Lock", 0);
        num = internAtom(display, "Num Lock", 0);
        scroll = internAtom(display, "Scroll Lock", 0);
    }
    // No display, a failed query and a lock that is off all give false.
    bool on(Atom name) const {
        int state = 0;
        return display && getNamed(display, name, nullptr, &state, nullptr, nullptr) && state;
    }

    void* display = nullptr;
    InternAtom internAtom = nullptr;
    GetNamedIndicator getNamed = nullptr;
    Atom caps = 0, num = 0, scroll = 0;
};

// Built at the first call and kept for the rest of the run. That call must come after the
// application object exists, or the indicators stay unavailable for good.
const XkbIndicators& xkb() {
    static const XkbIndicators indicators;
    return indicators;
}

// The width is reserved for the text while the label is still empty, so the status bar does not
// shift when a lock goes on or off. The text itself is kept in the "lockText" property, where
// `show` fetches it.
QLabel* makePane(QStatusBar* bar, const QString& text) {
    auto* label = new QLabel(bar);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(QFontMetrics(label->font()).horizontalAdvance(text) + 12);
    label->setProperty("lockText", text);
    bar->addPermanentWidget(label);
    return label;
}

} // namespace

// The panes join the bar in the order the members are declared, which gives their order from left
// to right.
LockIndicators::LockIndicators(QStatusBar* bar)
    : QObject(bar), m_caps(makePane(bar, QStringLiteral("大写"))),
      m_num(makePane(bar, QStringLiteral("数字"))), m_scroll(makePane(bar, QStringLiteral("滚动"))),
      m_timer(new QTimer(this)) {
    connect(m_timer, &QTimer::timeout, this, &LockIndicators::refresh);
    if (xkb().display) {
        // Polling four times a second catches changes made while another program has the keyboard;
        // the event filter makes the program's own key presses show sooner.
        m_timer->start(250);
        qGuiApp->installEventFilter(this);
        refresh();
    }
}

void LockIndicators::show(State state) {
    auto set = [](QLabel* label, bool on) {
        label->setText(on ? label->property("lockText").toString() : QString());
    };
    set(m_caps, state.caps);
    set(m_num, state.num);
    set(m_scroll, state.scroll);
}

void LockIndicators::refresh() {
    const XkbIndicators& x = xkb();
    show(State{x.on(x.caps), x.on(x.num), x.on(x.scroll)});
}

bool LockIndicators::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease)
        QTimer::singleShot(0, this, &LockIndicators::refresh);
    return QObject::eventFilter(watched, event);
}

} // namespace quarrion::gui
