// SPDX-License-Identifier: GPL-3.0-or-later
// The mix-adjustment dialogs through their windows: "取上次配合比(&I)" on each of them,
// and where one of them differs from the others: the construction-mix dialog's Enter
// key, the batch dialog's centred volume box.
// What all the calculator dialogs share (the form as it opens, the read-only results,
// the tab order and Enter, the worked example, a refused check, closing) is tested
// once for all of them in CalculatorDialogTest; the arithmetic is the calculators' and
// is tested with them.

#include "support/DialogHarness.h"
#include "support/WorkedReports.h"

#include "gui/adjust/CBatchDlg.h"
#include "gui/adjust/CSiteMixDlg.h"
#include "gui/app/CalculatorDialogs.h"

using namespace quarrion;
using namespace quarrion::gui;
using namespace harness;

class AdjustDialogsTest : public QObject {
    Q_OBJECT
    ModalWatchdog watchdog;

private slots:
    void init() { watchdog.clear(); }
    void cleanup() { QVERIFY2(watchdog.unexpected.isEmpty(), qPrintable(watchdog.unexpected.join("; "))); }

    // ---- every dialog whose form starts from a mix

    // "取上次配合比(&I)" fills the mix boxes from the document's last mix line, the
    // masses as printed (the batch's admixture too), and leaves the other boxes and the
    // document alone; over a document without one it says so and changes nothing.
    void lastMixFillsTheMixBoxesFromTheDocument_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("untouchedBox");
        const QStringList six{"cement", "flyAsh", "slag", "sand", "stone", "water"};
        const QStringList design{"325", "0", "0", "714.4", "1165.6", "195"};
        const QStringList reducer{"313.4", "90", "99", "669.4", "1243.2", "175.5"};
        QTest::newRow("reducer, mass, from a design report")
            << QString("reducerMass") << QString::fromUtf8(kMassWorkedReport) << six << design << "mu";
        QTest::newRow("reducer, volume, from a reducer report")
            << QString("reducerVolume") << QString::fromUtf8(kReducerMassWorkedReport) << six << reducer
            << "rhoC";
        QTest::newRow("construction mix, from a design report")
            << QString("siteMix") << QString::fromUtf8(kMassWorkedReport) << six << design << "omegaS";
        QTest::newRow("batch, from a reducer report, with its admixture")
            << QString("batch") << QString::fromUtf8(kReducerMassWorkedReport)
            << six + QStringList{"admixture"} << reducer + QStringList{"7.5"} << "volume";
        QTest::newRow("lab correction, from a design report")
            << QString("labCorrect") << QString::fromUtf8(kMassWorkedReport) << six << design
            << "measuredDensity";
    }
    void lastMixFillsTheMixBoxesFromTheDocument() {
        QFETCH(QString, kind);
        QFETCH(QString, report);
        QFETCH(QStringList, boxes);
        QFETCH(QStringList, texts);
        QFETCH(QString, untouchedBox);
        const std::string documentText = "现场记录\r\n" + report.toStdString() + "备注\r\n";
        {
            StringDocument document(documentText);
            const auto dialog = makeCalculatorDialog(kind.toStdString(), nullptr, document);
            RecordingPrompter messages;
            dialog->setPrompter(&messages);
            showActive(*dialog);
            const QString untouched = harness::texts(*dialog, {untouchedBox}).first();
            QVERIFY(harness::texts(*dialog, boxes) != texts); // the dialog opens with its own mix
            child<QPushButton>(*dialog, "lastMixButton")->click();
            QCOMPARE(harness::texts(*dialog, boxes), texts);
            QCOMPARE(harness::texts(*dialog, {untouchedBox}).first(), untouched);
            QVERIFY(messages.messages.empty());
            QCOMPARE(document.text(), documentText);
        }
        {
            StringDocument document("现场记录\r\n");
            const auto dialog = makeCalculatorDialog(kind.toStdString(), nullptr, document);
            RecordingPrompter messages;
            dialog->setPrompter(&messages);
            showActive(*dialog);
            const QStringList before = harness::texts(*dialog, boxes);
            child<QPushButton>(*dialog, "lastMixButton")->click();
            QCOMPARE(messages.texts(), std::vector<std::string>{"文档中没有配合比。"});
            QCOMPARE(harness::texts(*dialog, boxes), before);
            QCOMPARE(document.text(), std::string("现场记录\r\n"));
        }
    }

    // ---- 投料量计算
    void batchVolumeBoxIsCentred() {
        StringDocument document;
        CBatchDlg dialog(nullptr, document);
        QCOMPARE(child<QLineEdit>(dialog, "volume")->alignment(), Qt::AlignCenter);
    }

    // ---- 施工配合比计算
    // Enter in a box closes this dialog; on the calculate button it calculates.
    void siteMixEnterInABoxClosesTheDialog() {
        StringDocument document;
        {
            CSiteMixDlg dialog(nullptr, document);
            showActive(dialog);
            QTest::keyClick(child(dialog, "calculateButton"), Qt::Key_Return);
            QCOMPARE(document.text(), std::string(kSiteMixWorkedReport));
            QVERIFY(dialog.isVisible());
            QTest::keyClick(child(dialog, "omegaS"), Qt::Key_Return);
            QVERIFY(!dialog.isVisible());
            QCOMPARE(dialog.result(), int(QDialog::Accepted)); // the dialog's OK action
        }
        QCOMPARE(document.text(), std::string(kSiteMixWorkedReport)); // the report stays
    }
};

QTEST_MAIN(AdjustDialogsTest)
#include "AdjustDialogsTest.moc"
