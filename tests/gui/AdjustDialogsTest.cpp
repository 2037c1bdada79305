// The mix-adjustment dialogs through their windows: what they show on opening, the
// tab order, the Enter key, one calculation into the document and one refused check.
// The arithmetic is the calculators' and is tested with them.

#include "DialogHarness.h"
#include "support/WorkedReports.h"

#include "gui/adjust/CBatchDlg.h"
#include "gui/adjust/CLabCorrectDlg.h"
#include "gui/adjust/CReducerMassDlg.h"
#include "gui/adjust/CReducerVolumeDlg.h"
#include "gui/adjust/CSiteMixDlg.h"
#include "gui/app/CalculatorDialogs.h"
#include "gui/binding/FormBinder.h"

using namespace quarrion;
using namespace quarrion::gui;
using namespace harness;

namespace {

const QStringList kMaterials7{"cement", "flyAsh", "slag", "sand", "stone", "water", "admixture"};
const QStringList kMaterials6 = kMaterials7.mid(0, 6);
const QStringList kColumns6{"水泥", "粉煤灰", "矿渣粉", "砂", "石子", "水"};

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
        QVERIFY2(dialog.binder().unboundControls().isEmpty(),
                 qPrintable(dialog.binder().unboundControls().join(",")));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("投料量计算"));
        QCOMPARE(texts(dialog, kMaterials7 + QStringList{"volume"}),
                 (QStringList{"296", "78.3", "80", "618.4", "1206.9", "195", "5", "0.35"}));
        QCOMPARE(texts(dialog, prefixed("mix_", kMaterials7)), QStringList(7, "0"));
        const QStringList wanted{"配合比(每立方米材料用量kg)",
                                 "投料配合比(每拌和数量材料用量kg)",
                                 "拌和数量 m3",
                                 "水泥",
                                 "粉煤灰",
                                 "矿渣粉",
                                 "砂",
                                 "石子",
                                 "水",
                                 "减水剂",
                                 "计算(&B)",
                                 "返回(&C)"};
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
        QCOMPARE(tabChain(dialog, order.first()), order);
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
        QCOMPARE(document.text(), std::string("现场记录\r\n") + kBatchWorkedReport);
        QCOMPARE(texts(dialog, prefixed("mix_", kMaterials7)),
                 (QStringList{"103.6", "27.4", "28", "216.4", "422.4", "68.3", "1.8"}));
        QVERIFY(messages.messages.empty());
    }

    // ---- 掺减水剂配合比计算, both methods
    void reducersOpenWithTheirDefaults() {
        StringDocument document;
        CReducerMassDlg mass(nullptr, document);
        CReducerVolumeDlg volume(nullptr, document);
        for (CCalculatorDlg* dialog :
             {static_cast<CCalculatorDlg*>(&mass), static_cast<CCalculatorDlg*>(&volume)})
            QVERIFY2(dialog->binder().unboundControls().isEmpty(),
                     qPrintable(dialog->binder().unboundControls().join(",")));
        QCOMPARE(mass.windowTitle(), QStringLiteral("掺减水剂配合比计算(质量法)"));
        QCOMPARE(volume.windowTitle(), QStringLiteral("掺减水剂配合比计算(体积法)"));
        QCOMPARE(texts(mass, kMaterials6 + QStringList{"mu", "xi"}),
                 (QStringList{"348.2", "100", "110", "649.9", "1206.9", "195", "10", "1.5"}));
        QCOMPARE(texts(volume,
                       kMaterials6 + QStringList{"mu", "xi", "rhoC", "rhoF", "rhoK", "rhoS", "rhoG", "rhoW"}),
                 (QStringList{"348.2", "100", "110", "640.9", "1190.2", "195", "10", "1.5", "3100", "1500",
                              "2300", "2650", "2700", "1000"}));
        for (CCalculatorDlg* dialog :
             {static_cast<CCalculatorDlg*>(&mass), static_cast<CCalculatorDlg*>(&volume)})
            QCOMPARE(texts(*dialog, prefixed("mix_", kMaterials7) + prefixed("ratios_", kMaterials7)),
                     QStringList(14, "0"));
        const QStringList both =
            kColumns6 + QStringList{"减水剂", "计算参数",   "减水剂减水率 %", "减水剂掺量 %",
                                    "配合比", "材料用量kg", "计算配合比(&B)", "返回(&C)"};
        QCOMPARE(missing(both + QStringList{"基准配合比（每立方米混凝土材料质量比）",
                                            "混凝土配合比（每立方米混凝土材料质量比）"},
                         captions(mass)),
                 QStringList());
        QCOMPARE(missing(both + QStringList{"基准配合比(每立方米混凝土材料质量比)",
                                            "混凝土配合比(每立方米混凝土材料质量比)", "水泥密度kg/m3",
                                            "粉煤灰密度kg/m3", "粒化高炉矿渣粉密度kg/m3", "砂表观密度kg/m3",
                                            "石料表观密度kg/m3", "水密度kg/m3"},
                         captions(volume)),
                 QStringList());
    }

    void reducersTabOrderEnterAndReport() {
        const QStringList massOrder =
            kMaterials6 + QStringList{"mu", "xi", "calculateButton", "returnButton"};
        const QStringList volumeOrder = kMaterials6 + QStringList{"mu",          "xi",   "rhoC",
                                                                  "rhoF",        "rhoK", "rhoS",
                                                                  "rhoG",        "rhoW", "calculateButton",
                                                                  "returnButton"};
        StringDocument document;
        {
            CReducerMassDlg dialog(nullptr, document);
            showActive(dialog);
            QCOMPARE(tabChain(dialog, massOrder.first()), massOrder);
            QCOMPARE(enterWalk(*child(dialog, "cement"), 8), massOrder.mid(1, 8));
            QTest::keyClick(child(dialog, "calculateButton"), Qt::Key_Return);
            QCOMPARE(document.text(), std::string(kReducerMassWorkedReport));
            QCOMPARE(texts(dialog, {"mix_admixture", "mix_stone"}), (QStringList{"7.5", "1243.2"}));
        }
        document = StringDocument();
        {
            CReducerVolumeDlg dialog(nullptr, document);
            showActive(dialog);
            QCOMPARE(tabChain(dialog, volumeOrder.first()), volumeOrder);
            QCOMPARE(enterWalk(*child(dialog, "cement"), 14), volumeOrder.mid(1, 14));
            QTest::keyClick(child(dialog, "calculateButton"), Qt::Key_Return);
            QCOMPARE(document.text(), std::string(kReducerVolumeWorkedReport));
        }
    }

    // ---- 施工配合比计算
    void siteMixOpensWithItsDefaults() {
        StringDocument document;
        CSiteMixDlg dialog(nullptr, document);
        QVERIFY2(dialog.binder().unboundControls().isEmpty(),
                 qPrintable(dialog.binder().unboundControls().join(",")));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("施工配合比计算"));
        QCOMPARE(texts(dialog, kMaterials6 + QStringList{"omegaF", "omegaK", "omegaS", "omegaG"}),
                 (QStringList{"296", "78.3", "80", "618.4", "1206.9", "195", "2", "1.5", "2.5", "1"}));
        QCOMPARE(texts(dialog, prefixed("mix_", kMaterials6) + prefixed("ratios_", kMaterials6)),
                 QStringList(12, "0"));
        const QStringList wanted = kColumns6 + QStringList{"基准配合比(每立方米混凝土材料质量比)",
                                                           "计算参数",
                                                           "施工配合比(每立方米混凝土材料质量比)",
                                                           "材料用量kg",
                                                           "配合比",
                                                           "粉煤灰含水量 %",
                                                           "矿渣粉含水量 %",
                                                           "砂含水量 %",
                                                           "石子含水量 %",
                                                           "计算配合比(&B)",
                                                           "返回(&C)"};
        QCOMPARE(missing(wanted, captions(dialog)), QStringList());
        QVERIFY(!child<QPushButton>(dialog, "calculateButton")->isDefault());
        QVERIFY(!child<QPushButton>(dialog, "returnButton")->isDefault());
    }

    // Enter in a box closes this dialog; on the calculate button it calculates.
    void siteMixTabOrderAndEnter() {
        StringDocument document;
        const QStringList order = kMaterials6 + QStringList{"omegaF", "omegaK",          "omegaS",
                                                            "omegaG", "calculateButton", "returnButton"};
        {
            CSiteMixDlg dialog(nullptr, document);
            showActive(dialog);
            QCOMPARE(tabChain(dialog, order.first()), order);
            QTest::keyClick(child(dialog, "calculateButton"), Qt::Key_Return);
            QCOMPARE(document.text(), std::string(kSiteMixWorkedReport));
            QVERIFY(dialog.isVisible());
            QTest::keyClick(child(dialog, "omegaS"), Qt::Key_Return);
            QVERIFY(!dialog.isVisible());
        }
        QCOMPARE(document.text(), std::string(kSiteMixWorkedReport)); // the report stays
    }

    void siteMixCalculationFillsBothRows() {
        StringDocument document;
        CSiteMixDlg dialog(nullptr, document);
        showActive(dialog);
        child<QPushButton>(dialog, "calculateButton")->click();
        QCOMPARE(texts(dialog, prefixed("mix_", kMaterials6)),
                 (QStringList{"296", "79.9", "81.2", "633.9", "1219", "164.7"}));
        QCOMPARE(child<QLineEdit>(dialog, "ratios_cement")->text(), QStringLiteral("1"));
    }

    // ---- 校正试验室配合比
    void labCorrectOpensWithItsDefaults() {
        StringDocument document;
        CLabCorrectDlg dialog(nullptr, document);
        QVERIFY2(dialog.binder().unboundControls().isEmpty(),
                 qPrintable(dialog.binder().unboundControls().join(",")));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("校正试验室配合比"));
        QCOMPARE(texts(dialog, kMaterials6 + QStringList{"measuredDensity"}),
                 (QStringList{"296", "78.3", "80", "618.4", "1206.9", "195", "2480"}));
        QCOMPARE(
            texts(dialog, QStringList{"calculatedDensity", "error", "delta"} + prefixed("mix_", kMaterials6)),
            QStringList(9, "0"));
        const QStringList wanted = kColumns6 + QStringList{"设计配合比(每立方米材料用量kg)",
                                                           "混凝土表观密度计算值 kg/m3",
                                                           "实测数据",
                                                           "混凝土表观密度实测值 kg/m3",
                                                           "误差%",
                                                           "校正系数δ",
                                                           "校正配合比(每立方米材料用量kg)",
                                                           "计算(&B)",
                                                           "返回(&C)"};
        QCOMPARE(missing(wanted, captions(dialog)), QStringList());
        QVERIFY(child<QPushButton>(dialog, "calculateButton")->isDefault());
        for (const char* name : {"calculatedDensity", "error", "delta"})
            QCOMPARE(child<QLineEdit>(dialog, name)->focusPolicy(), Qt::NoFocus);
    }

    void labCorrectTabOrderEnterAndReport() {
        StringDocument document;
        CLabCorrectDlg dialog(nullptr, document);
        showActive(dialog);
        const QStringList order =
            kMaterials6 + QStringList{"measuredDensity", "calculateButton", "returnButton"};
        QCOMPARE(tabChain(dialog, order.first()), order);
        QCOMPARE(enterWalk(*child(dialog, "cement"), 7), order.mid(1, 7));
        QTest::keyClick(child(dialog, "calculateButton"), Qt::Key_Return);
        QCOMPARE(document.text(), std::string(kLabCorrectWorkedReport));
        QCOMPARE(texts(dialog, {"calculatedDensity", "error", "delta"}), (QStringList{"2474.6", "0.2", "1"}));
    }

    // ---- a refused check, in every one of them
    void refusedCheckLeavesTheDocumentAndTheResultsAlone_data() {
        QTest::addColumn<int>("dialog");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::newRow("batch volume") << int(CalculatorKind::Batch) << "volume"
                                      << "-0.1";
        QTest::newRow("reducer dosage, mass") << int(CalculatorKind::ReducerMass) << "xi"
                                              << "-1.5";
        QTest::newRow("reducer cement, volume") << int(CalculatorKind::ReducerVolume) << "cement"
                                                << "-348.2";
        QTest::newRow("site-mix stone moisture") << int(CalculatorKind::SiteMix) << "omegaG"
                                                 << "-1";
        QTest::newRow("lab measured density") << int(CalculatorKind::LabCorrect) << "measuredDensity"
                                              << "-2480";
    }
    void refusedCheckLeavesTheDocumentAndTheResultsAlone() {
        QFETCH(int, dialog);
        QFETCH(QString, box);
        QFETCH(QString, text);
        StringDocument document;
        const auto calculator = makeCalculatorDialog(CalculatorKind(dialog), nullptr, document);
        RecordingPrompter messages;
        calculator->setPrompter(&messages);
        showActive(*calculator);
        QStringList results;
        for (auto* edit : calculator->findChildren<QLineEdit*>())
            if (edit->isReadOnly())
                results << edit->objectName();
        // A first calculation fills the results; the refused one must leave them and the document so.
        child<QPushButton>(*calculator, "calculateButton")->click();
        const std::string report = document.text();
        const QStringList before = texts(*calculator, results);
        QVERIFY(before.count("0") < before.size());
        calculator->findChild<QLineEdit*>(box)->setText(text);
        child<QPushButton>(*calculator, "calculateButton")->click();
        QCOMPARE(messages.texts(), std::vector<std::string>{"数据输入有误，请注意。"});
        QCOMPARE(document.text(), report);
        QCOMPARE(calculator->findChild<QLineEdit*>(box)->text(), text);
        QVERIFY(!results.isEmpty());
        QCOMPARE(texts(*calculator, results), before);
    }
};

QTEST_MAIN(AdjustDialogsTest)
#include "AdjustDialogsTest.moc"
