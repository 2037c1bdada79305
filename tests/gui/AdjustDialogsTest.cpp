// The mix-adjustment dialogs through their windows: what they show on opening, the
// tab order, the Enter key, one calculation into the document and one refused check.
// The arithmetic is the calculators' and is tested with them.

#include "DialogHarness.h"

#include "adjust/CBatchDlg.h"
#include "dialogs/FormBinder.h"

using namespace quarrion;
using namespace quarrion::gui;
using namespace harness;

namespace {

const QStringList kMaterials7{"cement", "flyAsh", "slag", "sand", "stone", "water", "admixture"};

QStringList prefixed(const QString& prefix, const QStringList& names) {
    QStringList out;
    for (const auto& n : names)
        out << prefix + n;
    return out;
}

} // namespace

class AdjustDialogsTest : public QObject {
    Q_OBJECT
    ModalWatchdog watchdog;

private slots:
    void init() { watchdog.clear(); }
    void cleanup() { QVERIFY2(watchdog.unexpected.isEmpty(), qPrintable(watchdog.unexpected.join("; "))); }

    // ---- 投料量计算
    void batchOpensWithItsDefaultsAndCaptions() {
        StringDocument document;
        CBatchDlg dialog(nullptr, document);
        QVERIFY2(dialog.binder().unboundControls().isEmpty(), qPrintable(dialog.binder().unboundControls().join(",")));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("投料量计算"));
        QCOMPARE(texts(dialog, kMaterials7 + QStringList{"volume"}),
                 (QStringList{"296", "78.3", "80", "618.4", "1206.9", "195", "5", "0.35"}));
        QCOMPARE(texts(dialog, prefixed("mix_", kMaterials7)), QStringList(7, "0"));
        const QStringList wanted{"配合比(每立方米材料用量kg)", "投料配合比(每拌和数量材料用量kg)", "拌和数量 m3", "水泥",
                                 "粉煤灰", "矿渣粉", "砂", "石子", "水", "减水剂", "计算(&B)", "返回(&C)"};
        QCOMPARE(missing(wanted, captions(dialog)), QStringList());
        QVERIFY(child<QPushButton>(dialog, "calculateButton")->isDefault());
        for (const auto& name : prefixed("mix_", kMaterials7)) {
            auto* box = dialog.findChild<QLineEdit*>(name);
            QVERIFY(box->isReadOnly());
            QCOMPARE(box->focusPolicy(), Qt::NoFocus);
            QCOMPARE(box->alignment(), Qt::AlignCenter);
        }
        QCOMPARE(child<QLineEdit>(dialog, "volume")->alignment(), Qt::AlignCenter);
    }

    void batchTabOrderAndEnter() {
        StringDocument document;
        CBatchDlg dialog(nullptr, document);
        showActive(dialog);
        const QStringList order = kMaterials7 + QStringList{"volume", "calculateButton", "returnButton"};
        QCOMPARE(tabChain(dialog), order);
        QCOMPARE(QApplication::focusWidget(), child(dialog, "cement"));
        // Enter moves on from box to box; on the calculate button it calculates.
        QCOMPARE(enterWalk(*child(dialog, "cement"), 8), order.mid(1, 8));
        QVERIFY(document.text().empty());
        QTest::keyClick(child(dialog, "calculateButton"), Qt::Key_Return);
        QVERIFY(!document.text().empty());
        QVERIFY(dialog.isVisible());
    }

    void batchCalculationAppendsItsReport() {
        StringDocument document("现场记录\r\n");
        CBatchDlg dialog(nullptr, document);
        RecordingPrompter messages;
        dialog.setPrompter(&messages);
        showActive(dialog);
        child<QPushButton>(dialog, "calculateButton")->click();
        QCOMPARE(document.text(), std::string("现场记录\r\n"
                                              "\r\n"
                                              "——————————投料量计算——————————\r\n"
                                              "一、配合比（每立方米混凝土材料质量比kg）：\r\n"
                                              "　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水∶减水剂 "
                                              "＝296.0∶78.3∶80.0∶618.4∶1206.9∶195.0∶5.0\r\n"
                                              "二、拌和数量：\r\n"
                                              "　　拌和数量＝0.350（m3）\r\n"
                                              "三、投料配合比（每拌和数量混凝土材料质量比kg）\r\n"
                                              "　　水泥∶粉煤灰∶粒化高炉矿渣粉∶砂∶石子∶水∶减水剂 "
                                              "＝103.6∶27.4∶28.0∶216.4∶422.4∶68.3∶1.8\r\n"));
        QCOMPARE(texts(dialog, prefixed("mix_", kMaterials7)),
                 (QStringList{"103.6", "27.4", "28", "216.4", "422.4", "68.3", "1.8"}));
        QVERIFY(messages.messages.empty());
    }

    void batchRefusedCheckLeavesTheDocumentAlone() {
        StringDocument document("现场记录\r\n");
        CBatchDlg dialog(nullptr, document);
        RecordingPrompter messages;
        dialog.setPrompter(&messages);
        showActive(dialog);
        child<QLineEdit>(dialog, "volume")->setText("-0.1");
        child<QPushButton>(dialog, "calculateButton")->click();
        QCOMPARE(messages.texts(), std::vector<std::string>{"数据输入有误，请注意。"});
        QCOMPARE(document.text(), std::string("现场记录\r\n"));
        QCOMPARE(child<QLineEdit>(dialog, "volume")->text(), QStringLiteral("-0.1"));
        QCOMPARE(child<QLineEdit>(dialog, "mix_cement")->text(), QStringLiteral("0"));
    }
};

QTEST_MAIN(AdjustDialogsTest)
#include "AdjustDialogsTest.moc"
