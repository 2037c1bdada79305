// What every calculator dialog shares, through the batch dialog: the message boxes,
// the framework's number message and its focus, the dialog's life from the command,
// Escape and "返回(&C)".

#include "DialogHarness.h"

#include "gui/adjust/CBatchDlg.h"
#include "gui/app/CalculatorDialogs.h"
#include "gui/binding/FormBinder.h"
#include "gui/stats/CWbInterpDlg.h"

#include <QPointer>

using namespace quarrion;
using namespace quarrion::gui;
using namespace harness;

class CalculatorDialogTest : public QObject {
    Q_OBJECT
    ModalWatchdog watchdog;

private slots:
    void init() { watchdog.clear(); }
    void cleanup() { QVERIFY2(watchdog.unexpected.isEmpty(), qPrintable(watchdog.unexpected.join("; "))); }

    void messageBoxesHaveTheirCaptionIconAndOneOkButton_data() {
        QTest::addColumn<QString>("cement");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("text");
        QTest::newRow("a failed check")
            << "-1"
            << "提示" << int(QMessageBox::Information) << "数据输入有误，请注意。";
        QTest::newRow("not a number") << "abc"
                                      << "quarrion" << int(QMessageBox::Warning) << "请键入一个数。";
    }
    void messageBoxesHaveTheirCaptionIconAndOneOkButton() {
        QFETCH(QString, cement);
        QFETCH(QString, caption);
        QFETCH(int, icon);
        QFETCH(QString, text);
        StringDocument document;
        CBatchDlg dialog(nullptr, document);
        showActive(dialog);
        child<QLineEdit>(dialog, "cement")->setText(cement);

        QString seenCaption, seenText;
        int seenIcon = -1;
        QList<QAbstractButton*> seenButtons;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            seenCaption = box->windowTitle();
            seenText = box->text();
            seenIcon = box->icon();
            seenButtons = box->buttons();
            box->button(QMessageBox::Ok)->click();
        });
        watchdog.allow([](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; });
        child<QPushButton>(dialog, "calculateButton")->click();

        QCOMPARE(seenCaption, caption);
        QCOMPARE(seenText, text);
        QCOMPARE(seenIcon, icon);
        QCOMPARE(seenButtons.size(), 1);
        QVERIFY(document.text().empty());
        if (icon == QMessageBox::Warning) // the framework's message hands the focus to its box
            QCOMPARE(dialog.focusWidget(), static_cast<QWidget*>(child<QLineEdit>(dialog, "cement")));
    }

    void notANumberPutsTheFocusOnThatBoxWithItsTextSelected() {
        StringDocument document("纪要");
        CBatchDlg dialog(nullptr, document);
        RecordingPrompter messages;
        dialog.setPrompter(&messages);
        showActive(dialog);
        auto* stone = child<QLineEdit>(dialog, "stone");
        stone->setText("12o6.9");
        child<QPushButton>(dialog, "calculateButton")->setFocus();
        child<QPushButton>(dialog, "calculateButton")->click();

        QCOMPARE(messages.texts(), std::vector<std::string>{"请键入一个数。"});
        QCOMPARE(int(messages.messages[0].kind), int(Message::Kind::Framework));
        QCOMPARE(QApplication::focusWidget(), stone);
        QCOMPARE(stone->selectedText(), QStringLiteral("12o6.9"));
        QCOMPARE(document.text(), std::string("纪要"));
    }

    void everyCommandBuildsAFreshDialogCentredOverItsParentAndDestroysIt() {
        QWidget mainWindow;
        mainWindow.setGeometry(40, 30, 720, 540); // inside the offscreen screen, which a dialog never leaves
        showActive(mainWindow);
        StringDocument document;

        for (int opening = 0; opening < 2; ++opening) {
            QPointer<QWidget> seen;
            QString strengthOnOpening;
            QPoint dialogCentre;
            QTimer::singleShot(0, this, [&] {
                auto* dialog = qobject_cast<CWbInterpDlg*>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                seen = dialog;
                dialogCentre = dialog->frameGeometry().center();
                auto* strength = child<QLineEdit>(*dialog, "strength1");
                strengthOnOpening = strength->text();
                strength->setText("30"); // gone with the dialog
                QTest::keyClick(dialog, Qt::Key_Escape);
            });
            watchdog.allow([](QWidget* w) { return qobject_cast<CWbInterpDlg*>(w) != nullptr; });
            runCalculatorDialog(CalculatorKind::WbInterp, &mainWindow, document);

            QVERIFY2(!strengthOnOpening.isEmpty(), "the dialog did not open modally");
            QCOMPARE(strengthOnOpening, QStringLiteral("0"));
            QVERIFY(seen.isNull());
            QVERIFY2((dialogCentre - mainWindow.frameGeometry().center()).manhattanLength() < 40,
                     qPrintable(QString("dialog centre %1,%2, main window centre %3,%4")
                                    .arg(dialogCentre.x())
                                    .arg(dialogCentre.y())
                                    .arg(mainWindow.frameGeometry().center().x())
                                    .arg(mainWindow.frameGeometry().center().y())));
        }
    }

    void everyCommandHasItsOwnDialog() {
        const std::pair<CalculatorKind, const char*> dialogs[] = {
            {CalculatorKind::MassMethod, "计算普通混凝土配合比(质量法)"},
            {CalculatorKind::VolumeMethod, "计算普通混凝土配合比(体积法)"},
            {CalculatorKind::ReducerMass, "掺减水剂配合比计算(质量法)"},
            {CalculatorKind::ReducerVolume, "掺减水剂配合比计算(体积法)"},
            {CalculatorKind::SiteMix, "施工配合比计算"},
            {CalculatorKind::Batch, "投料量计算"},
            {CalculatorKind::LabCorrect, "校正试验室配合比"},
            {CalculatorKind::StdDev, "计算混凝土强度标准差"},
            {CalculatorKind::WbInterp, "计算混凝土配制强度对应的水胶比(插值法)"},
        };
        StringDocument document;
        QWidget parent;
        for (const auto& [kind, title] : dialogs) {
            const auto dialog = makeCalculatorDialog(kind, &parent, document);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QString::fromUtf8(title));
            QCOMPARE(dialog->parentWidget(), &parent);
            QVERIFY(dialog->binder().unboundControls().isEmpty());
        }
    }

    void returnButtonAndEscapeClose() {
        StringDocument document;
        for (const bool escape : {false, true}) {
            CBatchDlg dialog(nullptr, document);
            showActive(dialog);
            if (escape)
                QTest::keyClick(child<QLineEdit>(dialog, "sand"), Qt::Key_Escape);
            else
                child<QPushButton>(dialog, "returnButton")->click();
            QVERIFY(!dialog.isVisible());
        }
    }
};

QTEST_MAIN(CalculatorDialogTest)
#include "CalculatorDialogTest.moc"
