// SPDX-License-Identifier: GPL-3.0-or-later
// Keys typed into the main window's document: Alt with a letter is a command's key
// (a mnemonic pressed a moment after its dialog closed), never typing, while AltGr and
// plain keys still type their characters.

#include "RecordingServices.h"
#include "gui/app/CMainFrame.h"
#include "gui/app/Settings.h"
#include "gui/report/CKivoDoc.h"
#include "gui/report/CKivoView.h"

#include <QApplication>
#include <QTest>

#include <memory>

using namespace quarrion::gui;

class ViewKeysTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CMainFrame> frame;
    RecordingServices* services = nullptr;

private slots:
    void init() {
        settings::removeAll(nullptr);
        auto s = std::make_unique<RecordingServices>();
        services = s.get();
        frame = std::make_unique<CMainFrame>(std::move(s));
        frame->show();
        QApplication::setActiveWindow(frame.get());
        QVERIFY(QTest::qWaitForWindowActive(frame.get()));
        frame->view()->setFocus();
    }
    void cleanup() {
        frame->document()->setModified(false);
        frame.reset();
    }

    void altWithAKeyTypesNothing_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("text");
        const Qt::KeyboardModifiers alt = Qt::AltModifier;
        QTest::newRow("Alt+B") << Qt::Key_B << alt << "b";
        QTest::newRow("Alt+D") << Qt::Key_D << alt << "d";
        QTest::newRow("Alt+K") << Qt::Key_K << alt << "k";
        QTest::newRow("Alt+Shift+K") << Qt::Key_K << (alt | Qt::ShiftModifier) << "K";
        QTest::newRow("Alt+1") << Qt::Key_1 << alt << "1";
        QTest::newRow("Alt+Space") << Qt::Key_Space << alt << " ";
        QTest::newRow("Alt+keypad 5") << Qt::Key_5 << (alt | Qt::KeypadModifier) << "5";
    }
    // The document holds a line with the caret at its end; the key changes nothing.
    void altWithAKeyTypesNothing() {
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, text);
        CKivoView* view = frame->view();
        view->setDocumentText(QStringLiteral("报告"));
        view->moveCursor(QTextCursor::End);
        QTest::sendKeyEvent(QTest::Press, view, key, text, modifiers);
        QTest::sendKeyEvent(QTest::Release, view, key, text, modifiers);
        QCOMPARE(view->documentText(), QStringLiteral("报告"));
        QVERIFY(!frame->document()->isModified());
        QVERIFY(services->calculators.isEmpty());
    }

    // AltGr (X reports it apart from Alt) and plain keys type as before, as does a key
    // with Alt held together with AltGr; Alt+Backspace still undoes.
    void altGrAndPlainKeysStillType() {
        CKivoView* view = frame->view();
        QTest::sendKeyEvent(QTest::Click, view, Qt::Key_At, QStringLiteral("@"), Qt::GroupSwitchModifier);
        QTest::sendKeyEvent(QTest::Click, view, Qt::Key_E, QString(QChar(0x20AC)),
                            Qt::GroupSwitchModifier | Qt::AltModifier);
        QTest::keyClicks(view, QStringLiteral("b"));
        QTest::sendKeyEvent(QTest::Click, view, Qt::Key_B, QStringLiteral("B"), Qt::ShiftModifier);
        QCOMPARE(view->documentText(), QStringLiteral("@\u20ACbB"));
        QTest::keyClick(view, Qt::Key_Backspace, Qt::AltModifier);
        QVERIFY(view->documentText().size() < 4);
    }
};

QTEST_MAIN(ViewKeysTest)
#include "ViewKeysTest.moc"
