// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QLabel;
class QStatusBar;
class QTimer;

namespace quarrion::gui {

// The status bar's lock panes "大写", "数字" and "滚动": each shows its text while its
// lock is on. The states come from the X server's keyboard indicators; where there
// is no X server the panes stay empty.
class LockIndicators : public QObject {
    Q_OBJECT
public:
    explicit LockIndicators(QStatusBar* bar);

    struct State {
        bool caps = false, num = false, scroll = false;
    };
    void show(State state);
    QLabel* caps() const { return m_caps; }
    QLabel* num() const { return m_num; }
    QLabel* scroll() const { return m_scroll; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();

    QLabel* m_caps;
    QLabel* m_num;
    QLabel* m_scroll;
    QTimer* m_timer;
};

} // namespace quarrion::gui
