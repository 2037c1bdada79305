// SPDX-License-Identifier: GPL-3.0-or-later
// "选用材料(&M)..." and its chooser, offscreen, on a real library file in a folder of the
// test's own ($XDG_DATA_HOME): the lists the chooser offers, and OK filling the mass-method
// dialog as typing would, its report naming the materials; Cancel changes nothing.

#include "support/DialogHarness.h"

#include "core/form/Document.h"
#include "core/library/LibraryLocation.h"
#include "core/library/MaterialFill.h"
#include "gui/app/CalculatorDialogs.h"
#include "gui/binding/DialogPrompter.h"
#include "gui/library/CMaterialChooserDlg.h"
#include "gui/library/LibraryAccess.h"

#include <QTemporaryDir>

using namespace quarrion;
using namespace quarrion::gui;
using namespace harness;

namespace {

// Fields not set here keep the defaults of Material, so a caller adds just the figures its entry
// is to show.
Material make(MaterialKind kind, const char* name) {
    Material m;
    m.kind = kind;
    m.name = name;
    return m;
}

QStringList itemsOf(QComboBox* combo) {
    QStringList items;
    // A null combo gives an empty list, so a list the chooser lacks shows up as a failed
    // comparison and not as a crash.
    for (int i = 0; combo && i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Runs `drive` on the chooser once it is open, then presses OK or Cancel.
void whenTheChooserOpens(std::function<void(CMaterialChooserDlg&)> drive, bool accept) {
    // Must be called before the click that opens the chooser: that click does not return until the
    // chooser is closed, so the queued lambda runs inside the chooser's own event loop. By then
    // this function has returned, which is why `drive` is moved into the closure.
    QTimer::singleShot(0, [drive = std::move(drive), accept] {
        QTRY_VERIFY(qobject_cast<CMaterialChooserDlg*>(QApplication::activeModalWidget()));
        // Not null here, as QTRY_VERIFY leaves the lambda when no chooser turns up in time.
        auto* chooser = qobject_cast<CMaterialChooserDlg*>(QApplication::activeModalWidget());
        drive(*chooser);
        // Closing the chooser is what lets the click return. A failed QCOMPARE in `drive` leaves
        // `drive` alone, so the chooser is still closed and the test does not hang.
        if (accept)
            chooser->accept();
        else
            chooser->reject();
    });
}

} // namespace

// The slots share one library, filled once by initTestCase and not altered afterwards; each test
// builds its own dialog or chooser on it.
class MaterialChooserTest : public QObject {
    Q_OBJECT

    QTemporaryDir data;
    ModalWatchdog watchdog;
    // The materials as add() returned them, with their ids, in the order added: 0 and 1 the
    // cements, 2 the fly ash, 3 the sand, 4 the reducer. The tests refer to them by these indexes.
    std::vector<Material> stored;

private slots:
    void initTestCase() {
        QVERIFY(data.isValid());
        // The program's library is the default one: here, in the test's own folder.
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        LibraryOpenResult library = openLibrary();
        QVERIFY2(library.opened(), library.message.c_str());
        Material cement = make(MaterialKind::Cement, "海螺P·O42.5");
        cement.type = "P·O";
        cement.grade = "42.5";
        cement.fce = 48.2;
        Material old = make(MaterialKind::Cement, "旧水泥");
        // No type and no measured strength, so its entry in the chooser is just the name and
        // "32.5".
        old.grade = "32.5";
        Material flyAsh = make(MaterialKind::FlyAsh, "华能Ⅰ级灰");
        flyAsh.grade = "Ⅰ";
        Material sand = make(MaterialKind::Sand, "赣江粗砂");
        sand.type = "粗砂";
        sand.fineness = 3.2;
        // Stored so that a missing reducer list in the tests comes from the kinds the form takes,
        // not from a library without reducers.
        Material reducer = make(MaterialKind::Reducer, "聚羧酸PCA");
        reducer.rate = 25;
        // The order here fixes the indexes into `stored`; adding a material in the middle would
        // shift those the tests use.
        for (const auto& m : {cement, old, flyAsh, sand, reducer}) {
            auto added = library.store->add(m);
            QVERIFY(added.ok());
            stored.push_back(added.value);
        }
        QVERIFY(library.store->setArchived(stored[1].id, true).ok());
        // The exemption goes by type, so a message box or another modal window still counts as
        // unexpected and fails cleanup().
        watchdog.allow([](QWidget* w) { return qobject_cast<CMaterialChooserDlg*>(w) != nullptr; });
    }
    void cleanup() { QVERIFY2(watchdog.unexpected.isEmpty(), qPrintable(watchdog.unexpected.join("; "))); }

    // One list per kind the form takes, "（不使用）" first, then each material with its
    // figures; the one chosen before is shown, and stays even when it is archived since.
    void theChooserListsTheKindsTheFormTakes() {
        MaterialStore* library = programLibrary(nullptr);
        QVERIFY(library);
        const auto offered = library->list({});
        QVERIFY(offered.ok());
        const std::vector<MaterialKind> kinds = {MaterialKind::Cement, MaterialKind::Sand};
        // The last argument is the earlier choice, here the archived cement; no sand is in it.
        CMaterialChooserDlg chooser(nullptr, kinds, offered.value, {stored[1]});
        QCOMPARE(itemsOf(chooser.listOf(MaterialKind::Cement)),
                 QStringList({"（不使用）", "海螺P·O42.5　P·O 42.5，实测强度48.2 MPa", "旧水泥　32.5"}));
        // The earlier choice is selected, not the first material: entry 0 is "（不使用）", 1 the
        // current cement, 2 the archived one.
        QCOMPARE(chooser.listOf(MaterialKind::Cement)->currentIndex(), 2);
        QCOMPARE(itemsOf(chooser.listOf(MaterialKind::Sand)),
                 QStringList({"（不使用）", "赣江粗砂　粗砂，细度模数3.2"}));
        QCOMPARE(chooser.listOf(MaterialKind::Sand)->currentIndex(), 0);
        QVERIFY(!chooser.listOf(MaterialKind::Reducer));
        chooser.listOf(MaterialKind::Cement)->setCurrentIndex(1);
        chooser.listOf(MaterialKind::Sand)->setCurrentIndex(1);
        // One material per list, in the order of the kinds; the cement picked now replaces the
        // archived one that was shown at first.
        const auto chosen = chooser.chosenMaterials();
        QCOMPARE(chosen.size(), std::size_t(2));
        QCOMPARE(chosen[0].id, stored[0].id);
        QCOMPARE(chosen[1].id, stored[3].id);
    }

    // OK fills the dialog as typing would, and the report names the materials.
    void okFillsTheDialogAndTheReportNamesTheMaterials() {
        StringDocument document;
        const auto dialog = makeCalculatorDialog("massMethod", nullptr, document);
        showActive(*dialog);
        // Index 1 is the first real material of each list, giving stored[0], stored[2] and
        // stored[3].
        whenTheChooserOpens(
            [](CMaterialChooserDlg& chooser) {
                QCOMPARE(chooser.listOf(MaterialKind::Reducer), nullptr);
                chooser.listOf(MaterialKind::Cement)->setCurrentIndex(1);
                chooser.listOf(MaterialKind::FlyAsh)->setCurrentIndex(1);
                chooser.listOf(MaterialKind::Sand)->setCurrentIndex(1);
            },
            true);
        child<QPushButton>(*dialog, "materialsButton")->click();
        // 48.2 is the cement's `fce` from the library. A measured strength also has to switch the
        // form to "cementByMeasure" and leave the box enabled, as the next two checks ask.
        QCOMPARE(child<QLineEdit>(*dialog, "fce")->text(), QStringLiteral("48.2"));
        QVERIFY(child<QLineEdit>(*dialog, "fce")->isEnabled());
        QVERIFY(child<QRadioButton>(*dialog, "cementByMeasure")->isChecked());
        QCOMPARE(child<QComboBox>(*dialog, "sandTypeIndex")->currentIndex(), 2);
        QCOMPARE(child<QComboBox>(*dialog, "flyAshGradeIndex")->currentIndex(), 0);
        QCOMPARE(child<QLineEdit>(*dialog, "gammaC")->text(), QStringLiteral("1"));

        child<QPushButton>(*dialog, "calculateButton")->click();
        // The line breaks on both sides are part of the match: the materials must stand on one
        // line of their own, directly before section 二.
        QVERIFY(document.text().find(
                    "\r\n　　原材料：水泥 海螺P·O42.5（P·O 42.5，实测强度48.2MPa）；粉煤灰 "
                    "华能Ⅰ级灰（Ⅰ级）；砂 赣江粗砂（粗砂，细度模数3.2）\r\n二、计算配合比：\r\n") !=
                std::string::npos);

        // Opened again it shows the choice; "（不使用）" for the sand forgets it.
        whenTheChooserOpens(
            [](CMaterialChooserDlg& chooser) {
                // The dialog is the same object as before, so the chooser has to start from the
                // choice it was given last time.
                QCOMPARE(chooser.listOf(MaterialKind::Cement)->currentIndex(), 1);
                QCOMPARE(chooser.listOf(MaterialKind::Sand)->currentIndex(), 1);
                chooser.listOf(MaterialKind::Sand)->setCurrentIndex(0);
            },
            true);
        child<QPushButton>(*dialog, "materialsButton")->click();
        QTRY_COMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void cancelChangesNothing() {
        StringDocument document;
        const auto dialog = makeCalculatorDialog("siteMix", nullptr, document);
        showActive(*dialog);
        // A sand is picked before Cancel, so there is a choice to discard; cancelling an untouched
        // chooser would prove nothing.
        whenTheChooserOpens(
            [](CMaterialChooserDlg& chooser) { chooser.listOf(MaterialKind::Sand)->setCurrentIndex(1); },
            false);
        child<QPushButton>(*dialog, "materialsButton")->click();
        // Nothing is typed in this test, so 2.5 is the figure the form opened with. The report is
        // checked as well, because a choice kept by mistake would show there as a materials line.
        QCOMPARE(child<QLineEdit>(*dialog, "omegaS")->text(), QStringLiteral("2.5"));
        child<QPushButton>(*dialog, "calculateButton")->click();
        QVERIFY(document.text().find("原材料") == std::string::npos);
    }
};

// Makes the QApplication the dialogs need, then runs the slots in the order declared, with
// initTestCase first and cleanup after each test.
QTEST_MAIN(MaterialChooserTest)
#include "MaterialChooserTest.moc"
