// The mix-adjustment dialogs through their windows, where one of them differs from the
// others: the construction-mix dialog's Enter key, the batch dialog's centred volume box.
// What all the calculator dialogs share (the form as it opens, the read-only results,
// the tab order and Enter, the worked example, a refused check, closing) is tested
// once for all of them in CalculatorDialogTest; the arithmetic is the calculators' and
// is tested with them.

#include "DialogHarness.h"
#include "support/WorkedReports.h"

#include "gui/adjust/CBatchDlg.h"
#include "gui/adjust/CSiteMixDlg.h"

using namespace quarrion;
using namespace quarrion::gui;
using namespace harness;

class AdjustDialogsTest : public QObject {
    Q_OBJECT
    ModalWatchdog watchdog;

private slots:
    void init() { watchdog.clear(); }
    void cleanup() { QVERIFY2(watchdog.unexpected.isEmpty(), qPrintable(watchdog.unexpected.join("; "))); }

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
