// SPDX-License-Identifier: GPL-3.0-or-later
// The two design dialogs through their windows: their lists, radio buttons and grey
// boxes as they open, the form's events reaching the boxes (a list choice, a radio
// click, the focus leaving a watched box) and a refused check typed then clicked.
// What all the calculator dialogs share (the boxes as they open, the read-only results,
// the tab order and Enter, the worked example, closing) is tested once for all of them
// in CalculatorDialogTest; the design rules and the methods' arithmetic with the core.

#include "support/DialogHarness.h"

#include "gui/design/CMassMethodDlg.h"
#include "gui/design/CVolumeMethodDlg.h"

using namespace quarrion;
using namespace quarrion::gui;
using namespace harness;

namespace {

const char* const kRangeMessage = "混凝土水胶比应控制在0.40～0.70 范围内，现计算出的水胶比超出此范围内。";
const char* const kSlumpMessage = "坍落度数值范围：10～260mm，请改正。";

QString shown(QWidget& dialog, const char* combo) {
    return child<QComboBox>(dialog, combo)->currentText();
}
bool enabled(QWidget& dialog, const char* name) {
    return child(dialog, name)->isEnabled();
}

// Types into a box and moves the focus on with Tab, as a person does.
void typeAndTab(QWidget& dialog, const char* box, const QString& text) {
    auto* edit = child<QLineEdit>(dialog, box);
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
    QCoreApplication::processEvents(); // the leave event runs once the focus has moved
}

} // namespace

class DesignDialogsTest : public QObject {
    Q_OBJECT
    ModalWatchdog watchdog;
    StringDocument document;
    RecordingPrompter messages;

private slots:
    void init() {
        watchdog.clear();
        document = StringDocument();
        messages = RecordingPrompter();
    }
    void cleanup() { QVERIFY2(watchdog.unexpected.isEmpty(), qPrintable(watchdog.unexpected.join("; "))); }

    // The lists, the radio buttons and the grey boxes as both forms open.
    void listsRadiosAndGreyBoxesOnOpening_data() {
        QTest::addColumn<bool>("volume");
        QTest::newRow("mass method") << false;
        QTest::newRow("volume method") << true;
    }
    void listsRadiosAndGreyBoxesOnOpening() {
        QFETCH(bool, volume);
        std::unique_ptr<CCalculatorDlg> dialog;
        if (volume)
            dialog = std::make_unique<CVolumeMethodDlg>(nullptr, document);
        else
            dialog = std::make_unique<CMassMethodDlg>(nullptr, document);
        const std::pair<const char*, const char*> lists[] = {{"gradeIndex", "30"},
                                                             {"flyAshGradeIndex", "Ⅰ级粉煤灰"},
                                                             {"flyAshDosageIndex", "0"},
                                                             {"aggregateType", "碎石"},
                                                             {"maxSizeIndex", "20"},
                                                             {"slagGradeIndex", "S75级矿渣粉"},
                                                             {"slagDosageIndex", "0"},
                                                             {"statisticsIndex", "无统计值"},
                                                             {"binderIndex", "无实测值"},
                                                             {"cementGradeIndex", "42.5"},
                                                             {"sandTypeIndex", "中砂Mx2.3-3.0"}};
        for (const auto& [list, text] : lists)
            QCOMPARE(shown(*dialog, list), QString::fromUtf8(text));
        QCOMPARE(child<QComboBox>(*dialog, "gradeIndex")->count(), 19);
        QCOMPARE(child<QComboBox>(*dialog, "gradeIndex")->itemText(18), QStringLiteral("100"));
        QCOMPARE(child<QComboBox>(*dialog, "slagDosageIndex")->count(), 11);
        QVERIFY(child<QRadioButton>(*dialog, "cementByGrade")->isChecked());
        QVERIFY(!child<QRadioButton>(*dialog, "cementByMeasure")->isChecked());
        QVERIFY(!enabled(*dialog, "sigma"));
        QVERIFY(!enabled(*dialog, "fb"));
        QVERIFY(!enabled(*dialog, "fce"));
        QVERIFY(enabled(*dialog, "cementGradeIndex"));
        // Each method has its own boxes: the mass method's assumed mass, the volume
        // method's densities and air (their texts in CalculatorDialogTest).
        QCOMPARE(dialog->findChild<QLineEdit*>("assumedMass") != nullptr, !volume);
        QCOMPARE(dialog->findChild<QLineEdit*>("air") != nullptr, volume);
    }

    void refusedChecksLeaveTheDocumentAlone_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("negative water") << "waterContent"
                                        << "-1" << QStringList{"数据输入有误，请改正。"};
        QTest::newRow("slump out of range") << "slump"
                                            << "261" << QStringList{kSlumpMessage, kSlumpMessage};
    }
    void refusedChecksLeaveTheDocumentAlone() {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        for (const bool volume : {false, true}) {
            document = StringDocument("前一份报告\r\n");
            messages = RecordingPrompter();
            std::unique_ptr<CCalculatorDlg> dialog;
            if (volume)
                dialog = std::make_unique<CVolumeMethodDlg>(nullptr, document);
            else
                dialog = std::make_unique<CMassMethodDlg>(nullptr, document);
            dialog->setPrompter(&messages);
            showActive(*dialog);
            // Typed, then the mouse goes straight to the button: the slump box's own check
            // runs as the focus leaves it, and the calculation checks again.
            auto* edit = dialog->findChild<QLineEdit*>(box);
            edit->setFocus(Qt::TabFocusReason);
            edit->selectAll();
            QTest::keyClicks(edit, text);
            auto* calculate = child<QPushButton>(*dialog, "calculateButton");
            calculate->setFocus(Qt::MouseFocusReason);
            calculate->click();
            QStringList seen;
            for (const auto& t : messages.texts())
                seen << QString::fromStdString(t);
            QCOMPARE(seen, expected);
            QCOMPARE(document.text(), std::string("前一份报告\r\n"));
            QCOMPARE(edit->text(), text);
            QCOMPARE(child<QLineEdit>(*dialog, "mix_cement")->text(), QStringLiteral("0"));
        }
    }

    // The form's own events reach the boxes through the widgets.
    void pebblesRefreshWaterRatioAndSand() {
        CMassMethodDlg dialog(nullptr, document);
        dialog.setPrompter(&messages);
        showActive(dialog);
        auto* aggregate = child<QComboBox>(dialog, "aggregateType");
        aggregate->setFocus(Qt::TabFocusReason);
        QTest::keyClick(aggregate, Qt::Key_Down); // "卵石", as the keyboard chooses it
        QCOMPARE(aggregate->currentText(), QStringLiteral("卵石"));
        QCOMPARE(texts(dialog, {"waterContent", "wb", "sandRatio"}), (QStringList{"180", "0.58", "33.3"}));
        QVERIFY(messages.messages.empty());
    }

    void c60GreysSigmaAndWarns() {
        CVolumeMethodDlg dialog(nullptr, document);
        dialog.setPrompter(&messages);
        showActive(dialog);
        choose(dialog, "gradeIndex", 2); // C20: the grade rule enables σ
        QVERIFY(enabled(dialog, "sigma"));
        QCOMPARE(texts(dialog, {"sigma"}), QStringList{"4"});
        messages.messages.clear(); // C20's ratio is out of range too
        choose(dialog, "gradeIndex", 10);
        QCOMPARE(shown(dialog, "gradeIndex"), QStringLiteral("60"));
        QVERIFY(!enabled(dialog, "sigma"));
        QCOMPARE(texts(dialog, {"wb"}), QStringList{"0.35"});
        QCOMPARE(messages.texts(), std::vector<std::string>{kRangeMessage});
    }

    void choosingTheShownItemAgainCounts() {
        CMassMethodDlg dialog(nullptr, document);
        dialog.setPrompter(&messages);
        showActive(dialog);
        typeAndTab(dialog, "wb", "0.5");
        QCOMPARE(texts(dialog, {"wb"}), QStringList{"0.5"});
        choose(dialog, "flyAshDosageIndex", 0); // "0" was shown already
        QCOMPARE(texts(dialog, {"wb"}), QStringList{"0.6"});
    }

    void slumpOutOfRangeOnLeavingTheBox() {
        CMassMethodDlg dialog(nullptr, document);
        dialog.setPrompter(&messages);
        showActive(dialog);
        choose(dialog, "sandTypeIndex", 0); // fine sand: water 203, sand ratio 36
        QCOMPARE(texts(dialog, {"waterContent", "sandRatio"}), (QStringList{"203", "36"}));
        typeAndTab(dialog, "slump", "5");
        QCOMPARE(messages.texts(), std::vector<std::string>{kSlumpMessage});
        QCOMPARE(texts(dialog, {"slump", "waterContent", "sandRatio"}), (QStringList{"5", "203", "36"}));
        // The message took the focus and gave it back: no second message.
        QCOMPARE(QApplication::focusWidget(), child(dialog, "flyAshGradeIndex"));
        // In range again: the water refresh runs.
        typeAndTab(dialog, "slump", "42");
        QCOMPARE(messages.messages.size(), std::size_t(1));
    }

    // The framework's number message takes the focus back to the box, once.
    void notANumberInAWatchedBox() {
        CMassMethodDlg dialog(nullptr, document);
        dialog.setPrompter(&messages);
        showActive(dialog);
        typeAndTab(dialog, "slump", "4x");
        QCOMPARE(messages.texts(), std::vector<std::string>{"请键入一个数。"});
        QCOMPARE(QApplication::focusWidget(), child(dialog, "slump"));
        // The box shows the slump the form still holds, selected to be typed over.
        QCOMPARE(texts(dialog, {"slump", "waterContent"}), (QStringList{"42", "195"}));
        QCOMPARE(child<QLineEdit>(dialog, "slump")->selectedText(), QStringLiteral("42"));
    }

    // Closing the dialog is not leaving a box: no slump message on the way out.
    void escapeFromABoxWithABadSlump() {
        CMassMethodDlg dialog(nullptr, document);
        dialog.setPrompter(&messages);
        showActive(dialog);
        auto* slump = child<QLineEdit>(dialog, "slump");
        slump->setFocus(Qt::TabFocusReason);
        slump->selectAll();
        QTest::keyClicks(slump, "5");
        QTest::keyClick(slump, Qt::Key_Escape);
        QCoreApplication::processEvents();
        QVERIFY(!dialog.isVisible());
        QVERIFY(messages.messages.empty());
    }

    void measuredCementStrengthSwapsTheEnabledBoxes() {
        CMassMethodDlg dialog(nullptr, document);
        dialog.setPrompter(&messages);
        showActive(dialog);
        auto* measured = child<QRadioButton>(dialog, "cementByMeasure");
        QTest::mouseClick(measured, Qt::LeftButton, {}, QPoint(4, measured->height() / 2));
        QVERIFY(measured->isChecked());
        QVERIFY(enabled(dialog, "fce"));
        QVERIFY(!enabled(dialog, "cementGradeIndex"));
        QVERIFY(!enabled(dialog, "gammaC"));
        QCOMPARE(texts(dialog, {"gammaC"}), QStringList{"1"});
        auto* grade = child<QRadioButton>(dialog, "cementByGrade");
        QTest::mouseClick(grade, Qt::LeftButton, {}, QPoint(4, grade->height() / 2));
        QVERIFY(grade->isChecked());
        QVERIFY(!enabled(dialog, "fce"));
        QVERIFY(enabled(dialog, "cementGradeIndex"));
        QCOMPARE(texts(dialog, {"gammaC"}), QStringList{"1.16"});
    }
};

QTEST_MAIN(DesignDialogsTest)
#include "DesignDialogsTest.moc"
