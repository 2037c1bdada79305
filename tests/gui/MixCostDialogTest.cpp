// SPDX-License-Identifier: GPL-3.0-or-later
// The cost per m³ through the dialogs, offscreen, on a real library file in the test's
// own folder: the laboratory correction and the trial mixes choose their materials for
// the price alone and cost the mix after their last mix line; the series' table gains the
// column of each grade's cost, and loses it again when the materials are given up.

#include "support/DialogHarness.h"

#include "core/form/Document.h"
#include "core/library/LibraryLocation.h"
#include "gui/app/CalculatorDialogs.h"
#include "gui/library/CMaterialChooserDlg.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace quarrion;
using namespace quarrion::gui;
using namespace harness;

namespace {

// Opens the chooser with "选用材料(&M)...", checks the kinds it lists and chooses the
// first material of each (index 0: "（不使用）" in every list), then presses OK.
void chooseEveryKind(QWidget& dialog, const std::vector<MaterialKind>& kinds, int index = 1) {
    // Queued before the click below, which blocks while the chooser is open; the lambda is run by
    // the chooser's event loop.
    QTimer::singleShot(0, [kinds, index] {
        QTRY_VERIFY(qobject_cast<CMaterialChooserDlg*>(QApplication::activeModalWidget()));
        auto* chooser = qobject_cast<CMaterialChooserDlg*>(QApplication::activeModalWidget());
        // Goes through the program's whole list of kinds, not just the expected ones, so a list
        // too many fails as surely as a missing one.
        for (const MaterialKind kind : kMaterialKinds) {
            const bool listed = std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
            QCOMPARE(chooser->listOf(kind) != nullptr, listed);
            if (listed)
                chooser->listOf(kind)->setCurrentIndex(index);
        }
        // Ends the chooser's event loop, and with it the click that opened it.
        chooser->accept();
    });
    child<QPushButton>(dialog, "materialsButton")->click();
    QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
}

// Each column needs a heading item, since QTableWidget gives null for one that was not set.
QStringList headings(const QTableWidget& table) {
    QStringList out;
    for (int c = 0; c < table.columnCount(); ++c)
        out << table.horizontalHeaderItem(c)->text();
    return out;
}

} // namespace

// Each test makes a fresh dialog on the shared price library, chooses materials through
// chooseEveryKind and then calculates; the costs expected follow from the prices set in
// initTestCase.
class MixCostDialogTest : public QObject {
    Q_OBJECT

    QTemporaryDir data;
    ModalWatchdog watchdog;

private slots:
    void initTestCase() {
        QVERIFY(data.isValid());
        // Has to come before openLibrary(), which would otherwise open the library of whoever runs
        // the tests.
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        LibraryOpenResult library = openLibrary();
        QVERIFY2(library.opened(), library.message.c_str());
        // Only a price each (元/t): the forms keep their own figures.
        const std::pair<MaterialKind, double> prices[] = {
            {MaterialKind::Cement, 420}, {MaterialKind::FlyAsh, 200}, {MaterialKind::Slag, 180},
            {MaterialKind::Sand, 90},    {MaterialKind::Stone, 80},   {MaterialKind::Reducer, 6500},
        };
        // One material per kind, so index 1 in a chooser list is that kind's single entry and its
        // price is known.
        for (const auto& [kind, price] : prices) {
            Material m;
            m.kind = kind;
            m.name = std::string(kindTitle(kind)) + "甲";
            m.price = price;
            QVERIFY(library.store->add(m).ok());
        }
        watchdog.allow([](QWidget* w) { return qobject_cast<CMaterialChooserDlg*>(w) != nullptr; });
    }
    void cleanup() { QVERIFY2(watchdog.unexpected.isEmpty(), qPrintable(watchdog.unexpected.join("; "))); }

    void theLaboratoryCorrectionCostsItsMix() {
        StringDocument document;
        const auto dialog = makeCalculatorDialog("labCorrect", nullptr, document);
        showActive(*dialog);
        using K = MaterialKind;
        // The reducer is left out although the library has one: this form does not offer it, and
        // chooseEveryKind checks that its list is absent.
        chooseEveryKind(*dialog, {K::Cement, K::FlyAsh, K::Slag, K::Sand, K::Stone});
        child<QPushButton>(*dialog, "calculateButton")->click();
        // 296.0 × 420 + 78.3 × 200 + 80.0 × 180 + 618.4 × 90 + 1206.9 × 80, / 1000.
        const std::string end =
            "＝296.0∶78.3∶80.0∶618.4∶1206.9∶195.0\r\n"
            "　　材料成本：水泥 124.3元，粉煤灰 15.7元，矿渣粉 14.4元，砂 55.7元，石子 96.6元，"
            "合计 306.6元/m³\r\n";
        // ends_with makes the cost the last line of the report. The total is rounded from the
        // exact sum: 124.32 + 15.66 + 14.4 + 55.656 + 96.552 = 306.588, shown as 306.6, whereas
        // adding the rounded parts would give 306.7. The water, 195.0, has no price and no part in
        // the line.
        QVERIFY2(document.text().ends_with(end), document.text().c_str());
    }

    void theTrialMixesCostTheSettledMix() {
        StringDocument document;
        const auto dialog = makeCalculatorDialog("trialMix", nullptr, document);
        showActive(*dialog);
        // Typed over the form's own figures, so the expected masses rest on these values and on
        // the defaults of the boxes not named here.
        for (const auto& [box, text] :
             std::initializer_list<std::pair<const char*, const char*>>{{"wb", "0.53"},
                                                                        {"waterContent", "171"},
                                                                        {"sandRatio", "34"},
                                                                        {"wbStep", "0.03"},
                                                                        {"strength1", "28.6"},
                                                                        {"strength2", "26.8"},
                                                                        {"strength3", "21.5"},
                                                                        {"fcuo", "26.6"}})
            child<QLineEdit>(*dialog, box)->setText(QString::fromUtf8(text));
        using K = MaterialKind;
        chooseEveryKind(*dialog, {K::Cement, K::FlyAsh, K::Slag, K::Sand, K::Stone, K::Reducer});
        // Fly ash, slag and reducer are chosen and priced too, but the settled mix has none of
        // them, so the cost line must leave them out instead of showing 0.0元. The rest is 138.096
        // + 57.573 + 100.832 = 296.501, shown as 296.5.
        child<QPushButton>(*dialog, "calculateButton")->click();
        // 328.8 × 420 + 639.7 × 90 + 1260.4 × 80, / 1000; no admixture in the mix.
        QVERIFY2(document.text().ends_with(
                     "　　外加剂用量 Ma＝0.0（kg）\r\n"
                     "　　材料成本：水泥 138.1元，砂 57.6元，石子 100.8元，合计 296.5元/m³\r\n"),
                 document.text().c_str());
    }

    void theSeriesTableHasTheCostColumnWithItsMaterials() {
        StringDocument document;
        const auto dialog = makeCalculatorDialog("seriesDesign", nullptr, document);
        showActive(*dialog);
        // Two neighbouring grades, 4 and 5, give the table the two rows whose costs are compared
        // below.
        choose(*dialog, "fromGradeIndex", 4);
        choose(*dialog, "toGradeIndex", 5);
        choose(*dialog, "flyAshDosageIndex", 3);
        choose(*dialog, "slagDosageIndex", 3);
        using K = MaterialKind;
        chooseEveryKind(*dialog, {K::Cement, K::FlyAsh, K::Slag, K::Sand, K::Stone});
        child<QPushButton>(*dialog, "calculateButton")->click();
        // The reference is kept across both calculations: the dialog refills the same table
        // widget, so its columns must change in place.
        QTableWidget& table = *child<QTableWidget>(*dialog, "seriesTable");
        // The usual 13 columns and the cost, which goes in at 12 and pushes "说明" on to 13.
        QCOMPARE(table.columnCount(), 14);
        QCOMPARE(headings(table).at(12), QStringLiteral("材料成本(元/m³)"));
        QCOMPARE(headings(table).at(13), QStringLiteral("说明"));
        // The stretching has to move with "说明", or the cost column would take up the spare width.
        QCOMPARE(table.horizontalHeader()->sectionResizeMode(13), QHeaderView::Stretch);
        QCOMPARE(table.item(0, 12)->text(), QStringLiteral("280.9"));
        QCOMPARE(table.item(1, 12)->text(), QStringLiteral("292.6"));

        // "（不使用）" in every list: the next series has the columns it always had.
        chooseEveryKind(*dialog, {K::Cement, K::FlyAsh, K::Slag, K::Sand, K::Stone}, 0);
        // The table is compared after a new calculation, which rebuilds it for the materials
        // chosen at that time.
        child<QPushButton>(*dialog, "calculateButton")->click();
        QCOMPARE(table.columnCount(), 13);
        QCOMPARE(headings(table).at(12), QStringLiteral("说明"));
        // Column 12 held the cost a moment ago; now that it is "说明" again it must stretch again.
        QCOMPARE(table.horizontalHeader()->sectionResizeMode(12), QHeaderView::Stretch);
        // Column 11 lies left of the cost column, so its place is the same in both layouts; its
        // figure shows that the rows still line up with their headings after the column is gone.
        QCOMPARE(table.item(0, 11)->text(), QStringLiteral("1180.1"));
    }
};

// Supplies main() with a QApplication and runs the slots in order, so the library is filled before
// the first dialog is made.
QTEST_MAIN(MixCostDialogTest)
#include "MixCostDialogTest.moc"
