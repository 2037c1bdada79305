// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the dialog suites share: a watchdog against modal windows nobody expects, and
// small helpers that find a dialog's widgets and walk its tab order.

#include "core/form/Document.h"
#include "core/form/Prompter.h"
#include "gui/binding/CCalculatorDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <functional>

namespace harness {

// Closes any modal window that appears unasked (a message box that a recording
// prompter should have taken) and remembers it, so a test fails instead of hanging.
class ModalWatchdog : public QObject {
public:
    ModalWatchdog() {
        connect(&timer_, &QTimer::timeout, this, &ModalWatchdog::check);
        timer_.start(20);
    }
    // Modal windows that the test itself drives.
    void allow(std::function<bool(QWidget*)> expected) { expected_ = std::move(expected); }
    void clear() {
        expected_ = nullptr;
        unexpected.clear();
    }
    QStringList unexpected;

private:
    void check() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || (expected_ && expected_(modal)))
            return;
        QString what =
            QString::fromLatin1(modal->metaObject()->className()) + " \"" + modal->windowTitle() + "\"";
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            what += ": " + box->text();
        unexpected << what;
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->done(QDialog::Rejected);
        else
            modal->close();
    }
    QTimer timer_;
    std::function<bool(QWidget*)> expected_;
};

inline void showActive(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

template <class T = QWidget> T* child(QWidget& root, const char* name) {
    return root.findChild<T*>(QString::fromLatin1(name));
}

// Chooses item `index` of a list as the drop-down list does, also the one already shown.
inline void choose(QWidget& dialog, const char* list, int index) {
    auto* combo = child<QComboBox>(dialog, list);
    QVERIFY2(combo, list);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Clicks the title of a table's column, as a person sorts by it.
inline void clickTitle(QTableView& table, const QString& title) {
    QHeaderView* header = table.horizontalHeader();
    int column = -1;
    for (int c = 0; c < table.model()->columnCount(); ++c)
        if (table.model()->headerData(c, Qt::Horizontal).toString() == title)
            column = c;
    QVERIFY2(column >= 0, qPrintable(title));
    table.scrollTo(table.model()->index(0, column));
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

// Each row of a table, its cells joined by "|" ("<none>" for a cell with no item).
inline QStringList tableRows(QTableWidget& table) {
    QStringList rows;
    for (int r = 0; r < table.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < table.columnCount(); ++c)
            cells << (table.item(r, c) ? table.item(r, c)->text() : QStringLiteral("<none>"));
        rows << cells.join(u'|');
    }
    return rows;
}

// The widgets that Tab visits, in the order of the focus chain, disabled ones included,
// from `first` round to the widget before it.
inline QStringList tabChain(QWidget& dialog, const QString& first) {
    QStringList cycle;
    for (QWidget* w = dialog.nextInFocusChain(); w && w != &dialog; w = w->nextInFocusChain()) {
        if (w->window() == &dialog && (w->focusPolicy() & Qt::TabFocus) && !w->isHidden())
            cycle << w->objectName();
    }
    const auto start = cycle.indexOf(first);
    if (start < 0)
        return cycle;
    return cycle.mid(start) + cycle.mid(0, start);
}

// The widgets the focus moves through when Enter is pressed `presses` times from `start`.
inline QStringList enterWalk(QWidget& start, int presses) {
    QStringList out;
    start.setFocus(Qt::OtherFocusReason);
    for (int i = 0; i < presses; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        out << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    }
    return out;
}

// Types the text as a person does: Latin letters, digits and signs key by key, the
// rest as a Chinese input method commits them.
inline void typeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, char(c.unicode()));
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QCoreApplication::sendEvent(widget, &commit);
        }
    }
}

inline QStringList texts(QWidget& root, const QStringList& names) {
    QStringList out;
    for (const auto& n : names) {
        auto* e = root.findChild<QLineEdit*>(n);
        out << (e ? e->text() : QStringLiteral("<no box %1>").arg(n));
    }
    return out;
}

// Every caption the user reads: the title, the group boxes, the labels, the buttons.
inline QStringList captions(QDialog& dialog) {
    QStringList out{dialog.windowTitle()};
    for (auto* g : dialog.findChildren<QGroupBox*>())
        out << g->title();
    for (auto* l : dialog.findChildren<QLabel*>())
        out << l->text();
    for (auto* b : dialog.findChildren<QAbstractButton*>())
        out << b->text();
    return out;
}

inline QStringList missing(const QStringList& wanted, const QStringList& have) {
    QStringList out;
    for (const auto& w : wanted)
        if (!have.contains(w))
            out << w;
    return out;
}

inline std::string str(const QString& s) {
    return s.toStdString();
}

} // namespace harness
